#pragma once

namespace solvek {

/// The factor that takes a wind speed measured `fromMetres` above the ground to the speed at
/// `toMetres`, by the FAO-56 logarithmic wind profile (its equation 47 between two heights):
/// ln(67.8 z2 - 5.42) / ln(67.8 z1 - 5.42). From 10 m to 2 m it is 0.748.
double windProfileFactor(double fromMetres, double toMetres);

}  // namespace solvek
