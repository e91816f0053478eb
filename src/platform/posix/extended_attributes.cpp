/*
 * Makes the attribute set of an open file match that of a file named by path. The names on both
 * sides are read before anything changes; then surplus names are removed from the open file and
 * the old values are written over it one at a time. A failure throws midway and undoes nothing, so
 * the target may be left with part of the set.
 */
#include "platform/posix/extended_attributes.hpp"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/host_paths/errno_failure.hpp"

namespace solvek {

namespace {

// "system.posix_acl_access" has neither prefix, so an ACL that cannot be set is an error.
bool isOwnedBySystem(std::string_view name) {
  return name.starts_with("security.") || name.starts_with("trusted.");
}

bool isUnsupported(int errorNumber) {
  return errorNumber == ENOTSUP || errorNumber == ENOSYS;
}

// The bytes a size-then-fill call gives, grown while the thing grows meanwhile.
// Empty when the file system keeps no attributes.
std::string filled(const std::function<ssize_t(char*, std::size_t)>& call, FailureLocation where) {
  for (;;) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) {
      if (isUnsupported(errno) || errno == ENODATA) return {};
      throw errnoFailure(errno, where);
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const ssize_t got = call(bytes.data(), bytes.size());
    if (got >= 0) {
      // A value that shrank between the calls, say from 10 bytes to 6, is cut to 6 and carries no
      // trailing NULs.
      bytes.resize(static_cast<std::size_t>(got));
      return bytes;
    }
    // ERANGE means it outgrew the buffer since its size was asked, so the loop asks again.
    if (errno != ERANGE) throw errnoFailure(errno, where);
  }
}

// Splits a NUL-separated list: "user.a\0user.b\0" gives names at 0 and 7, and ends at 14, the
// list's size.
std::vector<std::string> namesIn(const std::string& list) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = list.find('\0', start);
    names.push_back(list.substr(start, end - start));
    start = end == std::string::npos ? list.size() : end + 1;
  }
  return names;
}

}  // namespace

void copyExtendedAttributes(const std::string& from, int to, FailureLocation where) {
  const std::vector<std::string> old = namesIn(filled(
      [&](char* into, std::size_t size) { return ::listxattr(from.c_str(), into, size); }, where));
  const std::vector<std::string> own = namesIn(
      filled([&](char* into, std::size_t size) { return ::flistxattr(to, into, size); }, where));

  for (const std::string& name : own) {
    if (isOwnedBySystem(name) || std::find(old.begin(), old.end(), name) != old.end()) continue;
    // ENODATA means the attribute is already gone, which is the result wanted.
    if (::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) {
      throw errnoFailure(errno, where);
    }
  }
  for (const std::string& name : old) {
    const std::string value =
        filled([&](char* into,
                   std::size_t size) { return ::getxattr(from.c_str(), name.c_str(), into, size); },
               where);
    // Flags of 0 create or replace, so names both files have needed no removal above.
    if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) == 0) continue;
    if (isOwnedBySystem(name) && (errno == EPERM || errno == EACCES || isUnsupported(errno))) {
      continue;
    }
    throw errnoFailure(errno, where);
  }
}

}  // namespace solvek
