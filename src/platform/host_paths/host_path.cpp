/*
 * Splits a host path at its last "/" into a directory and a leaf, without touching the disk.
 */
#include "platform/host_paths/host_path.hpp"

#include <string>

namespace solvek {

LocatedPath locateHostPath(std::string_view text, std::string_view baseDirectory,
                           FailureLocation where) {
  if (text.empty() || text.find('\0') != std::string_view::npos) {
    throw Failure{FailureCode::BadFileName, where};
  }
  const std::size_t slash = text.rfind('/');
  const std::string_view leaf = slash == std::string_view::npos ? text : text.substr(slash + 1);
  // For "/X" this is empty although a slash was found, so the root is put back below. "a/b/" gives
  // "a/b" and an empty leaf.
  std::string_view directory =
      slash == std::string_view::npos ? std::string_view{} : text.substr(0, slash);
  const std::string base = baseDirectory.empty() ? std::string(".") : std::string(baseDirectory);
  if (text.front() == '/') {
    return {directory.empty() ? std::string("/") : std::string(directory), std::string(leaf)};
  }
  return {directory.empty() ? base : joinHostPath(base, std::string(directory)), std::string(leaf)};
}

}  // namespace solvek
