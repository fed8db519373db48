#include "console/line_entry.h"

namespace yelt {

float inputNumber(Console&, std::string_view, bool) {
  return 0;
}

}  // namespace yelt
