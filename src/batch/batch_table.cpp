#include "batch/batch_table.hpp"

#include <istream>
#include <sstream>
#include <streambuf>
#include <string>

#include "forecast_input/forecast_lines.hpp"

namespace solvek {

struct BatchTable::Layout {
  Layout(std::string lines, const ForecastReaderOptions& readerOptions)
      : options(readerOptions), prologue(std::move(lines)), reader(prologue, options) {}

  ForecastReaderOptions options;
  std::istringstream prologue;  // the lines up to the header, which the reader reads
  ForecastReader reader;
  std::string headerLine;  // with its line end, and the header rows under it
  std::string readAhead;   // the records' first line, read to know it is no header row
};

namespace {

// One more line of `in` onto `text`, its line end included; at most `limit` bytes of it, so
// that a stream without line ends costs no more. False when the input has ended.
bool appendLine(std::istream& in, std::string& text, std::size_t limit) {
  std::streambuf& buffer = *in.rdbuf();
  std::size_t taken = 0;
  for (;;) {
    const auto c = buffer.sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios_base::eofbit);
      return taken != 0;
    }
    text += static_cast<char>(c);
    if (c == '\n' || ++taken > limit) return true;
  }
}

// The header line and then a piece's records, read where they lie.
class PieceBuffer : public std::streambuf {
 public:
  PieceBuffer(std::string_view header, std::string_view records) : records_(records) {
    show(header);
  }

 protected:
  int_type underflow() override {
    if (records_.empty()) return traits_type::eof();
    show(records_);
    records_ = {};
    return traits_type::to_int_type(*gptr());
  }

 private:
  // The stream only reads from its buffer.
  void show(std::string_view part) {
    char* start = const_cast<char*>(part.data());
    setg(start, start, start + part.size());
  }

  std::string_view records_;
};

}  // namespace

std::variant<BatchTable, InputProblem> BatchTable::fromHeader(
    std::istream& in, const ForecastReaderOptions& options) {
  // Each line read is offered to a fresh reader with all the lines before it, so that the
  // stream is taken no further than the header: the records after it are read in pieces.
  std::string lines;
  std::shared_ptr<Layout> layout;
  std::optional<InputProblem> problem;
  for (int count = 0; count < ForecastReader::kHeaderSearchLines; ++count) {
    const std::size_t lineStart = lines.size();
    if (!appendLine(in, lines, ForecastLines::kMaxLineBytes)) break;
    layout = std::make_shared<Layout>(lines, options);
    problem = layout->reader.findHeader();
    if (layout->reader.headerLine() == 0) continue;
    layout->headerLine = lines.substr(lineStart);
    if (!layout->headerLine.ends_with('\n')) layout->headerLine += '\n';
    // The rows under the names (units, a logger's further header rows) belong to the
    // header; the first line that is none is the first record, read ahead.
    std::string ahead;
    while (appendLine(in, ahead, ForecastLines::kMaxLineBytes)) {
      auto longer = std::make_shared<Layout>(lines + ahead, options);
      std::optional<InputProblem> longerProblem = longer->reader.findHeader();
      if (longer->reader.headerRows() == layout->reader.headerRows()) break;
      lines += ahead;
      longer->headerLine = layout->headerLine + ahead;
      if (!longer->headerLine.ends_with('\n')) longer->headerLine += '\n';
      layout = std::move(longer);
      problem = std::move(longerProblem);
      ahead.clear();
    }
    // A header found that cannot serve: no later line changes that.
    if (problem) return *problem;
    layout->readAhead = std::move(ahead);
    return BatchTable(std::move(layout));
  }
  if (!layout) {
    layout = std::make_shared<Layout>(lines, options);
    problem = layout->reader.findHeader();
  }
  return problem.value_or(InputProblem{1, 0, "no header line"});
}

const ForecastReader& BatchTable::header() const {
  return layout_->reader;
}

void BatchTable::settleSlashDates(SlashDates order) {
  layout_->options.slashDates = order;
}

int BatchTable::firstRecordLine() const {
  return layout_->reader.headerLine() + layout_->reader.headerRows() + 1;
}

const std::string& BatchTable::readAhead() const {
  return layout_->readAhead;
}

SkippedLines BatchTable::readRecords(std::string_view text, int firstLine,
                                     const std::function<void(const ForecastRecord&)>& take) const {
  PieceBuffer buffer(layout_->headerLine, text);
  std::istream piece(&buffer);
  ForecastReader reader(piece, layout_->options);
  if (auto problem = reader.findHeader()) throw *problem;  // the header it was read from
  ForecastRecord record;
  // The piece's line 1 is the header line; its records start at `firstLine`.
  const int shift = firstLine - 2 - reader.headerRows();
  while (reader.next(record)) {
    record.line += shift;
    take(record);
  }
  if (const auto& problem = reader.problem()) {
    InputProblem shifted = *problem;
    shifted.line += shift;
    throw shifted;
  }
  SkippedLines skipped = reader.skipped();
  skipped.firstSummaryLine += shift;
  skipped.firstRecodedLine += shift;
  return skipped;
}

}  // namespace solvek
