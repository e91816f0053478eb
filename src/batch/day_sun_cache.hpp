#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "eto/fao56.hpp"

namespace solvek {

/// The sun of a day at a latitude, as each equation takes it.
struct DaySun {
  float ra;        // Penman's and Hargreaves's Ra, MJ/m2/day
  Fao56Sun fao56;  // FAO-56's Ra and day length
};

/// The sun of each day at one latitude at a time: the cells of a grid row share their
/// latitude, so each day's sun is worked out once for the row rather than once a cell. The
/// values are the eto functions' own, so a cell computes to the bit what it computes without.
class DaySunCache {
 public:
  const DaySun& at(std::int16_t dayOfYear, float latitude);

 private:
  std::uint32_t latitudeBits_ = 0;
  std::vector<std::pair<std::int16_t, DaySun>> days_;
};

}  // namespace solvek
