#include "batch/record_chunks.hpp"

#include <istream>

namespace solvek {

namespace {

constexpr std::size_t kNoEnd = std::string::npos;

// The length of `text` up to and including its last line end outside quotes, kNoEnd when it
// has none. `text` starts at a record's start; a doubled quote inside quotes leaves and enters.
std::size_t wholeRecords(const std::string& text) {
  if (text.find('"') == std::string::npos) {
    const std::size_t end = text.rfind('\n');
    return end == kNoEnd ? kNoEnd : end + 1;
  }
  std::size_t last = kNoEnd;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      quoted = !quoted;
    } else if (text[i] == '\n' && !quoted) {
      last = i + 1;
    }
  }
  return last;
}

}  // namespace

RecordChunks::RecordChunks(std::istream& in, std::size_t chunkBytes, std::size_t longestRecord)
    : in_(in), chunkBytes_(chunkBytes), longestRecord_(longestRecord) {}

bool RecordChunks::readMore() {
  if (!in_.good()) return false;
  const std::size_t had = carried_.size();
  carried_.resize(had + chunkBytes_);
  in_.read(carried_.data() + had, static_cast<std::streamsize>(chunkBytes_));
  carried_.resize(had + static_cast<std::size_t>(in_.gcount()));
  if (in_.bad()) throw std::ios_base::failure("the input cannot be read");
  return carried_.size() > had;
}

bool RecordChunks::next(std::string& chunk) {
  std::size_t end = kNoEnd;
  for (;;) {
    const bool more = readMore();
    end = wholeRecords(carried_);
    if (end != kNoEnd) break;
    if (!more) {
      // The last record may end without a line end.
      if (carried_.empty()) return false;
      end = carried_.size();
      break;
    }
    if (carried_.size() > longestRecord_) throw RecordTooLong{longestRecord_};
  }
  chunk.assign(carried_, 0, end);
  carried_.erase(0, end);
  return true;
}

}  // namespace solvek
