#include <gtest/gtest.h>

#include <string>

#include "core/latin1_text.hpp"
#include "core/utf8.hpp"

namespace solvek {
namespace {

TEST(Utf8, TakesWellFormedCharactersOnly) {
  struct Case {
    std::string bytes;
    char32_t codePoint;
    std::size_t length;  // 0: no character
  };
  const Case cases[] = {
      {"A", U'A', 1},
      {"\xC3\xA9", U'\u00E9', 2},
      {"\xE2\x82\xAC", U'\u20AC', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\xC3", 0, 0},              // cut short
      {"\xC3(", 0, 0},             // no continuation
      {"\x80", 0, 0},              // a continuation alone
      {"\xC0\xAF", 0, 0},          // longer than it need be
      {"\xE0\x80\x80", 0, 0},      // the same in three bytes
      {"\xED\xA0\x80", 0, 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
      {"\xFF", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const Utf8Character character = utf8CharacterAt(c.bytes, 0);
    EXPECT_EQ(character.length, c.length);
    if (c.length != 0) {
      EXPECT_EQ(character.codePoint, c.codePoint);
    }
  }
}

TEST(Utf8, Latin1IsTheTextWhoseEveryCharacterIsOfLatin1) {
  EXPECT_EQ(latin1OfUtf8("Caf\xC3\xA9 \xC2\xB0"), std::string("Caf\xE9 \xB0"));
  EXPECT_EQ(latin1OfUtf8("\xE2\x82\xAC"), std::nullopt);
  EXPECT_EQ(latin1OfUtf8("\xC3"), std::nullopt);
  EXPECT_EQ(latin1OfUtf8("\xC0\xA9"), std::nullopt);
}

}  // namespace
}  // namespace solvek
