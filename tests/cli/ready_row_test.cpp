// A ready row, one at a time or side by side with others, gives the bits the long way gives:
// the checks that find why a row cannot be, then the row computed as the screens compute it.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "batch/batch_row.hpp"
#include "batch/ready_row.hpp"

namespace solvek {
namespace {

std::string bitsOf(const std::optional<float>& value) {
  return value ? std::to_string(std::bit_cast<std::uint32_t>(*value)) : "none";
}

void expectSameEto(const BatchEto& quick, const BatchEto& longWay, const std::string& what) {
  EXPECT_EQ(bitsOf(quick.fao56), bitsOf(longWay.fao56)) << what;
  EXPECT_EQ(bitsOf(quick.penman), bitsOf(longWay.penman)) << what;
  EXPECT_EQ(bitsOf(quick.hargreaves), bitsOf(longWay.hargreaves)) << what;
  EXPECT_EQ(quick.radiation, longWay.radiation) << what;
  EXPECT_EQ(quick.reason, longWay.reason) << what;
  EXPECT_EQ(quick.partial, longWay.partial) << what;
}

// Rows of both unit systems over the whole year and every latitude, under each sky, most of
// them ready and some not: a value missing, a maximum below its minimum, a polar night, site
// values from the defaults, and values no equation gives a finite result for.
std::vector<ForecastRecord> variedRecords(UnitSystem units, std::size_t count) {
  std::mt19937 random(units == UnitSystem::Metric ? 56 : 57);
  const auto uniform = [&](double low, double high) {
    return static_cast<float>(std::uniform_real_distribution<double>(low, high)(random));
  };
  const auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
  const bool english = units == UnitSystem::English;
  std::vector<ForecastRecord> records;
  for (std::size_t i = 0; i < count; ++i) {
    ForecastRecord record;
    record.values.fill(kMissingValue);
    const auto set = [&](ForecastField field, float value) {
      record.values[indexOf(field)] = value;
    };
    set(ForecastField::Month, static_cast<float>(1 + random() % 12));
    set(ForecastField::Day, static_cast<float>(1 + random() % 28));
    const float tMin = english ? uniform(-20, 90) : uniform(-30, 32);
    set(ForecastField::TMin, tMin);
    set(ForecastField::TMax, tMin + uniform(chance(0.05) ? -5 : 0, english ? 40 : 22));
    const float rhMin = uniform(chance(0.02) ? -3 : 0, 70);
    set(ForecastField::RHMin, rhMin);
    set(ForecastField::RHMax, std::min(100.0f, rhMin + uniform(chance(0.05) ? -10 : 0, 60)));
    set(ForecastField::Wind, uniform(0, english ? 25 : 12));
    if (chance(0.7)) set(ForecastField::Cloud, uniform(0, 100));
    if (chance(0.4)) set(ForecastField::Rs, uniform(0, 32));
    if (chance(0.3)) set(ForecastField::Sunshine, uniform(0, 16));
    if (chance(0.9)) set(ForecastField::Latitude, uniform(-89.9, 89.9));
    if (chance(0.9)) set(ForecastField::Elevation, uniform(-50, english ? 12000 : 3800));
    if (chance(0.9)) set(ForecastField::WindHeight, english ? uniform(20, 400) : uniform(50, 1000));
    if (chance(0.02)) set(ForecastField::Wind, kMissingValue);
    if (chance(0.01)) set(ForecastField::TMax, 1e30f);
    if (chance(0.01)) record.problem.message = "tmax is out of range";
    records.push_back(record);
  }
  return records;
}

const BatchSiteDefaults kDefaults{41.5, 120, 200};

TEST(ReadyRow, EachRowGivesTheBitsOfTheLongWay) {
  for (const UnitSystem units : {UnitSystem::Metric, UnitSystem::English}) {
    std::size_t ready = 0;
    RowTermsCache terms;
    for (const ForecastRecord& record : variedRecords(units, 20000)) {
      if (readyRow(record, kDefaults, units)) ++ready;
      const BatchEto longWay = computeBatchRowTheLongWay(record, kDefaults, units);
      expectSameEto(computeBatchRow(record, kDefaults, units), longWay, "alone");
      expectSameEto(computeBatchRow(record, kDefaults, units, &terms), longWay, "kept terms");
      if (HasFailure()) return;
    }
    EXPECT_GT(ready, 15000U) << "most rows take the quick way";
  }
}

// Worked side by side as a grid works its cell-days: the lanes of one sky source, the last
// ones repeating the last row, each lane's results shown by the row's rules.
TEST(ReadyRow, RowsSideBySideGiveWhatEachGivesAlone) {
  for (const UnitSystem units : {UnitSystem::Metric, UnitSystem::English}) {
    std::vector<ReadyRow> rows;
    for (const ForecastRecord& record : variedRecords(units, 5003)) {
      if (const auto row = readyRow(record, kDefaults, units)) rows.push_back(*row);
    }
    RowTermsCache terms;
    for (const RadiationSource source :
         {RadiationSource::Measured, RadiationSource::Sunshine, RadiationSource::Cloud}) {
      std::vector<std::size_t> under;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].sky.source == source) under.push_back(i);
      }
      ASSERT_GT(under.size(), kReadyLanes);
      for (std::size_t first = 0; first < under.size(); first += kReadyLanes) {
        const std::size_t count = std::min(kReadyLanes, under.size() - first);
        ReadyLanes lanes;
        for (std::size_t lane = 0; lane < kReadyLanes; ++lane) {
          const ReadyRow& row = rows[under[first + std::min(lane, count - 1)]];
          lanes.set(lane, row.weather, row.sky.value,
                    terms.sun(row.weather.dayOfYear, row.site.latitude), terms.site(row.site));
        }
        const ReadyLaneResults results = readyLanesEto(lanes, source);
        for (std::size_t lane = 0; lane < count; ++lane) {
          const ReadyRow& row = rows[under[first + lane]];
          const ShownEto shown =
              shownEto(results.hargreaves[lane], results.penman[lane], results.fao56[lane],
                       row.weather.cloudCover != kMissingValue, units);
          const BatchEto alone = readyRowEto(row, units, nullptr);
          const std::string what = "row " + std::to_string(under[first + lane]);
          EXPECT_EQ(bitsOf(shown.fao56), bitsOf(alone.fao56)) << what;
          EXPECT_EQ(bitsOf(shown.penman), bitsOf(alone.penman)) << what;
          EXPECT_EQ(bitsOf(shown.hargreaves), bitsOf(alone.hargreaves)) << what;
          if (HasFailure()) return;
        }
      }
    }
  }
}

}  // namespace
}  // namespace solvek
