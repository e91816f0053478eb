/*
 * Falling quadratic, not clamped: cover 0 gives 0.923449, 100 gives 0.022949.
 */
#include "eto/relative_sunshine.hpp"

namespace solvek {

float relativeSunshine(float cloudCover) {
  const float c = cloudCover;
  return (0.923449f - c * 0.004805f) - c * c * 0.000042f;
}

}  // namespace solvek
