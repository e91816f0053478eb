/*
 * Turns the text of a --column or --unit option into an entry of the caller's ColumnChoices. Both
 * split the text, look the field up by its lowercased name and append only once the checks have
 * passed, so a refused option leaves the choices as they were. A returned string is the complaint;
 * nothing means accepted.
 */
#include "cli/table_options.hpp"

#include "core/ascii.hpp"
#include "forecast_input/forecast_text.hpp"
#include "forecast_input/forecast_values.hpp"

namespace solvek {

namespace {

struct Choice {
  std::string field;
  std::string value;
};

std::optional<Choice> splitChoice(const std::string& text) {
  // The first equals sign cuts, so a header may hold more of them: "tmax=a=b" gives the field
  // "tmax" and the value "a=b".
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) return std::nullopt;
  return Choice{lowerAscii(trimmedText(text.substr(0, equals))),
                trimmedText(text.substr(equals + 1))};
}

std::string fieldList() {
  std::string names;
  for (std::size_t i = 0; i < kForecastFieldCount; ++i) {
    names += (i == 0 ? "" : ", ") + std::string(fieldName(static_cast<ForecastField>(i)));
  }
  return names;
}

}  // namespace

std::optional<std::string> addColumnChoice(ColumnChoices& choices, const std::string& text) {
  const std::optional<Choice> choice = splitChoice(text);
  if (!choice || choice->value.empty()) {
    return "--column takes FIELD=HEADER, such as --column tmax=\"Max Temp\"";
  }
  const std::optional<ForecastField> field = fieldNamed(choice->field);
  if (!field)
    return "--column: no field " + echoedText(choice->field) + "; the fields: " + fieldList();
  choices.headers.emplace_back(*field, choice->value);
  return std::nullopt;
}

std::optional<std::string> addUnitChoice(ColumnChoices& choices, const std::string& text) {
  const std::optional<Choice> choice = splitChoice(text);
  if (!choice) return "--unit takes FIELD=UNIT, such as --unit wind=km/h";
  const std::optional<ForecastField> field = fieldNamed(choice->field);
  if (!field)
    return "--unit: no field " + echoedText(choice->field) + "; the fields: " + fieldList();
  const std::optional<Unit> unit = unitNamed(choice->value);
  const std::optional<Unit> delivered = deliveredUnit(*field, UnitSystem::Metric);
  // Only the quantity has to match, not the unit itself, since the choice names what the forecast
  // uses. A field with no delivered unit refuses whatever unit is given.
  if (!unit || !delivered || quantityOf(*unit) != quantityOf(*delivered)) {
    return "--unit " + echoedText(choice->field) + ": \"" + echoedText(choice->value) +
           "\" is no unit of that column";
  }
  choices.units.emplace_back(*field, *unit);
  return std::nullopt;
}

}  // namespace solvek
