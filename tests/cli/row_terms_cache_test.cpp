// The day's sun kept for the cells of a latitude row is the sun the equations work out.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "batch/row_terms_cache.hpp"
#include "eto/solar_radiation.hpp"

namespace solvek {
namespace {

TEST(RowTermsCache, GivesEachDayAndLatitudeTheSunTheEquationsGive) {
  // Rows of cells along latitudes, back to one seen before, through zero of both signs, to the
  // pole and over more days than are kept at once.
  std::vector<std::pair<std::int16_t, float>> asked;
  for (const float latitude : {38.5f, 38.25f, 38.5f, 0.0f, -0.0f, 0.0f, 90.0f, -66.6f})
    for (int cell = 0; cell < 3; ++cell)
      for (std::int16_t day = 180; day < 187; ++day)
        asked.emplace_back(day, latitude);
  for (std::int16_t day = 1; day <= 366; ++day)
    asked.emplace_back(day, 50.8f);
  asked.emplace_back(1, 50.8f);

  RowTermsCache cache;
  for (const auto& [day, latitude] : asked) {
    SCOPED_TRACE(::testing::Message() << "day " << day << ", latitude " << latitude);
    const DaySun& kept = cache.sun(day, latitude);
    const Fao56Sun fao56 = fao56Sun(day, latitude);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kept.ra),
              std::bit_cast<std::uint32_t>(extraterrestrialRadiation(day, latitude)));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kept.fao56.ra), std::bit_cast<std::uint64_t>(fao56.ra));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kept.fao56.daylightHours),
              std::bit_cast<std::uint64_t>(fao56.daylightHours));
  }
}

}  // namespace
}  // namespace solvek
