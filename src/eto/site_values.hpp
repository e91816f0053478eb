#pragma once

namespace solvek {

/// The numbers of the open site that the ETo computation needs.
struct SiteValues {
  float latitude;          // degrees, north positive
  float elevation;         // metres
  float windSensorHeight;  // centimetres above the ground
};

}  // namespace solvek
