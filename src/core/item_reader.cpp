#include "core/item_reader.hpp"

#include <algorithm>
#include <string_view>

#include "core/number_text.hpp"

namespace solvek {

void ItemReader::skipSpaces() {
  while (at(' '))
    ++position_;
}

void ItemReader::consumeSeparator() {
  if (at('\r')) {
    ++position_;
    if (at('\n')) ++position_;
  } else if (at(',') || at('\n')) {
    ++position_;
  }
}

void ItemReader::failIfAtEnd() const {
  if (atEnd()) throw Failure{FailureCode::InputPastEnd, where_};
}

std::string ItemReader::readText() {
  // Carriage returns are not skipped here: an empty CR LF line is an item.
  while (at(' ') || at('\t') || at('\n'))
    ++position_;
  failIfAtEnd();

  if (at('"')) {
    ++position_;
    const std::size_t close = contents_.find('"', position_);
    // A quote that is never closed ends at its line end, so that one stray
    // quote costs one item and not the rest of the file.
    const std::size_t end =
        close != std::string::npos
            ? close
            : std::min(contents_.find_first_of("\r\n", position_), contents_.size());
    std::string item = contents_.substr(position_, end - position_);
    position_ = close != std::string::npos ? end + 1 : end;
    skipSpaces();
    consumeSeparator();
    return item;
  }

  const std::size_t start = position_;
  while (!atEnd() && !at(',') && !atLineEnd())
    ++position_;
  std::string item = contents_.substr(start, position_ - start);
  item.erase(item.find_last_not_of(' ') + 1);
  consumeSeparator();
  return item;
}

float ItemReader::readNumber() {
  skipSpaces();
  failIfAtEnd();

  const std::size_t start = position_;
  while (!atEnd() && !at(' ') && !at(',') && !atLineEnd())
    ++position_;
  const std::string_view item = std::string_view(contents_).substr(start, position_ - start);
  skipSpaces();
  consumeSeparator();
  return atLocation(where_, [&] { return toSingle(valueOfText(item)); });
}

}  // namespace solvek
