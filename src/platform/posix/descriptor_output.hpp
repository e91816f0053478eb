#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <streambuf>

#include "core/failure.hpp"

namespace solvek {

/// An output stream straight onto a file descriptor (standard output), whose every write is
/// checked. The first write that fails, short or with an error (a full disk, a file-size
/// limit, a pipe closed with SIGPIPE ignored), is kept as a `Failure` at `DiskWrite` and
/// thrown to the writer through the stream (badbit is among its exceptions); what is written
/// after it is dropped.
class DescriptorOutput : public std::ostream {
 public:
  explicit DescriptorOutput(int fd);
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;
  ~DescriptorOutput() override;

  const std::optional<Failure>& failure() const { return buffer_.failure(); }
  /// Writes what is held and closes the descriptor, so that an error only the close reports
  /// (a network file system's) is not lost; the first failure, if any.
  std::optional<Failure> close();

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(int fd);
    const std::optional<Failure>& failure() const { return failure_; }
    bool drain();
    int fd() const { return fd_; }
    void closed() { fd_ = -1; }
    void fail(int errorNumber);

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    int fd_;
    std::optional<Failure> failure_;
    std::array<char, 65536> buffer_{};
  };
  Buffer buffer_;
};

}  // namespace solvek
