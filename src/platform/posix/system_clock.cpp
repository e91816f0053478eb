#include "platform/posix/system_clock.hpp"

#include <cstdio>
#include <ctime>

namespace solvek {

std::string SystemClock::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // A date the host cannot convert is no reason to stop: show the date a PC
  // without a clock battery shows.
  if (localtime_r(&now, &local) == nullptr) return "01-01-1980";
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900);
  return text;
}

}  // namespace solvek
