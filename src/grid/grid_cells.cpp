#include "grid/grid_cells.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "batch/batch_row.hpp"
#include "batch/ready_row.hpp"
#include "batch/row_terms_cache.hpp"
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

// The common field the quick way: singles stored in the delivered unit and not packed, with at
// most a few values that mean none. Each value ends as `take` leaves its unpacked value: written
// without branches, so that the compiler works several at once. A single is finite or not and
// never too large, since it is taken as it stands.
constexpr std::size_t kPlainMissingValues = 4;
constexpr double kLargestDouble = std::numeric_limits<double>::max();

bool plainSingles(const StoredValues& stored, const VariableReading& reading,
                  const Delivery& delivery) {
  return stored.singles && delivery.stored && reading.scale == 1.0 && reading.offset == 0.0 &&
         reading.missing.size() <= kPlainMissingValues;
}

void deliverPlainSingles(const std::vector<float>& stored, const VariableReading& reading,
                         const Delivery& delivery, float* out, unsigned char* refused) {
  std::array<double, kPlainMissingValues> missing{};
  missing.fill(std::numeric_limits<double>::quiet_NaN());  // equal to nothing
  std::copy(reading.missing.begin(), reading.missing.end(), missing.begin());
  const double low = reading.validLow.value_or(-std::numeric_limits<double>::infinity());
  const double high = reading.validHigh.value_or(std::numeric_limits<double>::infinity());
  const bool ranged = delivery.range.has_value();
  const double rangeLow = ranged ? delivery.range->low : -std::numeric_limits<double>::infinity();
  const double rangeHigh = ranged ? delivery.range->high : std::numeric_limits<double>::infinity();
  const float* in = stored.data();
  const std::size_t count = stored.size();
  for (std::size_t k = 0; k < count; ++k) {
    const double value = in[k];
    const bool gone = !(value >= low && value <= high) || value == missing[0] ||
                      value == missing[1] || value == missing[2] || value == missing[3] ||
                      value == kMissingValue || !(std::fabs(value) <= kLargestDouble);
    const bool outside = !(value >= rangeLow && value <= rangeHigh);
    out[k] = gone || outside ? kMissingValue : in[k];
    refused[k] = static_cast<unsigned char>(refused[k] | (!gone && outside));
  }
}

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

