#include "help/information_pages.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace yelt {

namespace {

// One line of a page: lead blanks, then the text. {0, ""} is an empty line.
struct PageLine {
  int lead = 0;
  std::string_view text;
};

constexpr PageLine programPage[] = {
    {4, "****   Information of YELT program   ****"},
    {11, "1997-03-03  by  YELT authors  "},
    {0, ""},
    {4, "The program calculates inductances for various toroids   "},
    {4, "and similar cores of ferrous material."},
    {0, ""},
    {4, "A specific calculation is chosen by number, space bar back to menu level."},
    {4, "Tab or arrow keys can also be used to change a calculation."},
    {0, ""},
    {4, "Keys:                F1: This info"},
    {25, "F2: Al data"},
    {25, "F5: Report heading      (LPT1)"},
    {25, "F6: Report              (LPT1)"},
    {25, "F7: Exit   "},
    {5, ""},
    {5, ""},
    {0, ""},
    {5, ""},
    {5, ""},
    {5, ""},
    {4, "Input values  are entered by the respective letter"},
    {4, "as described in the following."},
    {0, ""},
    {42, "(esc out  space bar more)"},
};

constexpr PageLine toroidPage[] = {
    {4, "These two calculations are for an ordinary closed core toroid. "},
    {0, ""},
    {0, ""},
    {4, "1. Toroid 1 "},
    {0, ""},
    {4, "In this case Al-value is known."},
    {4, "Giving N calculates L and vice versa."},
    {25, ""},
    {9, "Al = Al-value                           <a>"},
    {10, "N = turns number                       <n>"},
    {10, "L = inductance                         <l>"},
    {5, ""},
    {5, ""},
    {4, "2. Toroid 2"},
    {0, ""},
    {4, "In this case the relative mu of the material and the dimensions"},
    {4, "of the core are known. "},
    {0, ""},
    {9, "Do = outer diameter of the core         <o>"},
    {9, "Di = inner diameter of the core         <i>"},
    {10, "h = heigth of the core                 <h>"},
    {9, "mu = relative mu of the material        <m,u>"},
    {10, "N = turns number                       <n>"},
    {0, ""},
    {0, ""},
    {43, "(esc out  space bar more)"},
};

constexpr PageLine airGapPage[] = {
    {4, "3. Core with an air-gap"},
    {0, ""},
    {4, "In this case the length l and the area A of the core are known"},
    {4, "and s is the air-gap (can also be = 0)."},
    {0, ""},
    {38, ""},
    {9, "A = area of the core/airgap             <a> "},
    {9, "s = length of the airgap                <s>"},
    {9, "l = length of the core                  <l>"},
    {8, "mu = relative mu of the core             <m,u>"},
    {9, "N = turns number                        <n>"},
    {0, ""},
    {0, ""},
    {5, ""},
    {0, ""},
    {5, ""},
    {0, ""},
    {0, ""},
    {0, ""},
    {0, ""},
    {48, "(esc. out     spacebar back)"},
};

constexpr PageLine notePage[] = {
    {13, "****         A note to the user           ****"},
    {0, ""},
    {4, "You may use this program yourself and give copies of it to your friends."},
    {0, ""},
    {4, "Personal use is free of charge. Before any commercial or other"},
    {4, "profit-making use, please ask the YELT authors for their written consent."},
    {0, ""},
    {4, "Firms in the radio-frequency trade that would like to use the YELT"},
    {4, "calculation programs more widely may ask the YELT authors about terms"},
    {4, "for a group of users and about adaptations to their own needs."},
    {4, "Such requests are welcome in the project's issue tracker; no terms"},
    {4, "are promised in advance."},
    {0, ""},
    {4, "This program is given as it is, without warranty of any kind."},
    {4, "Check every result before you rely on it. The YELT authors take no"},
    {4, "responsibility for any loss or damage that comes from using the"},
    {4, "program or its results."},
    {0, ""},
    {19, "YELT authors (the project has no radio call sign)"},
    {19, "no postal address: please write through the"},
    {19, "issue tracker of the project's source repository"},
    {0, ""},
    {4, "The program is obtained from the YELT project's source repository."},
    {0, ""},
    {40, "(esc. out   spacebar back)"},
};

constexpr std::array<std::span<const PageLine>, 4> pages = {programPage, toroidPage, airGapPage,
                                                            notePage};
constexpr std::size_t notePageIndex = 3;

enum class PageKey { leave, nextPage, ignored };

// Keys are told apart by their last character, so F7 acts as "A" and Page Down as "Q".
PageKey classifyKey(KeyCode key) {
  if (key.lastCode() == 'A' || key.lastCode() == keychar::escape) return PageKey::leave;
  if (key.lastCode() == 'Q' || key.is(' ')) return PageKey::nextPage;
  return PageKey::ignored;
}

void showPage(Console& console, std::size_t pageIndex) {
  console.clearScreen();
  console.moveCursor(2, 1);
  if (pageIndex == notePageIndex) console.setColor(7);
  for (const PageLine& line : pages[pageIndex]) {
    console.printLine(std::string(line.lead, ' ').append(line.text));
  }
}

}  // namespace

void showInformationPages(Console& console) {
  std::size_t pageIndex = 0;
  showPage(console, pageIndex);
  for (;;) {
    switch (classifyKey(console.waitKey())) {
      case PageKey::leave:
        console.clearScreen();
        return;
      case PageKey::nextPage:
        pageIndex = (pageIndex + 1) % pages.size();
        showPage(console, pageIndex);
        break;
      case PageKey::ignored:
        break;
    }
  }
}

}  // namespace yelt
