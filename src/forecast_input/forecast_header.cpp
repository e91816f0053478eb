#include "forecast_input/forecast_header.hpp"

#include <algorithm>
#include <initializer_list>

#include "forecast_input/forecast_text.hpp"
namespace solvek {

namespace {

using Words = std::vector<std::string>;

bool hasAny(const Words& words, std::initializer_list<std::string_view> wanted) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
    return std::find(wanted.begin(), wanted.end(), word) != wanted.end();
  });
}

bool only(const Words& words, std::string_view word) {
  return words.size() == 1 && words.front() == word;
}

const std::initializer_list<std::string_view> kMaxWords{"max", "maximum", "high", "hi"};
const std::initializer_list<std::string_view> kMinWords{"min", "minimum", "low", "lo"};
const std::initializer_list<std::string_view> kMeanWords{"mean", "avg", "average"};
const std::initializer_list<std::string_view> kTemperatureWords{"temp", "temperature", "t", "air"};
// Temperatures that are not the air's: they must not claim tmax or tmin.
const std::initializer_list<std::string_view> kOtherTemperatures{
    "apparent", "feels", "feel", "dew", "dewpoint", "soil", "wetbulb", "chill", "heat"};
const std::initializer_list<std::string_view> kHumidityWords{"rh", "humidity", "hum"};
const std::initializer_list<std::string_view> kWindWords{"wind", "windspeed", "speed", "spd", "ws"};
const std::initializer_list<std::string_view> kNotWindSpeed{"direction", "dir", "gust", "gusts",
                                                            "bearing"};
const std::initializer_list<std::string_view> kCloudWords{"cloud",      "clouds", "cloudcover",
                                                          "cloudiness", "sky",    "cover"};

// A length such as "10m" or "2.5m" as one word, or a number word followed by
// "m".
std::optional<double> heightIn(const Words& words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.empty() || !isDigit(word.front())) continue;
    std::size_t digits = 0;
    while (digits < word.size() && isDigit(word[digits]))
      ++digits;
    const std::string suffix = word.substr(digits);
    const bool metres =
        suffix == "m" || (suffix.empty() && i + 1 < words.size() && words[i + 1] == "m");
    if (metres) return std::stod(word.substr(0, digits));
  }
  return std::nullopt;
}

void claim(HeaderMeaning& meaning, ForecastField field) {
  meaning.fields.push_back(field);
}

void claimTemperature(const Words& words, HeaderMeaning& meaning) {
  if (hasAny(words, kOtherTemperatures)) return;
  const bool temperature = hasAny(words, kTemperatureWords);
  if (hasAny(words, {"tmax", "tx", "maxtemp", "tempmax"}) ||
      (temperature && hasAny(words, kMaxWords)) || only(words, "high")) {
    claim(meaning, ForecastField::TMax);
  }
  if (hasAny(words, {"tmin", "tn", "mintemp", "tempmin"}) ||
      (temperature && hasAny(words, kMinWords)) || only(words, "low")) {
    claim(meaning, ForecastField::TMin);
  }
}

void claimHumidity(const Words& words, HeaderMeaning& meaning) {
  const bool humidity = hasAny(words, kHumidityWords);
  if (hasAny(words, {"rhmax"}) || (humidity && hasAny(words, kMaxWords))) {
    claim(meaning, ForecastField::RHMax);
  }
  if (hasAny(words, {"rhmin"}) || (humidity && hasAny(words, kMinWords))) {
    claim(meaning, ForecastField::RHMin);
  }
}

// Wind and cloud are wanted as the day's mean; a maximum or minimum may
// stand in for it.
void claimDailyMean(const Words& words, HeaderMeaning& meaning, ForecastField field) {
  if (hasAny(words, kMinWords) && !hasAny(words, kMeanWords)) return;
  claim(meaning, field);
  meaning.dailyExtreme = hasAny(words, kMaxWords) && !hasAny(words, kMeanWords);
}

