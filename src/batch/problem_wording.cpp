/*
 * Turns a reader's problem into text for the command line. The problem's wayOut selects an ending
 * for its message, and small helpers fill in the field or header that ending mentions. problemLine
 * puts the place in the input before the result, so both forms share one wording.
 */
#include "batch/problem_wording.hpp"

#include <algorithm>

#include "forecast_input/forecast_values.hpp"

namespace solvek {

namespace {

// A problem tied to no field gets the placeholder FIELD, so the option still reads as a pattern to
// fill in.
std::string nameOf(const InputProblem& problem) {
  return problem.field ? std::string(fieldName(*problem.field)) : std::string("FIELD");
}

// The empty check comes first because front() on an empty list is undefined; HEADER then stands in
// as a placeholder.
std::string firstHeader(const InputProblem& problem) {
  return problem.headers.empty() ? std::string("HEADER") : echoedText(problem.headers.front());
}

// A header as a shell takes it in an option: quoted when it holds more than a word.
std::string shellHeader(const InputProblem& problem) {
  const std::string header = firstHeader(problem);
  // Spelling out the ASCII ranges keeps the test independent of the locale: wind_max stays bare,
  // while a space, a bracket or a byte of an accented letter brings quotes.
  const bool plain = std::all_of(header.begin(), header.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == '/';
  });
  return plain ? header : "\"" + header + "\"";
}

}  // namespace

std::string problemWords(const InputProblem& problem) {
  const std::string name = nameOf(problem);
  // Without a default, a compiler can warn when a new WayOut has no case here. None breaks out to
  // the bare message.
  switch (problem.wayOut) {
    case WayOut::None:
      break;
    case WayOut::NameAnyColumn:
      return problem.message + "; --column FIELD=HEADER names a column";
    case WayOut::NameColumn:
      return problem.message + "; name it with --column " + name + "=HEADER";
    case WayOut::NameOneOfThem:
      return problem.message + "; name the one with --column " + name + "=HEADER";
    case WayOut::NameFieldOf:
      return problem.message + "; name it with --column FIELD=" + firstHeader(problem);
    case WayOut::NameDate:
      return problem.message + "; name one with --column date=HEADER";
    case WayOut::GiveUnit:
      return problem.message + "; give one with --unit " + name + "=UNIT";
    case WayOut::OtherColumn:
      return problem.message + " (if this column is not " + name +
             ", name the one that is with --column " + name + "=HEADER)";
    case WayOut::TakePeak:
      return problem.message + "; --column wind=" + shellHeader(problem) +
             " takes it as the mean all the same";
    case WayOut::ChooseDateOrder:
      return problem.message + "; --date-format DD/MM/YYYY or MM/DD/YYYY says which comes first";
    case WayOut::ChooseCloudShare:
      return problem.message + "; say which with --unit cloud=0-1 or --unit cloud=%";
  }
  return problem.message;
}

std::string problemLine(const std::string& file, const InputProblem& problem) {
  std::string line = file + ':' + std::to_string(problem.line);
  if (problem.column > 0) line += ':' + std::to_string(problem.column);
  return line + ": " + problemWords(problem);
}

}  // namespace solvek
