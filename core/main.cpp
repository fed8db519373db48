// The program: the calculator on the terminal it was started from, the printer on LPT1 and
// the system clock.

#include <langinfo.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "core/command_line.h"
#include "core/program.h"
#include "printer/printer.h"
#include "terminal/ncurses_terminal.h"

namespace {

// Only the character type follows the user's locale: glyphs are UTF-8, and number text is
// never touched by a locale. Gives false when no UTF-8 locale can be had.
bool useUtf8Characters() {
  const auto isUtf8 = [] { return std::string_view(nl_langinfo(CODESET)) == "UTF-8"; };
  if (std::setlocale(LC_CTYPE, "") != nullptr && isUtf8()) return true;
  return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && isUtf8();
}

void complain(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  std::fputc('\n', stderr);
}

// Prints what the command line gave on standard output and standard error and gives the
// status to end with: 1 instead of 0 when the text could not be written.
int endAsCommandLineAsks(const yelt::CommandLine& commandLine) {
  std::fputs(commandLine.complaint.c_str(), stderr);
  if (std::fputs(commandLine.output.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    complain("yelt: cannot write to standard output");
    return 1;
  }
  return *commandLine.exitStatus;
}

// Ends the program as the signal would have ended it, now that the terminal is restored.
[[noreturn]] void endBySignal(int number) {
  std::signal(number, SIG_DFL);
  std::raise(number);
  std::_Exit(128 + number);
}

}  // namespace

int main(int argc, char* argv[]) {
  const yelt::CommandLine commandLine =
      yelt::readCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  if (commandLine.exitStatus) return endAsCommandLineAsks(commandLine);
  if (!useUtf8Characters()) {
    complain("yelt: needs a UTF-8 locale, and neither the one set nor C.UTF-8 is available");
    return 1;
  }
  yelt::NcursesTerminal terminal;
  if (const std::string problem = terminal.open(); !problem.empty()) {
    complain(problem);
    return 1;
  }
  std::signal(SIGPIPE, SIG_IGN);  // a spooler that died shows as a device error instead

  const auto printer = yelt::makeLpt1Device();
  yelt::SystemClock clock;
  yelt::Program program(terminal, *printer, clock);
  int status = 0;
  int endingSignal = 0;
  try {
    status = program.run();
  } catch (const yelt::TerminalSignal& signal) {
    endingSignal = signal.number();
  }
  terminal.leave();
  if (const std::string complaint = program.printer().close(); !complaint.empty()) {
    complain(complaint);
  }
  if (const std::string& complaint = program.unsavedValuesComplaint(); !complaint.empty()) {
    complain(complaint);
  }
  if (endingSignal != 0) endBySignal(endingSignal);
  return status;
}
