#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "model/loaded_site.hpp"
#include "reports/report_values.hpp"

namespace solvek {

/// Sites printed as they are read, in one of the formats: memory holds one
/// site and a buffer however many sites there are, and the output goes out
/// in large writes. JSON is still one array, closed by `finish`.
class SiteReport {
 public:
  SiteReport(ReportFormat format, std::ostream& out);
  SiteReport(const SiteReport&) = delete;
  SiteReport& operator=(const SiteReport&) = delete;

  void add(const LoadedSite& site);
  /// Ends the report and writes what is left.
  void finish();

 private:
  void writeBuffer();
  ReportFormat format_;
  std::ostream& out_;
  std::string buffer_;
  bool empty_ = true;
};

/// Sites in one of the formats, whole.
std::string report(const std::vector<LoadedSite>& sites, ReportFormat format);

}  // namespace solvek
