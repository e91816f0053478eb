/*
 * Gathers stream output in a buffer and writes it to a descriptor when the buffer fills, on a
 * flush, on close and at destruction. These all go through `drain`, which keeps the first failure;
 * `overflow` and `sync` throw it, `close` returns it.
 */
#include "platform/posix/descriptor_output.hpp"

#include <unistd.h>

#include <cerrno>

#include "platform/host_paths/errno_failure.hpp"

namespace solvek {

DescriptorOutput::Buffer::Buffer(int fd) : fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

void DescriptorOutput::Buffer::fail(int errorNumber) {
  if (!failure_) failure_ = errnoFailure(errorNumber, FailureLocation::DiskWrite);
}

bool DescriptorOutput::Buffer::drain() {
  const char* next = pbase();
  const char* end = pptr();
  // The buffer is reset before anything is written, so its bytes are dropped even when a write
  // fails.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  if (failure_) return false;
  while (next < end) {
    const ssize_t n = ::write(fd_, next, static_cast<std::size_t>(end - next));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing, as at a file-size limit, is a full disk.
      fail(n < 0 ? errno : ENOSPC);
      return false;
    }
    next += n;
  }
  return true;
}

DescriptorOutput::Buffer::int_type DescriptorOutput::Buffer::overflow(int_type c) {
  if (!drain()) throw *failure_;
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int DescriptorOutput::Buffer::sync() {
  if (!drain()) throw *failure_;
  return 0;
}

DescriptorOutput::DescriptorOutput(int fd) : std::ostream(nullptr), buffer_(fd) {
  // The base is built before `buffer_`, so the buffer is attached here; this also clears the
  // badbit set by the null buffer, on which `exceptions` would throw.
  rdbuf(&buffer_);
  exceptions(std::ios_base::badbit);
}

DescriptorOutput::~DescriptorOutput() {
  if (buffer_.fd() >= 0) buffer_.drain();
}

std::optional<Failure> DescriptorOutput::close() {
  buffer_.drain();
  if (buffer_.fd() >= 0) {
    if (::close(buffer_.fd()) != 0 && errno != EINTR) buffer_.fail(errno);
    buffer_.closed();
  }
  return buffer_.failure();
}

}  // namespace solvek
