#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "core/failure.hpp"
#include "platform/disk.hpp"

namespace solvek {

/// Where a command's report goes, for eto, import and batch alike: standard output, or the
/// file that --output names. Every write is checked: a report that cannot be written whole
/// (a full disk, a file-size limit, a closed pipe) is a failure, never a success. The file is
/// written in pieces beside it and put in place whole, only when the command succeeds: a
/// failed run, or one that is killed, leaves the previous report as it was for whoever reads
/// it, and a report of any length costs no more memory than one on standard output.
class ReportOutput {
 public:
  /// Thrown by `write` once the report can no longer be written whole.
  struct Unwritable {
    Failure failure;
  };

  ReportOutput(Disk& disk, std::ostream& out, std::optional<std::string> file);
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;

  /// The file's name, or "<stdout>", for messages.
  const std::string& name() const { return name_; }
  /// Whether the report goes to a file.
  bool toFile() const { return file_.has_value(); }
  /// The first failure of the report: a file that cannot be made is known at once.
  const std::optional<Failure>& failure() const { return buffer_.failure(); }
  /// Whether a file the run reads is the output file as it was when the run started, which
  /// the report must never replace.
  bool isOutput(const std::optional<FileIdentity>& input) const;
  /// Whether putting the report in place now would replace this file.
  bool replaces(const FileIdentity& file) const;

  /// The report, a piece at a time; what follows a failure is dropped.
  std::ostream& stream() { return stream_; }
  /// One piece, for a writer that stops at the first failure.
  void write(std::string_view piece);
  /// Puts the report in place (a file) or sends it on (standard output); the first failure
  /// of the report, if any.
  std::optional<Failure> complete();
  /// The command's exit status once its report is written: a report that cannot be written
  /// whole turns success into failure, said on `err`. A failed command's file is not put in
  /// place.
  int finish(int status, std::ostream& err);

 private:
  // Pieces of the report into the file's replacement or onto standard output; the first
  // failure is kept.
  class Buffer : public std::streambuf {
   public:
    // Starts the file's replacement when there is a file.
    Buffer(Disk& disk, std::ostream& out, const std::optional<std::string>& file);
    void pass(std::string_view piece);
    void fail(const Failure& failure);
    std::optional<Failure> complete();
    const std::optional<Failure>& failure() const { return failure_; }

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

   private:
    std::ostream& out_;
    std::unique_ptr<FileReplacement> file_;
    std::optional<Failure> failure_;
  };

  Disk& disk_;
  std::optional<std::string> file_;
  std::string name_;
  std::optional<FileIdentity> outputIdentity_;
  Buffer buffer_;
  std::ostream stream_;
};

}  // namespace solvek
