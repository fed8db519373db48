#pragma once

#include <cstdint>

#include "console/clock.h"
#include "printer/printer.h"

namespace yelt {

// Title, rule, date and time: five printed lines.
void printReportHeading(PrinterChannel& printer, Clock& clock);

// The report block of each calculation, opened by a line of 79 hyphens.
void printToroid1Report(PrinterChannel& printer, float c1Al, float c1N, float c1L,
                        std::int16_t c1Unit);
void printToroid2Report(PrinterChannel& printer, float c2Do, float c2Di, float c2H, float c2Mu,
                        float c2N, float c2L, std::int16_t c2Unit);
void printAirGapReport(PrinterChannel& printer, float c3A, float c3S, float c3Len, float c3Mu,
                       float c3N, float c3L, std::int16_t c3Unit);

}  // namespace yelt
