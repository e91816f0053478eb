#pragma once

#include <string_view>

#include "core/failure.hpp"
#include "platform/host_paths/path_mapping.hpp"

namespace solvek {

/// A path as every Unix tool takes it: its bytes as typed (UTF-8), "/" the
/// only separator, relative to `baseDirectory` unless it starts with "/".
/// Taken apart into its directory and its last name, which is empty when the
/// text ends in "/". Nothing else is resolved: "..", "." and links are the
/// kernel's, so "../X" is the file beside the base directory. Fails with code
/// 64 for an empty text and one that holds a NUL.
LocatedPath locateHostPath(std::string_view text, std::string_view baseDirectory,
                           FailureLocation where);

}  // namespace solvek
