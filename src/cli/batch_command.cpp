#include "cli/batch_command.hpp"

#include <algorithm>
#include <array>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/batch_table.hpp"
#include "batch/ordered_work.hpp"
#include "batch/problem_wording.hpp"
#include "batch/record_chunks.hpp"
#include "cli/commands.hpp"
#include "cli/complaint.hpp"
#include "core/failure.hpp"
#include "core/failure_text.hpp"
#include "core/number_text.hpp"
#include "forecast_input/day_runs.hpp"
#include "forecast_input/forecast_lines.hpp"
#include "forecast_input/forecast_values.hpp"
#include "forecast_input/text_encoding.hpp"
#include "reports/report_output.hpp"
#include "reports/report_values.hpp"

namespace solvek {

namespace {

constexpr const char* kStandardInputName = "<stdin>";
constexpr const char* kStandardOutputName = "<stdout>";

// The input held at once by all threads together, whatever their number: memory stays flat
// however long the table.
constexpr std::size_t kInputInFlight = std::size_t{1} << 20;
constexpr std::size_t kLargestPiece = std::size_t{256} << 10;
constexpr std::size_t kSmallestPiece = std::size_t{16} << 10;
// The reader's own limit on a line, so that one limit holds for every record.
constexpr std::size_t kLongestRecord = ForecastLines::kMaxLineBytes;

struct BatchPiece {
  std::string input;
  int firstLine = 0;
  std::string output;
  std::size_t rows = 0;
  std::size_t invalidRows = 0;
  SkippedLines skipped;
  // The runs of days: the piece's first and last dated rows, for the pieces beside it; the
  // gaps within it; where a run went wrong, the rows after which are not computed.
  std::optional<DayRuns::Day> firstDay;
  std::optional<DayRuns::Day> lastDay;
  std::vector<InputProblem> gaps;
  std::optional<InputProblem> stop;
};

// The run a row belongs to: its site, else its latitude and elevation; rows without either
// are one run.
std::string_view runKey(const ForecastRecord& record, std::string& buffer) {
  if (!record.site.empty()) return record.site;
  buffer.clear();
  for (const ForecastField field : {ForecastField::Latitude, ForecastField::Elevation}) {
    const float value = record.value(field);
    buffer.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  return buffer;
}

void workPiece(BatchPiece& piece, const BatchTable& table, const BatchSiteDefaults& defaults,
               const BatchRequest& request) {
  piece.output.clear();
  piece.rows = 0;
  piece.invalidRows = 0;
  piece.firstDay.reset();
  piece.lastDay.reset();
  piece.gaps.clear();
  piece.stop.reset();
  DayRuns runs;
  std::string keyBuffer;
  piece.skipped =
      table.readRecords(piece.input, piece.firstLine, [&](const ForecastRecord& record) {
        if (piece.stop) return;
        if (record.date) {
          const std::string_view key = runKey(record, keyBuffer);
          if ((piece.stop = runs.take(record.line, key, *record.date))) return;
          if (!piece.firstDay) piece.firstDay = runs.last();
        }
        const BatchEto eto = computeBatchRow(record, defaults, request.units);
        appendBatchLine(piece.output, request.format, record, eto, request.units);
        ++piece.rows;
        if (!eto.valid()) ++piece.invalidRows;
      });
  piece.lastDay = runs.last();
  piece.gaps = runs.takeNotes();
}

// The order of slashed dates, from the first piece of records when the command line gives
// none: the table is written by one program in one order.
std::optional<InputProblem> settleDates(BatchTable& table, const std::string& firstPiece) {
  std::vector<RunRow> rows;
  std::string keyBuffer;
  try {
    table.readRecords(firstPiece, table.firstRecordLine(), [&](const ForecastRecord& record) {
      if (record.date) {
        rows.push_back(
            {record.line, std::string(runKey(record, keyBuffer)), record.date, record.slashed});
      }
    });
  } catch (const InputProblem&) {
    // Stated where the piece is read for its rows.
  }
  const auto settled = settleSlashOrder(rows);
  if (const auto* problem = std::get_if<InputProblem>(&settled)) return *problem;
  if (const auto order = std::get<std::optional<SlashDates>>(settled)) {
    table.settleSlashDates(*order);
  }
  return std::nullopt;
}

void printGaps(std::ostream& err, const std::string& inputName,
               const std::vector<InputProblem>& gaps) {
  for (const InputProblem& gap : gaps) {
    err << kMessagePrefix << inputName << ": note: line " << gap.line << ": " << gap.message
        << '\n';
  }
}

// Holds references into the request and the defaults, so setting value stores straight into the
// defaults; it must not outlive either.
struct SiteOption {
  const std::optional<std::string>& text;
  ForecastField field;
  std::string_view name;
  std::optional<double>& value;
};

// The command line's site values, each within its range, or why one is not.
std::optional<std::string> takeSiteOptions(const BatchRequest& request,
                                           BatchSiteDefaults& defaults) {
  for (const SiteOption& option :
       {SiteOption{request.latitude, ForecastField::Latitude, "--latitude", defaults.latitude},
        SiteOption{request.elevation, ForecastField::Elevation, "--elevation", defaults.elevation},
        SiteOption{request.windSensorHeight, ForecastField::WindHeight, "--wind-height",
                   defaults.windSensorHeight}}) {
    if (!option.text) continue;
    const AcceptedRange range = *fieldRange(option.field, request.units, std::nullopt);
    double value = 0;
    try {
      value = valueOfText(*option.text);
    } catch (const Failure&) {
      value = std::numeric_limits<double>::infinity();  // beyond any range
    }
    if (!(value >= range.low && value <= range.high)) {
      return std::string(option.name) + " " + *option.text + " is outside " +
             numberField(range.low) + " to " + numberField(range.high);
    }
    option.value = value;
  }
  return std::nullopt;
}

// What the table itself says of its site where the command line says nothing: a metadata
// block's latitude and elevation, a wind header's height.
std::optional<InputProblem> takeTableSite(const ForecastReader& header, BatchSiteDefaults& defaults,
                                          const BatchRequest& request, const std::string& inputName,
                                          std::ostream& err) {
  for (const auto& [field, value] : {std::pair{ForecastField::Latitude, &defaults.latitude},
                                     std::pair{ForecastField::Elevation, &defaults.elevation}}) {
    if (*value || header.columns().has(field)) continue;
    const MetadataValue named = header.metadataValue(field);
    if (named.problem) return named.problem;
    if (named.value) *value = *named.value;
  }
  // The wind's own height, as its header writes it, is the height it was measured at: it
  // stands for --wind-height, which is for tables that do not say.
  if (const std::optional<double> height = header.headerWindHeight();
      height && !header.columns().has(ForecastField::WindHeight)) {
    if (defaults.windSensorHeight && *defaults.windSensorHeight != *height) {
      const std::string symbol(
          unitSymbol(*deliveredUnit(ForecastField::WindHeight, request.units)));
      err << kMessagePrefix << inputName << ": note: the wind header \""
          << echoedText(header.columns().column(ForecastField::Wind)->header) << "\" is at "
          << numberField(static_cast<float>(*height)) << " " << symbol
          << ", and the wind is taken at that height, not at --wind-height's "
          << *request.windSensorHeight << " " << symbol << "\n";
    }
    defaults.windSensorHeight = height;
  }
  return std::nullopt;
}

// Shares the input budget among two pieces per job: 1 job would get 512 KiB and is held to 256, 4
// jobs get 128 KiB each piece, and 32 or more get the smallest, 16 KiB. Needs jobs to be at least
// 1, or it divides by zero.
std::size_t pieceBytes(unsigned jobs) {
  return std::clamp(kInputInFlight / (2 * std::size_t{jobs}), kSmallestPiece, kLargestPiece);
}

constexpr auto kAllFields = [] {
  std::array<ForecastField, kForecastFieldCount> all{};
  for (std::size_t i = 0; i < all.size(); ++i)
    all[i] = static_cast<ForecastField>(i);
  return all;
}();
constexpr std::array<ForecastField, 4> kDayAndTemperatures{
    ForecastField::Month, ForecastField::Day, ForecastField::TMax, ForecastField::TMin};
constexpr std::array<ForecastField, 8> kOtherWeatherFields{
    ForecastField::RHMax, ForecastField::RHMin, ForecastField::RHMean, ForecastField::Tdew,
    ForecastField::Wind,  ForecastField::Cloud, ForecastField::Rs,     ForecastField::Sunshine};

// The table needs these columns; the cloud cover may give way to measured radiation.
constexpr std::array<ForecastField, 5> kNeededFields{ForecastField::Month, ForecastField::Day,
                                                     ForecastField::TMax, ForecastField::TMin,
                                                     ForecastField::Wind};
// Humidity as the day's maximum and minimum, else its mean, else the dew point.
constexpr std::array<ForecastField, 2> kHumidityFields{ForecastField::RHMax, ForecastField::RHMin};

int reportProblem(std::ostream& err, const std::string& inputName, const InputProblem& problem) {
  err << problemLine(inputName, problem) << '\n';
  return kExitFailure;
}

}  // namespace

int runBatch(const BatchRequest& request, Disk& disk, std::istream& in, std::ostream& out,
             std::ostream& err) {
  const Complaint complain{err};
  const bool fromInput = request.forecast == "-";
  const std::string inputName = fromInput ? kStandardInputName : request.forecast;
  const std::string outputName = request.output.empty() ? kStandardOutputName : request.output;
  const unsigned jobs = std::max(request.jobs, 1U);
  BatchSiteDefaults defaults;
  if (auto problem = takeSiteOptions(request, defaults)) {
    err << "solvek: " << *problem << '\n';
    return kExitUsage;
  }
  try {
    std::unique_ptr<std::istream> opened;
    if (!fromInput) opened = disk.openStream(request.forecast);
    std::streambuf* const source = fromInput ? in.rdbuf() : opened->rdbuf();
    Utf16Decoding decoding(*source);
    std::istream input(&decoding);

    const ForecastReaderOptions options{request.units, request.columns, request.slashDates, {}};
    auto header = BatchTable::fromHeader(input, options);
    if (const auto* problem = std::get_if<InputProblem>(&header)) {
      return reportProblem(err, inputName, *problem);
    }
    BatchTable& table = std::get<BatchTable>(header);
    // A table of temperatures alone gives Hargreaves; one with more weather must have all that
    // Penman and FAO-56 take, so that a column named otherwise is not passed over unsaid.
    const ColumnPlan& plan = table.header().columns();
    const bool temperaturesAlone =
        std::none_of(kOtherWeatherFields.begin(), kOtherWeatherFields.end(),
                     [&](ForecastField field) { return plan.has(field); });
    if (auto missing =
            plan.missing(temperaturesAlone ? std::span<const ForecastField>(kDayAndTemperatures)
                                           : std::span<const ForecastField>(kNeededFields))) {
      missing->line = table.firstRecordLine() - 1;
      return reportProblem(err, inputName, *missing);
    }
    const ColumnPlan& columns = table.header().columns();
    if (!temperaturesAlone && !columns.has(ForecastField::RHMean) &&
        !columns.has(ForecastField::Tdew)) {
      if (auto missing = columns.missing(kHumidityFields)) {
        missing->line = table.firstRecordLine() - 1;
        missing->message += ", and there is no rhmean or tdew column";
        return reportProblem(err, inputName, *missing);
      }
    }
    if (!temperaturesAlone && !columns.has(ForecastField::Rs) &&
        !columns.has(ForecastField::Sunshine)) {
      const std::array<ForecastField, 1> cloud{ForecastField::Cloud};
      if (auto missing = columns.missing(cloud)) {
        missing->line = table.firstRecordLine() - 1;
        missing->message += ", and there is no rs or sunshine column";
        return reportProblem(err, inputName, *missing);
      }
    }
    if (auto problem = takeTableSite(table.header(), defaults, request, inputName, err)) {
      return reportProblem(err, inputName, *problem);
    }
    for (const std::string& note : table.header().columns().notes)
      err << kMessagePrefix << inputName << ": note: " << note << '\n';
    if (auto unused = columns.notUsedNote(kAllFields))
      err << kMessagePrefix << inputName << ": note: " << *unused << '\n';

    const std::size_t bytes = request.pieceBytes != 0 ? request.pieceBytes : pieceBytes(jobs);
    RecordChunks chunks(input, bytes, kLongestRecord);
    chunks.putBack(table.readAhead());
    // The first piece read before anything is written, so that a cloud column that may be a
    // fraction stops the table before its first line.
    BatchPiece first;
    bool firstWaits = chunks.next(first.input);
    if (firstWaits && !request.slashDates && columns.has(ForecastField::Date)) {
      if (auto problem = settleDates(table, first.input)) {
        return reportProblem(err, inputName, *problem);
      }
    }
    if (CloudShareCheck cloud(columns); firstWaits && cloud.active()) {
      table.readRecords(first.input, table.firstRecordLine(), [&](const ForecastRecord& record) {
        cloud.take(record.value(ForecastField::Cloud));
      });
      if (auto ambiguous = cloud.problem()) {
        ambiguous->line = table.firstRecordLine() - 1;
        return reportProblem(err, inputName, *ambiguous);
      }
    }

    std::optional<std::string> outputFile;
    if (!request.output.empty()) outputFile = request.output;
    ReportOutput sink(disk, out, outputFile);
    if (!fromInput && sink.isOutput(disk.identify(request.forecast))) {
      return complain.outputIsInput(outputName, inputName);
    }
    if (const std::optional<Failure>& failure = sink.failure()) {
      return complain.about(outputName, "cannot be written: " + failureText(*failure));
    }
    // The header only above rows, so that a table without rows writes nothing.
    bool headerDue = request.format == BatchFormat::Csv && request.part == 1;
    const auto writeHeader = [&] {
      if (headerDue) sink.write(batchCsvHeader());
      headerDue = false;
    };

    int nextLine = table.firstRecordLine();
    std::optional<DayRuns::Day> lastDay;
    std::size_t rows = 0;
    std::size_t invalidRows = 0;
    SkippedLines skipped;
    const OrderedWork<BatchPiece> steps{
        [&](BatchPiece& piece) {
          if (std::exchange(firstWaits, false)) {
            piece.input.swap(first.input);
          } else if (!chunks.next(piece.input)) {
            return false;
          }
          piece.firstLine = nextLine;
          nextLine += static_cast<int>(std::count(piece.input.begin(), piece.input.end(), '\n'));
          return true;
        },
        [&](BatchPiece& piece) { workPiece(piece, table, defaults, request); },
        [&](BatchPiece& piece) {
          // The piece's first row against the last of the piece above.
          if (lastDay && piece.firstDay) {
            DayRuns seam;
            seam.take(lastDay->line, lastDay->key, lastDay->date);
            if (auto problem =
                    seam.take(piece.firstDay->line, piece.firstDay->key, piece.firstDay->date)) {
              throw *problem;
            }
            printGaps(err, inputName, seam.takeNotes());
          }
          printGaps(err, inputName, piece.gaps);
          if (piece.lastDay) lastDay = std::move(piece.lastDay);
          if (piece.rows > 0) writeHeader();
          sink.write(piece.output);
          rows += piece.rows;
          invalidRows += piece.invalidRows;
          skipped.add(piece.skipped);
          if (piece.stop) throw *piece.stop;
        },
    };
    runInOrder(jobs, 2 * std::size_t{jobs}, steps);
    SkippedLines passedOver = table.header().skipped();
    passedOver.add(skipped);
    for (const std::string& note : skippedNotes(passedOver))
      err << kMessagePrefix << inputName << ": note: " << note << '\n';
    if (rows == 0 && !request.allowEmpty) {
      return complain.about(inputName,
                            "the table has no rows; nothing written (--allow-empty writes the "
                            "header alone)");
    }
    writeHeader();
    if (const std::optional<Failure> failure = sink.complete()) {
      return complain.about(outputName, "cannot be written: " + failureText(*failure));
    }
    if (invalidRows == 0) return kExitSuccess;
    return complain.about(
        inputName, std::to_string(invalidRows) + " of " + std::to_string(rows) + " rows invalid");
  } catch (const InputProblem& problem) {
    return reportProblem(err, inputName, problem);
  } catch (const RecordChunks::RecordTooLong& tooLong) {
    return complain.about(inputName, "a record is longer than " +
                                         std::to_string(tooLong.longestRecord >> 10) +
                                         " KiB; nothing written after it");
  } catch (const ReportOutput::Unwritable& unwritable) {
    return complain.about(outputName, "cannot be written: " + failureText(unwritable.failure));
  } catch (const Failure& failure) {
    // Only the disk's failures are the input's or the output's; any other is a fault.
    if (failure.location == FailureLocation::Unspecified) throw;
    if (failure.location == FailureLocation::DiskRead) {
      return complain.about(inputName, failureText(failure));
    }
    return complain.about(outputName, "cannot be written: " + failureText(failure));
  } catch (const std::ios_base::failure&) {
    return complain.about(inputName, "cannot be read");
  }
}

}  // namespace solvek
