#pragma once

#include <cmath>

namespace solvek {

/// The fixed constants of the ETo computation, each formed in single precision
/// the way the equations expect it.
struct EtoConstants {
  float pi;               // 4 * atan(1)
  float solarConstant;    // MJ/m2 per hour
  float stefanBoltzmann;  // MJ/(m2 K4 day), 10^-9 * 4.9
  float latentHeat;       // MJ/kg, latent heat of vaporisation
};

inline EtoConstants makeEtoConstants() {
  const float pi = 4.0f * std::atan(1.0f);
  const float nanoScale = std::pow(10.0f, -9.0f);
  const float stefanBoltzmann = nanoScale * 4.9f;
  return EtoConstants{pi, 4.9212f, stefanBoltzmann, 2.45f};
}

/// Set once, before any row is computed.
inline const EtoConstants kEto = makeEtoConstants();

}  // namespace solvek
