#include "core/values_file.h"

namespace yelt {

void loadDesignValues(DesignValues&, const std::filesystem::path&) {}
void saveDesignValues(const DesignValues&, const std::filesystem::path&) {}

}  // namespace yelt
