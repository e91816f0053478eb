#include "forecast_input/forecast_header.hpp"

#include <algorithm>

#include "forecast_input/forecast_text.hpp"

namespace solvek {

namespace {

using Words = std::vector<std::string>;
using C = HeaderConcept;

bool has(ConceptSet set, C c) {
  return (set & conceptBit(c)) != 0;
}

bool isNumber(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), isDigit);
}

// A length such as "10m" as one word, or a number word followed by "m": its
// value, and how many words it takes.
std::optional<std::pair<double, std::size_t>> heightAt(const Words& words, std::size_t i) {
  const std::string& word = words[i];
  if (word.empty() || !isDigit(word.front())) return std::nullopt;
  std::size_t digits = 0;
  while (digits < word.size() && isDigit(word[digits]))
    ++digits;
  const std::string suffix = word.substr(digits);
  if (suffix == "m") return std::pair{std::stod(word.substr(0, digits)), std::size_t{1}};
  if (suffix.empty() && i + 1 < words.size() && words[i + 1] == "m") {
    return std::pair{std::stod(word), std::size_t{2}};
  }
  return std::nullopt;
}

// One header's words: what they say together, its height, and the runs of
// words that say nothing the table knows, where a unit stands.
struct ReadWords {
  ConceptSet concepts = 0;
  Words conceptWords;
  std::optional<double> heightMetres;
  std::vector<Words> runs;
};

std::string joined(const Words& words, std::string_view between) {
  std::string text;
  for (const std::string& word : words)
    text += (text.empty() ? "" : std::string(between)) + word;
  return text;
}

// The most words from `i` on that spell a unit together ("ly", "day"; "mj",
// "m", "2", "d", "1"); 0 when none does.
std::size_t unitSpan(const Words& words, std::size_t i) {
  constexpr std::size_t kLongestSpelling = 5;
  for (std::size_t n = std::min(kLongestSpelling, words.size() - i); n > 0; --n) {
    const Words span(words.begin() + static_cast<std::ptrdiff_t>(i),
                     words.begin() + static_cast<std::ptrdiff_t>(i + n));
    if (unitNamed(joined(span, ""))) return n;
  }
  return 0;
}

ReadWords readWords(const Words& words) {
  ReadWords read;
  Words run;
  const auto endRun = [&] {
    if (!run.empty()) read.runs.push_back(std::move(run));
    run.clear();
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (const auto height = heightAt(words, i)) {
      if (!read.heightMetres) read.heightMetres = height->first;
      endRun();
      i += height->second - 1;
      continue;
    }
    const ConceptSet concepts = conceptsOfWord(words[i]);
    if (concepts != 0) {
      read.concepts |= concepts;
      read.conceptWords.push_back(words[i]);
      endRun();
      continue;
    }
    if (const std::size_t span = unitSpan(words, i); span > 0) {
      endRun();
      run.assign(words.begin() + static_cast<std::ptrdiff_t>(i),
                 words.begin() + static_cast<std::ptrdiff_t>(i + span));
      endRun();
      i += span - 1;
      continue;
    }
    run.push_back(words[i]);
  }
  endRun();
  return read;
}

void claim(HeaderMeaning& meaning, ForecastField field) {
  meaning.fields.push_back(field);
}

bool onlyWord(const Words& words, std::initializer_list<std::string_view> texts) {
  return words.size() == 1 && std::find(texts.begin(), texts.end(), words[0]) != texts.end();
}

// Wind and cloud are wanted as the day's mean; a maximum may stand in for it.
void claimDailyMean(ConceptSet s, HeaderMeaning& meaning, ForecastField field) {
  if (has(s, C::Min) && !has(s, C::Mean)) return;
  claim(meaning, field);
  meaning.dailyExtreme = has(s, C::Max) && !has(s, C::Mean);
}

