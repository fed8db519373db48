#include "report/report.h"

namespace yelt {

void printReportHeading(PrinterChannel&, Clock&) {}
void printToroid1Report(PrinterChannel&, float, float, float, std::int16_t) {}
void printToroid2Report(PrinterChannel&, float, float, float, float, float, float, std::int16_t) {}
void printAirGapReport(PrinterChannel&, float, float, float, float, float, float, std::int16_t) {}

}  // namespace yelt
