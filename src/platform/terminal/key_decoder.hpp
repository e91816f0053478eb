#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/key.hpp"

namespace solvek {

/// PC scan codes the keys of the program have no name for, which a terminal
/// may still send.
inline constexpr KeyCode kShiftTab = kExtendedKeyOffset + 15;
inline constexpr KeyCode kF11 = kExtendedKeyOffset + 133;
inline constexpr KeyCode kF12 = kExtendedKeyOffset + 134;

/// An escape sequence some terminal sends for a key, and the PC key it is.
struct KeySequence {
  const char* bytes;
  KeyCode key;
};

/// The common variants of Home, End, F1-F12, Ins, Del, the page keys and the
/// arrows that a terminal may send whatever its terminfo entry says.
std::span<const KeySequence> knownKeySequences();

/// A terminfo capability that names the sequence of a key, and the PC key
/// it is.
struct TerminfoKey {
  const char* capability;
  KeyCode key;
};

/// The keys whose terminfo sequences the decoder learns besides the common
/// variants, for terminals that send something else.
std::span<const TerminfoKey> terminfoKeys();

/// Turns the bytes the terminal sends into keys. Control bytes are keys of
/// their own (raw input: Ctrl-C is 3); Backspace is 8 whether it arrives as 8
/// or 127. An escape sequence is decoded from the tables above; one that is
/// complete but names no PC key (Ctrl-Up, a mouse report) is swallowed whole.
/// There are no Alt keys: Esc followed by anything that is no sequence, or by
/// a sequence cut short, is Esc and then those keys, in order. Site texts are
/// 8-bit, so a character is taken when it is Latin-1 (U+00A0 to U+00FF) and
/// ignored otherwise.
class KeyDecoder {
 public:
  /// How the terminal encodes characters beyond ASCII.
  enum class Encoding {
    Utf8,
    SingleByte,  // one byte per character, taken as Latin-1
  };

  explicit KeyDecoder(Encoding encoding = Encoding::Utf8) : encoding_(encoding) {}

  /// A sequence this terminal sends for a key, known besides the common ones.
  /// Only sequences that start as the common ones do (Esc and "[" or "O")
  /// can be told apart from typing.
  void addSequence(std::string bytes, KeyCode key);

  void byte(unsigned char value);
  /// Nothing more arrived within the escape delay: a waiting Esc is a lone
  /// Esc, a sequence cut short is Esc and its keys, and half a character is
  /// dropped.
  void idle();

  /// Whether the input so far may go on; the caller then reads without
  /// waiting and reports `idle` when nothing is there.
  bool midSequence() const { return state_ != State::Ground; }

  /// The next decoded key, oldest first.
  std::optional<Key> take();

 private:
  enum class State { Ground, Escape, ControlSequence, SingleShift, Utf8 };

  void ground(unsigned char value);
  void afterEscape(unsigned char value);
  void sequenceByte(unsigned char value);
  void utf8Byte(unsigned char value);
  void utf8Lead(unsigned char value);
  void character(char32_t codePoint);
  void finishSequence();
  void abandonSequence();
  void emit(Key key) { keys_.push_back(std::move(key)); }

  Encoding encoding_;
  State state_ = State::Ground;
  // The bytes after ESC of the sequence being received.
  std::string sequence_;
  std::vector<KeySequence> terminalSequences_;
  // The bytes of the terminal's own sequences, which those above point into.
  std::deque<std::string> terminalSequenceBytes_;
  // The bytes of the character being received, and how many it takes; a
  // character beyond Latin-1 is read to its end and dropped.
  std::string utf8Bytes_;
  std::size_t utf8Length_ = 0;
  std::deque<Key> keys_;
};

}  // namespace solvek
