#include "grid/grid_cells.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include "batch/batch_row.hpp"
#include "forecast_input/forecast_values.hpp"

namespace solvek {

namespace {

// An index into a value read over only some of the grid's dimensions (a latitude by row).
std::size_t partialIndex(const VariableReading& reading, const std::vector<std::size_t>& count,
                         std::size_t cell) {
  std::size_t index = 0;
  std::size_t rest = cell;
  std::size_t stride = 1;
  std::vector<std::size_t> position(count.size());
  for (std::size_t k = count.size(); k-- > 0;) {
    position[k] = rest % count[k];
    rest /= count[k];
  }
  for (std::size_t k = count.size(); k-- > 0;) {
    if (reading.gridAxes[k] < 0) continue;
    index += position[k] * stride;
    stride *= count[k];
  }
  return index;
}

// How a field's values are delivered as the forecast reader delivers them: in its metric unit,
// rounded to single precision, within its range. Looked up once a block.
struct Delivery {
  ForecastField field;
  CfUnit from;
  Unit to;
  std::optional<AcceptedRange> range;

  Delivery(ForecastField f, CfUnit unit)
      : field(f),
        from(unit),
        to(*deliveredUnit(f, UnitSystem::Metric)),
        range(fieldRange(f, UnitSystem::Metric, std::nullopt)) {}

  // kMissingValue with `problem` set where the value cannot be taken.
  float operator()(double value, InputProblem& problem) const {
    if (std::isnan(value)) return kMissingValue;
    const double converted = convertCfValue(value, from, to);
    if (!(std::abs(converted) <= std::numeric_limits<float>::max())) {
      if (problem.empty()) problem.message = std::string(fieldName(field)) + " is too large";
      return kMissingValue;
    }
    const auto single = static_cast<float>(converted);
    if (single == kMissingValue) return kMissingValue;
    if (range && !range->contains(single)) {
      if (problem.empty()) problem.message = std::string(fieldName(field)) + " is out of range";
      return kMissingValue;
    }
    return single;
  }
};

}  // namespace

void readBlock(const GridPlan& plan, std::size_t firstDay, std::size_t days,
               const std::vector<std::size_t>& start, const std::vector<std::size_t>& count,
               GridValues& values) {
  values.inputs.resize(plan.inputs().size());
  for (std::size_t i = 0; i < plan.inputs().size(); ++i) {
    readPacked(plan.inputs()[i].reading, firstDay, days, start, count, values.inputs[i]);
  }
  readPacked(plan.latitude(), 0, 1, start, count, values.latitude);
}

void unpackBlock(const GridPlan& plan, GridValues& values) {
  for (std::size_t i = 0; i < plan.inputs().size(); ++i)
    unpack(plan.inputs()[i].reading, values.inputs[i]);
  unpack(plan.latitude(), values.latitude);
}

std::size_t computeBlock(const GridPlan& plan, const std::vector<EtoDay>& days,
                         const GridValues& values, GridBlock& block) {
  std::size_t cells = 1;
  for (const std::size_t n : block.count)
    cells *= n;
  const std::size_t size = cells * days.size();
  block.fao56.assign(size, kEtoFill);
  block.penman.assign(size, kEtoFill);
  block.hargreaves.assign(size, kEtoFill);
  block.radiation.assign(size, kRadiationFill);

  const std::vector<PlannedInput>& inputs = plan.inputs();
  std::optional<std::size_t> east;
  std::optional<std::size_t> north;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (inputs[i].input == GridInput::WindEast) east = i;
    if (inputs[i].input == GridInput::WindNorth) north = i;
  }
  const Delivery latitudeDelivery(ForecastField::Latitude, CfUnit{Unit::Degrees});
  const Delivery windDelivery(ForecastField::Wind, CfUnit{Unit::MetresPerSecond});
  std::vector<Delivery> deliveries;
  deliveries.reserve(inputs.size());
  for (const PlannedInput& input : inputs)
    deliveries.emplace_back(input.field, input.reading.unit);
  InputProblem heightProblem;
  const float windHeight = Delivery(ForecastField::WindHeight, CfUnit{Unit::Metres})(
      plan.windHeightMetres(), heightProblem);
  const BatchSiteDefaults none;
  std::size_t uncomputed = 0;
  ForecastRecord record;
  RowTermsCache terms;
  for (std::size_t cell = 0; cell < cells; ++cell) {
    const double latitude = values.latitude[partialIndex(plan.latitude(), block.count, cell)];
    for (std::size_t day = 0; day < days.size(); ++day) {
      record.values.fill(kMissingValue);
      record.problem = heightProblem;
      record.values[indexOf(ForecastField::Month)] = static_cast<float>(days[day].month);
      record.values[indexOf(ForecastField::Day)] = static_cast<float>(days[day].day);
      record.values[indexOf(ForecastField::Latitude)] = latitudeDelivery(latitude, record.problem);
      record.values[indexOf(ForecastField::WindHeight)] = windHeight;
      for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (i == east || i == north) continue;
        const PlannedInput& input = inputs[i];
        const std::size_t at = input.reading.timeAxis >= 0 && input.input != GridInput::Elevation
                                   ? day * cells + cell
                                   : cell;
        record.values[indexOf(input.field)] = deliveries[i](values.inputs[i][at], record.problem);
      }
      if (east && north) {
        const std::size_t at = day * cells + cell;
        const auto metres = [&](std::size_t i) {
          return convertCfValue(values.inputs[i][at], inputs[i].reading.unit,
                                Unit::MetresPerSecond);
        };
        const double u = metres(*east);
        const double v = metres(*north);
        record.values[indexOf(ForecastField::Wind)] =
            windDelivery(std::sqrt(u * u + v * v), record.problem);
      }
      const BatchEto eto = computeBatchRow(record, none, UnitSystem::Metric, &terms);
      const std::size_t at = day * cells + cell;
      // A cell with its temperatures alone has Hargreaves only, as batch's row has.
      if (eto.fao56) {
        block.fao56[at] = *eto.fao56;
      } else {
        ++uncomputed;
      }
      if (eto.penman) block.penman[at] = *eto.penman;
      if (eto.hargreaves) block.hargreaves[at] = *eto.hargreaves;
      if (eto.radiation) block.radiation[at] = static_cast<signed char>(*eto.radiation);
    }
  }
  return uncomputed;
}

}  // namespace solvek
