/*
 * Gathers formatted sites in a string and passes it to the output stream whenever it has grown to
 * the threshold. `finish` must follow the last `add`, as it closes the JSON array and writes the
 * remainder; `report` runs the same sequence into a string.
 */
#include "reports/site_report.hpp"

#include <ostream>
#include <sstream>

namespace solvek {

namespace {

// Large enough that writes cost nothing beside the reading of site files.
constexpr std::size_t kBufferBytes = std::size_t{64} * 1024;

}  // namespace

SiteReport::SiteReport(ReportFormat format, std::ostream& out) : format_(format), out_(out) {
  // The size is checked only after a whole site has been appended, so the buffer can pass the
  // threshold; the second half leaves room for that without a new allocation.
  buffer_.reserve(2 * kBufferBytes);
  if (format_ == ReportFormat::Csv) buffer_ += csvHeader();
}

void SiteReport::add(const LoadedSite& site) {
  switch (format_) {
    case ReportFormat::Csv:
      appendCsvSite(buffer_, site);
      break;
    case ReportFormat::Json:
      buffer_ += empty_ ? "[\n" : ",\n";
      appendJsonSite(buffer_, site);
      break;
    case ReportFormat::Text:
      if (!empty_) buffer_ += '\n';
      appendTextSite(buffer_, site);
      break;
  }
  empty_ = false;
  if (buffer_.size() >= kBufferBytes) writeBuffer();
}

void SiteReport::finish() {
  // With no site added the opening bracket was never written, so the empty array is written whole
  // here.
  if (format_ == ReportFormat::Json) buffer_ += empty_ ? "[]\n" : "\n]\n";
  writeBuffer();
  out_.flush();
}

void SiteReport::writeBuffer() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

std::string report(const std::vector<LoadedSite>& sites, ReportFormat format) {
  std::ostringstream out;
  SiteReport whole(format, out);
  for (const LoadedSite& site : sites)
    whole.add(site);
  whole.finish();
  return out.str();
}

}  // namespace solvek
