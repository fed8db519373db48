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

// The module's file name. The program looks for it beside itself (the build tree), then in
// the folder of its prefix where it is installed (YELT_MODULE_FOLDER, given by the build).
inline constexpr const char* kWindowModuleName = "yelt-window.so";

}  // namespace yelt
