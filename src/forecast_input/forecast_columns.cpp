/*
 * Turns the header cells of a forecast table into a ColumnPlan: which column serves each field, in
 * which unit, and which columns are left over. planColumns() has candidatesOf() list the columns
 * that claim each field, lets a date win over month and day, then takes one column per field
 * through chosen() and its unit through columnUnit(). The steps share the plan, and its first
 * problem stands: later steps test it before writing their own. A units row goes through
 * takeUnitsRow() before settleUnits() judges the units, and CloudShareCheck then looks at the
 * cloud values when their column still has no unit.
 */
#include "forecast_input/forecast_columns.hpp"

#include <algorithm>

#include "forecast_input/forecast_header.hpp"
#include "forecast_input/forecast_text.hpp"
#include "forecast_input/forecast_values.hpp"

namespace solvek {

namespace {

std::string quoted(const std::string& header) {
  return "\"" + echoedText(header) + "\"";
}

// One header cell as a claim on a field. A cell that claims several fields is copied into the list
// of each, and its index, the cell's position in the record, shows that the copies are one column.
struct Candidate {
  std::size_t index;
  std::string header;
  HeaderMeaning meaning;
  bool named = false;  // by the user's choice of a header for the field
};

// A wind column of the day's peak: a maximum, or gusts (which no rule takes for wind but a
// user's choice may).
std::optional<std::string_view> windPeakOf(const Candidate& candidate) {
  // The extreme is tested before the words, so a gust column that is also marked as a daily
  // extreme is called a maximum.
  if (candidate.meaning.dailyExtreme) return "maximum";
  for (const std::string& word : headerWords(candidate.header)) {
    if (word == "gust" || word == "gusts") return "gust";
  }
  return std::nullopt;
}

// The candidate a field takes, or nothing with the plan's problem set when
// two could be it. A day's mean wins over a maximum; the first of several
// site names is taken.
std::optional<Candidate> chosen(ForecastField field, const std::vector<Candidate>& candidates,
                                ColumnPlan& plan) {
  if (candidates.empty()) return std::nullopt;
  std::vector<Candidate> means;
  // copy_if keeps the order of the columns, so the front of the pool is the leftmost one, which is
  // what makes "the first site name" hold.
  std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(means),
               [](const Candidate& c) { return !c.meaning.dailyExtreme; });
  // A mean beside a maximum leaves a pool of one and no question. Two maxima without a mean leave
  // both in the pool, and that is a problem for any field but the site.
  const std::vector<Candidate>& pool = means.empty() ? candidates : means;
  if (pool.size() > 1 && field != ForecastField::Site) {
    const std::string name(fieldName(field));
    std::string headers;
    for (const Candidate& c : pool)
      headers += (headers.empty() ? "" : " and ") + quoted(c.header);
    // An earlier problem is kept, but the field still goes without a column.
    if (!plan.problem.empty()) return std::nullopt;
    plan.problem = InputProblem{0, 0, "columns " + headers + " could each be " + name, field};
    plan.problem.wayOut = WayOut::NameOneOfThem;
    for (const Candidate& c : pool)
      plan.problem.headers.push_back(c.header);
    return std::nullopt;
  }
  if (field == ForecastField::Wind) {
    if (const auto peak = windPeakOf(pool.front())) {
      // The equations want the day's mean: a peak overstates ETo, so it is taken only when
      // asked for, and said.
      const std::string quotedHeader = quoted(pool.front().header);
      // Without the user's naming of this header the peak is refused and the wind stays unplanned;
      // the problem carries the header and WayOut::TakePeak, so that the reader of it can offer
      // the choice.
      if (!pool.front().named) {
        if (plan.problem.empty()) {
          plan.problem =
              InputProblem{0,
                           0,
                           "column " + quotedHeader + " is the day's " + std::string(*peak) +
                               " wind, and no column its mean, which ETo wants",
                           field,
                           {pool.front().header},
                           WayOut::TakePeak};
        }
        return std::nullopt;
      }
      plan.notes.push_back("column " + quotedHeader + " is the day's " + std::string(*peak) +
                           " wind, taken as the mean as asked; a " + std::string(*peak) +
                           " overstates ETo");
      return pool.front();
    }
  }
  // A wind maximum has already returned above, so this note is for the other fields, which take a
  // maximum without being asked.
  if (pool.front().meaning.dailyExtreme) {
    plan.notes.push_back("column " + quoted(pool.front().header) + " is the day's maximum " +
                         std::string(fieldName(field)) +
                         "; ETo wants the day's mean, so it is taken as the mean");
  }
  return pool.front();
}

// The unit a column's values are in; unknown unit words are kept on the
// column, since a units row under the names may yet give its unit.
std::optional<Unit> columnUnit(ForecastField field, const Candidate& candidate,
                               const ColumnChoices& choices, ColumnPlan& plan,
                               std::string& unknownUnit) {
  // Only the presence of a unit and its quantity matter here. deliveredUnit() gives nothing for
  // the same fields in either system, so a field such as the site leaves with no unit and no
  // unknown words.
  const std::optional<Unit> delivered = deliveredUnit(field, UnitSystem::Metric);
  if (!delivered) return std::nullopt;
  // The user's unit returns before the header's words are looked at, so unknown words there are no
  // longer a problem. Its quantity is not compared here; settleUnits() does that.
  for (const auto& [chosenField, unit] : choices.units) {
    if (chosenField == field) return unit;
  }
  if (!plan.problem.empty()) return std::nullopt;
  unknownUnit = candidate.meaning.unknownUnit;
  const std::optional<Unit> unit = candidate.meaning.unit;
  // Units of one quantity may differ, as km/h and m/s do for wind, but a length on a temperature
  // column is refused.
  if (unit && quantityOf(*unit) != quantityOf(*delivered)) {
    plan.problem = wrongUnitProblem(candidate.header, *unit, field);
    return std::nullopt;
  }
  return unit;
}

std::vector<std::vector<Candidate>> candidatesOf(const std::vector<std::string>& header,
                                                 const ColumnChoices& choices, ColumnPlan& plan) {
  std::vector<std::vector<Candidate>> byField(kForecastFieldCount);
  for (std::size_t index = 0; index < header.size(); ++index) {
    const std::string text = trimmedText(header[index]);
    Candidate candidate{index, text, headerMeaning(text)};
    for (const auto& [field, named] : choices.headers) {
      if (lowerAscii(named) == lowerAscii(text)) {
        candidate.meaning.fields = {field};
        candidate.named = true;
      }
    }
    // A name given by --column takes its header from every other field.
    const std::vector<ForecastField> fields = candidate.meaning.fields;
    // A quality flag is left out of the unrecognised headers, which missing() offers as possible
    // names for a lacking column, yet it is still listed as unused. An empty header is listed
    // nowhere, though it keeps its place in the count of indexes.
    if (fields.empty()) {
      if (!text.empty()) {
        if (!candidate.meaning.qualityFlag) plan.unrecognised.push_back(text);
        plan.unused.push_back({index, text, candidate.meaning.qualityFlag, {}});
      }
      continue;
    }
    // The column still goes into the list of every field it claims, so isHeader() can recognise
    // the table even though the plan has a problem.
    if (fields.size() > 1 && plan.problem.empty()) {
      std::string names;
      for (const ForecastField field : fields)
        names += (names.empty() ? "" : " or ") + std::string(fieldName(field));
      plan.problem = InputProblem{0,  0,      "column " + quoted(text) + " could be " + names,
                                  {}, {text}, WayOut::NameFieldOf};
    }
    for (const ForecastField field : fields)
      byField[indexOf(field)].push_back(candidate);
  }
  // For a field the user named, every other header leaves the list. If no header has that name the
  // list ends up empty and the field counts as missing, rather than falling back to a column the
  // rules would have found.
  for (const auto& choice : choices.headers) {
    const std::string named = lowerAscii(choice.second);
    std::erase_if(byField[indexOf(choice.first)],
                  [&](const Candidate& c) { return lowerAscii(c.header) != named; });
  }
  return byField;
}

}  // namespace

