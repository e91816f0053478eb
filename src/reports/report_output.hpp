#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

#include "core/failure.hpp"
#include "platform/disk.hpp"

namespace solvek {

/// Where a command's report goes: standard output, or the file that
/// --output names. The file is written in pieces beside it and put in place
/// whole, only when the command succeeds: a failed run, or one that is
/// killed, leaves the previous report as it was for whoever reads it, and a
/// report of any length costs no more memory than one on standard output.
class ReportOutput {
 public:
  ReportOutput(Disk& disk, std::ostream& out, std::optional<std::string> file);
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;

  std::ostream& stream();
  /// The command's exit status once its report is written: a file that
  /// cannot be written turns success into failure, said on `err`.
  int finish(int status, std::ostream& err);

 private:
  // Pieces of the report into the replacement; the first failure is kept
  // for `finish` to report, and what follows it is dropped.
  class ReplacementBuffer : public std::streambuf {
   public:
    void start(Disk& disk, const std::string& file);
    FileIdentity commit();
    const std::optional<Failure>& failure() const { return failure_; }

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

   private:
    void pass(std::string_view piece);
    std::unique_ptr<FileReplacement> replacement_;
    std::optional<Failure> failure_;
  };

  std::ostream& out_;
  std::optional<std::string> file_;
  ReplacementBuffer buffer_;
  std::ostream toFile_;
};

}  // namespace solvek
