#include "cli/batch_command.hpp"

#include <algorithm>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "cli/batch_table.hpp"
#include "cli/commands.hpp"
#include "cli/failure_text.hpp"
#include "cli/ordered_work.hpp"
#include "cli/record_chunks.hpp"
#include "core/failure.hpp"

namespace solvek {

namespace {

constexpr const char* kStandardInputName = "<stdin>";
constexpr const char* kStandardOutputName = "<stdout>";

// The input held at once by all threads together, whatever their number: memory stays flat
// however long the table.
constexpr std::size_t kInputInFlight = std::size_t{4} << 20;
constexpr std::size_t kLargestPiece = std::size_t{256} << 10;
constexpr std::size_t kSmallestPiece = std::size_t{16} << 10;
constexpr std::size_t kLongestRecord = std::size_t{1} << 20;

struct BatchPiece {
  std::string input;
  std::vector<BatchRecord> records;
  std::string output;
  std::size_t invalidRows = 0;
};

struct OutputUnwritable {};

// Where the lines go: standard output as they come, or a file put in place only once the
// whole table is done, so that a run that fails leaves the previous file whole.
class BatchSink {
 public:
  BatchSink(std::ostream& out, std::unique_ptr<FileReplacement> file)
      : out_(out), file_(std::move(file)) {}

  void write(std::string_view text) {
    if (file_) {
      file_->write(text);
      return;
    }
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out_) throw OutputUnwritable{};
  }

  void finish() {
    if (file_) {
      file_->commit();
      return;
    }
    out_.flush();
    if (!out_) throw OutputUnwritable{};
  }

 private:
  std::ostream& out_;
  std::unique_ptr<FileReplacement> file_;
};

void workPiece(BatchPiece& piece, const BatchTable& table, const BatchRequest& request) {
  piece.records.clear();
  table.readRecords(piece.input, piece.records);
  piece.output.clear();
  piece.invalidRows = 0;
  for (const BatchRecord& record : piece.records) {
    const BatchEto eto = computeBatchRow(record, request.site, request.units);
    appendBatchLine(piece.output, request.format, record, eto, request.units);
    if (!eto.valid()) ++piece.invalidRows;
  }
}

std::size_t pieceBytes(unsigned jobs) {
  return std::clamp(kInputInFlight / (2 * std::size_t{jobs}), kSmallestPiece, kLargestPiece);
}

struct Complaint {
  std::ostream& err;
  int about(const std::string& subject, const std::string& problem) const {
    err << "solvek: " << subject << ": " << problem << '\n';
    return kExitFailure;
  }
};

}  // namespace

int runBatch(const BatchRequest& request, Disk& disk, std::istream& in, std::ostream& out,
             std::ostream& err) {
  const Complaint complain{err};
  const bool fromInput = request.forecast == "-";
  const std::string inputName = fromInput ? kStandardInputName : request.forecast;
  const std::string outputName = request.output.empty() ? kStandardOutputName : request.output;
  const unsigned jobs = std::max(request.jobs, 1U);
  try {
    std::unique_ptr<std::istream> opened;
    if (!fromInput) opened = disk.openStream(request.forecast);
    std::istream& input = fromInput ? in : *opened;

    auto header = BatchTable::fromHeader(input, request.units);
    if (const auto* problem = std::get_if<InputProblem>(&header)) {
      err << inputName << ':' << problem->line << ": " << problem->message << '\n';
      return kExitFailure;
    }
    const BatchTable& table = std::get<BatchTable>(header);

    std::unique_ptr<FileReplacement> file;
    if (!request.output.empty()) {
      try {
        file = disk.startReplacing(request.output);
      } catch (const Failure& failure) {
        return complain.about(outputName, "cannot be written: " + failureText(failure));
      }
    }
    BatchSink sink(out, std::move(file));
    if (request.format == BatchFormat::Csv && request.part == 1) sink.write(batchCsvHeader());

    const std::size_t bytes = request.pieceBytes != 0 ? request.pieceBytes : pieceBytes(jobs);
    RecordChunks chunks(input, bytes, kLongestRecord);
    std::size_t rows = 0;
    std::size_t invalidRows = 0;
    const OrderedWork<BatchPiece> steps{
        [&](BatchPiece& piece) { return chunks.next(piece.input); },
        [&](BatchPiece& piece) { workPiece(piece, table, request); },
        [&](BatchPiece& piece) {
          sink.write(piece.output);
          rows += piece.records.size();
          invalidRows += piece.invalidRows;
        },
    };
    runInOrder(jobs, 2 * std::size_t{jobs}, steps);
    sink.finish();
    if (invalidRows == 0) return kExitSuccess;
    return complain.about(
        inputName, std::to_string(invalidRows) + " of " + std::to_string(rows) + " rows invalid");
  } catch (const RecordChunks::RecordTooLong& tooLong) {
    return complain.about(inputName, "a record is longer than " +
                                         std::to_string(tooLong.longestRecord >> 10) +
                                         " KiB; nothing written after it");
  } catch (const OutputUnwritable&) {
    return complain.about(outputName, "cannot be written");
  } catch (const Failure& failure) {
    if (failure.location == FailureLocation::DiskRead) {
      return complain.about(inputName, failureText(failure));
    }
    return complain.about(outputName, "cannot be written: " + failureText(failure));
  } catch (const std::ios_base::failure&) {
    return complain.about(inputName, "cannot be read");
  }
}

}  // namespace solvek
