/*
 * Cuts a text into items by moving one cursor, position_, forward only. Each read skips leading
 * blanks, fails if nothing is left, takes its item and then consumes at most one separator. The
 * next read therefore starts right behind it, and two commas in a row enclose an empty item.
 */
#include "core/item_reader.hpp"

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
    const std::size_t end = close == std::string::npos ? contents_.size() : close;
    std::string item = contents_.substr(position_, end - position_);
    position_ = close == std::string::npos ? end : end + 1;
    skipSpaces();
    consumeSeparator();
    return item;
  }

  const std::size_t start = position_;
  while (!atEnd() && !at(',') && !atLineEnd())
    ++position_;
  std::string item = contents_.substr(start, position_ - start);
  // For an empty item find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase stays in
  // range.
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
  const std::string item = contents_.substr(start, position_ - start);
  // Spaces go before the separator, so "5 , 6" and "5 6" both leave 6 for the next read.
  skipSpaces();
  consumeSeparator();
  return atLocation(where_, [&] { return toSingle(valueOfText(item)); });
}

}  // namespace solvek
