/*
 * Carries a command's report from its writers to a file replacement or to an output stream,
 * remembering the first failure on the way. Text put into the stream or handed to `write` ends up
 * in the buffer's `pass`, which drops everything once a failure is kept. Nothing shows in the
 * output file until `complete` commits the replacement, so `finish` or `complete` has to come
 * after the last piece.
 */
#include "reports/report_output.hpp"

#include <ostream>
#include <utility>

#include "core/exit_status.hpp"
#include "core/failure_text.hpp"

namespace solvek {

namespace {

constexpr const char* kStandardOutputName = "<stdout>";

// A stream that went bad without saying why (one of the tests', say) lost bytes on a device.
const Failure kLostOnTheDevice{FailureCode::DeviceIoError, FailureLocation::DiskWrite};

// The version of the output file there before the run, if any.
std::optional<FileIdentity> identityOf(Disk& disk, const std::optional<std::string>& file) {
  if (!file) return std::nullopt;
  try {
    return disk.identify(*file);
  } catch (const Failure&) {
    return std::nullopt;  // making it says what is wrong with it
  }
}

}  // namespace

// A replacement that cannot be started leaves `file_` null, which `pass` and `complete` would take
// for standard output; the failure kept here makes both return before they look.
ReportOutput::Buffer::Buffer(Disk& disk, std::ostream& out, const std::optional<std::string>& file)
    : out_(out) {
  if (!file) return;
  try {
    file_ = disk.startReplacing(*file);
  } catch (const Failure& cannot) {
    failure_ = cannot;
  }
}

void ReportOutput::Buffer::fail(const Failure& failure) {
  if (!failure_) failure_ = failure;
}

void ReportOutput::Buffer::pass(std::string_view piece) {
  if (failure_) return;
  try {
    if (file_) {
      file_->write(piece);
      return;
    }
    out_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    if (!out_) fail(kLostOnTheDevice);
  } catch (const Failure& failure) {
    fail(failure);
  }
}

std::optional<Failure> ReportOutput::Buffer::complete() {
  if (failure_) return failure_;
  try {
    if (file_) {
      file_->commit();
    } else {
      out_.flush();
      if (!out_) fail(kLostOnTheDevice);
    }
  } catch (const Failure& failure) {
    fail(failure);
  }
  return failure_;
}

// The buffer sets up no put area, so a character put singly arrives here and goes on as a piece of
// one byte. An end-of-file argument carries no byte and is answered with a value that means
// success.
ReportOutput::Buffer::int_type ReportOutput::Buffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  pass(std::string_view(&byte, 1));
  return c;
}

// Reports the full count even when `pass` dropped the piece, so the stream's own state does not
// show the failure; callers learn of it from `failure`, `write` or `complete`.
std::streamsize ReportOutput::Buffer::xsputn(const char* text, std::streamsize count) {
  pass(std::string_view(text, static_cast<std::size_t>(count)));
  return count;
}

// The initialisers run in the order the members are declared: the name is read from `file_`
// because the parameter has been moved from, and the old file's identity is taken before the
// buffer starts its replacement.
ReportOutput::ReportOutput(Disk& disk, std::ostream& out, std::optional<std::string> file)
    : disk_(disk),
      file_(std::move(file)),
      name_(file_ ? *file_ : kStandardOutputName),
      outputIdentity_(identityOf(disk, file_)),
      buffer_(disk, out, file_),
      stream_(&buffer_) {}

bool ReportOutput::isOutput(const std::optional<FileIdentity>& input) const {
  return outputIdentity_ && input && outputIdentity_->device == input->device &&
         outputIdentity_->inode == input->inode;
}

// Looks the output file up afresh, whereas `isOutput` compares with the identity taken at
// construction; the two can differ if the file was changed during the run.
bool ReportOutput::replaces(const FileIdentity& file) const {
  const std::optional<FileIdentity> now = identityOf(disk_, file_);
  return now && now->device == file.device && now->inode == file.inode;
}

void ReportOutput::write(std::string_view piece) {
  buffer_.pass(piece);
  if (buffer_.failure()) throw Unwritable{*buffer_.failure()};
}

std::optional<Failure> ReportOutput::complete() {
  return buffer_.complete();
}

int ReportOutput::finish(int status, std::ostream& err) {
  // A failed command's file stays as it was; what it printed still goes out.
  if (file_ && status != kExitSuccess) return status;
  if (const std::optional<Failure> failure = complete()) {
    err << kMessagePrefix << name_ << ": cannot be written: " << failureText(*failure) << '\n';
    // A status that already tells of a failure is kept, so the write failure does not hide the
    // command's own.
    return status == kExitSuccess ? kExitFailure : status;
  }
  return status;
}

}  // namespace solvek
