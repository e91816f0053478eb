#include "cli/site_argument.hpp"

#include "core/ascii.hpp"
#include "core/file_text.hpp"

namespace solvek {

namespace {

// Both separators of the program's path texts, and the drive mark.
constexpr std::string_view kDirectoryMarks = "/\\:";

bool endsWithExtension(std::string_view name) {
  if (name.size() < kSiteFileExtension.size()) return false;
  const std::string_view tail = name.substr(name.size() - kSiteFileExtension.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (lowerAscii(tail[i]) != lowerAscii(kSiteFileExtension[i])) return false;
  }
  return true;
}

}  // namespace

std::string siteFileOf(std::string_view argument) {
  const bool bare = argument.find_first_of(kDirectoryMarks) == std::string_view::npos;
  if (!bare || endsWithExtension(argument)) return std::string(argument);
  return std::string(argument) + std::string(kSiteFileExtension);
}

std::string siteNameOf(std::string_view path) {
  const std::size_t cut = path.find_last_of(kDirectoryMarks);
  std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  if (endsWithExtension(name)) name.remove_suffix(kSiteFileExtension.size());
  return std::string(name);
}

}  // namespace solvek
