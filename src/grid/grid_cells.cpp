#include "grid/grid_cells.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "batch/batch_row.hpp"
#include "eto/row_weather.hpp"
#include "forecast_input/forecast_values.hpp"

namespace solvek {

namespace {

// An index into a value read over only some of the grid's dimensions (a latitude by row).
std::size_t partialIndex(const VariableReading& reading, const std::vector<std::size_t>& count,
                         std::size_t cell) {
  std::size_t index = 0;
  std::size_t rest = cell;
  std::size_t stride = 1;
  for (std::size_t k = count.size(); k-- > 0;) {
    const std::size_t position = rest % count[k];
    rest /= count[k];
    if (reading.gridAxes[k] < 0) continue;
    index += position * stride;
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
  bool stored;  // the variable holds the delivered unit itself

  Delivery(ForecastField f, CfUnit unit)
      : field(f),
        from(unit),
        to(*deliveredUnit(f, UnitSystem::Metric)),
        range(fieldRange(f, UnitSystem::Metric, std::nullopt)),
        stored(unit.factor == 1.0 && unit.unit == to) {}

  enum class Refusal { None, TooLarge, OutOfRange };

  // kMissingValue, saying why, where the value cannot be taken.
  float take(double value, Refusal& refusal) const {
    if (std::isnan(value)) return kMissingValue;
    const double converted = stored ? value : convertCfValue(value, from, to);
    if (!(std::abs(converted) <= std::numeric_limits<float>::max())) {
      refusal = Refusal::TooLarge;
      return kMissingValue;
    }
    const auto single = static_cast<float>(converted);
    if (single == kMissingValue) return kMissingValue;
    if (range && !range->contains(single)) {
      refusal = Refusal::OutOfRange;
      return kMissingValue;
    }
    return single;
  }

  // The same with the reader's problem: the first of a record's is kept.
  float operator()(double value, InputProblem& problem) const {
    Refusal refusal = Refusal::None;
    const float single = take(value, refusal);
    if (refusal != Refusal::None && problem.empty()) {
      problem.message = std::string(fieldName(field)) +
                        (refusal == Refusal::TooLarge ? " is too large" : " is out of range");
    }
    return single;
  }
};

}  // namespace

void readBlock(const GridPlan& plan, std::size_t firstDay, std::size_t days,
               const std::vector<std::size_t>& start, const std::vector<std::size_t>& count,
               GridValues& values) {
  const std::size_t inputs = plan.inputs().size();
  values.stored.resize(inputs + 1);
  for (std::size_t i = 0; i < inputs; ++i) {
    readPacked(plan.inputs()[i].reading, firstDay, days, start, count, values.stored[i]);
  }
  readPacked(plan.latitude(), 0, 1, start, count, values.stored[inputs]);
}

void unpackBlock(const GridPlan& plan, GridValues& values) {
  const std::size_t inputs = plan.inputs().size();
  for (std::size_t i = 0; i < inputs; ++i)
    finishReading(plan.inputs()[i].reading, values.stored[i]);
  unpack(plan.latitude(), values.stored[inputs], values.latitude);
}

namespace {

// The block's values of each field as the reader would deliver them, and which cell-days have
// a value the reader would refuse.
struct DeliveredBlock {
  std::size_t cells = 0;
  std::array<const std::vector<float>*, kForecastFieldCount> fields{};
  std::vector<unsigned char> refused;  // per cell-day

