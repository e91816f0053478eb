/*
 * Tests saving, reading and naming site files against the in-memory disk of a TestPlatform, so
 * each case starts from a disk it has filled itself. The file they pin down is four text lines
 * (latitude, elevation, wind sensor height, units word) followed by 120 numbers, the 12 rows of
 * the forecast table with 10 columns each. Expected contents are built as exact bytes, and files
 * are planted directly when a test needs one the writer would not produce. Failures reach the
 * tests in two ways: thrown as Failure by the save and by readSiteHeader and readSiteFile, or
 * returned inside the result of readSiteForOpening.
 */
#include "model/site_file.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/failure.hpp"
#include "core/file_text.hpp"
#include "support/site_files.hpp"
#include "support/test_platform.hpp"

namespace solvek {
namespace {

// A save over the version there now, as the program's saves are made.
void savedSiteFile(Disk& disk, const std::string& path, const SiteDescription& site,
                   const ForecastTable& table) {
  // The identity is taken just before the save, so the version the save expects is the one on the
  // disk. A save that reports nothing written fails the calling test here.
  EXPECT_TRUE(saveSiteFile(disk, path, site, table, disk.identify(path)).written);
}

using testing::lines;
using testing::missingValues;
using testing::TestPlatform;

ForecastTable emptyTable() {
  ForecastTable table;
  table.clearAll();
  return table;
}

// The fields are name, latitude, elevation, wind sensor height and units word. The name goes into
// the path and not into the file, so only the last four show up in expected contents.
SiteDescription englishSite() {
  return {"DAVIS", "38.5", "60", "79", "English"};
}

// Only a Failure is caught; another exception escapes to the test framework. When nothing is
// thrown, the test is marked as failed and a default code is returned so that the caller's
// comparison can still run.
FailureCode failureOf(const auto& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure.code;
  }
  ADD_FAILURE() << "no failure";
  return FailureCode{};
}

// No separator is inserted between directory and name, so the directory must bring its own:
// "C:\\DATA" and "X" give DATAX.KTD in the root. Letter case is passed through.
TEST(SiteFilePath, AppendsNameAndExtensionToTheDirectoryAsItStands) {
  EXPECT_EQ(siteFilePath("C:\\", "DAVIS"), "C:\\DAVIS.KTD");
  EXPECT_EQ(siteFilePath("C:\\DATA", "X"), "C:\\DATAX.KTD");
  EXPECT_EQ(siteFilePath("C:\\", "davis"), "C:\\davis.KTD");
}

TEST(SaveSiteFile, NewEnglishSiteIsTheTextsAndOneHundredTwentyMissingValues) {
  TestPlatform machine;
  savedSiteFile(machine.disk, "C:\\DAVIS.KTD", englishSite(), emptyTable());

  const std::string written = machine.disk.read("DAVIS.KTD");
  EXPECT_EQ(written, lines({"38.5", "60", "79", "English"}) + missingValues(120));
  // The four texts take 15 characters and 8 bytes of line ends, 23 in all; the remaining 720 bytes
  // are 120 missing values of 6 bytes each.
  EXPECT_EQ(written.size(), 743u);
}

// Pins the number text as well as the order: a space on both sides, no zero before the decimal
// point, and seven significant digits with an exponent when the plain form would not do. 12345678
// thus becomes 1.234568E+07.
TEST(SaveSiteFile, WritesCellsInRowOrderInFreeFormNumberText) {
  TestPlatform machine;
  ForecastTable table = emptyTable();
  table.setValue(1, ForecastColumn::Month, 7);
  table.setValue(1, ForecastColumn::Day, 15);
  table.setValue(1, ForecastColumn::EToHargreaves, 0.25f);
  table.setValue(2, ForecastColumn::Month, 12345678);
  table.setValue(12, ForecastColumn::EToHargreaves, 0.08123456f);
  SiteDescription site{"S", "-12", "", "200", "metric"};
  savedSiteFile(machine.disk, "C:\\S.KTD", site, table);

  const std::string written = machine.disk.read("S.KTD");
  // Row 1 is Month, Day, seven missing values and the Hargreaves column, which makes ten. After
  // the Month of row 2 come 9 missing values in that row, 90 in rows 3 to 11 and 9 in row 12,
  // which is the 108. With the five set cells the total is 120.
  const std::string expected = lines({"-12", "", "200", "metric", " 7 ", " 15 "}) +
                               missingValues(7) + lines({" .25 ", " 1.234568E+07 "}) +
                               missingValues(108) + lines({" 8.123456E-02 "});
  EXPECT_EQ(written, expected);
}

TEST(SaveSiteFile, ReplacesTheOldFileWholeAndKeepsItWhenTheWriteFails) {
  TestPlatform machine;
  // The old file is longer than the new one, so a tail left behind would show in the size check.
  // The save uses a lower-case path and must still land on the existing name instead of adding a
  // second file.
  machine.disk.write("DAVIS.KTD", std::string(5000, 'x'));
  savedSiteFile(machine.disk, "C:\\davis.KTD", englishSite(), emptyTable());
  EXPECT_EQ(machine.disk.names(), std::vector<std::string>{"DAVIS.KTD"});
  EXPECT_EQ(machine.disk.read("DAVIS.KTD").size(), 743u);

  // A directory under the target name makes the write fail.
  machine.disk.makeDirectory("DIR.KTD");
  const Failure failure = [&] {
    try {
      savedSiteFile(machine.disk, "C:\\DIR.KTD", englishSite(), emptyTable());
    } catch (const Failure& f) {
      return f;
    }
    // Reached only when the save did not throw; the default code then trips the last check of the
    // test.
    return Failure{FailureCode{}};
  }();
  EXPECT_EQ(failure.location, FailureLocation::SiteFileWrite);
  EXPECT_NE(failure.code, FailureCode{});
}

// Runs that end one after another each keep their version under a name of its own; a planted
// link that points elsewhere is skipped, never written through, and a case twin counts as
// taken. (That runs ending together do the same rests on the disk making a name whole or not
// at all: the POSIX disk's tests and the end-to-end tests show it.)
TEST(WriteConflictCopy, EachRunKeepsItsVersionUnderTheNextFreeName) {
  // Two names are taken before the first run: CONFLICT by a link into ELSEWHERE, and CONFLICT2 by
  // a file that differs only in case. The first free name is therefore CONFLICT3.
  TestPlatform machine;
  machine.disk.makeDirectory("ELSEWHERE");
  machine.disk.write("DAVIS.KTD", "theirs\r\n");
  machine.disk.makeLink("ELSEWHERE/X", "DAVIS.KTD.CONFLICT");
  machine.disk.write("davis.ktd.conflict2", "an older conflict\r\n");

  // The latitude doubles as the run's number. Run 1 gets suffix 1 + 2 = 3 and run 3 gets 5, and
  // the first line of each copy shows whose version it holds.
  for (const char* latitude : {"1", "2", "3"}) {
    SiteDescription site = englishSite();
    site.latitude = latitude;
    const std::string written =
        writeConflictCopy(machine.disk, "C:\\DAVIS.KTD", site, emptyTable());
    EXPECT_EQ(written, "C:\\DAVIS.KTD.CONFLICT" + std::to_string(std::stoi(latitude) + 2));
    // The disk is read by bare name, so the three characters of "C:\\" are cut off.
    EXPECT_TRUE(machine.disk.read(written.substr(3)).starts_with(latitude + std::string("\r\n")));
  }
  // A write that followed the planted link would have created X here.
  EXPECT_TRUE(machine.disk.names("ELSEWHERE").empty());
  EXPECT_EQ(machine.disk.read("DAVIS.KTD"), "theirs\r\n");
  EXPECT_EQ(machine.disk.read("davis.ktd.conflict2"), "an older conflict\r\n");
}

// The name becomes the suffix of the generated test's name, so it must be unique and made of
// letters, digits or underscores.
struct HeaderCase {
  const char* name;
  std::string file;
  SiteHeader expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* out) {
  *out << c.name;
}

class ReadSiteHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ReadSiteHeader, ReadsTheFourTextItems) {
  TestPlatform machine;
  machine.disk.write("SITE.KTD", GetParam().file);
  const SiteHeader header = readSiteHeader(machine.disk, "C:\\SITE.KTD");
  EXPECT_EQ(header.latitude, GetParam().expected.latitude);
  EXPECT_EQ(header.elevation, GetParam().expected.elevation);
  EXPECT_EQ(header.windSensorHeight, GetParam().expected.windSensorHeight);
  EXPECT_EQ(header.unitsWord, GetParam().expected.unitsWord);
}

