#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/design_values.h"

namespace yelt {

// Reads the values file into values, field by field in file order. A missing file, an end
// before the eighteenth field or a number out of range ends the loading there, silently:
// the fields read keep their values, the rest keep theirs (zero at start-up). Only a plain
// file is read, and only its first kValuesFileReadLimit bytes.
void loadDesignValues(DesignValues& values, const std::filesystem::path& file);

inline constexpr std::size_t kValuesFileReadLimit = 1 << 20;

// Writes the one-line values file: eighteen comma-separated numbers, CR LF. The file is
// replaced atomically (temporary file in the same folder, written, synced, renamed), so a
// failed save leaves the previous file whole. Throws RuntimeError on failure.
void saveDesignValues(const DesignValues& values, const std::filesystem::path& file);

// Writes all of text to an open file descriptor, or throws RuntimeError.
using ValuesFileWriter = void (*)(int descriptor, std::string_view text);
// The save with its writing step given, so tests can make it fail (a full disk).
void saveDesignValues(const DesignValues& values, const std::filesystem::path& file,
                      ValuesFileWriter writer);

// The values file's line: the file form of the eighteen values, commas between, CR LF.
std::string valuesFileText(const DesignValues& values);

}  // namespace yelt
