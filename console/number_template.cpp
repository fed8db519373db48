#include "console/number_template.h"

namespace yelt {

std::string formatTemplateField(float, int, int) {
  return {};
}
std::string fillTemplate(UsingTemplate usingTemplate, std::span<const float>) {
  return std::string(usingTemplate.text());
}

}  // namespace yelt
