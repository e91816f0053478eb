#include "eto/fao56.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "eto/penman.hpp"
#include "eto/row_eto.hpp"

namespace solvek {
namespace {

// Brussels, 50 deg 48' N, 100 m, 6 July: 21.5/12.3 C, 84/63 %, 10 km/h at 10 m,
// 9.25 h of bright sunshine.
constexpr SiteValues kBrussels{50.8f, 100.0f, 1000.0f};
constexpr float kBrusselsWind = 10.0f / 3.6f;
constexpr DayWeather kBrusselsDay{21.5f, 12.3f, 84.0f, 63.0f, kBrusselsWind, kBrusselsWind * 86.4f,
                                  0.0f,  187};
constexpr double kBrusselsSunshine = 9.25 / 16.1;

// Each value within the rounding of its printed digits; Rs within one digit, as the printed
// value was formed from n/N and Ra already rounded.
TEST(Fao56, BrusselsInJulyStepByStep) {
  const Fao56Steps s = fao56Steps(kBrusselsDay, kBrussels, kBrusselsSunshine);
  struct Step {
    const char* name;
    double value;
    double printed;
    double tolerance;
  };
  const Step steps[] = {
      {"Ra", s.ra, 41.09, 0.005},        {"N", s.daylightHours, 16.1, 0.05},
      {"Rs", s.rs, 22.07, 0.01},         {"Rso", s.rso, 30.90, 0.005},
      {"Rnl", s.rnl, 3.71, 0.005},       {"Rn", s.rn, 13.28, 0.005},
      {"P", s.p, 100.1, 0.05},           {"gamma", s.gamma, 0.0666, 0.00005},
      {"delta", s.delta, 0.122, 0.0005}, {"es", s.es, 1.997, 0.0005},
      {"ea", s.ea, 1.409, 0.0005},       {"u2", s.u2, 2.078, 0.0005},
      {"ETo", s.eto, 3.9, 0.05},
  };
  for (const Step& step : steps) {
    EXPECT_NEAR(step.value, step.printed, step.tolerance) << step.name;
  }
}

// The logarithmic profile: 4.87 / ln(67.8 z - 5.42) is 1 at 2 m only to the rounding of 4.87.
TEST(Fao56, WindBroughtToTwoMetres) {
  struct Case {
    float sensorCentimetres;
    double factor;
    double tolerance;
  };
  const Case cases[] = {{200.0f, 1.0, 3e-4}, {1000.0f, 0.748, 5e-4}, {25.0f, 1.992, 5e-4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sensor at " << c.sensorCentimetres << " cm");
    const SiteValues site{kBrussels.latitude, kBrussels.elevation, c.sensorCentimetres};
    const double u2 = fao56Steps(kBrusselsDay, site, kBrusselsSunshine).u2;
    EXPECT_NEAR(u2 / kBrusselsWind, c.factor, c.tolerance);
  }
}

// Beyond the polar circles the day is 24 or 0 hours long and every value stays defined; on a
// polar night nothing comes from the sun.
TEST(Fao56, PolarDayAndNight) {
  struct Case {
    float latitude;
    std::int16_t dayOfYear;
    double daylightHours;
  };
  const Case cases[] = {
      {70.0f, 172, 24.0}, {-70.0f, 355, 24.0}, {90.0f, 172, 24.0}, {-90.0f, 1, 24.0},
      {70.0f, 1, 0.0},    {-70.0f, 172, 0.0},  {90.0f, 355, 0.0},  {-90.0f, 172, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "latitude " << c.latitude << " day " << c.dayOfYear);
    DayWeather day = kBrusselsDay;
    day.dayOfYear = c.dayOfYear;
    day.cloudCover = 40.0f;
    const SiteValues site{c.latitude, 0.0f, 200.0f};
    const Fao56Steps s = fao56Steps(day, site, 0.5);
    EXPECT_NEAR(s.daylightHours, c.daylightHours, 1e-9);
    if (c.daylightHours == 0.0) {
      EXPECT_EQ(s.ra, 0.0);
      EXPECT_EQ(s.rs, 0.0);
      EXPECT_LT(s.rn, 0.0);  // the longwave loss is all that is left
    } else {
      EXPECT_GT(s.ra, 40.0);
    }
    EXPECT_TRUE(std::isfinite(s.rnl));
    EXPECT_TRUE(std::isfinite(s.eto));
    EXPECT_TRUE(std::isfinite(fao56Eto(day, site)));
  }
}

// All three ETo see the same sky: n/N is the Penman equation's estimate from cloud cover.
TEST(Fao56, SunshineEstimatedAsForPenman) {
  for (const float cloud : {0.0f, 35.0f, 100.0f}) {
    SCOPED_TRACE(::testing::Message() << "cloud " << cloud);
    DayWeather day = kBrusselsDay;
    day.cloudCover = cloud;
    const double penmanSunshine = penmanSteps(day, 40.0f, 100.0f, 1000.0f).s;
    EXPECT_EQ(fao56Eto(day, kBrussels), fao56Steps(day, kBrussels, penmanSunshine).eto);
  }
}

// The sunshine hours as measured: N from the day's sunset hour angle.
TEST(Fao56, BrusselsFromItsMeasuredSunshineHours) {
  const Fao56Steps s = fao56Steps(kBrusselsDay, kBrussels, DaySky{RadiationSource::Sunshine, 9.25});
  EXPECT_NEAR(s.daylightHours, 16.1, 0.05);
  EXPECT_NEAR(s.rs, 22.07, 0.01);
  EXPECT_NEAR(s.eto, 3.9, 0.05);
  EXPECT_EQ(s.eto, fao56Steps(kBrusselsDay, kBrussels, 9.25 / s.daylightHours).eto);
}

// A measured Rs enters as it is; Rs/Rso and n/N are capped at 1, a clear sky.
TEST(Fao56, MeasuredRadiationAndItsCaps) {
  const Fao56Steps fromSunshine = fao56Steps(kBrusselsDay, kBrussels, 9.25 / 16.1);
  const Fao56Steps measured =
      fao56Steps(kBrusselsDay, kBrussels, DaySky{RadiationSource::Measured, fromSunshine.rs});
  EXPECT_DOUBLE_EQ(measured.eto, fromSunshine.eto);

  const Fao56Steps clear =
      fao56Steps(kBrusselsDay, kBrussels, DaySky{RadiationSource::Measured, measured.rso});
  const Fao56Steps brighter =
      fao56Steps(kBrusselsDay, kBrussels, DaySky{RadiationSource::Measured, 1.2 * measured.rso});
  EXPECT_DOUBLE_EQ(brighter.rnl, clear.rnl);
  EXPECT_DOUBLE_EQ(brighter.rns, 1.2 * clear.rns);
  EXPECT_GT(brighter.eto, clear.eto);

  const Fao56Steps wholeDay = fao56Steps(
      kBrusselsDay, kBrussels, DaySky{RadiationSource::Sunshine, fromSunshine.daylightHours});
  const Fao56Steps beyondTheDay =
      fao56Steps(kBrusselsDay, kBrussels, DaySky{RadiationSource::Sunshine, 20.0});
  EXPECT_DOUBLE_EQ(beyondTheDay.eto, wholeDay.eto);
}

// With no sun all day, Rs/Rso has no value of its own: every sky still gives a finite ETo.
TEST(Fao56, EverySkyOnAPolarNight) {
  DayWeather day = kBrusselsDay;
  day.dayOfYear = 355;
  const SiteValues arctic{75.0f, 0.0f, 200.0f};
  for (const DaySky sky :
       {DaySky{RadiationSource::Measured, 0.0}, DaySky{RadiationSource::Sunshine, 0.0},
        DaySky{RadiationSource::Cloud, 50.0}}) {
    SCOPED_TRACE(static_cast<int>(sky.source));
    const Fao56Steps s = fao56Steps(day, arctic, sky);
    EXPECT_EQ(s.rso, 0.0);
    EXPECT_TRUE(std::isfinite(s.eto));
  }
}

// 1 July at 38.5 N, 18 m, wind sensor at 2 m: 32/14 C, 80/30 %, 2.0 m/s, 10 % cloud.
constexpr SiteValues kSite{38.5f, 18.0f, 200.0f};
constexpr DayRow kMetricRow{7, 1, 32, 14, 80, 30, 2.0f, 10, 1.5f, 2.5f};
constexpr DayRow kEnglishRow{7, 1, 89.6f, 57.2f, 80, 30, 4.48f, 10, 1.5f, 2.5f};

DayRow with(DayRow row, ForecastColumn column, float value) {
  cell(row, column) = value;
  return row;
}

TEST(Fao56RowEto, InTheRowsUnits) {
  const std::optional<double> metric = fao56RowEto(kMetricRow, UnitSystem::Metric, kSite);
  ASSERT_TRUE(metric.has_value());
  EXPECT_NEAR(*metric, 6.567, 5e-4);

  const std::optional<double> english = fao56RowEto(kEnglishRow, UnitSystem::English, kSite);
  ASSERT_TRUE(english.has_value());
  EXPECT_NEAR(*english, *metric / 25.4, 1e-5);
}

// No value wherever the row's Penman and Hargreaves are not written, and none that is not finite.
TEST(Fao56RowEto, NothingWhereTheRowComputesNothing) {
  struct Case {
    const char* what;
    DayRow row;
    SiteValues site;
  };
  const Case cases[] = {
      {"no month", with(kMetricRow, ForecastColumn::Month, kMissingValue), kSite},
      {"no day", with(kMetricRow, ForecastColumn::Day, kMissingValue), kSite},
      {"no TMin", with(kMetricRow, ForecastColumn::TMin, kMissingValue), kSite},
      {"no wind", with(kMetricRow, ForecastColumn::Wind, kMissingValue), kSite},
      {"no cloud", with(kMetricRow, ForecastColumn::Cloud, kMissingValue), kSite},
      {"TMax below TMin", with(kMetricRow, ForecastColumn::TMax, 13.9f), kSite},
      {"RHMax below RHMin", with(kMetricRow, ForecastColumn::RHMax, 29.0f), kSite},
      {"month 13", with(kMetricRow, ForecastColumn::Month, 13.0f), kSite},
      {"RHMin negative", with(kMetricRow, ForecastColumn::RHMin, -1.0f), kSite},
      {"mean temperature -237.3",
       with(with(kMetricRow, ForecastColumn::TMax, -237.3f), ForecastColumn::TMin, -237.3f), kSite},
      // Finite in double precision, but the other two overflow.
      {"temperature range overflows in single precision",
       with(with(kMetricRow, ForecastColumn::TMax, 3e38f), ForecastColumn::TMin, -3e38f), kSite},
      // The other two are defined, but the logarithmic profile is not below 8 cm.
      {"wind sensor at 5 cm", kMetricRow, SiteValues{38.5f, 18.0f, 5.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(fao56RowEto(c.row, UnitSystem::Metric, c.site).has_value());
  }
}

// Under a measured sky the row needs no cloud cover; under clouds it is the row's own estimate.
TEST(Fao56RowEto, UnderEachSky) {
  const SiteValues site = kSite;
  const DayRow noCloud = with(kMetricRow, ForecastColumn::Cloud, kMissingValue);
  const auto measured =
      fao56RowEto(noCloud, UnitSystem::Metric, site, DaySky{RadiationSource::Measured, 28.0});
  ASSERT_TRUE(measured.has_value());
  const auto english =
      fao56RowEto(with(kEnglishRow, ForecastColumn::Cloud, kMissingValue), UnitSystem::English,
                  site, DaySky{RadiationSource::Measured, 28.0});
  ASSERT_TRUE(english.has_value());
  EXPECT_NEAR(*english, *measured / 25.4, 1e-5);

  EXPECT_EQ(fao56RowEto(kMetricRow, UnitSystem::Metric, site, DaySky{RadiationSource::Cloud, 0}),
            fao56RowEto(kMetricRow, UnitSystem::Metric, site));
  EXPECT_FALSE(fao56RowEto(noCloud, UnitSystem::Metric, site, DaySky{RadiationSource::Cloud, 10}));
  EXPECT_FALSE(fao56RowEto(with(noCloud, ForecastColumn::TMax, 13.0f), UnitSystem::Metric, site,
                           DaySky{RadiationSource::Sunshine, 10}));
}

}  // namespace
}  // namespace solvek
