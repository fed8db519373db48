#pragma once

// The window as a module of its own (yelt-window.so), which the program loads only when it
// opens the window: a start on the terminal never loads SDL and the libraries it needs.

#include <string>

#include "console/terminal.h"

namespace yelt {

// The module's one entry, found by this name: opens the window, or gives null with a
// one-line complaint for standard error.
inline constexpr const char* kOpenWindowEntry = "yeltOpenWindow";
using OpenWindow = Terminal* (*)(std::string& complaint);

// The module's file name, and where it is looked for: beside the program (the build tree),
// then in lib/yelt of the program's prefix (installed).
inline constexpr const char* kWindowModuleName = "yelt-window.so";
inline constexpr const char* kInstalledModuleFolder = "lib/yelt";

}  // namespace yelt
