#pragma once

#include <string>

#include "platform/clock.hpp"
#include "platform/speaker.hpp"

namespace solvek::testing {

class FixedClock : public Clock {
 public:
  explicit FixedClock(std::string date = "12-22-2026") : date_(std::move(date)) {}
  std::string today() override { return date_; }

 private:
  std::string date_;
};

/// Counts beeps, so a test can tell one beep from two.
class CountingSpeaker : public Speaker {
 public:
  void beep() override { ++beeps; }
  int beeps = 0;
};

}  // namespace solvek::testing
