/*
 * Turns a column header into lower-case ASCII words and tells which concepts each word carries. A
 * header is first folded to plain letters, then scanned once; each word the scan closes is looked
 * up in the table and among the units, and only a word known to neither is handed on to be cut
 * into known pieces. Folding has to come first, since the scan and the table know nothing beyond
 * ASCII. The table is built and sorted while compiling and never changes afterwards, so lookups
 * share it without any setup or order of calls.
 */
#include "forecast_input/header_words.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "forecast_input/forecast_fields.hpp"
#include "forecast_input/forecast_text.hpp"

namespace solvek {

namespace {

using C = HeaderConcept;

// One row of the table. The text is a view of a string literal, so a row owns nothing and copies
// cheaply. Lookup compares bytes exactly: a row holding a capital or an accent could never match a
// word that headerWords has lowered and folded.
struct HeaderWord {
  std::string_view text;  // lower case ASCII, accents folded
  ConceptSet concepts;
};

// Joins two concepts of one word into a set. The result is a ConceptSet and no longer a
// HeaderConcept, which is what picks the second overload of word below. With Temperature as bit 0
// and Max as bit 1, "tmax" holds 1 | 2 = 3. A third concept in the chain would need another
// overload, for a set and a concept.
constexpr ConceptSet operator|(C a, C b) {
  return conceptBit(a) | conceptBit(b);
}

// Makes the row for a word with a single concept, by turning the concept into its bit.
constexpr HeaderWord word(std::string_view text, C c) {
  return {text, conceptBit(c)};
}
// Makes the row for a word that says several things at once; the set comes ready from operator|
// above.
constexpr HeaderWord word(std::string_view text, ConceptSet concepts) {
  return {text, concepts};
}

// The one table of the words headers are known by: English, German, French,
// Spanish, Portuguese and Italian, and the short names services and loggers
// use. Sorted by text, so that a word is found by a binary search.
constexpr auto kHeaderWords = [] {
  // Rows may stand here in any order, since the sort below arranges them, and to_array counts
  // them. Give each text one row only: the search returns a single row, and std::sort does not
  // keep equal texts in the order written, so a second row for the same word would make its
  // concepts uncertain. A word with two meanings takes a joined set instead.
  auto words = std::to_array<HeaderWord>({
      // temperature
      word("temp", C::Temperature),
      word("temperature", C::Temperature),
      word("t", C::Temperature),
      word("air", C::Temperature),
      word("tair", C::Temperature),
      word("temperatur", C::Temperature),
      word("temperatura", C::Temperature),
      word("tmax", C::Temperature | C::Max),
      word("tmin", C::Temperature | C::Min),
      word("tx", C::Temperature | C::Max),
      word("tn", C::Temperature | C::Min),
      word("maxtemp", C::Temperature | C::Max),
      word("mintemp", C::Temperature | C::Min),
      word("tempmax", C::Temperature | C::Max),
      word("tempmin", C::Temperature | C::Min),
      // extremes and means
      word("max", C::Max),
      word("maximum", C::Max),
      word("high", C::Max),
      word("hi", C::Max),
      word("maxi", C::Max),
      word("maxima", C::Max),
      word("maximo", C::Max),
      word("maximal", C::Max),
      word("maximale", C::Max),
      word("massima", C::Max),
      word("massimo", C::Max),
      word("hochst", C::Max),
      word("hoechst", C::Max),
      word("min", C::Min),
      word("minimum", C::Min),
      word("low", C::Min),
      word("lo", C::Min),
      word("mini", C::Min),
      word("minima", C::Min),
      word("minimo", C::Min),
      word("minimal", C::Min),
      word("minimale", C::Min),
      word("tiefst", C::Min),
      word("mean", C::Mean),
      word("avg", C::Mean),
      word("average", C::Mean),
      word("moy", C::Mean),
      word("moyen", C::Mean),
      word("moyenne", C::Mean),
      word("media", C::Mean),
      word("medio", C::Mean),
      word("med", C::Mean),
      word("mittel", C::Mean),
      word("mittlere", C::Mean),
      word("mittlerer", C::Mean),
      word("durchschnitt", C::Mean),
      word("promedio", C::Mean),
      // humidity
      word("rh", C::Humidity),
      word("humidity", C::Humidity),
      word("hum", C::Humidity),
      word("humid", C::Humidity),
      word("relhum", C::Humidity),
      word("hr", C::Humidity),
      word("feuchte", C::Humidity),
      word("feuchtigkeit", C::Humidity),
      word("humidite", C::Humidity),
      word("humedad", C::Humidity),
      word("umidade", C::Humidity),
      word("umidita", C::Humidity),
      // wind
      word("wind", C::Wind),
      word("windspeed", C::Wind),
      word("speed", C::Wind),
      word("spd", C::Wind),
      word("ws", C::Wind),
      word("wspd", C::Wind),
      word("awnd", C::Wind),
      word("vent", C::Wind),
      word("viento", C::Wind),
      word("vento", C::Wind),
      word("vitesse", C::Wind),
      word("vit", C::Wind),
      word("velocidad", C::Wind),
      word("velocidade", C::Wind),
      word("velocita", C::Wind),
      word("vel", C::Wind),
      word("geschwindigkeit", C::Wind),
      word("direction", C::NotWindSpeed),
      word("dir", C::NotWindSpeed),
      word("wd", C::NotWindSpeed),
      word("wdir", C::NotWindSpeed),
      word("bearing", C::NotWindSpeed),
      word("gust", C::NotWindSpeed),
      word("gusts", C::NotWindSpeed),
      word("richtung", C::NotWindSpeed),
      word("rafale", C::NotWindSpeed),
      word("rafales", C::NotWindSpeed),
      word("racha", C::NotWindSpeed),
      word("rachas", C::NotWindSpeed),
      word("rajada", C::NotWindSpeed),
      word("raffica", C::NotWindSpeed),
      word("boe", C::NotWindSpeed),
      word("boen", C::NotWindSpeed),
      // cloud
      word("cloud", C::Cloud),
      word("clouds", C::Cloud),
      word("cloudcover", C::Cloud),
      word("cloudiness", C::Cloud),
      word("sky", C::Cloud),
      word("cover", C::Cloud),
      word("bewolkung", C::Cloud),
      word("bewoelkung", C::Cloud),
      word("wolken", C::Cloud),
      word("bedeckung", C::Cloud),
      word("bedeckungsgrad", C::Cloud),
      word("nebulosite", C::Cloud),
      word("nuages", C::Cloud),
      word("nuageuse", C::Cloud),
      word("couverture", C::Cloud),
      word("nubosidad", C::Cloud),
      word("nubes", C::Cloud),
      word("nebulosidade", C::Cloud),
      word("nuvens", C::Cloud),
      word("nuvolosita", C::Cloud),
      word("nuvole", C::Cloud),
      word("copertura", C::Cloud),
      word("cobertura", C::Cloud),
      // the day
      word("date", C::Date),
      word("time", C::Date),
      word("timestamp", C::Date),
      word("datetime", C::Date),
      word("datum", C::Date),
      word("fecha", C::Date),
      word("data", C::Date),
      word("zeit", C::Date),
      word("heure", C::Date),
      word("hora", C::Date),
      word("month", C::Month),
      word("monat", C::Month),
      word("mois", C::Month),
      word("mes", C::Month),
      word("mese", C::Month),
      word("day", C::Day),
      word("tag", C::Day),
      word("jour", C::Day),
      word("dia", C::Day),
      word("giorno", C::Day),
      // the site
      word("site", C::Site),
      word("station", C::Site),
      word("id", C::Site),
      word("point", C::Site),
      word("stid", C::Site),
      word("stn", C::Site),
      word("stationid", C::Site),
      word("wmo", C::Site),
      word("standort", C::Site),
      word("estacion", C::Site),
      word("estacao", C::Site),
      word("stazione", C::Site),
      word("poste", C::Site),
      word("location", C::Site),
      word("loc", C::Site),
      word("latitude", C::Latitude),
      word("lat", C::Latitude),
      word("breite", C::Latitude),
      word("latitud", C::Latitude),
      word("latitudine", C::Latitude),
      word("elevation", C::Elevation),
      word("elev", C::Elevation),
      word("altitude", C::Elevation),
      word("alt", C::Elevation),
      word("hohe", C::Elevation),
      word("hoehe", C::Elevation),
      word("seehohe", C::Elevation),
      word("altitud", C::Elevation),
      word("altitudine", C::Elevation),
      word("elevacion", C::Elevation),
      word("elevacao", C::Elevation),
      word("height", C::Height),
      word("sensor", C::Height),
      word("hauteur", C::Height),
      word("altura", C::Height),
      word("altezza", C::Height),
      // the sun
      word("rs", C::Radiation),
      word("radiation", C::Radiation),
      word("rad", C::Radiation),
      word("solar", C::Radiation),
      word("shortwave", C::Radiation),
      word("irradiance", C::Radiation),
      word("srad", C::Radiation),
      word("slr", C::Radiation),
      word("ghi", C::Radiation),
      word("swdown", C::Radiation),
      word("swdwn", C::Radiation),
      word("strahlung", C::Radiation),
      word("globalstrahlung", C::Radiation),
      word("rayonnement", C::Radiation),
      word("radiacion", C::Radiation),
      word("radiacao", C::Radiation),
      word("radiazione", C::Radiation),
      word("net", C::NotShortwave),
      word("longwave", C::NotShortwave),
      word("lw", C::NotShortwave),
      word("uv", C::NotShortwave),
      word("sunshine", C::Sunshine),
      word("sonnenschein", C::Sunshine),
      word("sonnenscheindauer", C::Sunshine),
      word("insolation", C::Sunshine),
      word("ensoleillement", C::Sunshine),
      word("insolacion", C::Sunshine),
      word("insolacao", C::Sunshine),
      word("soleggiamento", C::Sunshine),
      word("heliofania", C::Sunshine),
      // temperatures that are not the air's
      word("apparent", C::NotAirTemperature),
      word("feels", C::NotAirTemperature),
      word("feel", C::NotAirTemperature),
      word("dew", C::NotAirTemperature),
      word("dewpoint", C::NotAirTemperature),
      word("tdew", C::NotAirTemperature),
      word("soil", C::NotAirTemperature),
      word("wetbulb", C::NotAirTemperature),
      word("bulb", C::NotAirTemperature),
      word("chill", C::NotAirTemperature),
      word("heat", C::NotAirTemperature),
      word("taupunkt", C::NotAirTemperature),
      word("tau", C::NotAirTemperature),
      word("gefuhlt", C::NotAirTemperature),
      word("gefuehlt", C::NotAirTemperature),
      word("boden", C::NotAirTemperature),
      word("rosee", C::NotAirTemperature),
      word("rocio", C::NotAirTemperature),
      word("orvalho", C::NotAirTemperature),
      word("rugiada", C::NotAirTemperature),
      word("ressentie", C::NotAirTemperature),
      word("sensacion", C::NotAirTemperature),
      word("sensacao", C::NotAirTemperature),
      word("percepita", C::NotAirTemperature),
      word("water", C::NotAirTemperature),
      word("sea", C::NotAirTemperature),
      // flags about another column
      word("flag", C::QualityFlag),
      word("flags", C::QualityFlag),
      word("qc", C::QualityFlag),
      word("qa", C::QualityFlag),
      word("q", C::QualityFlag),
      word("quality", C::QualityFlag),
      word("qual", C::QualityFlag),
      word("qflag", C::QualityFlag),
      word("mflag", C::QualityFlag),
      word("sflag", C::QualityFlag),
      word("attributes", C::QualityFlag),
      word("qualitat", C::QualityFlag),
      word("qualite", C::QualityFlag),
      word("calidad", C::QualityFlag),
      word("qualidade", C::QualityFlag),
      word("qualita", C::QualityFlag),
      // words that say nothing of the column, so that they are no unit either
      word("relative", C::Filler),
      word("relativ", C::Filler),
      word("relativa", C::Filler),
      word("relativo", C::Filler),
      word("relatif", C::Filler),
      word("rel", C::Filler),
      word("luft", C::Filler),
      word("global", C::Filler),
      word("daily", C::Filler),
      word("tages", C::Filler),
      word("journaliere", C::Filler),
      word("diaria", C::Filler),
      word("diario", C::Filler),
      word("giornaliera", C::Filler),
      word("value", C::Filler),
      word("values", C::Filler),
      word("obs", C::Filler),
      word("observed", C::Filler),
      word("forecast", C::Filler),
      word("fcst", C::Filler),
      word("sum", C::Filler),
      word("total", C::Filler),
      word("tot", C::Filler),
      word("smp", C::Filler),
      word("surface", C::Filler),
      word("sfc", C::Filler),
      word("dauer", C::Filler),
      word("duration", C::Filler),
      word("of", C::Filler),
      word("the", C::Filler),
      word("at", C::Filler),
      word("in", C::Filler),
      word("de", C::Filler),
      word("du", C::Filler),
      word("la", C::Filler),
      word("le", C::Filler),
      word("del", C::Filler),
      word("do", C::Filler),
      word("da", C::Filler),
      word("der", C::Filler),
      word("des", C::Filler),
      word("el", C::Filler),
      word("di", C::Filler),
      word("und", C::Filler),
      word("et", C::Filler),
      word("y", C::Filler),
      word("e", C::Filler),
      word("and", C::Filler),
  });
  // The order has to be the one conceptsOfWord searches by, plain comparison of the texts. If the
  // two differed, the binary search would miss words that are in the table.
  std::sort(words.begin(), words.end(),
            [](const HeaderWord& a, const HeaderWord& b) { return a.text < b.text; });
  return words;
}();

// Latin-1's letters as the ASCII letters they are written with, case kept.
constexpr std::string_view kFoldedLatin1[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  " ", "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  " ", "o", "u", "u", "u", "u", "y", "th", "y"};

// A byte sequence and the ASCII text put in its place. The text may be longer or shorter than the
// sequence, so a reader of the header must step on by the length of `from`, not of `to`.
struct Replacement {
  std::string_view from;  // UTF-8
  std::string_view to;
};

// Signs that are units, so that they are kept as words.
constexpr std::array<Replacement, 8> kUnitSigns{{
    {"\xE2\x84\x83", " degC "},  // ℃
    {"\xE2\x84\x89", " degF "},  // ℉
    {"\xC2\xB0", " deg"},        // °
    {"\xC2\xBA", " deg"},        // º, written for the degree sign
    {"\xCB\x9A", " deg"},        // ˚
    {"\xC2\xB2", "2"},           // ²
    {"\xC5\x92", "OE"},          // Œ
    {"\xC5\x93", "oe"},          // œ
}};

// The header with accents folded and unit signs spelt; other bytes beyond
// ASCII become separators.
std::string foldedHeader(std::string_view header) {
  // The result can outgrow the header, as the three bytes of "℃" become six characters, so the
  // reservation is a first estimate and no limit.
  std::string folded;
  folded.reserve(header.size());
  // The step is left to the branches, because each consumes a different number of bytes: one for
  // ASCII, the length of the sign, two for a Latin-1 letter, one for anything else. A new branch
  // must move i on too, or the loop would not end.
  for (std::size_t i = 0; i < header.size();) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the ASCII test below;
    // the cast prevents that.
    const auto byte = static_cast<unsigned char>(header[i]);
    if (byte < 0x80) {
      folded += header[i++];
      continue;
    }
    const std::string_view rest = header.substr(i);
    // No sign in the list is the beginning of another, so the first match is the only one and the
    // order of the list does not matter.
    const auto sign = std::find_if(kUnitSigns.begin(), kUnitSigns.end(),
                                   [&](const Replacement& r) { return rest.starts_with(r.from); });
    if (sign != kUnitSigns.end()) {
      // The blank in front of "deg" parts the sign from a word it touches: "Temp°C" becomes "Temp
      // degC" and not one run of letters. "²" has no blank, so that "m²" reads just as "m2" does.
      folded += sign->to;
      i += sign->from.size();
      continue;
    }
    // UTF-8 writes U+00C0 to U+00FF as 0xC3 and a second byte from 0x80 to 0xBF, so the second
    // byte less 0x80 is the index into the 64 entries. For "é", 0xC3 0xA9, that is 41, giving "e";
    // for "ß", 0xC3 0x9F, it is 31, giving "ss". A 0xC3 at the very end, or before some other
    // byte, falls through and becomes a blank.
    if ((byte == 0xC3) && rest.size() >= 2) {
      const auto next = static_cast<unsigned char>(rest[1]);
      if (next >= 0x80 && next <= 0xBF) {
        folded += kFoldedLatin1[next - 0x80];
        i += 2;
        continue;
      }
    }
    // A character of several bytes leaves several blanks in a row. That does no harm, because
    // headerWords ignores the empty words between them.
    folded += ' ';
    ++i;
  }
  return folded;
}

// Fillers count as known, since they carry a bit of their own. That is how "lufttemperatur" can be
// cut although "luft" says nothing about the column.
bool isKnownPiece(std::string_view piece) {
  return conceptsOfWord(piece) != 0 || unitNamed(piece).has_value();
}

// A word cut into the fewest words of the table or units, each of two
// letters or more; nothing when it cannot be cut so.
std::vector<std::string> gluedWords(const std::string& word) {
  // The table holds single letters such as "t", "q" and "e". Were they allowed as pieces, many
  // unknown words could be chopped into letters that mean nothing there.
  constexpr std::size_t kShortestPiece = 2;
  constexpr int kNone = std::numeric_limits<int>::max();
  const std::size_t n = word.size();
  // pieces[k] is the smallest number of known pieces that make up exactly the first k characters,
  // or kNone, and cut[k] is where the last of those pieces starts. The empty beginning needs none,
  // so pieces[0] = 0 is what every cutting builds on. A word of one character stays at kNone.
  std::vector<int> pieces(n + 1, kNone);
  std::vector<std::size_t> cut(n + 1, 0);
  pieces[0] = 0;
  for (std::size_t end = kShortestPiece; end <= n; ++end) {
    // The bound is written as a sum because the sizes are unsigned and a difference could wrap
    // round.
    for (std::size_t start = 0; start + kShortestPiece <= end; ++start) {
      // kNone is the largest int, so it has to be ruled out before one is added. The comparison
      // also spares a lookup that could not improve the count. As start rises and only a smaller
      // count replaces an older one, a tie keeps the earlier start, that is, the longer last
      // piece.
      if (pieces[start] == kNone || pieces[start] + 1 >= pieces[end]) continue;
      if (!isKnownPiece(std::string_view(word).substr(start, end - start))) continue;
      // For "rhmax", "rh" gives pieces[2] = 1; then "max" from 2 to 5 gives pieces[5] = 2 and
      // cut[5] = 2.
      pieces[end] = pieces[start] + 1;
      cut[end] = start;
    }
  }
  if (pieces[n] == kNone) return {};
  std::vector<std::string> words;
  // Walks back from the end through the cuts, so the pieces come out last first: "max", then "rh".
  // Every cut lies at least two characters before its end, so the walk reaches 0.
  for (std::size_t end = n; end > 0; end = cut[end])
    words.push_back(word.substr(cut[end], end - cut[end]));
  std::reverse(words.begin(), words.end());
  return words;
}

}  // namespace

// Finds the first row not less than the text, then checks that it is an equal one, since the
// search also stops at the next greater word. The test against the end comes first, because a text
// beyond the last row leaves nothing to look at. The text must already be folded and in lower
// case; "RH" gives 0.
ConceptSet conceptsOfWord(std::string_view text) {
  const auto found = std::lower_bound(
      kHeaderWords.begin(), kHeaderWords.end(), text,
      [](const HeaderWord& w, std::string_view wanted) { return w.text < wanted; });
  return found != kHeaderWords.end() && found->text == text ? found->concepts : 0;
}

std::vector<std::string> headerWords(std::string_view header) {
  const std::string text = foldedHeader(header);
  std::vector<std::string> words;
  std::string word;
  // Closes the word collected so far and starts a new one. It may be called at any time: with
  // nothing collected it does nothing, so separators in a row, or at either end of the header,
  // yield no empty words.
  const auto end = [&] {
    if (word.empty()) return;
    // A word known as a whole is never cut: "windspeed" has a row and stays one word, while
    // "windgeschwindigkeit" has none and becomes wind, geschwindigkeit.
    if (conceptsOfWord(word) == 0 && !unitNamed(word)) {
      std::vector<std::string> glued = gluedWords(word);
      // An empty result means the word could not be cut; it is then kept as it stands, so unknown
      // words still reach the caller.
      if (glued.size() > 1) {
        words.insert(words.end(), glued.begin(), glued.end());
        word.clear();
        return;
      }
    }
    words.push_back(std::move(word));
    // A moved-from string holds no promised content, so it is cleared before the next word is
    // collected.
    word.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Signs end a word and are themselves dropped, so "RH (%)" leaves only rh.
    if (!isAsciiLetter(c) && !isDigit(c)) {
      end();
      continue;
    }
    // A collected word means the character before this one was a letter or digit, so text[i - 1]
    // exists. The look back goes to the text and not to the word, where the case is already lost.
    if (!word.empty()) {
      const char previous = text[i - 1];
      // Only a step from small to capital splits here. "RHmax" steps the other way, stays whole as
      // "rhmax" and is left to gluedWords.
      const bool camel = isAsciiUpper(c) && isAsciiLetter(previous) && !isAsciiUpper(previous);
      // Digits split off from letters before them but keep letters after them, so "T2m" gives t,
      // 2m.
      const bool letterThenDigit = isDigit(c) && isAsciiLetter(previous);
      if (camel || letterThenDigit) end();
    }
    word += lowerAscii(c);
  }
  // The last word has no separator behind it and would be lost without this call.
  end();
  return words;
}

}  // namespace solvek
