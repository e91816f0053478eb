/*
 * Feeds raw terminal input to a KeyDecoder and compares the key codes that come out with literal
 * lists. Most tests are tables of cases run by expectCases, which gives each row to decode; that
 * helper pushes the steps in through byte() and idle(), then drains the keys with take(). A test
 * that teaches the decoder sequences of its own keeps one decoder and passes it in, since what was
 * learnt lives in that object. The tests on knownKeySequences() and terminfoKeys() check the
 * tables themselves, above all that no entry occurs twice.
 */
#include "platform/terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace solvek {
namespace {

// An input step: a byte (0-255) or a pause in which nothing more arrives.
constexpr int kPause = -1;

struct Case {
  const char* what;
  // Steps are ints rather than chars so that a pause (-1) stays distinct from every byte, 0xff
  // included.
  std::vector<int> input;
  std::vector<KeyCode> keys;
};

// The view made from a literal ends at its first NUL, so a case that needs a zero byte lists its
// numbers instead.
std::vector<int> bytes(std::string_view text) {
  std::vector<int> input;
  // The cast matters where char is signed: there '\xff' would become -1, which is kPause, and
  // '\xc3' would become -61.
  for (char c : text)
    input.push_back(static_cast<unsigned char>(c));
  return input;
}

// Lets a case splice pauses between texts, as in bytes("\x1bO") + {kPause} + bytes("y"). The first
// operand is taken by value and serves as the result.
std::vector<int> operator+(std::vector<int> first, const std::vector<int>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Feeds the input, pausing at its end as the keyboard does, and returns the
// codes of the keys decoded; every key's text is checked to be the form its
// code says (two characters above 256, one otherwise).
std::vector<KeyCode> decode(KeyDecoder& decoder, const std::vector<int>& input) {
  for (int step : input) {
    if (step == kPause) {
      decoder.idle();
    } else {
      decoder.byte(static_cast<unsigned char>(step));
    }
  }
  // A lone Esc or half a sequence is held until more arrives or the input goes idle. Without this
  // last pause the case {'a', 27} would give only 'a', with the Esc still waiting inside.
  if (decoder.midSequence()) decoder.idle();
  std::vector<KeyCode> codes;
  // Keys are drained only after the whole input, so the tests see their order but not the moment
  // at which each became available.
  while (auto key = decoder.take()) {
    EXPECT_EQ(key->isExtended(), key->code() > kExtendedKeyOffset) << key->code();
    EXPECT_EQ(key->text.size(), key->isExtended() ? 2u : 1u);
    codes.push_back(key->code());
  }
  return codes;
}

// A new decoder for each call keeps unfinished bytes of one case from leaking into the next.
std::vector<KeyCode> decode(const std::vector<int>& input,
                            KeyDecoder::Encoding encoding = KeyDecoder::Encoding::Utf8) {
  KeyDecoder decoder(encoding);
  return decode(decoder, input);
}

void expectCases(const std::vector<Case>& cases,
                 KeyDecoder::Encoding encoding = KeyDecoder::Encoding::Utf8) {
  for (const Case& c : cases)
    EXPECT_EQ(decode(c.input, encoding), c.keys) << c.what;
}

TEST(KeyDecoder, EscapeSequencesOfEachTerminalTypeArriveAsPcKeys) {
  // One key has several spellings: Esc O H, Esc [ 1 ~, Esc [ 7 ~ and Esc [ H all mean Home.
  // Sequences stand back to back without pauses, so the decoder must find the end of each from its
  // bytes alone.
  expectCases({
      {"xterm Home End", bytes("\x1bOH\x1bOF"), {kHome, kEnd}},
      {"tmux under xterm Home End", bytes("\x1b[1~\x1b[4~"), {kHome, kEnd}},
      {"rxvt Home End", bytes("\x1b[7~\x1b[8~"), {kHome, kEnd}},
      {"ansi Home End", bytes("\x1b[H\x1b[F"), {kHome, kEnd}},
      {"xterm F1-F4", bytes("\x1bOP\x1bOQ\x1bOR\x1bOS"), {kF1, kF2, kF3, kF4}},
      {"vt220 F1-F4", bytes("\x1b[11~\x1b[12~\x1b[13~\x1b[14~"), {kF1, kF2, kF3, kF4}},
      {"linux F1-F5", bytes("\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"), {kF1, kF2, kF3, kF4, kF5}},
      {"F5-F10",
       bytes("\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"),
       {kF5, kF6, kF7, kF8, kF9, kF10}},
      {"editing keys", bytes("\x1b[2~\x1b[3~\x1b[5~\x1b[6~"), {kInsert, kDel, kPageUp, kPageDown}},
      {"arrows, normal mode", bytes("\x1b[A\x1b[B\x1b[C\x1b[D"), {kUp, kDown, kRight, kLeft}},
      {"arrows, keypad mode", bytes("\x1bOA\x1bOB\x1bOC\x1bOD"), {kUp, kDown, kRight, kLeft}},
      {"keypad Enter", bytes("\x1bOM"), {kEnter}},
      {"keys between", bytes("a\x1b[3~b"), {'a', kDel, 'b'}},
  });
}

TEST(KeyDecoder, EveryKnownSequenceDecodesAsItsKey) {
  std::set<std::string> seen;
  for (const KeySequence& sequence : knownKeySequences()) {
    // insert() reports false for a sequence already seen. The message starts at the second byte to
    // keep the leading control byte out of the test output.
    EXPECT_TRUE(seen.insert(sequence.bytes).second) << "twice: " << sequence.bytes + 1;
    EXPECT_EQ(decode(bytes(sequence.bytes)), std::vector<KeyCode>{sequence.key})
        << sequence.bytes + 1;
  }
}

// The terminal's own sequences are learnt by terminfo capability, each with its PC key.
TEST(KeyDecoder, TerminfoKeysStandForPcKeys) {
  // Collects the keys of every table entry with a given name, in the order asked. An unknown name
  // adds nothing, which is how the last case below expects an empty list, and a duplicate entry
  // would show up as an extra code.
  const auto codesOf = [](const std::vector<std::string>& capabilities) {
    std::vector<KeyCode> codes;
    for (const std::string& capability : capabilities) {
      for (const TerminfoKey& key : terminfoKeys()) {
        if (key.capability == capability) codes.push_back(key.key);
      }
    }
    return codes;
  };
  // F1 to F10 have consecutive codes, so n = 10 expects kF1 + 9. F11 and F12 are checked by name
  // further down.
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(codesOf({"kf" + std::to_string(n)}), std::vector<KeyCode>{kF1 + n - 1}) << n;
  struct CapabilityCase {
    const char* what;
    std::vector<std::string> capabilities;
    std::vector<KeyCode> keys;
  };
  const std::vector<CapabilityCase> cases = {
      {"Home and its other names", {"khome", "kfnd", "ka1"}, {kHome, kHome, kHome}},
      {"End and its other names", {"kend", "kslt", "kc1"}, {kEnd, kEnd, kEnd}},
      {"page keys", {"kpp", "ka3", "knp", "kc3"}, {kPageUp, kPageUp, kPageDown, kPageDown}},
      {"arrows", {"kcuu1", "kcud1", "kcub1", "kcuf1"}, {kUp, kDown, kLeft, kRight}},
      {"Ins Del", {"kich1", "kdch1"}, {kInsert, kDel}},
      {"Enter", {"kent"}, {kEnter}},
      {"F11 F12 Shift-Tab", {"kf11", "kf12", "kcbt"}, {kF11, kF12, kShiftTab}},
      {"keys a PC has no code for", {"kmous", "kf13", "kLFT", "kb2"}, {}},
  };
  for (const CapabilityCase& c : cases)
    EXPECT_EQ(codesOf(c.capabilities), c.keys) << c.what;
}

TEST(KeyDecoder, LearnsTheSequencesOfTheTerminalBesidesTheCommonOnes) {
  KeyDecoder decoder;
  decoder.addSequence("\x1b[25~", kF6);
  decoder.addSequence("\x1bOw", kEnd);
  // The common variants keep their keys; a sequence typing could make is not learnt.
  decoder.addSequence("\x1b[1~", kEnd);
  decoder.addSequence("\x1bx", kHome);
  decoder.addSequence("\x7f", kDel);
  // In order: the two new sequences give F6 and End, Esc [ 1 ~ is still Home, Esc x stays two
  // keys, and byte 0x7f stays Backspace.
  EXPECT_EQ(decode(decoder, bytes("\x1b[25~\x1bOw\x1b[1~\x1bx\x7f")),
            (std::vector<KeyCode>{kF6, kEnd, kHome, kEsc, 'x', kBackspace}));
}

// Every key the terminfo table names is a PC key, named once.
TEST(KeyDecoder, EveryTerminfoKeyHasAPcKey) {
  std::set<std::string> seen;
  for (const TerminfoKey& key : terminfoKeys()) {
    EXPECT_TRUE(seen.insert(key.capability).second) << "twice: " << key.capability;
    // Enter is the one key allowed without an extended code. Several capabilities may share a key;
    // only their names must differ.
    EXPECT_TRUE(key.key > kExtendedKeyOffset || key.key == kEnter) << key.capability;
  }
}

TEST(KeyDecoder, BackspaceIsEightHoweverItArrives) {
  expectCases({
      {"Ctrl-H", {8}, {kBackspace}},
      {"DEL byte", {127}, {kBackspace}},
  });
}

TEST(KeyDecoder, ControlBytesAreKeysOfTheirOwn) {
  // Byte 10 must stay itself and not be folded into Enter, which is byte 13. A NUL is dropped
  // without disturbing the key after it.
  expectCases({
      {"Enter", {13}, {kEnter}},
      {"Ctrl-C", {3}, {3}},
      {"Ctrl-J", {10}, {10}},
      {"Tab", {9}, {9}},
      {"Ctrl-Z", {26}, {26}},
      {"NUL is no key", {0, 'a'}, {'a'}},
      {"printable", bytes(" ~"), {' ', '~'}},
  });
}

// There are no Alt keys: what follows Esc at once and is no sequence is typed after it.
TEST(KeyDecoder, EscActsAloneAndWhatFollowsItAtOnceIsKeysOfTheirOwn) {
  // Some literals are split because a hex escape swallows every hex digit that follows: "\x1b5"
  // would be a single escape, not Esc and 5. "\x1bxy" needs no split, as x is no hex digit.
  expectCases({
      {"lone Esc", {27, kPause}, {kEsc}},
      {"two lone Escs", {27, kPause, 27, kPause}, {kEsc, kEsc}},
      {"Esc pressed twice at once", {27, 27, kPause}, {kEsc, kEsc}},
      {"Esc after a key", {'a', 27}, {'a', kEsc}},
      {"Esc 5 in one write",
       bytes("\x1b"
             "5"),
       {kEsc, '5'}},
      {"Esc then x and y", bytes("\x1bxy"), {kEsc, 'x', 'y'}},
      {"Esc then Enter", bytes("\x1b\r"), {kEsc, kEnter}},
      {"Esc then Backspace", bytes("\x1b\x7f"), {kEsc, kBackspace}},
      {"Esc then e acute", bytes("\x1b\xc3\xa9"), {kEsc, 0xe9}},
      {"Esc then an arrow", bytes("\x1b\x1bOAy"), {kEsc, kUp, 'y'}},
      {"Esc O then nothing",
       bytes("\x1bO") + std::vector<int>{kPause} + bytes("y"),
       {kEsc, 'O', 'y'}},
      {"half a sequence",
       bytes("\x1b[1") + std::vector<int>{kPause} + bytes("y"),
       {kEsc, '[', '1', 'y'}},
      {"Esc Y N, a paste on the exit question", bytes("\x1bYN"), {kEsc, 'Y', 'N'}},
  });
}

TEST(KeyDecoder, CompleteUnknownSequencesAreSwallowedAndBrokenOnesTyped) {
  // A sequence that reaches its final byte is dropped whole, even at 40 digits, so none of its
  // characters are typed. One interrupted by a byte that cannot belong to it is released as single
  // keys, and the interrupting byte is then decoded afresh: Esc [ 1 Esc [ A gives Esc, '[', '1'
  // and Up.
  expectCases({
      {"unknown number", bytes("\x1b[99~a"), {'a'}},
      {"Ctrl-Up", bytes("\x1b[1;5Ab"), {'b'}},
      {"Shift-F1, old xterm", bytes("\x1bO2Pc"), {'c'}},
      {"mouse report", bytes("\x1b[<0;10;5Md"), {'d'}},
      {"longer than any key", bytes("\x1b[" + std::string(40, '1') + "~e"), {'e'}},
      {"broken by a control byte", bytes("\x1b[1\r"), {kEsc, '[', '1', kEnter}},
      {"broken by Esc", bytes("\x1b[1\x1b[A"), {kEsc, '[', '1', kUp}},
  });
}

TEST(KeyDecoder, Utf8CharactersAreTakenAsLatin1OrIgnored) {
  // Two bytes c3 a9 give 0xc0 + 0x29 = 0xe9. The overlong c1 a9 would work out as 0x69, the letter
  // i, and must give no key. The trailing 'a' in the rejected cases shows that the decoder
  // recovers at once and does not eat the next key; after a pause, a late a9 must not complete the
  // earlier c3.
  expectCases({
      {"e acute", bytes("\xc3\xa9"), {0xe9}},
      {"no-break space and y diaeresis", bytes("\xc2\xa0\xc3\xbf"), {0xa0, 0xff}},
      {"euro sign",
       bytes("\xe2\x82\xac"
             "a"),
       {'a'}},
      {"emoji",
       bytes("\xf0\x9f\x98\x80"
             "a"),
       {'a'}},
      {"C1 control",
       bytes("\xc2\x85"
             "a"),
       {'a'}},
      {"overlong forms",
       bytes("\xc1\xa9\xe0\x83\xa9"
             "a"),
       {'a'}},
      {"stray continuation",
       bytes("\xa9"
             "a"),
       {'a'}},
      {"cut short by a byte",
       bytes("\xc3"
             "a"),
       {'a'}},
      {"cut short by a pause", bytes("\xc3") + std::vector<int>{kPause, 0xa9, 'a'}, {'a'}},
      {"invalid lead",
       bytes("\xff\xf8"
             "a"),
       {'a'}},
  });
}

TEST(KeyDecoder, SingleByteTerminalsSendLatin1AsItIs) {
  // Here each byte stands for itself, so c3 a9 is two keys instead of one. C1 controls such as
  // 0x85 are ignored just as they are in UTF-8.
  expectCases(
      {
          {"e acute", bytes("\xe9"), {0xe9}},
          {"what UTF-8 would be two characters", bytes("\xc3\xa9"), {0xc3, 0xa9}},
          {"C1 control",
           bytes("\x85"
                 "a"),
           {'a'}},
      },
      KeyDecoder::Encoding::SingleByte);
}

}  // namespace
}  // namespace solvek
