#include "help/information_pages.h"

namespace yelt {

void showInformationPages(Console&) {}

}  // namespace yelt
