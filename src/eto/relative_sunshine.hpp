#pragma once

namespace solvek {

/// The relative sunshine duration (sunshine hours over possible hours) estimated from the
/// cloud cover in percent of sky; every ETo equation that needs it takes this one estimate.
float relativeSunshine(float cloudCover);

}  // namespace solvek
