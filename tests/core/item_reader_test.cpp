/*
 * Feeds literal file contents to an ItemReader and checks which text and number items come out,
 * when the input counts as used up and how reading fails. The table tests go through readTexts and
 * readNumbers, which read a given number of items and then require the end. The failure tests go
 * through expectFailure, which compares both the code and the location given to the constructor.
 * The later tests read back what freeFormNumberText and textLine write, so writer and reader are
 * held to one format.
 */
#include "core/item_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/file_text.hpp"
#include "core/number_text.hpp"

namespace solvek {
namespace {

constexpr auto kWhere = FailureLocation::SiteForecastRead;

// The count itself is under test: with too few items in the contents a read throws out of this
// helper, and with too many atEnd() is still false.
std::vector<std::string> readTexts(const std::string& contents, int count) {
  ItemReader reader(contents, kWhere);
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    items.push_back(reader.readText());
  // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in a
  // function that returns a vector.
  EXPECT_TRUE(reader.atEnd()) << "after the texts of [" << contents << "]";
  return items;
}

std::vector<float> readNumbers(const std::string& contents, int count) {
  ItemReader reader(contents, kWhere);
  std::vector<float> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    items.push_back(reader.readNumber());
  EXPECT_TRUE(reader.atEnd()) << "after the numbers of [" << contents << "]";
  return items;
}

// A Failure is the one exception caught here; another type passes through and GoogleTest reports
// it against the running test.
template <typename Read>
void expectFailure(Read read, FailureCode code) {
  try {
    read();
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, code);
    EXPECT_EQ(failure.location, kWhere);
  }
}

TEST(ItemReader, ReadsTextItems) {
  // A comma ends an item just as a line end does, so "38,5" is two items. Blanks, tabs and a lone
  // line feed before an item are skipped, but "\r\n" at that place is an empty item. After an
  // unquoted text blanks are dropped while a tab stays. Quotes keep commas, line ends and outer
  // blanks.
  const struct {
    std::string contents;
    std::vector<std::string> items;
  } cases[] = {
      {"38.5\r\n60\r\n79\r\nEnglish\r\n", {"38.5", "60", "79", "English"}},
      {"english\r\n", {"english"}},
      {" 38\r\n", {"38"}},
      {"38,5\r\n", {"38", "5"}},
      {"38.5\r\n\r\n79\r\n", {"38.5", "", "79"}},
      {"\r\n", {""}},
      {"a b  \r\nc", {"a b", "c"}},
      {"\t \nabc\r\n", {"abc"}},
      {"x\t\r\n", {"x\t"}},
      {"\"a,b\"  ,next\r\n", {"a,b", "next"}},
      {"\"two\r\nlines\"\r\nz\r\n", {"two\r\nlines", "z"}},
      {"\"quoted\"rest\r\n", {"quoted", "rest"}},
      {"\" kept \"\r\n", {" kept "}},
      {"\"\"\r\n", {""}},
      {"\"unclosed, to the end\r\n", {"unclosed, to the end\r\n"}},
      // Line ends from other systems
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"\"q\"\rb", {"q", "b"}},
  };
  for (const auto& [contents, items] : cases) {
    EXPECT_EQ(readTexts(contents, static_cast<int>(items.size())), items)
        << "contents [" << contents << "]";
  }
}

TEST(ItemReader, ReadsNumberItems) {
  // Unlike a text, a number also ends at a blank: "1 2" is two items. Blanks followed by a comma
  // or line end count as one separator, so "1 , 2" has no empty item between. An empty line reads
  // as 0.
  const struct {
    std::string contents;
    std::vector<float> items;
  } cases[] = {
      {" 7 \r\n 15 \r\n", {7, 15}},
      {" .25 \r\n", {0.25F}},
      {" 1.234568E+07 \r\n", {12345680}},
      {"-99 \r\n", {-99}},
      {"38,5\r\n", {38, 5}},
      {"1 2\r\n", {1, 2}},
      {"1 , 2", {1, 2}},
      {"\r\n", {0}},
      {"38.5N\r\n", {38.5F}},
      {"\t4\r\n", {4}},
      {"0.1\r\n", {0.1F}},
      {" 7 \r 15 \n 3", {7, 15, 3}},
  };
  for (const auto& [contents, items] : cases) {
    EXPECT_EQ(readNumbers(contents, static_cast<int>(items.size())), items)
        << "contents [" << contents << "]";
  }
}

TEST(ItemReader, ReadsBackTheDefaultSettings) {
  const std::string contents = std::string("C:\\\r\n") + freeFormNumberText(0) + "\r\n" +
                               freeFormNumberText(15) + "\r\n" + freeFormNumberText(0) + "\r\n";
  // The bytes are pinned before reading, so a change made alike in writer and reader cannot go
  // unnoticed.
  ASSERT_EQ(contents, std::string("\x43\x3A\x5C\x0D\x0A\x20\x30\x20\x0D\x0A\x20\x31\x35\x20\x0D\x0A"
                                  "\x20\x30\x20\x0D\x0A"));

  ItemReader reader(contents, kWhere);
  EXPECT_EQ(reader.readText(), "C:\\");
  EXPECT_EQ(reader.readNumber(), 0);
  EXPECT_EQ(reader.readNumber(), 15);
  EXPECT_EQ(reader.readNumber(), 0);
  EXPECT_TRUE(reader.atEnd());
}

