// The real program in a pseudo-terminal: start-up to the first presented frame and exit,
// beside the same for /bin/true, and the CPU time it uses while it waits for a key.

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "bench/process_figures.h"
#include "bench/pty_session.h"

namespace yelt::bench {
namespace {

constexpr int kRuns = 51;

// Start-up until the main screen has been sent to the terminal, then F7 and the exit; -1
// when the main screen did not come.
double startAndExitYelt(const TemporaryFolder& folder, benchmark::State& state) {
  const auto start = Clock::now();
  PtySession session(YELT_BINARY, folder.path());
  if (!readUntilMainScreen(session, state)) return -1;
  exitWithF7(session);
  return millisecondsSince(start);
}

double startAndExitTrue(const TemporaryFolder& folder) {
  const auto start = Clock::now();
  PtySession session("/bin/true", folder.path());
  session.waitForExit(kTimeout);
  return millisecondsSince(start);
}

// Target: median under 5 ms.
void startupToFirstFrameAndExit(benchmark::State& state) {
  TemporaryFolder folder;
  std::vector<double> yeltTimes;
  std::vector<double> trueTimes;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      const double yeltTime = startAndExitYelt(folder, state);
      if (yeltTime < 0) return;
      yeltTimes.push_back(yeltTime);
      trueTimes.push_back(startAndExitTrue(folder));
    }
  }
  const double yeltMedian = median(yeltTimes);
  const double trueMedian = median(trueTimes);
  state.counters["median_ms"] = yeltMedian;
  state.counters["true_median_ms"] = trueMedian;
  state.counters["ratio_to_true"] = yeltMedian / trueMedian;
  state.counters["target_ms"] = 5;
}
BENCHMARK(startupToFirstFrameAndExit)->Iterations(1)->Unit(benchmark::kMillisecond);

// CPU time used while the program waits 3 s for a key. Target: 0.00 s.
void idleCpuWhileWaiting(benchmark::State& state) {
  TemporaryFolder folder;
  for (auto _ : state) {
    PtySession session(YELT_BINARY, folder.path());
    if (!readUntilMainScreen(session, state)) return;
    session.readUntilQuiet(Milliseconds{100});
    const long before = cpuTicks(session.pid());
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const long after = cpuTicks(session.pid());
    exitWithF7(session);
    state.counters["idle_cpu_s"] =
        static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  state.counters["target_s"] = 0;
}
BENCHMARK(idleCpuWhileWaiting)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace yelt::bench

BENCHMARK_MAIN();
