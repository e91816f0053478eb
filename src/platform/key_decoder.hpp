#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>

#include "platform/key.hpp"

namespace solvek {

/// An escape sequence some terminal sends for a key, and the curses key code
/// it stands for.
struct KeySequence {
  const char* bytes;
  int cursesKey;
};

/// The common variants of Home, End, F1-F12, Ins, Del, the page keys and the
/// arrows that a terminal may send whatever its terminfo entry says. They are
/// registered with curses, and recognised here when they still arrive byte by
/// byte.
std::span<const KeySequence> knownKeySequences();

/// The key a curses key code stands for; nothing for the keys a PC keyboard
/// has no code for (mouse, shifted function keys, ...).
std::optional<Key> keyForCursesKey(int cursesKey);

/// Turns what the terminal delivers, one byte or curses key code at a time,
/// into keys. Control bytes are keys of their own (raw input: Ctrl-C is 3);
/// Backspace is 8 whether it arrives as 8, 127 or a curses key; an escape
/// sequence curses did not recognise is decoded from the table above or
/// swallowed, and so is Esc followed at once by another key (Alt). Site texts
/// are 8-bit, so a character is taken when it is Latin-1 (U+00A0 to U+00FF)
/// and ignored otherwise.
class KeyDecoder {
 public:
  /// How the terminal encodes characters beyond ASCII.
  enum class Encoding {
    Utf8,
    SingleByte,  // one byte per character, taken as Latin-1
  };

  explicit KeyDecoder(Encoding encoding = Encoding::Utf8) : encoding_(encoding) {}

  void byte(unsigned char value);
  void cursesKey(int code);
  /// Nothing more arrived at once: a waiting Esc is a lone Esc, and a half
  /// received sequence or character is dropped.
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
  void emit(Key key) { keys_.push_back(std::move(key)); }

  Encoding encoding_;
  State state_ = State::Ground;
  // The bytes after ESC of the sequence being received.
  std::string sequence_;
  char32_t utf8Value_ = 0;
  int utf8Missing_ = 0;
  // Only a two-byte form can carry a Latin-1 character; longer forms are
  // read to their end and dropped.
  bool utf8TwoBytes_ = false;
  std::deque<Key> keys_;
};

}  // namespace solvek
