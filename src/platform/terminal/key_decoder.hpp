#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/key.hpp"

namespace solvek {

/// An escape sequence some terminal sends for a key, and the curses key code
/// it stands for.
struct KeySequence {
  const char* bytes;
  int cursesKey;
};

/// The common variants of Home, End, F1-F12, Ins, Del, the page keys and the
/// arrows that a terminal may send whatever its terminfo entry says.
std::span<const KeySequence> knownKeySequences();

/// A terminfo capability that names the sequence of a key.
struct TerminfoKey {
  const char* capability;
  int cursesKey;
};

/// The keys whose terminfo sequences the decoder learns besides the common
/// variants, for terminals that send something else.
std::span<const TerminfoKey> terminfoKeys();

/// The key a curses key code stands for; nothing for the keys a PC keyboard
/// has no code for (mouse, shifted function keys, ...).
std::optional<Key> keyForCursesKey(int cursesKey);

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
  void addSequence(std::string bytes, int cursesKey);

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
  char32_t utf8Value_ = 0;
  int utf8Missing_ = 0;
  // Only a two-byte form can carry a Latin-1 character; longer forms are
  // read to their end and dropped.
  bool utf8TwoBytes_ = false;
  std::deque<Key> keys_;
};

}  // namespace solvek
