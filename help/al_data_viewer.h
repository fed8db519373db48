#pragma once

#include <filesystem>

#include "console/console.h"

namespace yelt {

// Pages through the Al-data file until the user leaves with Esc; any failure of the file
// shows the missing-file notice instead. The caller then redraws the main screen.
void viewAlData(Console& console, const std::filesystem::path& alDataFile);

// The notice for a missing or unreadable Al-data file; returns after the user's Enter.
void showMissingAlDataNotice(Console& console);

}  // namespace yelt
