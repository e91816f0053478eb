#include "reports/batch_output.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "core/number_text.hpp"
#include "reports/json_number.hpp"
#include "reports/report_values.hpp"

namespace solvek {

namespace {

constexpr std::string_view kHeader =
    "site,date,month,day,tmax,tmin,rhmax,rhmin,wind,cloud,rs,eto_penman,eto_hargreaves,"
    "eto_fao56,radiation,units,status,reason\n";

constexpr std::array<ForecastField, 9> kNumberFields{
    ForecastField::Month, ForecastField::Day,   ForecastField::TMax,
    ForecastField::TMin,  ForecastField::RHMax, ForecastField::RHMin,
    ForecastField::Wind,  ForecastField::Cloud, ForecastField::Rs};

// One line's values in order, each as its format writes it.
class LineWriter {
 public:
  LineWriter(std::string& out, BatchFormat format) : out_(out), format_(format) {
    if (format_ == BatchFormat::Json) out_ += '{';
  }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  ~LineWriter() { out_ += format_ == BatchFormat::Json ? "}\n" : "\n"; }

  void text(std::string_view key, std::string_view value) {
    begin(key);
    if (format_ == BatchFormat::Csv) {
      out_ += csvField(std::string(value));
    } else if (value.empty()) {
      out_ += "null";
    } else {
      appendJsonString(out_, value);
    }
  }

  void number(std::string_view key, const std::optional<float>& value) {
    begin(key);
    if (format_ == BatchFormat::Csv) {
      if (value) out_ += numberField(*value);
    } else {
      out_ += value ? jsonNumberText(*value) : "null";
    }
  }

 private:
  void begin(std::string_view key) {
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

std::optional<float> valueOf(const ForecastRecord& record, ForecastField field) {
  const float value = record.value(field);
  if (value == kMissingValue) return std::nullopt;
  return value;
}

// YYYY-MM-DD, however the table wrote it.
std::string dateText(const std::optional<CalendarDate>& date) {
  if (!date) return {};
  std::string text = "0000-00-00";
  const auto put = [&](std::size_t end, int number) {
    for (std::size_t at = end; number != 0; number /= 10)
      text[--at] = static_cast<char>('0' + number % 10);
  };
  put(4, date->year % 10000);
  put(7, date->month);
  put(10, date->day);
  return text;
}

}  // namespace

std::string_view batchCsvHeader() {
  return kHeader;
}

void appendBatchLine(std::string& out, BatchFormat format, const ForecastRecord& record,
                     const BatchEto& eto, UnitSystem units) {
  LineWriter line(out, format);
  line.text("site", record.site);
  line.text("date", dateText(record.date));
  for (const ForecastField field : kNumberFields)
    line.number(fieldName(field), valueOf(record, field));
  line.number("eto_penman", eto.penman);
  line.number("eto_hargreaves", eto.hargreaves);
  line.number("eto_fao56", eto.fao56);
  line.text("radiation", eto.radiation ? radiationWord(*eto.radiation) : "");
  line.text("units", units == UnitSystem::Metric ? kMetricWord : kEnglishWord);
  line.text("status", eto.valid() ? "ok" : "invalid");
  line.text("reason", eto.reason);
}

}  // namespace solvek
