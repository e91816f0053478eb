/*
 * Scales wind speed between heights by two logarithms; equal heights give 1.
 */
#include "eto/wind_profile.hpp"

#include <cmath>

namespace solvek {

double windProfileFactor(double fromMetres, double toMetres) {
  return std::log(67.8 * toMetres - 5.42) / std::log(67.8 * fromMetres - 5.42);
}

}  // namespace solvek
