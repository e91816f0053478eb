#include "site/open_site.hpp"

namespace solvek {

Step openSite(Platform&, const ProgramSettings&, Site&, ForecastTable&) { return Step::SiteMenu; }

}  // namespace solvek
