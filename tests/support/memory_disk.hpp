#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/failure.hpp"
#include "platform/disk.hpp"
#include "platform/path_mapping.hpp"

namespace solvek::testing {

/// A disk of one flat directory in memory, for tests that write files far
/// more often than a real disk could sync them. Names are matched ignoring
/// letter case and directories are ignored: "C:\A.KTD", "\a.ktd" and "A.KTD"
/// are one file.
class MemoryDisk : public Disk {
 public:
  std::string readFile(const std::string& path) override {
    const auto file = files_.find(key(path));
    if (file == files_.end()) throw Failure{FailureCode::FileNotFound, FailureLocation::DiskRead};
    return file->second.contents;
  }
  FileContents readFileUpTo(const std::string& path, std::size_t maxBytes) override {
    std::string bytes = readFile(path);
    if (bytes.size() > maxBytes) {
      throw Failure{FailureCode::OutOfStringSpace, FailureLocation::DiskRead};
    }
    return {std::move(bytes), files_[key(path)].identity};
  }
  FileIdentity writeFile(const std::string& path, const std::string& contents) override {
    auto& file = files_[key(path)];
    if (file.name.empty()) file.name = lastPart(path);
    file.contents = contents;
    file.identity = FileIdentity{0, ++versions_, contents.size(), 0};
    return file.identity;
  }
  std::optional<FileIdentity> identify(const std::string& path) override {
    const auto file = files_.find(key(path));
    if (file == files_.end()) return std::nullopt;
    return file->second.identity;
  }
  void removeFile(const std::string& path) override {
    if (files_.erase(key(path)) == 0) {
      throw Failure{FailureCode::FileNotFound, FailureLocation::DiskRemove};
    }
  }
  void removeMatching(const std::string& pattern) override {
    std::erase_if(files_, [&](const auto& entry) {
      return matchesWildcard(lastPart(pattern), entry.second.name);
    });
  }
  std::vector<DirectoryEntry> list(const std::string& pattern) override {
    std::vector<DirectoryEntry> entries;
    for (const auto& [_, file] : files_) {
      if (matchesWildcard(lastPart(pattern), file.name)) entries.push_back({file.name, false});
    }
    return entries;
  }
  std::uint64_t freeBytes(const std::string&) override { return 1'000'000; }
  std::string currentDirectoryOfDrive(const std::string&) override { return "C:\\"; }
  void probeWritable(const std::string&) override {}
  bool sameFile(const std::string& first, const std::string& second) override {
    return files_.count(key(first)) != 0 && key(first) == key(second);
  }

  std::size_t fileCount() const { return files_.size(); }

 private:
  struct File {
    std::string name;
    std::string contents;
    FileIdentity identity;
  };

  static std::string lastPart(const std::string& path) {
    const auto cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
  }
  static std::string key(const std::string& path) {
    std::string name = lastPart(path);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
  }

  std::map<std::string, File> files_;
  std::uint64_t versions_ = 0;
};

}  // namespace solvek::testing
