#pragma once

#include <cstddef>
#include <functional>
#include <optional>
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

/// `directory` and `name` joined by one "/".
std::string joinHostPath(const std::string& directory, const std::string& name);

/// A path text on the host: its directory, with every name found as the disk
/// finds it, and its last name still as typed (empty when the text names a
/// directory).
struct LocatedPath {
  std::string directory;
  std::string leaf;
};

/// The host name a typed name reaches in a host directory.
using NameFinder =
    std::function<std::string(const std::string& directory, const std::string& typed)>;

/// Settles the directories of a mapped path one by one with `findName`.
LocatedPath locateMapped(const MappedPath& mapped, const NameFinder& findName);

/// Maps a path text onto the host. Drive C: (any letter case) and a path with
/// no drive resolve under `startDirectory`; ".." never climbs above the
/// root it started from. Fails with code 68 for any other drive and 64 for a
/// text that holds a NUL.
MappedPath mapPath(std::string_view text, std::string_view startDirectory, FailureLocation where);

/// Whether a typed name (Latin-1) and a host name (UTF-8) are one name when
/// letter case is ignored, for the letters of Latin-1.
bool sameNameIgnoringCase(std::string_view typed, std::string_view hostName);

/// The characters of a host name (UTF-8) with every capital of Latin-1 made
/// small: two names that differ only in letter case fold alike.
std::u32string foldedHostName(std::string_view hostName);

/// Whether a host name matches a typed pattern in which "*" stands for any
/// run of characters and "?" for any one character; letter case is ignored.
bool matchesWildcard(std::string_view pattern, std::string_view hostName);

/// Every host spelling that `sameNameIgnoringCase` takes for a typed name,
/// the name as typed first, when there are at most `most` of them; nothing
/// when there are more. A disk can then look for a name's letter-case twins
/// one by one instead of reading a whole directory.
std::optional<std::vector<std::string>> caseSpellings(std::string_view typed, std::size_t most);

/// The entry a typed name finds among a directory's host names: the name
/// exactly as typed when it is there, else the first in byte order that
/// differs only in letter case, else the typed name as the host spells it.
std::string pickName(std::string_view typed, const std::vector<std::string>& hostNames);

}  // namespace solvek
