#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "printer/printer.h"
#include "printer/printer_device.h"
#include "report/report.h"
#include "support/fixed_clock.h"
#include "support/memory_printer.h"

namespace {

// A whole report: the heading and the blocks of the three calculations.
void printWholeReport(yelt::PrinterChannel& printer, yelt::Clock& clock) {
  yelt::printReportHeading(printer, clock);
  yelt::printToroid1Report(printer, 50, 10, 5, 0);
  yelt::printToroid2Report(printer, 25.5f, 12.25f, 6, 2000, 20, 703.9f, 0);
  yelt::printAirGapReport(printer, 78.5f, 0.5f, 100, 2000, 30, 2.5f, 1);
}

// The channel's own cost: column counting, line ends and number templates.
void wholeReportToMemory(benchmark::State& state) {
  yelt::FixedClock clock({.year = 2024, .month = 3, .day = 5, .hour = 14});
  std::size_t bytes = 0;
  for (auto _ : state) {
    yelt::MemoryPrinterDevice device;
    yelt::PrinterChannel printer(device);
    printWholeReport(printer, clock);
    bytes += device.bytes().size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(wholeReportToMemory);

// With the real device on a plain file: one system call for each byte, unbuffered.
void wholeReportToFile(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "yelt-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path file = std::filesystem::path(folder) / "report.txt";
  ::setenv("YELT_LPT1", file.c_str(), 1);
  yelt::FixedClock clock({.year = 2024, .month = 3, .day = 5, .hour = 14});
  yelt::SystemPrinterDevice device;
  yelt::PrinterChannel printer(device);
  for (auto _ : state) printWholeReport(printer, clock);
  printer.close();
  state.SetBytesProcessed(static_cast<std::int64_t>(std::filesystem::file_size(file)));
  std::filesystem::remove_all(folder);
}
BENCHMARK(wholeReportToFile);

}  // namespace

BENCHMARK_MAIN();
