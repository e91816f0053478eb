#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/posix/sweep_marker.hpp"

namespace solvek::testing {

/// A fresh host directory for one test, removed with everything in it when
/// the test ends. Files are written and read back byte for byte, so a test
/// can compare exactly what the program left on disk.
class TempDirectory {
 public:
  TempDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string templ =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/solvek-test-XXXXXX";
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string& path() const { return path_; }
  /// The host path of a name relative to this directory ("DATA/SITE1.KTD").
  std::string operator/(std::string_view relative) const {
    return path_ + "/" + std::string(relative);
  }

  void write(std::string_view relative, std::string_view bytes) const {
    std::ofstream out(*this / relative, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + std::string(relative));
  }
  std::string read(std::string_view relative) const {
    std::ifstream in(*this / relative, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + std::string(relative));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool exists(std::string_view relative) const {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(*this / relative, ignored));
  }
  void makeDirectory(std::string_view relative) const {
    std::filesystem::create_directories(*this / relative);
  }
  void makeLink(std::string_view target, std::string_view relative) const {
    std::filesystem::create_symlink(std::string(target), *this / relative);
  }
  /// Permission bits of a host file.
  unsigned mode(std::string_view relative) const {
    struct stat status {};
    if (::stat((*this / relative).c_str(), &status) != 0) throw std::runtime_error("no file");
    return status.st_mode & 07777u;
  }
  /// Every name in a directory, hidden ones included, sorted; the marker of
  /// the disk's last sweep is its own bookkeeping and left out.
  std::vector<std::string> names(std::string_view relative = {}) const {
    std::vector<std::string> result;
    const std::string directory = relative.empty() ? path_ : *this / relative;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      std::string name = entry.path().filename().string();
      if (!isSweepMarkerName(name)) result.push_back(std::move(name));
    }
    std::sort(result.begin(), result.end());
    return result;
  }

 private:
  std::string path_;
};

}  // namespace solvek::testing
