// The floor `solvek batch --jobs 1` is measured against: the same table read
// in blocks, each row split at its commas, the same numbers parsed with
// std::from_chars (the date's three among them), and as many fields written
// per row as batch writes, the numbers with std::to_chars. No checking, no
// units, no equations: what any program that reads and writes the table
// costs at least.
//
//   parse_floor TABLE OUTPUT

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kFieldsOut = 18;  // batch's CSV line

double parsed(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// In the shortest form that reads back as the same single-precision number,
// as batch writes its values.
void appendNumber(std::string& out, double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<float>(value)).ptr;
  out.append(digits, end);
}

// One record: the fields it has, and fields written as batch writes them.
void convert(std::string_view line, std::vector<std::string_view>& fields,
             std::vector<double>& numbers, std::string& out) {
  fields.clear();
  numbers.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string_view field = fields[i];
    if (field.size() == 10 && field[4] == '-' && field[7] == '-') {
      numbers.push_back(parsed(field.substr(0, 4)));
      numbers.push_back(parsed(field.substr(5, 2)));
      numbers.push_back(parsed(field.substr(8, 2)));
    } else if (i != 0) {
      numbers.push_back(parsed(field));
    }
  }
  // The site and date as they stand, then as many numbers as batch writes fields, the
  // numbers read standing in for those it computes.
  out.append(fields.front());
  out += ',';
  out.append(fields.size() > 4 ? fields[4] : std::string_view());
  std::size_t written = 2;
  for (std::size_t i = 0; written < kFieldsOut; ++i, ++written) {
    out += ',';
    appendNumber(out, numbers[i % numbers.size()]);
  }
  out += '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: parse_floor TABLE OUTPUT\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  std::FILE* out = std::fopen(argv[2], "wb");
  if (in == nullptr || out == nullptr) {
    std::perror("parse_floor");
    return 1;
  }
  std::string carried;
  std::string block(kBlockBytes, '\0');
  std::string written;
  std::vector<std::string_view> fields;
  std::vector<double> numbers;
  bool header = true;
  std::size_t rows = 0;
  while (true) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), in);
    carried.append(block, 0, got);
    std::size_t start = 0;
    while (true) {
      const std::size_t end = carried.find('\n', start);
      if (end == std::string::npos) break;
      const std::string_view line(carried.data() + start, end - start);
      if (!header && !line.empty()) {
        convert(line, fields, numbers, written);
        ++rows;
      }
      header = false;
      start = end + 1;
    }
    carried.erase(0, start);
    std::fwrite(written.data(), 1, written.size(), out);
    written.clear();
    if (got == 0) break;
  }
  std::fclose(in);
  std::fclose(out);
  return rows > 0 ? 0 : 1;
}
