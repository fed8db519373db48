#pragma once

#include "console/clock.h"

namespace yelt {

// A clock that always reads the same time, for tests.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(LocalTime time) : time_(time) {}
  LocalTime now() override { return time_; }

 private:
  LocalTime time_;
};

}  // namespace yelt