// One block's computation: each field delivered whole as the reader delivers a value, then
// every cell-day computed, the ready ones side by side and the rest the long way.
class BlockComputation {
 public:
  BlockComputation(const GridPlan& plan, const std::vector<EtoDay>& days, const GridValues& values,
                   GridBlock& block, BlockScratch& work)
      : plan_(plan),
        inputs_(plan.inputs()),
        days_(days),
        values_(values),
        block_(block),
        work_(work),
        latitudeDelivery_(ForecastField::Latitude, CfUnit{Unit::Degrees}),
        windDelivery_(ForecastField::Wind, CfUnit{Unit::MetresPerSecond}) {
    for (const std::size_t n : block.count)
      cells_ *= n;
    size_ = cells_ * days.size();
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
      if (inputs_[i].input == GridInput::WindEast) east_ = i;
      if (inputs_[i].input == GridInput::WindNorth) north_ = i;
      deliveries_.emplace_back(inputs_[i].field, inputs_[i].reading.unit);
    }
    windHeight_ = Delivery(ForecastField::WindHeight, CfUnit{Unit::Metres})(plan.windHeightMetres(),
                                                                            heightProblem_);
  }

  // Says how many cell-days have no FAO-56 ETo.
  std::size_t run() {
    block_.fao56.assign(size_, kEtoFill);
    block_.penman.assign(size_, kEtoFill);
    block_.hargreaves.assign(size_, kEtoFill);
    block_.radiation.assign(size_, kRadiationFill);
    deliverFields();
    computeCells();
    return uncomputed_;
  }

 private:
  bool componentOfWind(std::size_t i) const { return i == east_ || i == north_; }

  bool daily(std::size_t i) const {
    return inputs_[i].reading.timeAxis >= 0 && inputs_[i].input != GridInput::Elevation;
  }

  double valueAt(std::size_t i, std::size_t day, std::size_t cell) const {
    const std::size_t at = daily(i) ? day * cells_ + cell : cell;
    return unpacked(inputs_[i].reading, values_.stored[i][at]);
  }

  double windOfComponents(std::size_t day, std::size_t cell) const {
    const auto metres = [&](std::size_t i) {
      return convertCfValue(valueAt(i, day, cell), inputs_[i].reading.unit, Unit::MetresPerSecond);
    };
    const double u = metres(*east_);
    const double v = metres(*north_);
    return std::sqrt(u * u + v * v);
  }

  double latitudeAt(std::size_t cell) const {
    return values_.latitude[partialIndex(plan_.latitude(), block_.count, cell)];
  }

  // A field's values by day and cell (by cell alone when not daily); a refused one marks its
  // cell-days.
  template <class ValueOf>
  void deliver(std::vector<float>& out, bool daily, const ValueOf& valueOf) {
    out.resize(daily ? size_ : cells_);
    for (std::size_t day = 0; day < (daily ? days_.size() : 1); ++day) {
      for (std::size_t cell = 0; cell < cells_; ++cell) {
        Delivery::Refusal refusal = Delivery::Refusal::None;
        out[day * cells_ + cell] = valueOf(day, cell, refusal);
        if (refusal == Delivery::Refusal::None) continue;
        for (std::size_t d = daily ? day : 0; d < (daily ? day + 1 : days_.size()); ++d)
          delivered_.refused[d * cells_ + cell] = 1;
      }
    }
  }

  // A daily field's stored values lie in the block's own order: taken in one run.
  void deliverDaily(std::vector<float>& out, const StoredValues& stored,
                    const VariableReading& reading, const Delivery& delivery) {
    out.resize(size_);
    if (plainSingles(stored, reading, delivery)) {
      deliverPlainSingles(stored.single, reading, delivery, out.data(), delivered_.refused.data());
      return;
    }
    const auto run = [&](const auto* in) {
      for (std::size_t k = 0; k < size_; ++k) {
        Delivery::Refusal refusal = Delivery::Refusal::None;
        out[k] = delivery.take(unpacked(reading, in[k]), refusal);
        if (refusal != Delivery::Refusal::None) delivered_.refused[k] = 1;
      }
    };
    if (stored.singles) {
      run(stored.single.data());
    } else {
      run(stored.wide.data());
    }
  }

  void deliverFields() {
    delivered_.cells = cells_;
    delivered_.refused.assign(size_, heightProblem_.empty() ? 0 : 1);
    work_.delivered.resize(inputs_.size() + 2);
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
      if (componentOfWind(i)) continue;
      delivered_.fields[indexOf(inputs_[i].field)] = &work_.delivered[i];
      if (daily(i) && values_.stored[i].size() == size_) {
        deliverDaily(work_.delivered[i], values_.stored[i], inputs_[i].reading, deliveries_[i]);
        continue;
      }
      deliver(work_.delivered[i], daily(i),
              [&](std::size_t day, std::size_t cell, Delivery::Refusal& refusal) {
                return deliveries_[i].take(valueAt(i, day, cell), refusal);
              });
    }
    if (east_ && north_) {
      deliver(work_.delivered[inputs_.size()], true,
              [&](std::size_t day, std::size_t cell, Delivery::Refusal& refusal) {
                return windDelivery_.take(windOfComponents(day, cell), refusal);
              });
      delivered_.fields[indexOf(ForecastField::Wind)] = &work_.delivered[inputs_.size()];
    }
    deliver(work_.delivered[inputs_.size() + 1], false,
            [&](std::size_t, std::size_t cell, Delivery::Refusal& refusal) {
              return latitudeDelivery_.take(latitudeAt(cell), refusal);
            });
  }

  void keep(std::size_t at, const std::optional<float>& fao56, const std::optional<float>& penman,
            const std::optional<float>& hargreaves, RadiationSource radiation) {
    // A cell with its temperatures alone has Hargreaves only, as batch's row has.
    if (!fao56) {
      ++uncomputed_;
      if (hargreaves) block_.hargreaves[at] = *hargreaves;
      return;
    }
    block_.fao56[at] = *fao56;
    if (penman) block_.penman[at] = *penman;
    if (hargreaves) block_.hargreaves[at] = *hargreaves;
    block_.radiation[at] = static_cast<signed char>(radiation);
  }

  // A cell-day that is not ready: the record the reader would make of it, with the problem it
  // would find, computed as batch computes it.
  void theLongWay(std::size_t day, std::size_t cell) {
    ForecastRecord& record = record_;
    record.values.fill(kMissingValue);
    record.problem = heightProblem_;
    record.values[indexOf(ForecastField::Month)] = static_cast<float>(days_[day].month);
    record.values[indexOf(ForecastField::Day)] = static_cast<float>(days_[day].day);
    record.values[indexOf(ForecastField::Latitude)] =
        latitudeDelivery_(latitudeAt(cell), record.problem);
    record.values[indexOf(ForecastField::WindHeight)] = windHeight_;
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
      if (componentOfWind(i)) continue;
      record.values[indexOf(inputs_[i].field)] =
          deliveries_[i](valueAt(i, day, cell), record.problem);
    }
    if (east_ && north_) {
      record.values[indexOf(ForecastField::Wind)] =
          windDelivery_(windOfComponents(day, cell), record.problem);
    }
    const BatchEto eto = computeBatchRowTheLongWay(record, {}, UnitSystem::Metric, &terms_);
    keep(day * cells_ + cell, eto.fao56, eto.penman, eto.hargreaves,
         eto.radiation.value_or(RadiationSource::Cloud));
  }

  // The lanes of a sky source, worked side by side and kept as a ready row's.
  void workLanes(std::size_t source) {
    const ReadyLaneResults results =
        readyLanesEto(lanes_[source], static_cast<RadiationSource>(source));
    for (std::size_t lane = 0; lane < filled_[source]; ++lane) {
      const std::size_t at = laneAt_[source][lane];
      const float cloud = delivered_.value(ForecastField::Cloud, at / cells_, at % cells_);
      const ShownEto shown =
          shownEto(results.hargreaves[lane], results.penman[lane], results.fao56[lane],
                   cloud != kMissingValue, UnitSystem::Metric);
      keep(at, shown.fao56, shown.penman, shown.hargreaves, static_cast<RadiationSource>(source));
    }
    filled_[source] = 0;
  }

  // Each cell-day ready as `readyRow` finds a record ready goes into the lanes of its sky
  // source; the rest the long way.
  void computeCells() {
    const std::vector<float>& latitudes = work_.delivered[inputs_.size() + 1];
    std::vector<std::optional<std::int16_t>> dayOfTheYear(days_.size());
    for (std::size_t day = 0; day < days_.size(); ++day) {
      dayOfTheYear[day] =
          dayOfYear(static_cast<float>(days_[day].month), static_cast<float>(days_[day].day));
    }
    const bool heightGiven = windHeight_ != kMissingValue;
    // The wind sensor's terms are the grid's own; each cell adds its elevation.
    std::optional<SiteTerms> sensor;
    if (heightGiven) sensor = siteTermsOf(SiteValues{0.0f, 0.0f, windHeight_});
    for (std::size_t cell = 0; cell < cells_; ++cell) {
      const float latitude = latitudes[cell];
      const float elevation = delivered_.value(ForecastField::Elevation, 0, cell);
      const bool siteGiven = heightGiven && latitude != kMissingValue && elevation != kMissingValue;
      std::optional<SiteTerms> site;
      for (std::size_t day = 0; day < days_.size(); ++day) {
        const std::size_t at = day * cells_ + cell;
        const auto value = [&](ForecastField field) { return delivered_.value(field, day, cell); };
        const DayValues dayValues{value(ForecastField::TMax),  value(ForecastField::TMin),
                                  value(ForecastField::RHMax), value(ForecastField::RHMin),
                                  value(ForecastField::Wind),  value(ForecastField::Cloud),
                                  value(ForecastField::Rs),    value(ForecastField::Sunshine)};
        ReadyWeather ready{};
        if (delivered_.refused[at] != 0 || !siteGiven || !dayOfTheYear[day] ||
            !readyWeather(dayValues, *dayOfTheYear[day], UnitSystem::Metric, ready)) {
          theLongWay(day, cell);
          continue;
        }
        if (!site) site = siteTermsAt(elevation, *sensor);
        const auto s = static_cast<std::size_t>(ready.sky.source);
        lanes_[s].set(filled_[s], ready.weather, ready.sky.value,
                      terms_.sun(ready.weather.dayOfYear, latitude), *site);
        laneAt_[s][filled_[s]] = at;
        if (++filled_[s] == kReadyLanes) workLanes(s);
      }
    }
    for (std::size_t s = 0; s < filled_.size(); ++s) {
      // The lanes past the last are those of earlier cell-days, worked again and not kept.
      if (filled_[s] > 0) workLanes(s);
    }
  }

  const GridPlan& plan_;
  const std::vector<PlannedInput>& inputs_;
  const std::vector<EtoDay>& days_;
  const GridValues& values_;
  GridBlock& block_;
  BlockScratch& work_;
  std::size_t cells_ = 1;
  std::size_t size_ = 0;
  std::optional<std::size_t> east_;
  std::optional<std::size_t> north_;
  const Delivery latitudeDelivery_;
  const Delivery windDelivery_;
  std::vector<Delivery> deliveries_;
  InputProblem heightProblem_;
  float windHeight_ = kMissingValue;
  DeliveredBlock delivered_;
  std::size_t uncomputed_ = 0;
  ForecastRecord record_;
  RowTermsCache terms_;
  std::array<ReadyLanes, 3> lanes_{};
  std::array<std::array<std::size_t, kReadyLanes>, 3> laneAt_{};
  std::array<std::size_t, 3> filled_{};
};

}  // namespace

std::size_t computeBlock(const GridPlan& plan, const std::vector<EtoDay>& days,
                         const GridValues& values, GridBlock& block, BlockScratch& work) {
  return BlockComputation(plan, days, values, block, work).run();
}

}  // namespace solvek
