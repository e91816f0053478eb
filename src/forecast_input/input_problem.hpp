#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forecast_input/forecast_fields.hpp"

namespace solvek {

/// What a user can do about a problem, for the front end to word in its own terms (an option,
/// a menu): the reader names none.
enum class WayOut {
  None,
  NameAnyColumn,     // no header found: name a column for a field
  NameColumn,        // `field` has no column: name its header
  NameOneOfThem,     // `headers` could each be `field`: name the one
  NameFieldOf,       // headers[0] could be several fields: say which
  NameDate,          // neither a date nor month and day: name the date's header
  GiveUnit,          // `field`'s column has no unit known: give it
  OtherColumn,       // a value refused: perhaps `field` is another column
  TakePeak,          // headers[0] is the day's peak wind and no column its mean: take it as asked
  ChooseDateOrder,   // dates with slashes: say whether the day or the month comes first
  ChooseCloudShare,  // cloud values all within 0 to 1: say whether a fraction or a per cent
};

/// Where and why a table cannot be read or a row not taken: the one report of the reader.
/// Line and column count from 1; 0 where they are not known.
struct InputProblem {
  InputProblem() = default;
  InputProblem(int atLine, int atColumn, std::string what,
               std::optional<ForecastField> ofField = std::nullopt,
               std::vector<std::string> couldMean = {}, WayOut way = WayOut::None)
      : line(atLine),
        column(atColumn),
        message(std::move(what)),
        field(ofField),
        headers(std::move(couldMean)),
        wayOut(way) {}

  int line = 0;
  int column = 0;
  std::string message;  // what is wrong, without the way out
  std::optional<ForecastField> field;
  std::vector<std::string> headers;  // the headers it could mean
  WayOut wayOut = WayOut::None;

  bool empty() const { return message.empty(); }
  void clear() {
    line = column = 0;
    field.reset();
    message.clear();
    headers.clear();
    wayOut = WayOut::None;
  }
};

}  // namespace solvek
