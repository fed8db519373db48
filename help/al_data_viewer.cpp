#include "help/al_data_viewer.h"

namespace yelt {

void viewAlData(Console&, const std::filesystem::path&) {}

void showMissingAlDataNotice(Console&) {}

}  // namespace yelt
