// The Al-data viewer streaming a large file without page marks to its end marker: time,
// time relative to `wc -l` on the same file, and peak memory (targets: 50 MB in under
// 0.5 s, peak RSS under 8 MB, no growth from 50 MB to 200 MB).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/terminal.h"
#include "help/al_data_viewer.h"

namespace {

// A terminal that shows nothing and answers every wait with Esc, so the viewer leaves at
// the first wait it reaches: the end wait of a file without page marks.
class EscapeTerminal final : public yelt::Terminal {
 public:
  void enter() override {}
  void leave() override {}
  void present(const yelt::Console&) override { ++presentCount_; }
  std::optional<yelt::KeyCode> takeTypedKey() override { return std::nullopt; }
  yelt::KeyCode waitForKey() override { return yelt::KeyCode::character(yelt::keychar::escape); }
  void bell() override {}
  int presentCount() const { return presentCount_; }

 private:
  int presentCount_ = 0;
};

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A file of Al-data-like CR LF lines of 72 characters, about `megabytes` long.
std::filesystem::path writeFileWithoutPageMarks(int megabytes) {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("yelt-al-bench-" + std::to_string(getpid()) + "-" + std::to_string(megabytes) + ".txt");
  const std::string line =
      " FT-114-61                79.3                    A, B  (C: 80)          \r\n";
  std::string block;
  while (block.size() < (1 << 16)) block += line;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::size_t blocks = (static_cast<std::size_t>(megabytes) << 20) / block.size();
  for (std::size_t i = 0; i < blocks; ++i) {
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  return file;
}

bool showsEndMarker(const yelt::Console& console) {
  for (int row = 1; row <= yelt::kScreenRows; ++row) {
    if (console.rowText(row).find("*** EOF ***") != std::string::npos) return true;
  }
  return false;
}

double secondsOfWordCount(const std::filesystem::path& file) {
  const std::string command = "wc -l '" + file.string() + "' > /dev/null";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return 0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void viewToTheEndMarker(benchmark::State& state) {
  const auto megabytes = static_cast<int>(state.range(0));
  const std::filesystem::path file = writeFileWithoutPageMarks(megabytes);
  const double wordCountSeconds = secondsOfWordCount(file);
  const double peakBefore = peakResidentMegabytes();

  EscapeTerminal terminal;
  yelt::Console console(terminal);
  console.setScreenMode();
  double viewSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    yelt::viewAlData(console, file);
    viewSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (!showsEndMarker(console)) state.SkipWithError("the viewer did not reach the end marker");
  std::filesystem::remove(file);

  state.counters["seconds"] = viewSeconds;
  state.counters["wc_l_ratio"] = wordCountSeconds > 0 ? viewSeconds / wordCountSeconds : 0;
  state.counters["peak_rss_MB"] = peakResidentMegabytes();
  state.counters["rss_growth_MB"] = peakResidentMegabytes() - peakBefore;
  state.counters["presents_per_view"] =
      static_cast<double>(terminal.presentCount()) / static_cast<double>(state.iterations());
}

BENCHMARK(viewToTheEndMarker)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
