#pragma once

#include <sys/types.h>

#include <fstream>
#include <string>

namespace solvek::testing {

/// Whether a process waits for a flock that another holds, by the kernel's
/// table of locks (a waiter's line shows "->").
inline bool waitsForAFileLock(pid_t process) {
  std::ifstream locks("/proc/locks");
  std::string line;
  const std::string pid = " " + std::to_string(process) + " ";
  while (std::getline(locks, line)) {
    if (line.find("->") != std::string::npos && line.find("FLOCK") != std::string::npos &&
        line.find(pid) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace solvek::testing
