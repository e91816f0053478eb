/*
 * Runs a command against a given disk with string streams in place of the standard ones, and turns
 * printed CSV back into data. Parsing goes through libcsv, whose two callbacks share one Records
 * object: fields gather in the current record until the record's end moves them to the finished
 * list. The row maps are built on that list, with the first record as header.
 */
#include "cli_run.hpp"

#include <csv.h>
#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_line.hpp"

namespace solvek::testing {

CliRun runCli(Disk& disk, const std::vector<std::string>& arguments, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  CliRun run;
  run.status = runCommandLine(arguments, disk, in, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

namespace {

struct Records {
  std::vector<std::vector<std::string>> all;
  std::vector<std::string> current;
};

void onField(void* field, std::size_t size, void* data) {
  // The field comes with a length, so the string is built from both and may hold any byte.
  static_cast<Records*>(data)->current.emplace_back(static_cast<const char*>(field), size);
}

void onRecord(int, void* data) {
  auto& records = *static_cast<Records*>(data);
  records.all.push_back(std::move(records.current));
  // A moved-from vector has an unspecified content, so it is cleared before the next record.
  records.current.clear();
}

}  // namespace

std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
  csv_parser parser{};
  // The strict flags turn misplaced quotes, and a quoted field still open at the end, into errors
  // instead of lenient readings.
  csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
  Records records;
  const std::size_t parsed =
      csv_parse(&parser, text.data(), text.size(), onField, onRecord, &records);
  EXPECT_EQ(parsed, text.size()) << csv_strerror(csv_error(&parser));
  // Finishing delivers a last record that has no line end.
  EXPECT_EQ(csv_fini(&parser, onField, onRecord, &records), 0);
  csv_free(&parser);
  return records.all;
}

std::vector<std::map<std::string, std::string>> csvRows(const std::string& text) {
  const auto records = parseCsv(text);
  std::vector<std::map<std::string, std::string>> rows;
  if (records.empty()) return rows;
  for (std::size_t i = 1; i < records.size(); ++i) {
    EXPECT_EQ(records[i].size(), records[0].size()) << "record " << i;
    std::map<std::string, std::string> row;
    for (std::size_t f = 0; f < records[i].size() && f < records[0].size(); ++f)
      row[records[0][f]] = records[i][f];
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string rowLines(const std::vector<std::string>& cells) {
  std::string text;
  for (const std::string& cell : cells)
    text += cell + "\r\n";
  return text;
}

}  // namespace solvek::testing