std::size_t ColumnPlan::weatherCount() const {
  // Columns, not fields: one header that claims three fields is one column.
  std::vector<std::size_t> indexes;
  for (const ForecastField field : kWeatherFields) {
    if (const auto& planned = column(field)) indexes.push_back(planned->index);
  }
  // unique() drops only neighbours that are equal, so the sort has to come first: 4, 2, 4 becomes
  // 2, 4, 4 and counts as two columns.
  std::sort(indexes.begin(), indexes.end());
  return static_cast<std::size_t>(std::unique(indexes.begin(), indexes.end()) - indexes.begin());
}

// The has() tests come before column() is dereferenced. The indexes must differ because one header
// that claims both temperatures is a single column and does not make a table.
bool ColumnPlan::isHeader() const {
  const bool day =
      has(ForecastField::Date) || (has(ForecastField::Month) && has(ForecastField::Day));
  // Both temperatures alone are a table too: Hargreaves takes nothing else.
  const bool temperatures =
      has(ForecastField::TMax) && has(ForecastField::TMin) &&
      column(ForecastField::TMax)->index != column(ForecastField::TMin)->index;
  return day && (weatherCount() >= kWeatherColumnsOfAHeader || temperatures);
}

std::optional<InputProblem> ColumnPlan::missing(std::span<const ForecastField> required) const {
  std::string unknown;
  for (const std::string& header : unrecognised)
    unknown += (unknown.empty() ? "" : ", ") + quoted(header);
  const std::string among = unknown.empty() ? "" : " (not recognised: " + unknown + ")";
  for (const ForecastField field : required) {
    const bool dated = has(ForecastField::Date);
    // A date satisfies both fields. Without one, the lack of either month or day gives the same
    // problem, naming the two together.
    if (field == ForecastField::Month || field == ForecastField::Day) {
      if (dated || has(field)) continue;
      return InputProblem{0,  0,  "columns month and day, or date, are missing" + among,
                          {}, {}, WayOut::NameDate};
    }
    if (has(field)) continue;
    const std::string name(fieldName(field));
    std::string lacking = "column " + name + " is missing";
    lacking += among;
    return InputProblem{0, 0, std::move(lacking), field, {}, WayOut::NameColumn};
  }
  return std::nullopt;
}