void claimFields(const Words& words, HeaderMeaning& meaning) {
  if (words.empty()) return;
  if (hasAny(words, {"wind"}) && hasAny(words, {"height", "sensor"})) {
    claim(meaning, ForecastField::WindHeight);
    return;
  }
  if (hasAny(words, {"date", "time"})) claim(meaning, ForecastField::Date);
  if (hasAny(words, {"month"})) claim(meaning, ForecastField::Month);
  if (hasAny(words, {"day"}) && !hasAny(words, {"month"})) claim(meaning, ForecastField::Day);
  if (hasAny(words, {"site", "station", "id", "point"}) && !hasAny(words, {"dew"})) {
    claim(meaning, ForecastField::Site);
  }
  if (hasAny(words, {"latitude", "lat"})) claim(meaning, ForecastField::Latitude);
  if (hasAny(words, {"elevation", "elev", "altitude", "alt"}))
    claim(meaning, ForecastField::Elevation);
  if (hasAny(words, {"rs", "radiation", "solar", "shortwave", "irradiance"})) {
    claim(meaning, ForecastField::Rs);
  }
  if (hasAny(words, {"sunshine"})) claim(meaning, ForecastField::Sunshine);
  claimTemperature(words, meaning);
  claimHumidity(words, meaning);
  if (hasAny(words, kWindWords) && !hasAny(words, kNotWindSpeed)) {
    claimDailyMean(words, meaning, ForecastField::Wind);
  }
  if (hasAny(words, kCloudWords)) claimDailyMean(words, meaning, ForecastField::Cloud);
}

// The text between the first opening bracket and its closing one, and the
// header without it.
std::optional<std::string> bracketed(std::string_view header, std::string& rest) {
  for (const auto& [open, close] : {std::pair{'(', ')'}, std::pair{'[', ']'}}) {
    const std::size_t start = header.find(open);
    if (start == std::string_view::npos) continue;
    const std::size_t end = header.find(close, start + 1);
    if (end == std::string_view::npos) continue;
    rest = std::string(header.substr(0, start)) + " " + std::string(header.substr(end + 1));
    return std::string(header.substr(start + 1, end - start - 1));
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> headerWords(std::string_view header) {
  Words words;
  std::string word;
  const auto end = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (std::size_t i = 0; i < header.size(); ++i) {
    const char c = header[i];
    if (!isAsciiLetter(c) && !isDigit(c)) {
      end();
      continue;
    }
    if (!word.empty()) {
      const char previous = header[i - 1];
      const bool camel =
          isAsciiUpper(c) && isAsciiLetter(previous) &&
          (!isAsciiUpper(previous) ||
           (i + 1 < header.size() && isAsciiLetter(header[i + 1]) && !isAsciiUpper(header[i + 1])));
      const bool letterThenDigit = isDigit(c) && isAsciiLetter(previous);
      if (camel || letterThenDigit) end();
    }
    word += lowerAscii(c);
  }
  end();
  return words;
}

HeaderMeaning headerMeaning(std::string_view header) {
  HeaderMeaning meaning;
  std::string rest(header);
  if (const std::optional<std::string> inBrackets = bracketed(header, rest)) {
    meaning.unit = unitNamed(*inBrackets);
    if (!meaning.unit) meaning.unknownUnit = *inBrackets;
  }
  Words words = headerWords(rest);
  if (!meaning.unit && meaning.unknownUnit.empty() && words.size() > 1) {
    // A last word that is a unit of what the others name: "tmax F", "wind
    // mph", "max temp °C"; "TMin" keeps its "min".
    const std::size_t lastBlank = rest.find_last_of(" _\t");
    const std::string lastText =
        lastBlank == std::string::npos ? std::string() : rest.substr(lastBlank + 1);
    std::optional<Unit> unit = unitNamed(lastText);
    if (!unit) unit = unitNamed(words.back());
    Words others(words.begin(), words.end() - 1);
    HeaderMeaning withoutUnit;
    claimFields(others, withoutUnit);
    const auto fits = [&](ForecastField field) {
      const std::optional<Unit> delivered = deliveredUnit(field, UnitSystem::Metric);
      return delivered && quantityOf(*delivered) == quantityOf(*unit);
    };
    if (unit && !withoutUnit.fields.empty() &&
        std::all_of(withoutUnit.fields.begin(), withoutUnit.fields.end(), fits)) {
      meaning.unit = unit;
      words = std::move(others);
    }
  }
  meaning.heightMetres = heightIn(words);
  claimFields(words, meaning);
  return meaning;
}

}  // namespace solvek
