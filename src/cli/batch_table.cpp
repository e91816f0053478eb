#include "cli/batch_table.hpp"

#include <istream>
#include <sstream>
#include <string>

#include "cli/forecast_lines.hpp"

namespace solvek {

struct BatchTable::Layout {
  Layout(std::string lines, const ForecastReaderOptions& readerOptions)
      : options(readerOptions), prologue(std::move(lines)), reader(prologue, options) {}

  ForecastReaderOptions options;
  std::istringstream prologue;  // the lines up to the header, which the reader reads
  ForecastReader reader;
  std::string headerLine;  // with its line end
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
    if (!problem) {
      layout->headerLine = lines.substr(lineStart);
      if (!layout->headerLine.ends_with('\n')) layout->headerLine += '\n';
      return BatchTable(std::move(layout));
    }
    // A header found that cannot serve: no later line changes that.
    if (layout->reader.headerLine() != 0) return *problem;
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

int BatchTable::firstRecordLine() const {
  return layout_->reader.headerLine() + 1;
}

std::size_t BatchTable::readRecords(std::string_view text, int firstLine,
                                    std::vector<ForecastRecord>& records) const {
  std::istringstream piece(layout_->headerLine + std::string(text));
  ForecastReader reader(piece, layout_->options);
  if (auto problem = reader.findHeader()) throw *problem;  // the header it was read from
  std::size_t count = 0;
  for (;; ++count) {
    if (count == records.size()) records.emplace_back();
    if (!reader.next(records[count])) break;
  }
  if (const auto& problem = reader.problem()) {
    // The piece's line 1 is the header line; its records start at `firstLine`.
    throw InputProblem{firstLine + problem->line - 2, problem->column, problem->message};
  }
  return count;
}

}  // namespace solvek
