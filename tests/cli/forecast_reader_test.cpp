// The forecast reader on its own: headers known by their words, dates,
// bounded lines, messages that echo input safely, and the fields that
// `batch` takes besides import's.

#include "forecast_input/forecast_reader.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "forecast_input/forecast_header.hpp"
#include "forecast_input/forecast_values.hpp"
#include "forecast_input/text_encoding.hpp"

namespace solvek {
namespace {

// Joins the names with single spaces in the order given, so {TMax, RHMax} becomes "tmax rhmax" and
// an empty list becomes "". The tables below compare against this text, which makes the order of
// the fields part of the check.
std::string namesOf(const std::vector<ForecastField>& fields) {
  std::string names;
  for (const ForecastField field : fields)
    names += (names.empty() ? "" : " ") + std::string(fieldName(field));
  return names;
}

// A header is read into independent parts, and a part may be present without the others.
// "wind_gusts_10m_max (km/h)" keeps its unit and its height of 10 but names no field, while
// "wind_speed_10m_max (kmh)" is still wind, marked as a daily extreme. "max temp rh" returns both
// fields it could mean instead of picking one. In the rows, {} stands for no unit or no height,
// and the comparison then demands that none was found.
TEST(ForecastHeader, KnowsAColumnByItsWordsAndItsUnit) {
  const struct {
    const char* header;
    const char* fields;
    std::optional<Unit> unit;
    std::optional<double> height;
    bool extreme;
  } cases[] = {
      {"temperature_2m_max (°C)", "tmax", Unit::Celsius, 2, false},
      {"Max Temp [F]", "tmax", Unit::Fahrenheit, {}, false},
      {"TMin K", "tmin", Unit::Kelvin, {}, false},
      {"TMin", "tmin", {}, {}, false},
      {"tx", "tmax", {}, {}, false},
      {"High", "tmax", {}, {}, false},
      {"low °F", "tmin", Unit::Fahrenheit, {}, false},
      {"apparent_temperature_max (°C)", "", Unit::Celsius, {}, false},
      {"RHMax", "rhmax", {}, {}, false},
      {"relative_humidity_2m_min (%)", "rhmin", Unit::Percent, 2, false},
      {"Humidity High (0-1)", "rhmax", Unit::Fraction, {}, false},
      {"wind_speed_10m_mean (km/h)", "wind", Unit::KilometresPerHour, 10, false},
      {"wind_speed_10m_max (kmh)", "wind", Unit::KilometresPerHour, 10, true},
      {"Wind spd kph", "wind", Unit::KilometresPerHour, {}, false},
      {"windSpeed 10 m (kn)", "wind", Unit::Knots, 10, false},
      {"wind kts", "wind", Unit::Knots, {}, false},
      {"wind_gusts_10m_max (km/h)", "", Unit::KilometresPerHour, 10, false},
      {"wind_direction_10m_dominant (°)", "", Unit::Degrees, 10, false},
      {"Cloud Cover (octas)", "cloud", Unit::Octas, {}, false},
      {"sky cover okta", "cloud", Unit::Octas, {}, false},
      {"cloud_cover_min (%)", "", Unit::Percent, {}, false},
      {"time", "date", {}, {}, false},
      {"Date", "date", {}, {}, false},
      {"Month", "month", {}, {}, false},
      {"day", "day", {}, {}, false},
      {"station_id", "site", {}, {}, false},
      {"Dew Point (°F)", "tdew", Unit::Fahrenheit, {}, false},
      {"relative_humidity_2m_mean (%)", "rhmean", Unit::Percent, 2, false},
      {"dew_point_2m_mean (°C)", "tdew", Unit::Celsius, 2, false},
      {"lat", "latitude", {}, {}, false},
      {"elevation (ft)", "elevation", Unit::Feet, {}, false},
      {"wind_height (m)", "wind_height", Unit::Metres, {}, false},
      {"shortwave_radiation_sum (MJ/m²)", "rs", Unit::MegajoulesPerSquareMetrePerDay, {}, false},
      {"rs (W/m2)", "rs", Unit::WattsPerSquareMetre, {}, false},
      {"solar radiation ly/day", "rs", Unit::LangleysPerDay, {}, false},
      {"sunshine_duration (s)", "sunshine", Unit::Seconds, {}, false},
      {"max temp rh", "tmax rhmax", {}, {}, false},
      {"precipitation_sum (mm)", "", {}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const HeaderMeaning meaning = headerMeaning(c.header);
    EXPECT_EQ(namesOf(meaning.fields), c.fields);
    EXPECT_EQ(meaning.unit, c.unit);
    EXPECT_EQ(meaning.heightMetres, c.height);
    EXPECT_EQ(meaning.dailyExtreme, c.extreme);
  }
  EXPECT_EQ(headerMeaning("wind (bft)").unknownUnit, "bft");
  // Words break at underscores, spaces and changes of case, and come out in lower case. In RHMax
  // the last capital before a small letter starts the next word, giving "rh" and "max"; a number
  // keeps its unit letter, so "10m" stays whole.
  EXPECT_EQ(headerWords("windSpeed_10m_MAX RHMax"),
            (std::vector<std::string>{"wind", "speed", "10m", "max", "rh", "max"}));
}

// The rows with "" matter as much as the others: "Windrichtung", "Wind chill", "Net radiation" and
// "Taupunkt max" contain a word that elsewhere names a field and must still not be taken for it.
// When adding a word to the vocabulary, check that these stay empty. "WS_ms_Avg" shows that a unit
// in the middle does not hide the field.
TEST(ForecastHeader, KnowsTheFieldsWordsInSixLanguagesAndAnyCaseOrSeparator) {
  const struct {
    const char* header;
    const char* fields;
  } cases[] = {
      {"RHmax", "rhmax"},
      {"RH_max", "rhmax"},
      {"Rel Hum Max", "rhmax"},
      {"rhMin", "rhmin"},
      {"Hi", "tmax"},
      {"Lo", "tmin"},
      {"WSPD", "wind"},
      {"WS_ms_Avg", "wind"},
      {"SRAD", "rs"},
      {"Rs", "rs"},
      {"shortwave", "rs"},
      {"Net radiation", ""},
      {"STID", "site"},
      {"station_id", "site"},
      {"TIMESTAMP", "date"},
      {"Datum", "date"},
      {"Fecha", "date"},
      {"Data", "date"},
      {"Température max", "tmax"},
      {"Tagesmaximum Lufttemperatur", "tmax"},
      {"Tiefsttemperatur", "tmin"},
      {"Feuchte max", "rhmax"},
      {"Humidité min", "rhmin"},
      {"Humedad máx", "rhmax"},
      {"Umidità minima", "rhmin"},
      {"Vent", "wind"},
      {"Viento medio", "wind"},
      {"Velocidade do vento", "wind"},
      {"Windrichtung", ""},
      {"Wind chill", ""},
      {"Bewölkung", "cloud"},
      {"Bewoelkung", "cloud"},
      {"Nébulosité", "cloud"},
      {"Nubosidad", "cloud"},
      {"Sonnenscheindauer", "sunshine"},
      {"Taupunkt max", ""},
      {"wet_bulb_temperature_2m_max", ""},
      {"TMAX_FLAG", ""},
      {"Q_TMIN", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(namesOf(headerMeaning(c.header).fields), c.fields);
  }
  // TMAX_FLAG and Q_TMIN above show only an empty list of fields. This flag is what tells a column
  // of quality marks from a header whose words are simply unknown.
  EXPECT_TRUE(headerMeaning("tmax_qc").qualityFlag);
}

// One unit may arrive glued to the name (windkmh), split by separators (wind_m_s), as a single
// character (℃) or with a look-alike degree sign (º F), and all must give the same result.
// "rs_MJ_m2" names no day and is still read as a daily sum. The 2 in "Temp 2" is neither a unit
// nor an unknown one.
TEST(ForecastHeader, KnowsUnitWordsGluedOrSpeltOutAndStopsAtOthers) {
  const struct {
    const char* header;
    std::optional<Unit> unit;
  } cases[] = {
      {"wind_ms", Unit::MetresPerSecond},
      {"wind10m_ms", Unit::MetresPerSecond},
      {"wind mps", Unit::MetresPerSecond},
      {"wind_m_s", Unit::MetresPerSecond},
      {"wind (m s-1)", Unit::MetresPerSecond},
      {"windkmh", Unit::KilometresPerHour},
      {"wind_km_h", Unit::KilometresPerHour},
      {"wind kph", Unit::KilometresPerHour},
      {"wind_mph", Unit::MilesPerHour},
      {"wind (mp/h)", Unit::MilesPerHour},
      {"wind kt", Unit::Knots},
      {"wind_kts", Unit::Knots},
      {"wind knots", Unit::Knots},
      {"tmax_degC", Unit::Celsius},
      {"tmaxDegF", Unit::Fahrenheit},
      {"tmax °C", Unit::Celsius},
      {"tmax (℃)", Unit::Celsius},
      {"tmax (º F)", Unit::Fahrenheit},
      {"tmax K", Unit::Kelvin},
      {"cloud_octas", Unit::Octas},
      {"Bewölkung (Achtel)", Unit::Octas},
      {"cloud frac", Unit::Fraction},
      {"cloud_fraction", Unit::Fraction},
      {"rs (W/m2)", Unit::WattsPerSquareMetre},
      {"rs W m-2", Unit::WattsPerSquareMetre},
      {"rs (W/m^2)", Unit::WattsPerSquareMetre},
      {"rs_MJ_m2", Unit::MegajoulesPerSquareMetrePerDay},
      {"rs (MJ m-2 d-1)", Unit::MegajoulesPerSquareMetrePerDay},
      {"rs Ly", Unit::LangleysPerDay},
      {"tmax", std::nullopt},
      {"Temp 2", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const HeaderMeaning meaning = headerMeaning(c.header);
    EXPECT_EQ(meaning.unit, c.unit);
    // A unit that was understood must leave nothing over. In "wind10m_ms" neither the height nor
    // the unit may come back as an unknown word, since such a word stops the column.
    EXPECT_EQ(meaning.unknownUnit, "");
  }
  // Words where a unit stands that name none: kept, for the column to stop on.
  EXPECT_EQ(headerMeaning("wind_fps").unknownUnit, "fps");
  // The capitals set "tc" apart from "Air", and as it is neither a field word nor a unit it is
  // reported.
  EXPECT_EQ(headerMeaning("AirTC_Max").unknownUnit, "tc");
  EXPECT_EQ(headerMeaning("wind (bft)").unknownUnit, "bft");
  // A header of no known word, as --column names one, has no unit words.
  EXPECT_EQ(headerMeaning("breeze").unknownUnit, "");
}

// The code has to be recognised before the unit is converted. Taken as a number, -99 °F would
// become about -72.8 °C, no longer the missing value. A missing value is also no fault, so the
// problem text has to stay empty.
TEST(ForecastValues, MissingValueCodesAreMissingInAnyUnit) {
  for (const char* code :
       {"", "-9999", "-999", "-99.9", "-99", "--", "NA", "N/A", "NaN", "nan", "M", "null"}) {
    SCOPED_TRACE(code);
    const FieldValue value =
        fieldValue(ForecastField::TMax, code, Unit::Fahrenheit, UnitSystem::Metric, false, 7);
    EXPECT_EQ(value.value, kMissingValue);
    EXPECT_EQ(value.problem, "");
  }
  // Codes match as a whole: "M" means missing, but "MM" is refused with a message.
  EXPECT_NE(fieldValue(ForecastField::TMax, "MM", {}, UnitSystem::Metric, false, 7).problem, "");
}

TEST(TextEncoding, Windows1252AndUtf16BecomeUtf8) {
  // The byte 80 is the euro sign in Windows-1252 and a control character in Latin-1, so this tells
  // the two apart. The literals are split before F because a hex escape takes every hex digit that
  // follows, and "\xB0F" would be read as one number.
  EXPECT_EQ(utf8OfWindows1252("\x80 \xB0"
                              "F \xE9t\xE9"),
            "\xE2\x82\xAC \xC2\xB0"
            "F \xC3\xA9t\xC3\xA9");
  EXPECT_TRUE(
      isUtf8("\xC2\xB0"
             "C"));
  // B0 is a continuation byte in UTF-8. Without a lead byte such as C2 before it, the text cannot
  // be UTF-8, and this is how the Windows-1252 degree sign is noticed.
  EXPECT_FALSE(
      isUtf8("\xB0"
             "C"));

  // Big-endian with a character beyond the first plane, and more than one block of it, so that
  // a unit and a surrogate pair fall across the end of a block.
  std::string utf16 = "\xFE\xFF";
  std::string expected;
  // Each round adds 8 bytes for three characters: 00 61, 00 E9 and the pair D83D DE00, which is
  // U+1F600. That makes 160,000 bytes after the mark and 140,000 bytes of UTF-8. Because the mark
  // takes two bytes, every offset in the input that is a multiple of 8 and lies past the first
  // group's start falls between the two halves of a pair.
  for (int i = 0; i < 20000; ++i) {
    // The length has to be given: the first byte is zero, and a string built from the bare pointer
    // would be empty. The literal is split because a, being a hex digit, would otherwise join the
    // escape before it.
    utf16 += std::string(
        "\x00"
        "a\x00\xE9\xD8\x3D\xDE\x00",
        8);
    expected += "a\xC3\xA9\xF0\x9F\x98\x80";
  }
  std::istringstream in(utf16);
  // The decoder is a stream buffer laid over another one. Source, decoder and reading stream are
  // declared in that order so that each outlives the one that reads from it.
  Utf16Decoding decoding(*in.rdbuf());
  std::istream decoded(&decoding);
  const std::string text{std::istreambuf_iterator<char>(decoded), {}};
  EXPECT_EQ(text, expected);

  // Anything else passes as it is.
  std::istringstream plain("date,tmax\n");
  Utf16Decoding passing(*plain.rdbuf());
  std::istream passed(&passing);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(passed), {}), "date,tmax\n");
}

// The slash setting decides slashed dates only: 01.07.2028 is 1 July even under MonthFirst. It is
// obeyed, not treated as a hint, so 13/01/2028 is refused and not turned round. Slashed dates may
// drop a leading zero, ISO dates may not, and a year needs four digits. 2000 and 2100 check the
// century rule: only a century divisible by 400 has a 29 February.
TEST(ForecastDates, ReadsTheFormsForecastsWriteAndOnlyRealDays) {
  const struct {
    const char* text;
    SlashDates slashes;
    std::optional<CalendarDate> date;
  } cases[] = {
      {"2028-07-01", SlashDates::MonthFirst, CalendarDate{2028, 7, 1}},
      {"2028-07-01T06:00", SlashDates::MonthFirst, CalendarDate{2028, 7, 1}},
      {"2028-07-01 00:00:00", SlashDates::MonthFirst, CalendarDate{2028, 7, 1}},
      {"07/01/2028", SlashDates::MonthFirst, CalendarDate{2028, 7, 1}},
      {"7/1/2028", SlashDates::MonthFirst, CalendarDate{2028, 7, 1}},
      {"07/01/2028", SlashDates::DayFirst, CalendarDate{2028, 1, 7}},
      {"01.07.2028", SlashDates::MonthFirst, CalendarDate{2028, 7, 1}},
      {"2028-02-29", SlashDates::MonthFirst, CalendarDate{2028, 2, 29}},
      {"2000-02-29", SlashDates::MonthFirst, CalendarDate{2000, 2, 29}},
      {"2100-02-29", SlashDates::MonthFirst, std::nullopt},
      {"2027-02-29", SlashDates::MonthFirst, std::nullopt},
      {"2028-04-31", SlashDates::MonthFirst, std::nullopt},
      {"13/01/2028", SlashDates::MonthFirst, std::nullopt},
      {"2028-7-1", SlashDates::MonthFirst, std::nullopt},
      {"2028-07-01x", SlashDates::MonthFirst, std::nullopt},
      {"07/01/28", SlashDates::MonthFirst, std::nullopt},
      {"", SlashDates::MonthFirst, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const DateReading reading = readDate(c.text, c.slashes);
    EXPECT_EQ(reading.date, c.date);
    // Exactly one of the two is set: a date comes without a message, and a refusal always brings
    // one.
    EXPECT_EQ(reading.problem.empty(), c.date.has_value());
  }
}

// Text from a file ends up in messages on a terminal, so control bytes are written as visible
// escapes, the tab included, while well-formed UTF-8 is kept readable.
TEST(ForecastValues, EchoesInputCutAndEscaped) {
  EXPECT_EQ(echoedText("21.2 km/h"), "21.2 km/h");
  EXPECT_EQ(echoedText("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(echoedText("a\x1B[2Jb\tc"), "a\\x1B[2Jb\\x09c");
  // FF occurs nowhere in UTF-8, and C3 announces a second byte that never comes; each is escaped
  // on its own.
  EXPECT_EQ(echoedText("\xFF\xC3"), "\\xFF\\xC3");
  // Bytes shaped like a character but none (longer than need be) are escaped too.
  EXPECT_EQ(echoedText("\xE0\x80\x80"), "\\xE0\\x80\\x80");
  // 100 characters are cut to the first 40, and the dots show that something was left out.
  EXPECT_EQ(echoedText(std::string(100, '7')), std::string(40, '7') + "...");
}

// A stream of as many bytes as asked, counting what is taken from it.
class EndlessBytes : public std::streambuf {
 public:
  // No read area is set here, so the first read already goes through underflow() and is counted.
  explicit EndlessBytes(char byte) : chunk_(4096, byte) {}
  // Grows by a whole chunk of 4096 when a buffer is handed over, whether or not the reader uses
  // all of it.
  std::size_t taken = 0;

 protected:
  // Hands out the same chunk again and again and never reports the end of the stream, so only the
  // reader's own limits can stop a read. The chunk needs no refilling because its content does not
  // change.
  int_type underflow() override {
    taken += chunk_.size();
    setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  std::string chunk_;
};

// The problem is returned by value, since the reader and the stream it reads from end with this
// function.
std::optional<InputProblem> headerProblem(const std::string& text,
                                          std::optional<std::size_t> limit = std::nullopt) {
  std::istringstream in(text);
  ForecastReader reader(in, {UnitSystem::Metric, {}, SlashDates::MonthFirst, limit});
  return reader.findHeader();
}

// Covers three ways to stop early: by the kind of bytes, by the length of a line and by the total
// size. UTF-16 is refused here because the reader is given the raw bytes; decoding is the work of
// the Utf16Decoding buffer, which would have to be placed beneath it.
TEST(ForecastLines, RefusesWhatIsNoTextQuicklyAndInLittleMemory) {
  const std::string header = "date,tmax,tmin,rhmax,rhmin,wind,cloud\n";
  std::string utf16;
  // A zero byte after each ASCII character gives little-endian UTF-16. One case puts the
  // byte-order mark in front, the other has to be recognised from the pattern of zeros alone and
  // must not be reported as a stray NUL byte.
  for (const char c : header) {
    utf16 += c;
    utf16 += '\0';
  }
  // "da\0te" is built with its length, as the string would otherwise end at the NUL. 70,000 commas
  // exceed the 65,536 bytes of 64 KiB without a line break.
  const struct {
    std::string input;
    std::string message;
  } cases[] = {
      {"\xFF\xFE" + utf16,
       "the file is UTF-16 text; save it as UTF-8 (\"CSV UTF-8\") or plain text"},
      {utf16, "the file is UTF-16 text; save it as UTF-8 (\"CSV UTF-8\") or plain text"},
      {std::string("da\0te", 5), "a NUL byte: this is no text file"},
      {std::string(70000, ','), "the line is longer than 64 KiB: this is no forecast table"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const std::optional<InputProblem> problem = headerProblem(c.input);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message, c.message);
    EXPECT_EQ(problem->line, 1);
  }

  // Beyond the limit, however the bytes are shaped.
  std::string long_forecast = header;
  // The header takes 38 bytes and each row 28, so the loop stops at 178 rows and 5022 bytes,
  // beyond the limit of 4096 set below. All rows carry the same date, yet the problem expected is
  // the size: the reader itself does not object to a repeated day.
  while (long_forecast.size() < 5000)
    long_forecast += "2028-07-01,30,15,70,20,2,10\n";
  std::istringstream in(long_forecast);
  ForecastReader reader(in, {UnitSystem::Metric, {}, SlashDates::MonthFirst, 4096});
  ASSERT_FALSE(reader.findHeader());
  ForecastRecord record;
  int rows = 0;
  // next() returns false at the end of the input and also on a problem, so problem() has to be
  // asked afterwards to tell which it was.
  while (reader.next(record))
    ++rows;
  ASSERT_TRUE(reader.problem());
  EXPECT_EQ(reader.problem()->message,
            "the forecast goes on beyond 4 KiB; a forecast is a few kilobytes");
  // Only 144 whole rows fit into 4096 bytes after the header: (4096 - 38) / 28 is 144.9. A reader
  // that ignored the limit would count 178.
  EXPECT_LT(rows, 150);

  // An endless stream of zeros or of one line is refused after its first
  // buffer, not read to its end.
  for (const char byte : {'\0', 'x'}) {
    // Zeros and the letter x reach different refusals: the first is no text at all, the second is
    // one line without an end.
    EndlessBytes endless(byte);
    std::istream stream(&endless);
    ForecastReader endlessReader(
        stream, {UnitSystem::Metric, {}, SlashDates::MonthFirst, std::size_t{4} * 1024 * 1024});
    EXPECT_TRUE(endlessReader.findHeader());
    // The total limit is 4 MiB, so a pass shows that an earlier check stopped the reading. 128 KiB
    // is 32 chunks, twice the longest line allowed, which leaves room for buffering.
    EXPECT_LE(endless.taken, std::size_t{128} * 1024);
  }
}

// A value out of range spoils its own row only: next() still returns true, the reason stands in
// the record, and the reader's own problem() stays unset. The same record is passed in for each
// row, so what one row held must not show in the next.
TEST(ForecastReader, GivesBatchItsFieldsRowByRowAndGoesOnAfterARefusedRow) {
  std::istringstream in(
      "site,date,latitude,elevation (ft),wind_height (m),tmax,tmin,rhmax,rhmin,wind,cloud,"
      "rs (W/m2),sunshine (min)\n"
      "\"Davis, CA\",2028-07-01,38.5,60,2,32,14,80,30,2,10,300,600\n"
      "Fresno,2028-07-01,36.8,300,2,55,14,80,30,2,10,,\n"
      "Fresno,2028-07-02,36.8,300,2,35,14,80,30,2,10,,\n");
  ForecastReader reader(in, {UnitSystem::Metric, {}, SlashDates::MonthFirst, std::nullopt});
  ASSERT_FALSE(reader.findHeader());
  ForecastRecord record;

  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.problem.message, "");
  EXPECT_EQ(record.line, 2);
  EXPECT_EQ(record.site, "Davis, CA");
  EXPECT_EQ(record.date, (CalendarDate{2028, 7, 1}));
  EXPECT_EQ(record.value(ForecastField::Month), 7);
  EXPECT_EQ(record.value(ForecastField::Latitude), 38.5f);
  // Multiplied in double and then narrowed to float, because EXPECT_EQ allows no difference in
  // rounding.
  EXPECT_EQ(record.value(ForecastField::Elevation), static_cast<float>(60 * 0.3048));
  EXPECT_EQ(record.value(ForecastField::WindHeight), 200);
  EXPECT_EQ(record.value(ForecastField::Rs), 300 * 0.0864f);
  EXPECT_EQ(record.value(ForecastField::Sunshine), 10);

  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.line, 3);
  EXPECT_EQ(record.problem.message,
            "column tmax: value 55 is outside -20 to 50°C (a header such as \"tmax (°F)\" is "
            "converted)");
  // The cell is empty in this row, so the 25.92 of the row before must be gone from the reused
  // record.
  EXPECT_EQ(record.value(ForecastField::Rs), kMissingValue);

  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.problem.message, "");
  EXPECT_EQ(record.value(ForecastField::TMax), 35);
  // False without a problem is the normal end of the table.
  EXPECT_FALSE(reader.next(record));
  EXPECT_FALSE(reader.problem());
}

// Broken quoting ends the reading, unlike a bad value: where the next row starts is no longer
// certain, so next() returns false and the problem is the reader's, not the record's.
TEST(ForecastReader, NamesTheLineAndColumnWhereTheCsvGoesWrong) {
  const struct {
    std::string table;
    int line;
    int column;
    const char* message;
  } cases[] = {
      {"2028-07-01,\"30\"x,15,70,20,2,10\n", 3, 16,
       "not CSV: a quote inside a field that is not quoted; a field with quotes is quoted whole"},
      {"\"2028-07-01\n\n,30,15,70,20,2,10\n", 3, 0, "not CSV: a quote is opened and never closed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::istringstream in("# a note\ndate,tmax,tmin,rhmax,rhmin,wind,cloud\n" + c.table);
    ForecastReader reader(in, {UnitSystem::Metric, {}, SlashDates::MonthFirst, std::nullopt});
    ASSERT_FALSE(reader.findHeader());
    ForecastRecord record;
    EXPECT_FALSE(reader.next(record));
    ASSERT_TRUE(reader.problem());
    EXPECT_EQ(reader.problem()->line, c.line);
    EXPECT_EQ(reader.problem()->column, c.column);
    EXPECT_EQ(reader.problem()->message, c.message);
  }
}

// Three layouts hold the same facts: names above values, key and value with semicolons and a
// decimal comma, and key and value below a title line. Each must give the same latitude and
// elevation.
TEST(ForecastReader, KeepsTheMetadataBlockAboveTheTable) {
  for (const std::string block :
       {"latitude,elevation,timezone\n-33.9,1200,GMT\n\n",
        "Latitude;-33,9\nElevation (ft);3937\n\n", "title line\n\nlat,-33.9\nalt,1200\n"}) {
    SCOPED_TRACE(block);
    // The table takes the separator of its block, as in a real export. In the semicolon case the
    // comma belongs to the number -33,9 and must not split it.
    const char separator = block.find(';') != std::string::npos ? ';' : ',';
    std::string header = "date,tmax,tmin,wind\n";
    std::replace(header.begin(), header.end(), ',', separator);
    std::istringstream in(block + header);
    ForecastReader reader(in, {UnitSystem::Metric, {}, SlashDates::MonthFirst, std::nullopt});
    // The block is read on the way to the header, so metadataValue() is asked only after
    // findHeader() has succeeded.
    const std::optional<InputProblem> problem = reader.findHeader();
    ASSERT_FALSE(problem) << problem->message;
    EXPECT_EQ(reader.metadataValue(ForecastField::Latitude).value, -33.9f);
    const MetadataValue elevation = reader.metadataValue(ForecastField::Elevation);
    ASSERT_TRUE(elevation.value);
    // The second block gives its elevation in feet: 3937 times 0.3048 is 1199.9976, so this check
    // needs a tolerance where the latitude is compared exactly.
    EXPECT_NEAR(*elevation.value, 1200, 0.01);
  }
}

}  // namespace
}  // namespace solvek
