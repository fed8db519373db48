#pragma once

#include <cstdint>

namespace yelt {

// The unit flag stored with an inductance: millihenry, or microhenry for any other value.
enum InductanceUnit : std::int16_t { microhenry = 0, millihenry = 1 };

}  // namespace yelt
