// Random keys through the whole program, on the in-memory screen over a disk in memory:
// title screen, site menu, opening a site, spreadsheet and file manager alike.
// Each input byte is one key from the table below. Whatever is typed:
//   - the run ends by the exit (status 0) or by the keys running out, and nothing else escapes;
//   - every weather cell of the table is empty, 0 (typed as ".", "0" or "0.") or a value its
//     column accepts in the unit system the table was typed in (a Day 1 to 31, since its
//     row's Month may change after it), and every ETo cell is finite; this is checked at every
//     key on the spreadsheet and once at the end;
//   - every site file left in the directory reads back whole, holds such values for its own
//     units word, and writing its 120 values again gives the same value lines byte for byte.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/program.hpp"
#include "core/failure.hpp"
#include "model/site_file.hpp"
#include "platform/host_paths/path_mapping.hpp"
#include "support/test_platform.hpp"

namespace {

using namespace solvek;

// The keys that mean something on some screen, and a few that mean nothing anywhere. Enter
// takes two places, since every form is left with it; Esc and Y only one each, so that a run
// reaches the exit now and then but seldom at once.
// clang-format off
constexpr std::array<KeyCode, 47> kKeys{
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '-', '+', 'E',  // numbers
    'A', 'S', 'Y', 'N', 'y', 'n',                                          // names and answers
    ' ', ',', '"', '*', '?', '\\', ':',            // refused in names, or paths and wildcards
    kEnter, kEnter, kEsc, kBackspace, kDel,
    kHome, kEnd, kUp, kDown, kLeft, kRight,
    kF1, kF3, kF5, kF6, kF8, kF9, kF10,
    0x01, 0xE9,                                     // a control character, a Latin-1 letter
};
// clang-format on

constexpr std::string_view kSettings = "C:\\\r\n 0 \r\n 15 \r\n 0 \r\n";
constexpr std::string_view kSpreadsheetTitle = "ETo FORECAST INPUT SPREADSHEET FOR SITE:";
constexpr int kSpreadsheetTitleColumn = 13;
constexpr std::string_view kOneMomentPlease = " One moment please ";
constexpr int kValueLineCount = 120;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "program fuzzer: %s\n", what);
  std::abort();
}

bool cellAllowed(const ForecastTable& table, int row, ForecastColumn column, UnitSystem units) {
  const float value = table.value(row, column);
  if (value == -99.0f || value == 0.0f) return true;
  if (column == ForecastColumn::Day) return value >= 1.0f && value <= 31.0f;
  return acceptedRange(column, units).contains(value);
}

void checkTable(const ForecastTable& table, UnitSystem units, const char* where) {
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    for (int column = 1; column <= static_cast<int>(ForecastColumn::Cloud); ++column) {
      if (!cellAllowed(table, row, static_cast<ForecastColumn>(column), units)) {
        std::fprintf(stderr, "%s: row %d column %d holds %g (%s units)\n", where, row, column,
                     static_cast<double>(table.value(row, static_cast<ForecastColumn>(column))),
                     units == UnitSystem::Metric ? "metric" : "English");
        fail("a weather cell outside its accepted range");
      }
    }
    for (const ForecastColumn column : {ForecastColumn::EToPenman, ForecastColumn::EToHargreaves}) {
      if (!std::isfinite(table.value(row, column))) fail("an ETo cell that is not finite");
    }
  }
}

// Follows the unit system the table's values were typed in: the current one whenever the
// spreadsheet is shown or a site is being opened (which empties the table and reads a file of
// the current units), and unchanged while the menu toggles the units over a closed site.
class TableWatch {
 public:
  TableWatch(const Console& console, const Program& program)
      : console_(console), program_(program), tableUnits_(program.state().settings.units()) {}

  void beforeKey() {
    const bool onSpreadsheet =
        console_.text(2, kSpreadsheetTitleColumn, static_cast<int>(kSpreadsheetTitle.size())) ==
        kSpreadsheetTitle;
    const bool opening =
        console_.text(19, 15, static_cast<int>(kOneMomentPlease.size())) == kOneMomentPlease;
    if (onSpreadsheet || opening) tableUnits_ = program_.state().settings.units();
    if (onSpreadsheet) checkTable(program_.state().table, tableUnits_, "on the spreadsheet");
  }

