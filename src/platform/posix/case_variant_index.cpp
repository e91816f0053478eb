/*
 * Answers lookups that ignore letter case from a map of folded names per directory, filled by one
 * read on the first lookup and kept until `forget` drops it.
 */
#include "platform/posix/case_variant_index.hpp"

#include <dirent.h>

#include <memory>

#include "platform/host_paths/path_mapping.hpp"

namespace solvek {

const CaseVariantIndex::Names& CaseVariantIndex::namesOf(const std::string& directory) {
  const auto known = directories_.find(directory);
  if (known != directories_.end()) return known->second;
  // The entry is made before the read, so a directory that fails to open is remembered as empty
  // and not tried again until forgotten.
  Names& names = directories_[directory];
  // A directory that cannot be read has no names to offer.
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
  if (!listing) return names;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    auto [at, added] = names.try_emplace(foldedHostName(name), name);
    // readdir promises no order, so the smaller spelling wins: of "Site" and "SITE", "SITE" stays.
    if (!added && name < at->second) at->second = name;
  }
  return names;
}

std::optional<std::string> CaseVariantIndex::variantOf(const std::string& directory,
                                                       std::string_view name) {
  const Names& names = namesOf(directory);
  const auto found = names.find(foldedHostName(name));
  if (found == names.end()) return std::nullopt;
  return found->second;
}

void CaseVariantIndex::forget(const std::string& directory) {
  directories_.erase(directory);
}

}  // namespace solvek