void claimFields(const Words& conceptWords, ConceptSet s, HeaderMeaning& meaning) {
  if (has(s, C::QualityFlag)) {
    meaning.qualityFlag = true;
    return;
  }
  if (has(s, C::Wind) && has(s, C::Height)) {
    claim(meaning, ForecastField::WindHeight);
    return;
  }
  const bool otherTemperature = has(s, C::NotAirTemperature);
  if (has(s, C::Date)) claim(meaning, ForecastField::Date);
  if (has(s, C::Month)) claim(meaning, ForecastField::Month);
  if (has(s, C::Day) && !has(s, C::Month)) claim(meaning, ForecastField::Day);
  if (has(s, C::Site) && !otherTemperature) claim(meaning, ForecastField::Site);
  if (has(s, C::Latitude)) claim(meaning, ForecastField::Latitude);
  if (has(s, C::Elevation)) claim(meaning, ForecastField::Elevation);
  if (has(s, C::Radiation) && !has(s, C::NotShortwave)) claim(meaning, ForecastField::Rs);
  if (has(s, C::Sunshine)) claim(meaning, ForecastField::Sunshine);
  if (!otherTemperature) {
    const bool temperature = has(s, C::Temperature);
    if ((temperature && has(s, C::Max)) || onlyWord(conceptWords, {"high", "hi"})) {
      claim(meaning, ForecastField::TMax);
    }
    if ((temperature && has(s, C::Min)) || onlyWord(conceptWords, {"low", "lo"})) {
      claim(meaning, ForecastField::TMin);
    }
  }
  if (has(s, C::Humidity) && has(s, C::Max)) claim(meaning, ForecastField::RHMax);
  if (has(s, C::Humidity) && has(s, C::Min)) claim(meaning, ForecastField::RHMin);
  if (has(s, C::Humidity) && has(s, C::Mean)) claim(meaning, ForecastField::RHMean);
  const bool dewPoint = std::any_of(conceptWords.begin(), conceptWords.end(), [](const auto& w) {
    return w == "dew" || w == "dewpoint" || w == "tdew" || w == "taupunkt" || w == "rosee" ||
           w == "rocio" || w == "orvalho";
  });
  if (dewPoint && !has(s, C::Humidity) && !has(s, C::Max) && !has(s, C::Min)) {
    claim(meaning, ForecastField::Tdew);
  }
  if (has(s, C::Wind) && !has(s, C::NotWindSpeed) && !otherTemperature) {
    claimDailyMean(s, meaning, ForecastField::Wind);
  }
  if (has(s, C::Cloud)) claimDailyMean(s, meaning, ForecastField::Cloud);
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

// The unit the runs of unknown words name, or the first run that names none;
// a run of numbers alone is no unit ("Temp 2").
void unitOfRuns(const std::vector<Words>& runs, HeaderMeaning& meaning) {
  for (const Words& run : runs) {
    if (const std::optional<Unit> unit = unitNamed(joined(run, ""))) {
      meaning.unit = unit;
      meaning.unknownUnit.clear();
      return;
    }
    const bool numbers = std::all_of(run.begin(), run.end(), isNumber);
    if (!numbers && meaning.unknownUnit.empty()) meaning.unknownUnit = joined(run, " ");
  }
}

}  // namespace

HeaderMeaning headerMeaning(std::string_view header) {
  HeaderMeaning meaning;
  std::string rest(header);
  const std::optional<std::string> inBrackets = bracketed(header, rest);
  if (inBrackets) {
    meaning.unit = unitNamed(*inBrackets);
    if (!meaning.unit) meaning.unknownUnit = *inBrackets;
  }
  const ReadWords read = readWords(headerWords(rest));
  meaning.heightMetres = read.heightMetres;
  claimFields(read.conceptWords, read.concepts, meaning);
  // Words beside the field's own stand where a unit does; a header of none
  // of the table's words (one named by --column) has no unit in it.
  if (!inBrackets && read.concepts != 0) unitOfRuns(read.runs, meaning);
  return meaning;
}

}  // namespace solvek
