#pragma once

namespace solvek {

/// The relative sunshine duration (sunshine hours over possible hours) estimated from the
/// cloud cover in percent of sky; every ETo equation that needs it takes this one estimate.
/// `Real` is float, or Lanes of floats.
template <typename Real>
Real relativeSunshine(const Real& cloudCover) {
  const Real& c = cloudCover;
  return (0.923449f - c * 0.004805f) - c * c * 0.000042f;
}

}  // namespace solvek
