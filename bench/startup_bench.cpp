// The real program in a pseudo-terminal: start-up to the first presented frame and exit,
// beside the same for /bin/true, and the CPU time it uses while it waits for a key.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "bench/pty_session.h"

namespace yelt::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 51;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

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

// User and system CPU time of a process so far, in clock ticks (from /proc/PID/stat).
long cpuTicks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t at = stat.rfind(')');
  for (int field = 2; field < 14 && at != std::string::npos; ++field) at = stat.find(' ', at + 1);
  if (at == std::string::npos) return -1;
  long user = 0;
  long system = 0;
  const char* end = stat.data() + stat.size();
  const auto afterUser = std::from_chars(stat.data() + at + 1, end, user).ptr;
  std::from_chars(afterUser + 1, end, system);
  return user + system;
}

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
