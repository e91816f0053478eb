#include "reports/report_output.hpp"

#include <ostream>

#include "core/exit_status.hpp"
#include "core/failure_text.hpp"

namespace solvek {

void ReportOutput::ReplacementBuffer::start(Disk& disk, const std::string& file) {
  try {
    replacement_ = disk.startReplacing(file);
  } catch (const Failure& failure) {
    failure_ = failure;
  }
}

void ReportOutput::ReplacementBuffer::pass(std::string_view piece) {
  if (failure_) return;
  try {
    replacement_->write(piece);
  } catch (const Failure& failure) {
    failure_ = failure;
  }
}

ReportOutput::ReplacementBuffer::int_type ReportOutput::ReplacementBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  pass(std::string_view(&byte, 1));
  return c;
}

std::streamsize ReportOutput::ReplacementBuffer::xsputn(const char* text, std::streamsize count) {
  pass(std::string_view(text, static_cast<std::size_t>(count)));
  return count;
}

FileIdentity ReportOutput::ReplacementBuffer::commit() {
  if (failure_) throw *failure_;
  return replacement_->commit();
}

ReportOutput::ReportOutput(Disk& disk, std::ostream& out, std::optional<std::string> file)
    : out_(out), file_(std::move(file)), toFile_(&buffer_) {
  if (file_) buffer_.start(disk, *file_);
}

std::ostream& ReportOutput::stream() {
  return file_ ? toFile_ : out_;
}

int ReportOutput::finish(int status, std::ostream& err) {
  if (!file_ || status != kExitSuccess) return status;
  try {
    buffer_.commit();
  } catch (const Failure& failure) {
    err << kMessagePrefix << *file_ << ": cannot be written: " << failureText(failure) << '\n';
    return kExitFailure;
  }
  return status;
}

}  // namespace solvek
