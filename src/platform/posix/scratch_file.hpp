#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/failure.hpp"
#include "platform/posix/file_descriptor.hpp"

namespace solvek {

/// A hidden file of a fresh name in a directory, where a save is written
/// before it is renamed over its target; removed again unless kept. Hidden
/// names are never listed, so one left by a crash stays out of sight until
/// `removeStaleScratchFilesNowAndThen` takes it away. It is locked while it lives, so
/// that no other run takes it for a leftover.
class ScratchFile {
 public:
  ScratchFile(const std::string& directory, FailureLocation where);
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile();

  int fd() const { return fd_->get(); }
  const std::string& path() const { return path_; }
  void close(FailureLocation where) { fd_->close(where); }
  void keep() { path_.clear(); }

 private:
  std::unique_ptr<FileDescriptor> fd_;
  std::string path_;
};

/// Whether a sweep notes its time in the directory (a save, which writes
/// there anyway) or only reads it (a listing, so that looking at a directory
/// leaves nothing behind).
enum class SweepNote { Noted, Unnoted };

/// Removes the scratch files of this user that a run killed between writing
/// and renaming left in a directory: only those untouched for longer than a
/// save can take and not locked by a run still writing them. Whatever cannot
/// be removed stays; this never fails. It sweeps at most once every few
/// minutes for a directory, whichever run asks: an empty marker of this user
/// outside it (in the run time directory, else the cache:
/// "solvek-sweeps/DEVICE-INODE") keeps the time of the last noted sweep, so
/// that a save into a directory of many files does not read all of them each
/// time, and the directory holds nothing of SOLVEK's. Where no such place can
/// be had, every sweep runs. A sweep also takes away the marker that earlier
/// versions left in the directory (".solvek-swept-UID").
void removeStaleScratchFilesNowAndThen(const std::string& directory, SweepNote note);

/// That marker's path for a directory, where there is a place for it.
std::optional<std::string> sweepMarkerOf(const std::string& directory);

/// Whether a name is one a scratch file gets.
bool isScratchFileName(const std::string& name);

}  // namespace solvek
