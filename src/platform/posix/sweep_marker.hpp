#pragma once

#include <string_view>

namespace solvek {

/// The start of the name of the hidden, empty file by which a directory
/// remembers when one user's saves last swept it for scratch files left by
/// killed runs (".solvek-swept-UID").
inline constexpr std::string_view kSweepMarkerPrefix = ".solvek-swept-";

/// Whether a name is that of such a marker.
inline bool isSweepMarkerName(std::string_view name) {
  return name.starts_with(kSweepMarkerPrefix);
}

}  // namespace solvek
