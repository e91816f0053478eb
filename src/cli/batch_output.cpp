/*
 * Turns one computed row into one line of CSV or JSON, appended to the caller's string.
 * appendBatchLine fixes the order of the values, while a LineWriter living for that call adds the
 * separators, the JSON keys and the line's end. CSV lines carry no keys, so kHeader must list the
 * same names in the same order as those calls.
 */
#include "cli/batch_output.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/json_number.hpp"
#include "cli/report_values.hpp"

namespace solvek {

namespace {

constexpr std::string_view kHeader =
    "site,date,month,day,tmax,tmin,rhmax,rhmin,wind,cloud,rs,eto_penman,eto_hargreaves,"
    "eto_fao56,radiation,units,status,reason\n";

// Entry i names cell i of the record's DayRow, so a changed order here would put values under
// wrong JSON keys without an error.
constexpr std::array<const char*, 8> kCellKeys{"month", "day",   "tmax", "tmin",
                                               "rhmax", "rhmin", "wind", "cloud"};

// A character JSON writes as it is.
bool plainInJson(char c) {
  // Bytes from 0x80 up fail whether char is signed (below the space) or unsigned (above the
  // tilde), so UTF-8 text takes the slower path.
  return c >= ' ' && c <= '~' && c != '"' && c != '\\';
}

// One line's values in order, each as its format writes it.
class LineWriter {
 public:
  LineWriter(std::string& out, BatchFormat format) : out_(out), format_(format) {
    if (format_ == BatchFormat::Json) out_ += '{';
  }
  // A copy would end the same line a second time when destroyed.
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  // The line is whole only once the writer is gone; `out` must outlive it.
  ~LineWriter() { out_ += format_ == BatchFormat::Json ? "}\n" : "\n"; }

  void text(const char* key, const std::string& value) {
    begin(key);
    if (format_ == BatchFormat::Csv) {
      out_ += csvField(value);
    } else if (value.empty()) {
      out_ += "null";
    } else if (std::all_of(value.begin(), value.end(), plainInJson)) {
      out_ += '"';
      out_ += value;
      out_ += '"';
    } else {
      // Any bytes: a site name that is no UTF-8 still prints.
      out_ += nlohmann::ordered_json(value).dump(-1, ' ', false,
                                                 nlohmann::ordered_json::error_handler_t::replace);
    }
  }

  void number(const char* key, const std::optional<float>& value) {
    begin(key);
    if (format_ == BatchFormat::Csv) {
      // A missing value still has its comma from `begin`, so later columns stay in place: 5, none,
      // 7 gives 5,,7.
      if (value) out_ += numberField(*value);
    } else {
      out_ += value ? jsonNumberText(*value) : "null";
    }
  }

 private:
  void begin(const char* key) {
    if (!first_) out_ += ',';
    first_ = false;
    if (format_ == BatchFormat::Json) {
      out_ += '"';
      out_ += key;
      out_ += "\":";
    }
  }

  std::string& out_;
  BatchFormat format_;
  bool first_ = true;
};

std::optional<float> cellValue(const DayRow& cells, std::size_t index) {
  const float value = cells.at(index);
  if (value == kMissingValue) return std::nullopt;
  return value;
}

}  // namespace

std::string_view batchCsvHeader() {
  return kHeader;
}

void appendBatchLine(std::string& out, BatchFormat format, const BatchRecord& record,
                     const BatchEto& eto, UnitSystem units) {
  LineWriter line(out, format);
  line.text("site", record.site);
  line.text("date", record.date);
  for (std::size_t i = 0; i < kCellKeys.size(); ++i)
    line.number(kCellKeys.at(i), cellValue(record.cells, i));
  line.number("rs", printedSingle(record.rs));
  line.number("eto_penman", eto.penman);
  line.number("eto_hargreaves", eto.hargreaves);
  line.number("eto_fao56", eto.fao56);
  line.text("radiation", eto.radiation ? radiationWord(*eto.radiation) : "");
  line.text("units", unitsWordFor(units));
  line.text("status", eto.valid() ? "ok" : "invalid");
  line.text("reason", eto.reason);
}

}  // namespace solvek
