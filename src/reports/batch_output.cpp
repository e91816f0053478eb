/*
 * Writes batch results as CSV or JSON lines. `writeLine` alone fixes the keys and their order, and
 * a `LineWriter` turns each key and value into the chosen form. The CSV header comes from the same
 * `writeLine` in the `Keys` form, so a column added there appears in the header and in both
 * formats at once.
 */
#include "reports/batch_output.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.hpp"
#include "reports/json_number.hpp"
#include "reports/report_values.hpp"

namespace solvek {

namespace {

constexpr std::array<ForecastField, 9> kNumberFields{
    ForecastField::Month, ForecastField::Day,   ForecastField::TMax,
    ForecastField::TMin,  ForecastField::RHMax, ForecastField::RHMin,
    ForecastField::Wind,  ForecastField::Cloud, ForecastField::Rs};

// One line's values in order, each as its format writes it; or the line's
// keys alone, as the CSV header names them.
class LineWriter {
 public:
  enum Form { Csv, Json, Keys };

  LineWriter(std::string& out, Form form) : out_(out), form_(form) {
    if (form_ == Json) out_ += '{';
  }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  // The line is complete only once the writer is destroyed, so `out` must outlive it and must not
  // be read as a whole line before.
  ~LineWriter() { out_ += form_ == Json ? "}\n" : "\n"; }

  void text(std::string_view key, std::string_view value) {
    begin(key);
    if (form_ == Csv) {
      out_ += csvField(std::string(value));
    } else if (form_ == Json) {
      // JSON tells a missing text as null; CSV leaves the field empty, with its comma still
      // written by `begin`.
      if (value.empty()) {
        out_ += "null";
      } else {
        appendJsonString(out_, value);
      }
    }
  }

  void number(std::string_view key, const std::optional<float>& value) {
    begin(key);
    if (form_ == Csv) {
      if (value) out_ += numberField(*value);
    } else if (form_ == Json) {
      if (value) {
        appendJsonNumber(out_, *value);
      } else {
        out_ += "null";
      }
    }
  }

 private:
  void begin(std::string_view key) {
    if (!first_) out_ += ',';
    first_ = false;
    if (form_ == Json) {
      out_ += '"';
      out_ += key;
      out_ += "\":";
    } else if (form_ == Keys) {
      out_ += key;
    }
  }

  std::string& out_;
  Form form_;
  bool first_ = true;
};

std::optional<float> valueOf(const ForecastRecord& record, ForecastField field) {
  const float value = record.value(field);
  // The table marks a missing number with a special value; it is turned into "nothing" here so
  // that it never reaches the output as a number.
  if (value == kMissingValue) return std::nullopt;
  return value;
}

// YYYY-MM-DD, however the table wrote it.
std::string dateText(const std::optional<CalendarDate>& date) {
  if (!date) return {};
  std::string text = "0000-00-00";
  // Writes digits backwards from just before `end` over the zeros, which stay as padding: month 7
  // with end 7 sets position 6 only and gives "07".
  const auto put = [&](std::size_t end, int number) {
    for (std::size_t at = end; number != 0; number /= 10)
      text[--at] = static_cast<char>('0' + number % 10);
  };
  put(4, date->year % 10000);
  put(7, date->month);
  put(10, date->day);
  return text;
}

// One line: its keys and values in order, so the CSV header is the keys of a line.
void writeLine(LineWriter& line, const ForecastRecord& record, const BatchEto& eto,
               UnitSystem units) {
  line.text(fieldName(ForecastField::Site), record.site);
  line.text(fieldName(ForecastField::Date), dateText(record.date));
  for (const ForecastField field : kNumberFields)
    line.number(fieldName(field), valueOf(record, field));
  line.number(columnName(ForecastColumn::EToPenman), eto.penman);
  line.number(columnName(ForecastColumn::EToHargreaves), eto.hargreaves);
  line.number(kFao56ColumnName, eto.fao56);
  line.text("radiation", eto.radiation ? radiationWord(*eto.radiation) : "");
  line.text(kUnitsColumnName, unitsWordOf(units));
  // A valid result with an empty `partial` is "ok" with an empty reason; with a text there it is
  // "partial" and that text is the reason. An invalid one gives `eto.reason`.
  line.text(kStatusColumnName, !eto.valid() ? "invalid" : eto.partial.empty() ? "ok" : "partial");
  line.text("reason", eto.valid() ? eto.partial : eto.reason);
}

}  // namespace

std::string_view batchCsvHeader() {
  static const std::string header = [] {
    std::string keys;
    {
      // The inner block ends the writer before `keys` is returned, as its destructor adds the line
      // end. The empty record and result serve only to run through the keys; their values are not
      // written.
      LineWriter line(keys, LineWriter::Keys);
      writeLine(line, ForecastRecord{}, BatchEto{}, UnitSystem::English);
    }
    return keys;
  }();
  return header;
}

void appendBatchLine(std::string& out, BatchFormat format, const ForecastRecord& record,
                     const BatchEto& eto, UnitSystem units) {
  LineWriter line(out, format == BatchFormat::Json ? LineWriter::Json : LineWriter::Csv);
  writeLine(line, record, eto, units);
}

}  // namespace solvek
