#include "eto/solar_radiation.hpp"

#include <cmath>

#include "eto/eto_constants.hpp"

namespace solvek {

SolarGeometry solarGeometry(std::int16_t dayOfYear, float latitude) {
  const float pi = kEto.pi;
  SolarGeometry g{};
  g.phi = pi * latitude / 180.0f;
  g.gamma = static_cast<float>(dayOfYear - 1) * pi * 2.0f / 365.0f;
  g.e0 = 0.034221f * std::cos(g.gamma) + 1.00011f + 0.00128f * std::sin(g.gamma) +
         0.000719f * std::cos(2.0f * g.gamma) + 0.000077f * std::sin(2.0f * g.gamma);
  g.delta1 = (0.006918f - 0.399912f * std::cos(g.gamma)) +
             (0.070257f * std::sin(g.gamma) - 0.006758f * std::cos(2.0f * g.gamma));
  g.delta =
      ((0.000907f * std::sin(2.0f * g.gamma) - 0.002697f * std::cos(3.0f * g.gamma)) + g.delta1) +
      0.00148f * std::sin(3.0f * g.gamma);
  g.x = -std::tan(g.phi) * std::tan(g.delta);
  if (g.x * g.x >= 1.0f) {
    // No sunrise (polar night) or no sunset (polar day). Told apart by the signs of latitude
    // and declination rather than of X: at +-90 degrees the rounded phi lies just beyond
    // +-pi/2, where the tangent has the opposite sign.
    const bool polarNight = (latitude < 0.0f) != (g.delta < 0.0f);
    g.omegaS = polarNight ? 0.0f : pi;
  } else {
    g.omegaS = pi / 2.0f - std::atan(g.x / std::sqrt(1.0f - g.x * g.x));
  }
  g.f = std::sin(g.delta) * std::sin(g.phi) * g.omegaS +
        std::cos(g.delta) * std::cos(g.phi) * std::sin(g.omegaS);
  g.ra = kEto.solarConstant * g.e0 * g.f / pi * 24.0f;
  return g;
}

float extraterrestrialRadiation(std::int16_t dayOfYear, float latitude) {
  return solarGeometry(dayOfYear, latitude).ra;
}

}  // namespace solvek
