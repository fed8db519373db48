#pragma once

// Figures of a benchmark's runs and of the processes it starts: elapsed milliseconds, the
// median of the runs, a process's CPU time.

#include <sys/types.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace yelt::bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// User and system CPU time of a process so far, in clock ticks (from /proc/PID/stat).
inline long cpuTicks(pid_t pid) {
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

}  // namespace yelt::bench
