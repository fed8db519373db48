#pragma once

#include <filesystem>

#include "core/design_values.h"

namespace yelt {

// Reads the values file into values, field by field in file order. A missing file, an end
// before the eighteenth field or a number out of range ends the loading there, silently:
// the fields read keep their values, the rest keep theirs (zero at start-up).
void loadDesignValues(DesignValues& values, const std::filesystem::path& file);

// Writes the one-line values file: eighteen comma-separated numbers, CR LF. The file is
// replaced atomically (temporary file in the same folder, flushed, renamed), so a failed
// save leaves the previous file whole. Throws RuntimeError on failure.
void saveDesignValues(const DesignValues& values, const std::filesystem::path& file);

}  // namespace yelt
