#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace solvek {

/// What a word of a column header says, in whichever language it is
/// written: "Feuchte", "humidité" and "RH" all say Humidity. A word may say
/// two things ("tmax": Temperature and Max).
enum class HeaderConcept : std::uint8_t {
  Temperature,
  Max,
  Min,
  Mean,
  Humidity,
  Wind,
  Cloud,
  Date,
  Month,
  Day,
  Site,
  Latitude,
  Elevation,
  Radiation,
  Sunshine,
  Height,
  NotAirTemperature,  // dew point, soil, apparent: a temperature that is not the air's
  NotWindSpeed,       // direction, gust
  NotShortwave,       // net, longwave: radiation that is not the sun's
  QualityFlag,        // a column of flags about another column
  Filler,             // a word that says nothing of the column: "relative", "de", "daily"
};

/// The concepts of a word as a set of bits, one per HeaderConcept.
using ConceptSet = std::uint32_t;

constexpr ConceptSet conceptBit(HeaderConcept c) {
  return ConceptSet{1} << static_cast<unsigned>(c);
}

/// The concepts a word (lower case ASCII, accents folded) says; 0 when the
/// table of header words does not hold it.
ConceptSet conceptsOfWord(std::string_view word);

/// The words of a header in lower case ASCII, accents folded ("é" is "e",
/// "ß" is "ss"): split at every character that is no letter or digit, where
/// a lower-case letter meets a capital, and where letters meet digits; a
/// word that is no word of the table but is several of them glued is cut
/// into them ("RHmax" gives rh, max; "Lufttemperatur" luft, temperatur).
/// "°" and "℃" become the words "deg" and "degc", so that units stay words.
std::vector<std::string> headerWords(std::string_view header);

}  // namespace solvek
