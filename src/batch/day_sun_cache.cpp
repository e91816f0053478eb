#include "batch/day_sun_cache.hpp"

#include <bit>

#include "eto/solar_radiation.hpp"

namespace solvek {

namespace {

// More days than a forecast holds: the list is searched one by one.
constexpr std::size_t kMostDays = 64;

}  // namespace

const DaySun& DaySunCache::at(std::int16_t dayOfYear, float latitude) {
  // Compared by bits: a -0 and a 0, or two NaNs, are told apart rather than taken as one.
  const auto bits = std::bit_cast<std::uint32_t>(latitude);
  if (bits != latitudeBits_ || days_.size() >= kMostDays) {
    days_.clear();
    latitudeBits_ = bits;
  }
  for (const auto& [day, sun] : days_) {
    if (day == dayOfYear) return sun;
  }
  days_.emplace_back(dayOfYear, DaySun{extraterrestrialRadiation(dayOfYear, latitude),
                                       fao56Sun(dayOfYear, latitude)});
  return days_.back().second;
}

}  // namespace solvek
