#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace solvek {

/// The names of host directories with letter case ignored, each directory
/// read once: looking up ten thousand names in one directory costs one read
/// of it, not ten thousand. For a run of the command line, which changes
/// nothing in a directory behind its own back.
class CaseVariantIndex {
 public:
  /// The first name of `directory` in byte order that is `name` when letter
  /// case is ignored, or nothing. Names are UTF-8; the letters of Latin-1
  /// have their case ignored.
  std::optional<std::string> variantOf(const std::string& directory, std::string_view name);
  /// Forgets what was read of a directory whose names this run has changed.
  void forget(const std::string& directory);

 private:
  using Names = std::unordered_map<std::u32string, std::string>;
  const Names& namesOf(const std::string& directory);
  std::map<std::string, Names> directories_;
};

}  // namespace solvek
