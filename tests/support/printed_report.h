#pragma once

// The report's pieces as the printer gets them.

#include <initializer_list>
#include <string>

namespace yelt::test {

// The lines, each ended by CR LF.
inline std::string printedLines(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The heading printed on the date and at the time given as "2024-03-05" and "14:07:33".
inline std::string printedHeading(const std::string& date, const std::string& time) {
  return printedLines({
      "         Toroid inductor design ",
      "         ---------------------------------------",
      "",
      "         Date: " + date + "         Time: " + time,
      "",
  });
}

// A section's block: a rule of 79 dashes, an empty line, then these lines.
inline std::string printedBlock(std::initializer_list<std::string> lines) {
  return printedLines({std::string(79, '-'), ""}) + printedLines(lines);
}

}  // namespace yelt::test