  void atEnd() const { checkTable(program_.state().table, tableUnits_, "at the end"); }

 private:
  const Console& console_;
  const Program& program_;
  UnitSystem tableUnits_;
};

// The last value lines of a file, each with its CR LF, or nothing when it has fewer.
std::optional<std::string_view> valueLines(std::string_view contents) {
  std::size_t start = contents.size();
  for (int line = 0; line < kValueLineCount; ++line) {
    // `start` begins the line after this one, which must end with CR LF.
    if (start < 2 || contents.substr(start - 2, 2) != "\r\n") return std::nullopt;
    const std::size_t previousEnd =
        start < 3 ? std::string_view::npos : contents.rfind("\r\n", start - 3);
    start = previousEnd == std::string_view::npos ? 0 : previousEnd + 2;
  }
  return contents.substr(start);
}

void checkSiteFile(const std::string& contents) {
  testing::MemoryDisk disk;
  disk.writeFile("C:\\SITE.KTD", contents);
  SiteHeader header;
  ForecastTable table;
  try {
    header = readSiteHeader(disk, "C:\\SITE.KTD");
  } catch (const Failure&) {
    fail("a site file that does not read back whole");
  }
  if (header.unitsWord != kEnglishWord && header.unitsWord != kMetricWord) {
    fail("a site file without a units word");
  }
  table.clearAll();
  const UnitSystem units =
      header.unitsWord == kMetricWord ? UnitSystem::Metric : UnitSystem::English;
  if (readSiteForOpening(disk, "C:\\SITE.KTD", units, table, [](int) {}).kind !=
      SiteFileKind::OwnUnits) {
    fail("a site file that does not read back whole");
  }
  checkTable(table, header.unitsWord == kMetricWord ? UnitSystem::Metric : UnitSystem::English,
             "in a site file");

  const SiteDescription description{"SITE", header.latitude, header.elevation,
                                    header.windSensorHeight, header.unitsWord};
  createSiteFile(disk, "C:\\AGAIN.KTD", description, table);
  const std::string again = disk.readFile("C:\\AGAIN.KTD");
  const std::optional<std::string_view> written = valueLines(contents);
  if (!written || written != valueLines(again)) fail("a site file whose values do not write back");
}

bool isSiteFileName(std::string_view name) {
  constexpr std::string_view kExtension = ".KTD";
  return name.size() > kExtension.size() &&
         sameNameIgnoringCase(name.substr(name.size() - kExtension.size()), kExtension);
}

void checkSiteFiles(const testing::MemoryDisk& disk) {
  for (const auto& [name, contents] : disk.files()) {
    if (isSiteFileName(name.substr(name.rfind('/') + 1))) checkSiteFile(contents);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing::TestPlatform machine;
  machine.disk.write("ETODIR", kSettings);
  for (const std::uint8_t byte : std::span<const std::uint8_t>(data, size)) {
    machine.keyboard.addKey(Key::fromCode(kKeys[byte % kKeys.size()]));
  }
  Program program(machine.platform);
  TableWatch watch(machine.console, program);
  machine.keyboard.onEveryWait([&] { watch.beforeKey(); });

  try {
    if (program.run() != 0) fail("an exit status other than 0");
  } catch (const InputClosed&) {
    // The keys ran out: the ordinary end of most inputs.
  } catch (const Failure& failure) {
    std::fprintf(stderr, "failure code %d at location %d\n", static_cast<int>(failure.code),
                 static_cast<int>(failure.location));
    fail("a failure escaped the program");
  } catch (const std::exception& exception) {
    std::fprintf(stderr, "%s\n", exception.what());
    fail("an exception escaped the program");
  }
  watch.atEnd();
  checkSiteFiles(machine.disk);
  return 0;
}
