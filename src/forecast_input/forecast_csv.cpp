#include "forecast_input/forecast_csv.hpp"

#include <csv.h>

namespace solvek {

namespace {

// The parser's state between records, as its header declares it.
constexpr int kRecordNotBegun = 0;

int isSpace(unsigned char c) {
  return c == ' ' ? 1 : 0;
}
int isSpaceOrTab(unsigned char c) {
  return c == ' ' || c == '\t' ? 1 : 0;
}

}  // namespace

struct CsvRecordReader::Collector {
  std::vector<std::string> fields;
  bool ended = false;
};

namespace {

void fieldEnded(void* field, std::size_t size, void* data) {
  static_cast<std::vector<std::string>*>(data)->emplace_back(static_cast<const char*>(field), size);
}

void fieldOfCollector(void* field, std::size_t size, void* data) {
  auto& collector = *static_cast<CsvRecordReader::Collector*>(data);
  fieldEnded(field, size, &collector.fields);
}

void recordOfCollector(int, void* data) {
  static_cast<CsvRecordReader::Collector*>(data)->ended = true;
}

}  // namespace

CsvRecordReader::CsvRecordReader(char separator)
    : separator_(separator),
      parser_(std::make_unique<csv_parser>()),
      collector_(std::make_unique<Collector>()) {
  if (csv_init(parser_.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
  csv_set_delim(parser_.get(), static_cast<unsigned char>(separator));
  // A tab that separates fields is no blank around one.
  csv_set_space_func(parser_.get(), separator == '\t' ? isSpace : isSpaceOrTab);
}

CsvRecordReader::~CsvRecordReader() {
  csv_free(parser_.get());
}

CsvRecordReader::Fed CsvRecordReader::take(Fed ended, std::vector<std::string>& fields) {
  if (!collector_->ended) return ended;
  // Swapped, so that both vectors keep their room from one record to the next.
  fields.swap(collector_->fields);
  collector_->fields.clear();
  collector_->ended = false;
  return Fed::Record;
}

namespace {

bool isFieldBlank(char c, char separator) {
  return c == ' ' || (c == '\t' && separator != '\t');
}

// A line without quotes and line ends of its own split where the parser would split it: at
// every separator, blanks around each field left out. The parser is for the lines that hold
// quotes, which are few.
CsvRecordReader::Fed splitPlainLine(std::string_view line, char separator,
                                    std::vector<std::string>& fields) {
  std::size_t count = 0;
  std::size_t start = 0;
  bool any = false;
  while (true) {
    const std::size_t end = line.find(separator, start);
    std::string_view field = line.substr(start, end == std::string_view::npos ? end : end - start);
    while (!field.empty() && isFieldBlank(field.front(), separator))
      field.remove_prefix(1);
    while (!field.empty() && isFieldBlank(field.back(), separator))
      field.remove_suffix(1);
    any = any || !field.empty() || end != std::string_view::npos;
    if (count == fields.size()) fields.emplace_back();
    fields[count++].assign(field);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  fields.resize(count);
  return any ? CsvRecordReader::Fed::Record : CsvRecordReader::Fed::Blank;
}

}  // namespace

CsvRecordReader::Fed CsvRecordReader::feed(std::string_view line,
                                           std::vector<std::string>& fields) {
  static constexpr char kLineEnd = '\n';
  // Two scans for one character each: find_first_of would look up every character in turn.
  const bool plain = line.find('"') == std::string_view::npos &&
                     line.find('\r') == std::string_view::npos &&
                     line.find('\n') == std::string_view::npos;
  if (parser_->pstate == kRecordNotBegun && plain) {
    return splitPlainLine(line, separator_, fields);
  }
  std::size_t parsed = csv_parse(parser_.get(), line.data(), line.size(), fieldOfCollector,
                                 recordOfCollector, collector_.get());
  if (parsed == line.size()) {
    parsed += csv_parse(parser_.get(), &kLineEnd, 1, fieldOfCollector, recordOfCollector,
                        collector_.get());
  }
  if (parsed != line.size() + 1) {
    problemColumn_ = static_cast<int>(parsed) + 1;
    problem_ = "a quote inside a field that is not quoted; a field with quotes is quoted whole";
    return Fed::Problem;
  }
  return take(parser_->pstate == kRecordNotBegun ? Fed::Blank : Fed::MoreLines, fields);
}

CsvRecordReader::Fed CsvRecordReader::finish(std::vector<std::string>& fields) {
  if (csv_fini(parser_.get(), fieldOfCollector, recordOfCollector, collector_.get()) != 0) {
    problemColumn_ = 0;
    problem_ = "a quote is opened and never closed";
    return Fed::Problem;
  }
  return take(Fed::Blank, fields);
}

std::optional<std::vector<std::string>> splitLine(std::string_view line, char separator) {
  CsvRecordReader reader(separator);
  std::vector<std::string> fields;
  const CsvRecordReader::Fed fed = reader.feed(line, fields);
  if (fed == CsvRecordReader::Fed::Record) return fields;
  if (fed == CsvRecordReader::Fed::Blank) return std::vector<std::string>{};
  return std::nullopt;
}

}  // namespace solvek
