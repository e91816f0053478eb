#pragma once

#include <string>

#include "core/failure.hpp"

namespace solvek {

/// Gives the new file open on `to` the extended attributes of the file at
/// `from`, its POSIX ACL among them (the attribute "system.posix_acl_access"),
/// and takes away any the new file got by itself that the old one did not
/// have (a default ACL of the directory, say). An attribute the system owns
/// and sets on every new file ("security.", "trusted.") that it will not let
/// this process copy is left as the system made it; any other that cannot be
/// copied fails, so that nothing the user set is dropped without a word. Set
/// the mode afterwards: an ACL carries the group's bits.
void copyExtendedAttributes(const std::string& from, int to, FailureLocation where);

}  // namespace solvek
