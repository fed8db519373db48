#include "console/printer.h"

namespace yelt {

std::unique_ptr<PrinterDevice> makeLpt1Device() {
  return nullptr;
}

PrinterChannel::PrinterChannel(PrinterDevice& device) : device_(device) {}
void PrinterChannel::print(std::string_view) {}
void PrinterChannel::printLine(std::string_view) {}
void PrinterChannel::printWithTemplate(UsingTemplate, std::initializer_list<float>) {}
void PrinterChannel::tab(int) {}
std::string PrinterChannel::close() {
  return {};
}

}  // namespace yelt
