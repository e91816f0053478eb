// Sites as a person reads them: a heading per site, then its rows laid out
// as the spreadsheet lays them out.

#include <array>
#include <string>

#include "core/number_text.hpp"
#include "reports/report_values.hpp"

namespace solvek {

namespace {

constexpr int kCellWidth = 7;
// Six characters, as wide as the row number and gap that `appendRow` puts before the first cell,
// so headings and cells line up.
constexpr const char* kRowHeading = "  Row ";

// The three heading lines of one column, with the unit line in a variant for each unit system; an
// empty string leaves that line blank above the column.
struct ColumnHeading {
  const char* upper;
  const char* lower;
  const char* englishUnit;
  const char* metricUnit;
};

// In column order, Month to HARG ETo.
constexpr std::array<ColumnHeading, 10> kHeadings{{
    {"", "Month", "", ""},
    {"", "Day", "", ""},
    {"Max", "Temp", "F", "C"},
    {"Min", "Temp", "F", "C"},
    {"Max", "Hum", "%", "%"},
    {"Min", "Hum", "%", "%"},
    {"Wind", "spd", "mph", "m/s"},
    {"Cloud", "Cover", "%", "%"},
    {"PEN", "ETo", "in", "mm"},
    {"HARG", "ETo", "in", "mm"},
}};
// Kept out of `kHeadings` because `appendRow` turns positions in that table into `ForecastColumn`
// values, and this value comes from `reportedFao56` instead.
constexpr ColumnHeading kFao56Heading{"FAO56", "ETo", "in", "mm"};

// Pads on the left, so "Temp" in 7 columns gets three spaces before it. Text already as wide as
// the column is returned whole, not cut, since the subtraction would otherwise wrap below zero.
std::string rightAligned(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

// Takes the line by value so that trailing spaces can be cut from the copy; a line of nothing but
// spaces becomes an empty one.
void appendLine(std::string& out, std::string line) {
  while (!line.empty() && line.back() == ' ')
    line.pop_back();
  out += line;
  out += '\n';
}

// Writes the site's summary line, then builds the upper, lower and unit lines side by side, adding
// the same width to each per column so that they stay aligned. The FAO-56 column is added last,
// matching its place in `appendRow`.
void appendHeading(std::string& out, const LoadedSite& site) {
  const bool english = site.units == UnitSystem::English;
  const SiteDescription& d = site.description;
  appendLine(out, d.name + " (" + site.file + "): latitude " +
                      numberField(siteTextValue(d.latitude)) + ", elevation " +
                      numberField(siteTextValue(d.elevation)) + (english ? " feet" : " metres") +
                      ", wind sensor height " + numberField(siteTextValue(d.windSensorHeight)) +
                      (english ? " inches" : " cm") + ", " + d.unitsWord + " units");
  std::string upper = std::string(std::string_view(kRowHeading).size(), ' ');
  std::string lower = kRowHeading;
  std::string units = upper;
  for (const ColumnHeading& heading : kHeadings) {
    upper += rightAligned(heading.upper, kCellWidth);
    lower += rightAligned(heading.lower, kCellWidth);
    units += rightAligned(english ? heading.englishUnit : heading.metricUnit, kCellWidth);
  }
  upper += rightAligned(kFao56Heading.upper, kCellWidth);
  lower += rightAligned(kFao56Heading.lower, kCellWidth);
  units += rightAligned(english ? kFao56Heading.englishUnit : kFao56Heading.metricUnit, kCellWidth);
  appendLine(out, upper);
  appendLine(out, lower + "  Status");
  appendLine(out, units);
}

void appendRow(std::string& out, const LoadedSite& site, int row) {
  std::string line = rightAligned(std::to_string(row), 4) + "  ";
  // Columns count from 1, so the table's size is also the number of the last column.
  for (int column = 1; column <= static_cast<int>(kHeadings.size()); ++column) {
    const auto c = static_cast<ForecastColumn>(column);
    // `reportedValue` only decides whether the cell is shown; the printed text comes from
    // `cellText`, which is given the site's units.
    line += reportedValue(site, row, c) ? cellText(site.table, row, c, site.units)
                                        : std::string(kEmptyCellText);
  }
  const std::optional<float> fao56 = reportedFao56(site, row);
  // Both patterns are 7 characters, the cell width: two decimals for inches, one for millimetres.
  line += fao56 ? fixedFormat(*fao56, site.units == UnitSystem::English ? "####.##" : "#####.#")
                : std::string(kEmptyCellText);
  line += "  ";
  // Rows count from 1 and outcomes from 0.
  line += statusWord(site.outcomes[static_cast<std::size_t>(row - 1)]);
  appendLine(out, line);
}

}  // namespace

void appendTextSite(std::string& out, const LoadedSite& site) {
  appendHeading(out, site);
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    if (rowShown(site, row)) appendRow(out, site, row);
  }
}

}  // namespace solvek
