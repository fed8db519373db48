#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "support/scripted_terminal.h"

namespace {

// Full rows printed at the bottom of the view, so every line scrolls the view.
void printLineScrollingTheView(benchmark::State& state) {
  yelt::ScriptedTerminal terminal;
  yelt::Console console(terminal);
  console.setScreenMode();
  console.setViewRows(1, 28);
  console.moveCursor(28, 1);
  const std::string text(yelt::kScreenColumns, 'x');
  for (auto _ : state) {
    console.printLine(text);
    benchmark::DoNotOptimize(console.cursorRow());
  }
  benchmark::DoNotOptimize(console.cell(27, 1));
  state.SetItemsProcessed(state.iterations());
  if (console.scrollCount() != static_cast<std::uint64_t>(state.iterations())) {
    state.SkipWithError("the view did not scroll on every line");
  }
}
BENCHMARK(printLineScrollingTheView);

}  // namespace

BENCHMARK_MAIN();
