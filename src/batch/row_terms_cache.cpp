#include "batch/row_terms_cache.hpp"

#include <bit>

#include "eto/solar_radiation.hpp"

namespace solvek {

namespace {

// More days than a forecast holds: the list is searched one by one.
constexpr std::size_t kMostDays = 64;

}  // namespace

DaySun daySunOf(std::int16_t dayOfYear, float latitude) {
  return DaySun{extraterrestrialRadiation(dayOfYear, latitude), fao56Sun(dayOfYear, latitude)};
}

SiteTerms siteTermsOf(const SiteValues& site) {
  return SiteTerms{penmanSite(site.elevation, site.windSensorHeight), fao56Site(site)};
}

SiteTerms siteTermsAt(float elevation, const SiteTerms& sameSensor) {
  return SiteTerms{penmanSiteAt(elevation, sameSensor.penman),
                   fao56SiteAt(elevation, sameSensor.fao56)};
}

// Compared by bits: a -0 and a 0, or two NaNs, are told apart rather than taken as one.

const DaySun& RowTermsCache::sun(std::int16_t dayOfYear, float latitude) {
  const auto bits = std::bit_cast<std::uint32_t>(latitude);
  if (bits != latitudeBits_ || days_.size() >= kMostDays) {
    days_.clear();
    latitudeBits_ = bits;
  }
  for (const auto& [day, sun] : days_) {
    if (day == dayOfYear) return sun;
  }
  days_.emplace_back(dayOfYear, daySunOf(dayOfYear, latitude));
  return days_.back().second;
}

const SiteTerms& RowTermsCache::site(const SiteValues& site) {
  // The latitude plays no part in these terms.
  const std::uint64_t bits = std::uint64_t{std::bit_cast<std::uint32_t>(site.elevation)} << 32 |
                             std::bit_cast<std::uint32_t>(site.windSensorHeight);
  if (!haveSite_ || bits != siteBits_) {
    site_ = siteTermsOf(site);
    siteBits_ = bits;
    haveSite_ = true;
  }
  return site_;
}

}  // namespace solvek