  // The field's value on a day at a cell; kMissingValue when the grid has no such field.
  float value(ForecastField field, std::size_t day, std::size_t cell) const {
    const std::vector<float>* values = fields[indexOf(field)];
    if (values == nullptr) return kMissingValue;
    return values->size() == cells ? (*values)[cell] : (*values)[day * cells + cell];
  }
};

}  // namespace

std::size_t computeBlock(const GridPlan& plan, const std::vector<EtoDay>& days,
                         const GridValues& values, GridBlock& block, ReadyCells& work) {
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
  const auto valueAt = [&](std::size_t i, std::size_t day, std::size_t cell) {
    const std::size_t at =
        inputs[i].reading.timeAxis >= 0 && inputs[i].input != GridInput::Elevation
            ? day * cells + cell
            : cell;
    return unpacked(inputs[i].reading, values.stored[i][at]);
  };
  const auto windOfComponents = [&](std::size_t day, std::size_t cell) {
    const auto metres = [&](std::size_t i) {
      return convertCfValue(valueAt(i, day, cell), inputs[i].reading.unit, Unit::MetresPerSecond);
    };
    const double u = metres(*east);
    const double v = metres(*north);
    return std::sqrt(u * u + v * v);
  };

  // Each field delivered whole, as the reader delivers a value: the common cell-days are then
  // read from plain singles.
  DeliveredBlock delivered;
  delivered.cells = cells;
  delivered.refused.assign(size, heightProblem.empty() ? 0 : 1);
  work.delivered.resize(inputs.size() + 2);
  const auto deliver = [&](std::vector<float>& out, bool daily, const auto& valueOf) {
    out.resize(daily ? size : cells);
    for (std::size_t day = 0; day < (daily ? days.size() : 1); ++day) {
      for (std::size_t cell = 0; cell < cells; ++cell) {
        Delivery::Refusal refusal = Delivery::Refusal::None;
        out[day * cells + cell] = valueOf(day, cell, refusal);
        if (refusal == Delivery::Refusal::None) continue;
        for (std::size_t d = daily ? day : 0; d < (daily ? day + 1 : days.size()); ++d)
          delivered.refused[d * cells + cell] = 1;
      }
    }
  };
  // A daily field's stored values lie in the block's own order: taken in one run.
  const auto deliverDaily = [&](std::vector<float>& out, const StoredValues& stored,
                                const VariableReading& reading, const Delivery& delivery) {
    out.resize(size);
    const auto run = [&](const auto* in) {
      for (std::size_t k = 0; k < size; ++k) {
        Delivery::Refusal refusal = Delivery::Refusal::None;
        out[k] = delivery.take(unpacked(reading, in[k]), refusal);
        if (refusal != Delivery::Refusal::None) delivered.refused[k] = 1;
      }
    };
    if (stored.singles) {
      run(stored.single.data());
    } else {
      run(stored.wide.data());
    }
  };
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (i == east || i == north) continue;
    const bool daily = inputs[i].reading.timeAxis >= 0 && inputs[i].input != GridInput::Elevation;
    delivered.fields[indexOf(inputs[i].field)] = &work.delivered[i];
    if (daily && values.stored[i].size() == size) {
      deliverDaily(work.delivered[i], values.stored[i], inputs[i].reading, deliveries[i]);
      continue;
    }
    deliver(work.delivered[i], daily,
            [&](std::size_t day, std::size_t cell, Delivery::Refusal& refusal) {
              return deliveries[i].take(valueAt(i, day, cell), refusal);
            });
  }
  if (east && north) {
    deliver(work.delivered[inputs.size()], true,
            [&](std::size_t day, std::size_t cell, Delivery::Refusal& refusal) {
              return windDelivery.take(windOfComponents(day, cell), refusal);
            });
    delivered.fields[indexOf(ForecastField::Wind)] = &work.delivered[inputs.size()];
  }
  std::vector<float>& latitudes = work.delivered[inputs.size() + 1];
  deliver(latitudes, false, [&](std::size_t, std::size_t cell, Delivery::Refusal& refusal) {
    return latitudeDelivery.take(values.latitude[partialIndex(plan.latitude(), block.count, cell)],
                                 refusal);
  });

  std::size_t uncomputed = 0;
  const auto keep = [&](std::size_t at, const std::optional<float>& fao56,
                        const std::optional<float>& penman, const std::optional<float>& hargreaves,
                        RadiationSource radiation) {
    // A cell with its temperatures alone has Hargreaves only, as batch's row has.
    if (!fao56) {
      ++uncomputed;
      if (hargreaves) block.hargreaves[at] = *hargreaves;
      return;
    }
    block.fao56[at] = *fao56;
    if (penman) block.penman[at] = *penman;
    if (hargreaves) block.hargreaves[at] = *hargreaves;
    block.radiation[at] = static_cast<signed char>(radiation);
  };

