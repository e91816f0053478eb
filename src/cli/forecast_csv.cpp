/*
 * Splits CSV text into records with libcsv, each tagged with the line it starts on. readCsv feeds
 * the parser one line at a time; libcsv calls fieldEnded for a finished field and recordEnded for
 * a finished record, and both write into the one Collector passed as user data. Any failure drops
 * the records gathered so far and returns the problem alone.
 */
#include "cli/forecast_csv.hpp"

#include <csv.h>

#include <memory>

namespace solvek {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The parser's state between records, as its header declares it.
constexpr int kRecordNotBegun = 0;

struct Collector {
  CsvRecords result;
  CsvRecord current;
  int line = 1;
  int recordLine = 1;
};

void fieldEnded(void* field, std::size_t size, void* data) {
  auto& collector = *static_cast<Collector*>(data);
  if (collector.current.fields.empty()) collector.current.line = collector.recordLine;
  collector.current.fields.emplace_back(static_cast<const char*>(field), size);
}

void recordEnded(int, void* data) {
  auto& collector = *static_cast<Collector*>(data);
  collector.result.records.push_back(std::move(collector.current));
  collector.current = {};
}

struct ParserFree {
  void operator()(csv_parser* parser) const { csv_free(parser); }
};

}  // namespace

CsvRecords readCsv(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  csv_parser parser{};
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    return {{}, InputProblem{0, "cannot start the CSV reader"}};
  }
  // The parser itself is on the stack, so the deleter must not delete it; csv_free releases just
  // the buffer libcsv allocated, on every return below.
  const std::unique_ptr<csv_parser, ParserFree> owner(&parser);
  Collector collector;
  // Line by line, so that each record knows the line it starts on.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = end == std::string_view::npos ? text : text.substr(0, end + 1);
    if (parser.pstate == kRecordNotBegun) collector.recordLine = collector.line;
    if (csv_parse(&parser, line.data(), line.size(), fieldEnded, recordEnded, &collector) !=
        line.size()) {
      return {{},
              InputProblem{collector.line,
                           "not CSV: " + std::string(csv_strerror(csv_error(&parser)))}};
    }
    text.remove_prefix(line.size());
    ++collector.line;
  }
  if (csv_fini(&parser, fieldEnded, recordEnded, &collector) != 0) {
    return {{},
            InputProblem{collector.recordLine,
                         "not CSV: " + std::string(csv_strerror(csv_error(&parser)))}};
  }
  return std::move(collector.result);
}

}  // namespace solvek
