#pragma once

// Which signals a terminal port turns into an orderly end of the program, shared by the
// terminal and the window.

#include <algorithm>
#include <csignal>
#include <span>

namespace yelt {

// Faults of the running code (and abort): the program cannot go on to a key wait.
inline constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP};
// Signals whose default action does nothing or stops the program keep it, and SIGKILL and
// SIGSTOP cannot be caught. (The terminal takes SIGTSTP itself, to give the terminal back
// before the program stops.)
inline constexpr int kSignalsLeftAlone[] = {SIGKILL,  SIGSTOP, SIGCHLD, SIGCONT, SIGURG,
                                            SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU};

inline bool isOneOf(int number, std::span<const int> numbers) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// A signal whose default action ends the program and that is no fault of its code: the
// program ends by it at its next key wait, with the display given back first.
inline bool isTerminatingSignal(int number) {
  return !isOneOf(number, kFatalSignals) && !isOneOf(number, kSignalsLeftAlone);
}

}  // namespace yelt