TEST(ItemReader, CommaInTheFirstLineShiftsTheLaterValues) {
  ItemReader reader("C:\\A,B\\\r\n 3 \r\n 14 \r\n 1 \r\n", kWhere);
  EXPECT_EQ(reader.readText(), "C:\\A");
  // The comma leaves "B\" as the second item, which has no number at its start and reads as 0. The
  // 3 and 14 then come one read late, and the 1 is left over.
  EXPECT_EQ(reader.readNumber(), 0);
  EXPECT_EQ(reader.readNumber(), 3);
  EXPECT_EQ(reader.readNumber(), 14);
  EXPECT_FALSE(reader.atEnd());
}

TEST(ItemReader, ReadsANewSiteFileLineByLine) {
  std::string contents = "38.5\r\n60\r\n79\r\nEnglish\r\n";
  for (int i = 0; i < 120; ++i)
    contents += freeFormNumberText(-99) + "\r\n";
  // The four header lines take 6 + 4 + 4 + 9 = 23 bytes, and each "-99 " with its line end takes
  // 6: 23 + 120 * 6 = 743.
  ASSERT_EQ(contents.size(), 743U);

  ItemReader reader(contents, kWhere);
  for (const char* text : {"38.5", "60", "79", "English"})
    EXPECT_EQ(reader.readText(), text);
  for (int i = 0; i < 120; ++i)
    ASSERT_EQ(reader.readNumber(), -99) << "value " << i;
  EXPECT_TRUE(reader.atEnd());
}

TEST(ItemReader, ReadingPastTheEndFailsWithTheCallersLocation) {
  ItemReader threeLines("C:\\\r\n 0 \r\n 15 \r\n", kWhere);
  threeLines.readText();
  threeLines.readNumber();
  threeLines.readNumber();
  EXPECT_TRUE(threeLines.atEnd());
  expectFailure([&] { threeLines.readNumber(); }, FailureCode::InputPastEnd);
  // A failed read leaves the reader at the end, so the next one fails in the same way.
  expectFailure([&] { threeLines.readText(); }, FailureCode::InputPastEnd);

  expectFailure([] { ItemReader("", kWhere).readText(); }, FailureCode::InputPastEnd);
  expectFailure([] { ItemReader("", kWhere).readNumber(); }, FailureCode::InputPastEnd);
  // Only what an item skips before it is left: there is no further item.
  expectFailure([] { ItemReader(" \t\n\n", kWhere).readText(); }, FailureCode::InputPastEnd);
  expectFailure([] { ItemReader("   ", kWhere).readNumber(); }, FailureCode::InputPastEnd);
}

TEST(ItemReader, NumberTooLargeForASingleFailsWithTheCallersLocation) {
  // 1E39 fits a double but not a single, while 1E400 fits neither; both must end in the same
  // failure.
  for (const char* contents :
       {"1E39\r\n", "-3.5E38\r\n", "1E400\r\n", "&HFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}) {
    expectFailure([&] { ItemReader(contents, kWhere).readNumber(); }, FailureCode::Overflow);
  }
  EXPECT_EQ(ItemReader("3.4028235E38\r\n", kWhere).readNumber(), 3.4028235E38F);
}

// Whatever a user types with up to seven significant digits must come back
// from a file as the same single.
TEST(ItemReader, FreeFormTextOfSevenDigitValuesReadsBackExactly) {
  // The fixed seed lets a failure be repeated.
  std::mt19937 random(1222);
  std::uniform_int_distribution<int> digitCount(1, 7);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-44, 38);
  std::string file;
  std::vector<float> written;
  for (int i = 0; i < 5000; ++i) {
    std::string typed = random() % 2 == 0 ? "-" : "";
    // The remainder keeps the first digit within 1 to 9, so the digits that follow are all
    // significant.
    typed += static_cast<char>('1' + digit(random) % 9);
    typed += '.';
    for (int d = digitCount(random); d > 1; --d)
      typed += static_cast<char>('0' + digit(random));
    typed += "E" + std::to_string(exponent(random));
    const float value = std::strtof(typed.c_str(), nullptr);
    // With exponent 38 a leading digit of 4 or more is beyond the largest float and strtof gives
    // infinity, which has no number to read back.
    if (value == 0 || !std::isfinite(value)) continue;
    written.push_back(value);
    file += freeFormNumberText(value) + "\r\n";
  }
  // FLT_MAX is not among these: seven digits write it as 3.402823E+38, which reads back as a
  // smaller float.
  for (const float value : {0.0F, -99.0F, 1.0F, 0.1F, 1234567.0F, 9999999.0F, 3.402823E38F}) {
    written.push_back(value);
    file += freeFormNumberText(value) + "\r\n";
  }

  ItemReader reader(file, kWhere);
  for (const float value : written) {
    ASSERT_EQ(reader.readNumber(), value) << "written as [" << freeFormNumberText(value) << "]";
  }
  EXPECT_TRUE(reader.atEnd());
}

TEST(TextLine, EveryTextTheReaderCanGiveReadsBackAsOneItem) {
  // Each followed by a number, which must still be read in its own place.
  const std::string texts[] = {
      "38.5", "", "38,5", "two\r\nlines", "lone\rreturn", "a \"quoted\" word", "metric"};
  std::string file;
  // Written bare, "38,5" would give 38 and then 5 where the 7 is expected, so textLine has to keep
  // such a text together.
  for (const std::string& text : texts)
    file += textLine(text) + std::string(kLineEnd) + " 7 \r\n";

  ItemReader reader(file, kWhere);
  for (const std::string& text : texts) {
    EXPECT_EQ(reader.readText(), text);
    EXPECT_EQ(reader.readNumber(), 7.0F) << "after [" << text << "]";
  }
  EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace solvek