  // The long way for a cell-day that is not ready: the record the reader would make of it,
  // with the problem it would find.
  ForecastRecord record;
  RowTermsCache terms;
  const BatchSiteDefaults none;
  const auto theLongWay = [&](std::size_t day, std::size_t cell) {
    record.values.fill(kMissingValue);
    record.problem = heightProblem;
    record.values[indexOf(ForecastField::Month)] = static_cast<float>(days[day].month);
    record.values[indexOf(ForecastField::Day)] = static_cast<float>(days[day].day);
    record.values[indexOf(ForecastField::Latitude)] = latitudeDelivery(
        values.latitude[partialIndex(plan.latitude(), block.count, cell)], record.problem);
    record.values[indexOf(ForecastField::WindHeight)] = windHeight;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      if (i == east || i == north) continue;
      record.values[indexOf(inputs[i].field)] =
          deliveries[i](valueAt(i, day, cell), record.problem);
    }
    if (east && north) {
      record.values[indexOf(ForecastField::Wind)] =
          windDelivery(windOfComponents(day, cell), record.problem);
    }
    const BatchEto eto = computeBatchRowTheLongWay(record, none, UnitSystem::Metric, &terms);
    keep(day * cells + cell, eto.fao56, eto.penman, eto.hargreaves,
         eto.radiation.value_or(RadiationSource::Cloud));
  };

  // A ready cell-day, as `readyRow` finds a record ready: every value the equations take, in
  // order, and a sky. Its lanes are filled by sky source and worked side by side.
  std::array<ReadyLanes, 3> lanes;
  std::array<std::array<std::size_t, kReadyLanes>, 3> laneAt{};
  std::array<std::size_t, 3> filled{};
  const auto workLanes = [&](std::size_t source) {
    const ReadyLaneResults results =
        readyLanesEto(lanes[source], static_cast<RadiationSource>(source));
    for (std::size_t lane = 0; lane < filled[source]; ++lane) {
      const std::size_t at = laneAt[source][lane];
      const float cloud = delivered.value(ForecastField::Cloud, at / cells, at % cells);
      const ShownEto shown =
          shownEto(results.hargreaves[lane], results.penman[lane], results.fao56[lane],
                   cloud != kMissingValue, UnitSystem::Metric);
      keep(at, shown.fao56, shown.penman, shown.hargreaves, static_cast<RadiationSource>(source));
    }
    filled[source] = 0;
  };
  std::vector<std::optional<std::int16_t>> dayOfTheYear(days.size());
  for (std::size_t day = 0; day < days.size(); ++day) {
    dayOfTheYear[day] =
        dayOfYear(static_cast<float>(days[day].month), static_cast<float>(days[day].day));
  }
  const bool heightGiven = windHeight != kMissingValue;
  // The wind sensor's terms are the grid's own; each cell adds its elevation.
  std::optional<SiteTerms> sensor;
  if (heightGiven) sensor = siteTermsOf(SiteValues{0.0f, 0.0f, windHeight});
  for (std::size_t cell = 0; cell < cells; ++cell) {
    const float latitude = latitudes[cell];
    const float elevation = delivered.value(ForecastField::Elevation, 0, cell);
    const bool siteGiven = heightGiven && latitude != kMissingValue && elevation != kMissingValue;
    std::optional<SiteTerms> site;
    for (std::size_t day = 0; day < days.size(); ++day) {
      const std::size_t at = day * cells + cell;
      const auto value = [&](ForecastField field) { return delivered.value(field, day, cell); };
      const DayValues dayValues{value(ForecastField::TMax),  value(ForecastField::TMin),
                                value(ForecastField::RHMax), value(ForecastField::RHMin),
                                value(ForecastField::Wind),  value(ForecastField::Cloud),
                                value(ForecastField::Rs),    value(ForecastField::Sunshine)};
      ReadyWeather ready{};
      if (delivered.refused[at] != 0 || !siteGiven || !dayOfTheYear[day] ||
          !readyWeather(dayValues, *dayOfTheYear[day], UnitSystem::Metric, ready)) {
        theLongWay(day, cell);
        continue;
      }
      const DayWeather& weather = ready.weather;
      if (!site) site = siteTermsAt(elevation, *sensor);
      const auto s = static_cast<std::size_t>(ready.sky.source);
      lanes[s].set(filled[s], weather, ready.sky.value, terms.sun(weather.dayOfYear, latitude),
                   *site);
      laneAt[s][filled[s]] = at;
      if (++filled[s] == kReadyLanes) workLanes(s);
    }
  }
  for (std::size_t s = 0; s < filled.size(); ++s) {
    if (filled[s] == 0) continue;
    // The lanes past the last are those of earlier cell-days, worked again and not kept.
    workLanes(s);
  }
  return uncomputed;
}

}  // namespace solvek