std::optional<std::string> ColumnPlan::notUsedNote(std::span<const ForecastField> used) const {
  // Starts from the columns no field took and adds those planned for a field that this reading
  // does not use.
  std::vector<UnusedColumn> left = unused;
  for (std::size_t i = 0; i < kForecastFieldCount; ++i) {
    const auto field = static_cast<ForecastField>(i);
    const auto& planned = columns[i];
    if (!planned || std::find(used.begin(), used.end(), field) != used.end()) continue;
    // One column may serve two fields, one of them used.
    const bool serves = std::any_of(used.begin(), used.end(), [&](ForecastField other) {
      return has(other) && column(other)->index == planned->index;
    });
    if (serves) continue;
    // Only the two sun fields are passed on with the column, so the note can tell them from the
    // rest.
    const bool sun = field == ForecastField::Rs || field == ForecastField::Sunshine;
    left.push_back(
        {planned->index, planned->header, false, sun ? std::optional(field) : std::nullopt});
  }
  // The planned columns were appended in field order; the sort puts the note in the order of the
  // file.
  std::sort(left.begin(), left.end(),
            [](const UnusedColumn& a, const UnusedColumn& b) { return a.index < b.index; });
  // The qualifier is needed: inside the member function the plain name finds the member and hides
  // the free function.
  return solvek::notUsedNote(left);
}

void ColumnPlan::takeUnitsRow(const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < kForecastFieldCount; ++i) {
    auto& planned = columns[i];
    // A units row may be shorter than the header; the columns past its end keep what they have.
    if (!planned || planned->index >= cells.size()) continue;
    if (!deliveredUnit(static_cast<ForecastField>(i), UnitSystem::Metric)) continue;
    const std::string cell = trimmedText(cells[planned->index]);
    // A unit of the header's own or of --unit stands.
    if (cell.empty() || (planned->unit && planned->unknownUnit.empty())) continue;
    // The cell replaces unknown words from the header. "Deg C" gives Celsius and clears them; a
    // cell that names no unit becomes the unknown words itself, for settleUnits() to report. An
    // empty cell has left the header's words in place above.
    planned->unit = unitNamed(cell);
    planned->unknownUnit = planned->unit ? std::string() : cell;
  }
}

