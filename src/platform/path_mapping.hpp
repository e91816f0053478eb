#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/failure.hpp"

namespace solvek {

/// A program path text ("C:\DATA\SITE1.KTD", "\X", "X", "/home/u/x") taken
/// apart into the host directory it starts from and the names below it, with
/// "." and ".." already resolved. The names are still as typed: their letter
/// case is settled against the disk later.
struct MappedPath {
  std::string root;                // the start directory (drive C:) or "/"
  std::vector<std::string> names;  // below `root`, never empty, "." or ".."
  // The text ends in a separator, ".", ".." or a bare drive, so it names a
  // directory rather than a file within it.
  bool namesDirectory = false;

  /// `root` and `names` joined with "/".
  std::string hostPath() const;
};

/// Maps a path text onto the host. Drive C: (any letter case) and a path with
/// no drive resolve under `startDirectory`; ".." never climbs above the
/// root it started from. Fails with code 68 for any other drive and 64 for a
/// text that holds a NUL.
MappedPath mapPath(std::string_view text, std::string_view startDirectory, FailureLocation where);

/// Whether two names are equal when ASCII letter case is ignored.
bool sameNameIgnoringCase(std::string_view first, std::string_view second);

/// Whether a name matches a pattern in which "*" stands for any run of
/// characters and "?" for any one character; ASCII letter case is ignored.
bool matchesWildcard(std::string_view pattern, std::string_view name);

/// The entry a typed name finds among a directory's entries: the exact name
/// when it is there, else the smallest (byte order) that differs only in
/// letter case, else the name as typed.
std::string pickName(std::string_view typed, const std::vector<std::string>& entries);

}  // namespace solvek
