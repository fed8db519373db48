#pragma once

#include <filesystem>

#include "console/clock.h"
#include "console/printer.h"
#include "console/screen.h"
#include "core/design_values.h"

namespace yelt {

// The two files the program uses, by default in the working folder.
struct ProgramFiles {
  std::filesystem::path values = "yelt1.dat";
  std::filesystem::path alData = "yeltal1.txt";
};

// The whole program: start-up, the run loop over the menu level and the sections, the
// failure route and exit.
class Program {
 public:
  Program(Terminal& terminal, PrinterDevice& printer, Clock& clock, ProgramFiles files = {});

  // Runs from start-up to the end of the program and gives the exit status.
  int run();

  const DesignValues& values() const { return values_; }
  DesignValues& values() { return values_; }
  Console& console() { return console_; }
  PrinterChannel& printer() { return printer_; }

 private:
  Console console_;
  PrinterChannel printer_;
  Clock& clock_;
  ProgramFiles files_;
  DesignValues values_;
};

}  // namespace yelt