void ColumnPlan::settleUnits() {
  for (std::size_t i = 0; i < kForecastFieldCount && problem.empty(); ++i) {
    const auto& planned = columns[i];
    if (!planned) continue;
    const auto field = static_cast<ForecastField>(i);
    // A unit is set only by columnUnit() and takeUnitsRow(), which both pass over fields without a
    // delivered unit, so deliveredUnit() can be dereferenced below. This is also where a unit from
    // the user or the units row is first compared by quantity.
    if (!planned->unknownUnit.empty()) {
      problem = unknownUnitProblem(planned->header, planned->unknownUnit, field);
    } else if (planned->unit && quantityOf(*planned->unit) !=
                                    quantityOf(*deliveredUnit(field, UnitSystem::Metric))) {
      problem = wrongUnitProblem(planned->header, *planned->unit, field);
    }
  }
}

CloudShareCheck::CloudShareCheck(const ColumnPlan& plan) {
  const auto& cloud = plan.column(ForecastField::Cloud);
  // The header is copied once, so the check must be built after the units row is taken; a unit
  // found later would not switch it off.
  if (cloud && !cloud->unit) header_ = cloud->header;
}

void CloudShareCheck::take(float percent) {
  if (!active() || percent == kMissingValue) return;
  anyAboveZero_ = anyAboveZero_ || percent > 0;
  anyAboveOne_ = anyAboveOne_ || percent > 1;
}

std::optional<InputProblem> CloudShareCheck::problem() const {
  // Values 0, 0.4 and 1 are a problem, since they may be shares or very low per cents. A single 35
  // settles it as per cent, and all zeros mean the same either way.
  if (!active() || !anyAboveZero_ || anyAboveOne_) return std::nullopt;
  return ambiguousCloudProblem(header_);
}

ColumnPlan planColumns(const std::vector<std::string>& header, const ColumnChoices& choices) {
  ColumnPlan plan;
  plan.fieldCount = header.size();
  std::vector<std::vector<Candidate>> byField = candidatesOf(header, choices, plan);
  auto& days = byField[indexOf(ForecastField::Day)];
  if (byField[indexOf(ForecastField::Date)].empty() &&
      byField[indexOf(ForecastField::Month)].empty()) {
    // A day column without a month is the date: "Day,High,Low,...".
    byField[indexOf(ForecastField::Date)] = std::move(days);
    // A moved-from vector has no promised content, so it is emptied explicitly; otherwise the same
    // columns might also be taken as the day.
    days.clear();
  } else if (!byField[indexOf(ForecastField::Date)].empty()) {
    // The month and day columns dropped here are picked up by the last loop as unused.
    byField[indexOf(ForecastField::Month)].clear();
    days.clear();
  }
  // Fields go in the order of the enumeration, which decides whose problem is reported when
  // several have one. A column is planned even when its unit raised a problem.
  for (std::size_t i = 0; i < kForecastFieldCount; ++i) {
    const auto field = static_cast<ForecastField>(i);
    const std::optional<Candidate> candidate = chosen(field, byField[i], plan);
    if (!candidate) continue;
    std::string unknownUnit;
    const std::optional<Unit> unit = columnUnit(field, *candidate, choices, plan, unknownUnit);
    plan.columns[i] = PlannedColumn{candidate->index, candidate->header, unit,
                                    candidate->meaning.heightMetres, std::move(unknownUnit)};
  }
  // Claimed by some field, taken by none: a second maximum, a date beside month and day.
  for (std::size_t index = 0; index < header.size(); ++index) {
    const std::string text = trimmedText(header[index]);
    const bool taken =
        std::any_of(plan.columns.begin(), plan.columns.end(),
                    [&](const auto& column) { return column && column->index == index; });
    // Columns without a field were listed by candidatesOf() already. The match is by header text,
    // so a name that is already listed is not added again for a second column.
    const bool listed = std::any_of(plan.unused.begin(), plan.unused.end(),
                                    [&](const UnusedColumn& c) { return c.header == text; });
    if (!taken && !listed && !text.empty()) plan.unused.push_back({index, text, false, {}});
  }
  return plan;
}

}  // namespace solvek
