// The peer of the start-up benchmark: the least a C++ ncursesw program does in the run that
// is timed for yelt. It draws a screen of 80x30 with the same title, waits for F7, saves one
// line with fsync and ends.

#include <curses.h>
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <string_view>

namespace {

constexpr int kRows = 30;
constexpr std::string_view kLine = "0,0,0,0,.000001,.000001,0,0,0,0,0,0,0,0,0,0,0,0\r\n";

void drawScreen() {
  mvaddstr(0, 0, " Toroidal inductor design ");
  for (int row = 1; row < kRows; ++row) {
    mvaddstr(row, 0,
             "--------------------------------------------------------------------------------");
  }
  refresh();
}

void waitForF7() {
  for (int key = getch(); key != KEY_F(7) && key != ERR; key = getch()) {
  }
}

bool saveLine() {
  const int file = ::open("peer.dat", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) return false;
  const bool written =
      ::write(file, kLine.data(), kLine.size()) == static_cast<ssize_t>(kLine.size()) &&
      ::fsync(file) == 0;
  return ::close(file) == 0 && written;
}

}  // namespace

int main() {
  std::setlocale(LC_CTYPE, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  drawScreen();
  waitForF7();
  endwin();
  return saveLine() ? 0 : 1;
}
