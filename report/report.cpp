#include "report/report.h"

#include <string>

#include "console/number_template.h"

namespace yelt {

namespace {

constexpr int kReportIndent = 10;
constexpr std::int16_t kMillihenryUnit = 1;  // the unit flag that selects the "mH" template
constexpr std::string_view kTitle = "Toroid inductor design ";
constexpr std::string_view kRule = "---------------------------------------";
constexpr std::string_view kBlockRule =
    "-------------------------------------------------------------------------------";

constexpr NumberTemplate kToroidMillihenry(
    "         Toroids inductance                                 L =####.## mH");
constexpr NumberTemplate kToroidMicrohenry(
    "         Toroids inductance                                 L =####.## uH");
constexpr NumberTemplate kAlValue("                           Al-value:   Al =##### nH    ");
constexpr NumberTemplate kTurns("                                        N =#####       ");
constexpr NumberTemplate kPermeabilityOuterDiameter(
    "                          (relative)   mu =#####           Do =#####.# mm ");
constexpr NumberTemplate kTurnsInnerDiameter(
    "                                        N =#####           Di =#####.# mm ");
constexpr NumberTemplate kHeight(
    "                                                            h =#####.# mm ");
constexpr NumberTemplate kAirGapMillihenry(
    "         High-mu core with an air-gap                       L =####.## mH");
constexpr NumberTemplate kAirGapMicrohenry(
    "         High-mu core with an air-gap                       L =####.## uH");
constexpr NumberTemplate kPermeabilityArea(
    "                          (relative)   mu =#####            A =#####.# mm^2 ");
constexpr NumberTemplate kTurnsCoreLength(
    "                                        N =#####      core: l =#####.# mm ");
constexpr NumberTemplate kGap(
    "                                                      gap:  s =####.## mm ");

NumberTemplate inUnit(std::int16_t unit, NumberTemplate millihenry, NumberTemplate microhenry) {
  return unit == kMillihenryUnit ? millihenry : microhenry;
}

// The block rule, an empty line, the inductance line and another empty line.
void printBlockStart(PrinterChannel& printer, NumberTemplate inductanceTemplate, float inductance) {
  printer.printLine(kBlockRule);
  printer.printLine("");
  printer.printWithTemplate(inductanceTemplate, {inductance});
  printer.printLine("");
}

}  // namespace

void printReportHeading(PrinterChannel& printer, Clock& clock) {
  printer.tab(kReportIndent);
  printer.printLine(kTitle);
  printer.tab(kReportIndent);
  printer.printLine(kRule);
  printer.printLine("");
  const std::string date = dateText(clock);
  printer.tab(kReportIndent);
  printer.print("Date: ");
  printer.print(std::string_view(date).substr(6, 4));
  printer.print("-");
  printer.print(std::string_view(date).substr(0, 2));
  printer.print("-");
  printer.print(std::string_view(date).substr(3, 2));
  printer.print("         Time: ");
  printer.printLine(timeText(clock));
  printer.printLine("");
}

void printToroid1Report(PrinterChannel& printer, float c1Al, float c1N, float c1L,
                        std::int16_t c1Unit) {
  printBlockStart(printer, inUnit(c1Unit, kToroidMillihenry, kToroidMicrohenry), c1L);
  printer.printWithTemplate(kAlValue, {c1Al});
  printer.printWithTemplate(kTurns, {c1N});
  printer.printLine("");
}

void printToroid2Report(PrinterChannel& printer, float c2Do, float c2Di, float c2H, float c2Mu,
                        float c2N, float c2L, std::int16_t c2Unit) {
  printBlockStart(printer, inUnit(c2Unit, kToroidMillihenry, kToroidMicrohenry), c2L);
  printer.printWithTemplate(kPermeabilityOuterDiameter, {c2Mu, c2Do});
  printer.printWithTemplate(kTurnsInnerDiameter, {c2N, c2Di});
  printer.printWithTemplate(kHeight, {c2H});
}

void printAirGapReport(PrinterChannel& printer, float c3A, float c3S, float c3Len, float c3Mu,
                       float c3N, float c3L, std::int16_t c3Unit) {
  printBlockStart(printer, inUnit(c3Unit, kAirGapMillihenry, kAirGapMicrohenry), c3L);
  printer.printWithTemplate(kPermeabilityArea, {c3Mu, c3A});
  printer.printWithTemplate(kTurnsCoreLength, {c3N, c3Len});
  printer.printWithTemplate(kGap, {c3S});
}

}  // namespace yelt
