#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "eto/fao56.hpp"
#include "eto/penman.hpp"
#include "eto/site_values.hpp"

namespace solvek {

/// The sun of a day at a latitude, as each equation takes it.
struct DaySun {
  float ra;        // Penman's and Hargreaves's Ra, MJ/m2/day
  Fao56Sun fao56;  // FAO-56's Ra and day length
};

/// What each equation takes of a site alone.
struct SiteTerms {
  PenmanSite penman;
  Fao56Site fao56;
};

DaySun daySunOf(std::int16_t dayOfYear, float latitude);
SiteTerms siteTermsOf(const SiteValues& site);
/// The terms of a site at another elevation with the same wind sensor.
SiteTerms siteTermsAt(float elevation, const SiteTerms& sameSensor);

/// What the rows of one site, or of one latitude row of a grid, share: each day's sun, and the
/// site's terms while the site stays the same, so that each is worked out once for the rows
/// rather than once a row. The values are the eto functions' own, so a row computes to the
/// bit what it computes without.
class RowTermsCache {
 public:
  const DaySun& sun(std::int16_t dayOfYear, float latitude);
  const SiteTerms& site(const SiteValues& site);

 private:
  std::uint32_t latitudeBits_ = 0;
  std::vector<std::pair<std::int16_t, DaySun>> days_;
  bool haveSite_ = false;
  std::uint64_t siteBits_ = 0;
  SiteTerms site_{};
};

}  // namespace solvek