// Most of these files stop after the four lines, which shows that the header can be read without a
// forecast behind it. In the bare comma case "38,5" yields two items, so the elevation becomes 5,
// the sensor height 60 and the units word 79; the real units word is never reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSiteHeader,
    ::testing::Values(HeaderCase{"AsWritten",
                                 lines({"38.5", "60", "79", "English"}) + missingValues(120),
                                 {"38.5", "60", "79", "English"}},
                      HeaderCase{"LeadingSpaceDropped",
                                 lines({" 38", "60", "79", "metric"}),
                                 {"38", "60", "79", "metric"}},
                      HeaderCase{"EmptyElevation",
                                 lines({"38", "", "79", "English"}),
                                 {"38", "", "79", "English"}},
                      // Letter case is kept: the caller finds no units word in it.
                      HeaderCase{"UnitsWordAsItStands",
                                 lines({"38", "60", "79", "english"}),
                                 {"38", "60", "79", "english"}},
                      // A file of an earlier version with a bare comma: every later item shifts.
                      HeaderCase{"UnquotedCommaSplitsTheLine",
                                 lines({"38,5", "60", "79", "English"}),
                                 {"38", "5", "60", "79"}},
                      HeaderCase{"QuotedCommaStaysWhole",
                                 lines({"\"38,5\"", "60", "79", "English"}),
                                 {"38,5", "60", "79", "English"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The two failures must stay distinguishable: a missing file and a file that ends before the
// fourth item have different codes.
TEST(ReadSiteHeader, FailsOnAMissingFileOrOneOfFewerThanFourLines) {
  TestPlatform machine;
  EXPECT_EQ(failureOf([&] { readSiteHeader(machine.disk, "C:\\NONE.KTD"); }),
            FailureCode::FileNotFound);
  machine.disk.write("SHORT.KTD", lines({"38", "60", "79"}));
  EXPECT_EQ(failureOf([&] { readSiteHeader(machine.disk, "C:\\SHORT.KTD"); }),
            FailureCode::InputPastEnd);
}

// A bare comma splits an item on reading, as the header cases show, so the writer has to protect
// texts that contain one. The table is opened as well, to show that the reading of the values also
// gets past such texts.
TEST(SiteTexts, WithCommasReadBackExactly) {
  TestPlatform machine;
  const SiteDescription site{"Q", "38,5", "1,000", " 79", "English"};
  savedSiteFile(machine.disk, "C:\\Q.KTD", site, emptyTable());

  const SiteHeader header = readSiteHeader(machine.disk, "C:\\Q.KTD");
  EXPECT_EQ(header.latitude, "38,5");
  EXPECT_EQ(header.elevation, "1,000");
  EXPECT_EQ(header.windSensorHeight, "79");  // a leading space is not kept, as ever
  EXPECT_EQ(header.unitsWord, "English");

  ForecastTable table;
  EXPECT_EQ(
      readSiteForOpening(machine.disk, "C:\\Q.KTD", UnitSystem::English, table, [](int) {}).kind,
      SiteFileKind::OwnUnits);
  EXPECT_EQ(table.value(12, ForecastColumn::EToHargreaves), kMissingValue);
}

// The file's fifth line is the first table cell, and values fill a row before moving to the next:
// 7, 15, .25 and 1.234568E+07 land in Month, Day, TMax and TMin of row 1. The last is exactly
// 12345680, which a float holds without rounding.
TEST(ReadSiteForOpening, StoresValuesInFileOrderAndReportsTheRowOfEach) {
  TestPlatform machine;
  machine.disk.write(
      "SITE.KTD", lines({"38", "60", "79", "English", " 7 ", " 15 ", " .25 ", " 1.234568E+07 "}) +
                      missingValues(116));
  ForecastTable table;
  std::vector<int> rows;
  const SiteFileOpening opening =
      readSiteForOpening(machine.disk, "C:\\SITE.KTD", UnitSystem::English, table,
                         [&](int row) { rows.push_back(row); });

  EXPECT_EQ(opening.kind, SiteFileKind::OwnUnits);
  // The opening carries the identity of the version it read, the same kind of value saveSiteFile
  // is given for the version it may replace.
  EXPECT_EQ(opening.identity, machine.disk.identify("C:\\SITE.KTD"));
  EXPECT_EQ(table.value(1, ForecastColumn::Month), 7);
  EXPECT_EQ(table.value(1, ForecastColumn::Day), 15);
  EXPECT_EQ(table.value(1, ForecastColumn::TMax), 0.25f);
  EXPECT_EQ(table.value(1, ForecastColumn::TMin), 12345680);
  EXPECT_EQ(table.value(12, ForecastColumn::EToHargreaves), kMissingValue);
  // The callback runs once per value, not once per row. Index i belongs to row i / 10 + 1, so 9 is
  // still row 1, 10 is row 2 and 119 is row 12.
  ASSERT_EQ(rows.size(), 120u);
  EXPECT_EQ(rows[0], 1);
  EXPECT_EQ(rows[9], 1);
  EXPECT_EQ(rows[10], 2);
  EXPECT_EQ(rows[119], 12);
}

// Once the header is complete, running out of values is no failure. Fifty values fill rows 1 to 5,
// so 50 sits in the last column of row 5 and row 6 stays missing.
TEST(ReadSiteForOpening, AShortFileKeepsTheValuesReadSoFar) {
  TestPlatform machine;
  std::string file = lines({"38", "60", "79", "English"});
  for (int i = 1; i <= 50; ++i)
    file += " " + std::to_string(i) + " \r\n";
  machine.disk.write("SITE.KTD", file);
  ForecastTable table;
  table.clearAll();
  int reported = 0;
  EXPECT_EQ(readSiteForOpening(machine.disk, "C:\\SITE.KTD", UnitSystem::English, table,
                               [&](int) { ++reported; })
                .kind,
            SiteFileKind::OwnUnits);
  EXPECT_EQ(reported, 50);
  EXPECT_EQ(table.value(5, ForecastColumn::EToHargreaves), 50);
  EXPECT_EQ(table.value(6, ForecastColumn::Month), kMissingValue);
}

// Only a file that is missing, empty or of the site's own units may be written over.
TEST(ReadSiteForOpening, TellsWhatTheFileIs) {
  const std::string header = lines({"38", "60", "79", "English"});
  std::string longest = header + missingValues(120);
  // Pads with spaces to exactly the longest length that is read. This length must pass, and the
  // case with one more space must fail.
  longest.resize(kLongestProgramFile, ' ');
  // Each case builds its own disk state, because some need no file or a directory instead of
  // contents. An empty file counts as Empty, but a single space is already contents without the
  // four items. 1E39 is beyond the largest float, about 3.4E38, and so overflows.
  const struct {
    const char* name;
    std::function<void(testing::MemoryDisk&)> make;
    SiteFileKind kind;
    std::optional<FailureCode> failure;
  } cases[] = {
      {"missing", [](auto&) {}, SiteFileKind::Missing, std::nullopt},
      {"empty", [](auto& d) { d.write("SITE.KTD", ""); }, SiteFileKind::Empty, std::nullopt},
      {"header only", [&](auto& d) { d.write("SITE.KTD", header); }, SiteFileKind::OwnUnits,
       std::nullopt},
      {"as long as a file is read", [&](auto& d) { d.write("SITE.KTD", longest); },
       SiteFileKind::OwnUnits, std::nullopt},
      {"other units",
       [](auto& d) {
         // The test opens each file as English, so a valid metric file counts as being of other
         // units.
         d.write("SITE.KTD", lines({"1", "2", "3", "metric"}));
       },
       SiteFileKind::OtherUnits, std::nullopt},
      {"no units word",
       [](auto& d) {
         // A word that names no unit system is treated like a file of the other units, without a
         // failure.
         d.write("SITE.KTD", lines({"1", "2", "3", "x"}));
       },
       SiteFileKind::OtherUnits, std::nullopt},
      {"three lines",
       [](auto& d) {
         d.write("SITE.KTD", lines({"1", "2", "3"}));
       },
       SiteFileKind::NotASiteFile, FailureCode::InputPastEnd},
      {"blank line only", [](auto& d) { d.write("SITE.KTD", " "); }, SiteFileKind::NotASiteFile,
       FailureCode::InputPastEnd},
      {"one byte too long", [&](auto& d) { d.write("SITE.KTD", longest + " "); },
       SiteFileKind::NotASiteFile, FailureCode::OutOfStringSpace},
      {"number too large", [&](auto& d) { d.write("SITE.KTD", header + " 1E39 \r\n"); },
       SiteFileKind::NotASiteFile, FailureCode::Overflow},
      {"directory", [](auto& d) { d.makeDirectory("SITE.KTD"); }, SiteFileKind::NotASiteFile,
       FailureCode::PathFileAccessError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform machine;
    c.make(machine.disk);
    ForecastTable table;
    table.clearAll();
    const SiteFileOpening opening =
        readSiteForOpening(machine.disk, "C:\\SITE.KTD", UnitSystem::English, table, [](int) {});
    EXPECT_EQ(opening.kind, c.kind);
    EXPECT_EQ(opening.failure.has_value(), c.failure.has_value());
    // The checks above do not stop the test on a mismatch, so both sides are tested before either
    // optional is dereferenced.
    if (opening.failure && c.failure) {
      EXPECT_EQ(opening.failure->code, *c.failure);
      EXPECT_EQ(opening.failure->location, FailureLocation::SiteForecastRead);
    }
  }
}

// One read for use: the header, the unit system its units word names exactly, and under it
// the forecast; a word naming neither leaves the table clear.
TEST(ReadSiteFile, ReadsTheForecastUnderTheUnitsItsWordNames) {
  const struct {
    const char* word;
    std::optional<UnitSystem> units;
    SiteFileKind kind;
    float firstMonth;
  } cases[] = {
      {"English", UnitSystem::English, SiteFileKind::OwnUnits, 7},
      {"metric", UnitSystem::Metric, SiteFileKind::OwnUnits, 7},
      {"english", std::nullopt, SiteFileKind::OtherUnits, kMissingValue},
      {"Metric", std::nullopt, SiteFileKind::OtherUnits, kMissingValue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    TestPlatform machine;
    machine.disk.write("SITE.KTD", lines({"38", "60", "79", c.word, " 7 "}));
    ForecastTable table;
    // Leaves an old value in a row the file does not reach. The check on row 2 below fails unless
    // the read clears the table, also when the units word is not recognised.
    table.setValue(2, ForecastColumn::Month, 3);
    const SiteFileReading reading = readSiteFile(machine.disk, "C:\\SITE.KTD", table);
    EXPECT_EQ(reading.header.latitude, "38");
    EXPECT_EQ(reading.header.unitsWord, c.word);
    EXPECT_EQ(reading.units, c.units);
    EXPECT_EQ(reading.forecast.kind, c.kind);
    EXPECT_EQ(reading.forecast.identity, machine.disk.identify("C:\\SITE.KTD"));
    EXPECT_EQ(table.value(1, ForecastColumn::Month), c.firstMonth);
    EXPECT_EQ(table.value(2, ForecastColumn::Month), kMissingValue);
  }

  // Unlike readSiteForOpening, which reports a missing or short file in its result, this read
  // throws for both.
  TestPlatform machine;
  ForecastTable table;
  EXPECT_EQ(failureOf([&] { readSiteFile(machine.disk, "C:\\NONE.KTD", table); }),
            FailureCode::FileNotFound);
  machine.disk.write("SHORT.KTD", lines({"38", "60", "79"}));
  EXPECT_EQ(failureOf([&] { readSiteFile(machine.disk, "C:\\SHORT.KTD", table); }),
            FailureCode::InputPastEnd);
}

struct NameCase {
  const char* name;
  bool valid;
};

TEST(IsValidSiteName, RefusesWhatCannotBeAPlainFileName) {
  // A leading dot is refused but a trailing one is allowed, and a leading space is allowed as long
  // as something else follows. Control characters and 0x7f are refused, while bytes above that,
  // such as \xe9, pass.
  const NameCase cases[] = {
      {"DAVIS", true}, {"a b", true},  {"38.5", true},  {"-x_y", true},  {"\xe9t\xe9", true},
      {"", false},     {".", false},   {"..", false},   {"A\\B", false}, {"A/B", false},
      {" ", false},    {"   ", false}, {".X", false},   {" X", true},    {"X.", true},
      {"C:X", false},  {"A*", false},  {"A?", false},   {"\"A", false},  {"A<B", false},
      {"A>B", false},  {"A|B", false}, {"A\tB", false}, {"A\nB", false}, {"A\x7f", false},
  };
  for (const NameCase& c : cases)
    EXPECT_EQ(isValidSiteName(c.name), c.valid) << c.name;
}

}  // namespace
}  // namespace solvek
