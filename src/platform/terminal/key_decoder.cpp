#include "platform/terminal/key_decoder.hpp"

#include <curses.h>

#include <array>
#include <cstring>

namespace solvek {

namespace {

// PC scan codes with no name in the keys table.
constexpr KeyCode kShiftTab = kExtendedKeyOffset + 15;
constexpr KeyCode kF11 = kExtendedKeyOffset + 133;
constexpr KeyCode kF12 = kExtendedKeyOffset + 134;

// Longer sequences are no key we know; they are read to their end unkept.
constexpr std::size_t kLongestSequence = 16;

constexpr std::array kKnownSequences = {
    KeySequence{"\x1b[1~", KEY_HOME},   KeySequence{"\x1b[7~", KEY_HOME},
    KeySequence{"\x1bOH", KEY_HOME},    KeySequence{"\x1b[H", KEY_HOME},
    KeySequence{"\x1b[4~", KEY_END},    KeySequence{"\x1b[8~", KEY_END},
    KeySequence{"\x1bOF", KEY_END},     KeySequence{"\x1b[F", KEY_END},
    KeySequence{"\x1bOP", KEY_F(1)},    KeySequence{"\x1bOQ", KEY_F(2)},
    KeySequence{"\x1bOR", KEY_F(3)},    KeySequence{"\x1bOS", KEY_F(4)},
    KeySequence{"\x1b[11~", KEY_F(1)},  KeySequence{"\x1b[12~", KEY_F(2)},
    KeySequence{"\x1b[13~", KEY_F(3)},  KeySequence{"\x1b[14~", KEY_F(4)},
    KeySequence{"\x1b[[A", KEY_F(1)},   KeySequence{"\x1b[[B", KEY_F(2)},
    KeySequence{"\x1b[[C", KEY_F(3)},   KeySequence{"\x1b[[D", KEY_F(4)},
    KeySequence{"\x1b[[E", KEY_F(5)},   KeySequence{"\x1b[15~", KEY_F(5)},
    KeySequence{"\x1b[17~", KEY_F(6)},  KeySequence{"\x1b[18~", KEY_F(7)},
    KeySequence{"\x1b[19~", KEY_F(8)},  KeySequence{"\x1b[20~", KEY_F(9)},
    KeySequence{"\x1b[21~", KEY_F(10)}, KeySequence{"\x1b[23~", KEY_F(11)},
    KeySequence{"\x1b[24~", KEY_F(12)}, KeySequence{"\x1b[2~", KEY_IC},
    KeySequence{"\x1b[3~", KEY_DC},     KeySequence{"\x1b[5~", KEY_PPAGE},
    KeySequence{"\x1b[6~", KEY_NPAGE},  KeySequence{"\x1b[A", KEY_UP},
    KeySequence{"\x1b[B", KEY_DOWN},    KeySequence{"\x1b[C", KEY_RIGHT},
    KeySequence{"\x1b[D", KEY_LEFT},    KeySequence{"\x1bOA", KEY_UP},
    KeySequence{"\x1bOB", KEY_DOWN},    KeySequence{"\x1bOC", KEY_RIGHT},
    KeySequence{"\x1bOD", KEY_LEFT},    KeySequence{"\x1bOM", KEY_ENTER},
    KeySequence{"\x1b[Z", KEY_BTAB},
};

struct CursesKeyCode {
  int cursesKey;
  KeyCode code;
};

// Several curses keys stand for one PC key: the keypad corners are Home,
// End and the page keys on terminals that report them so, and vt220-like
// terminals name Home and End "Find" and "Select".
constexpr std::array kCursesKeyCodes = {
    CursesKeyCode{KEY_BACKSPACE, kBackspace},
    CursesKeyCode{KEY_ENTER, kEnter},
    CursesKeyCode{KEY_SUSPEND, 26},
    CursesKeyCode{KEY_HOME, kHome},
    CursesKeyCode{KEY_FIND, kHome},
    CursesKeyCode{KEY_A1, kHome},
    CursesKeyCode{KEY_END, kEnd},
    CursesKeyCode{KEY_SELECT, kEnd},
    CursesKeyCode{KEY_C1, kEnd},
    CursesKeyCode{KEY_PPAGE, kPageUp},
    CursesKeyCode{KEY_A3, kPageUp},
    CursesKeyCode{KEY_NPAGE, kPageDown},
    CursesKeyCode{KEY_C3, kPageDown},
    CursesKeyCode{KEY_UP, kUp},
    CursesKeyCode{KEY_DOWN, kDown},
    CursesKeyCode{KEY_LEFT, kLeft},
    CursesKeyCode{KEY_RIGHT, kRight},
    CursesKeyCode{KEY_IC, kInsert},
    CursesKeyCode{KEY_DC, kDel},
    CursesKeyCode{KEY_BTAB, kShiftTab},
    CursesKeyCode{KEY_F(11), kF11},
    CursesKeyCode{KEY_F(12), kF12},
};

constexpr std::array kTerminfoKeys = {
    TerminfoKey{"kcuu1", KEY_UP},   TerminfoKey{"kcud1", KEY_DOWN},
    TerminfoKey{"kcub1", KEY_LEFT}, TerminfoKey{"kcuf1", KEY_RIGHT},
    TerminfoKey{"khome", KEY_HOME}, TerminfoKey{"kend", KEY_END},
    TerminfoKey{"kfnd", KEY_FIND},  TerminfoKey{"kslt", KEY_SELECT},
    TerminfoKey{"ka1", KEY_A1},     TerminfoKey{"kc1", KEY_C1},
    TerminfoKey{"ka3", KEY_A3},     TerminfoKey{"kc3", KEY_C3},
    TerminfoKey{"kpp", KEY_PPAGE},  TerminfoKey{"knp", KEY_NPAGE},
    TerminfoKey{"kich1", KEY_IC},   TerminfoKey{"kdch1", KEY_DC},
    TerminfoKey{"kent", KEY_ENTER}, TerminfoKey{"kcbt", KEY_BTAB},
    TerminfoKey{"kf1", KEY_F(1)},   TerminfoKey{"kf2", KEY_F(2)},
    TerminfoKey{"kf3", KEY_F(3)},   TerminfoKey{"kf4", KEY_F(4)},
    TerminfoKey{"kf5", KEY_F(5)},   TerminfoKey{"kf6", KEY_F(6)},
    TerminfoKey{"kf7", KEY_F(7)},   TerminfoKey{"kf8", KEY_F(8)},
    TerminfoKey{"kf9", KEY_F(9)},   TerminfoKey{"kf10", KEY_F(10)},
    TerminfoKey{"kf11", KEY_F(11)}, TerminfoKey{"kf12", KEY_F(12)},
};

}  // namespace

std::span<const KeySequence> knownKeySequences() {
  return kKnownSequences;
}

std::span<const TerminfoKey> terminfoKeys() {
  return kTerminfoKeys;
}

std::optional<Key> keyForCursesKey(int cursesKey) {
  if (cursesKey >= KEY_F(1) && cursesKey <= KEY_F(10)) {
    return Key::extended(kF1 + (cursesKey - KEY_F(1)));
  }
  for (const CursesKeyCode& entry : kCursesKeyCodes) {
    if (entry.cursesKey != cursesKey) continue;
    return entry.code > kExtendedKeyOffset ? Key::extended(entry.code)
                                           : Key::ordinary(static_cast<unsigned char>(entry.code));
  }
  return std::nullopt;
}

void KeyDecoder::byte(unsigned char value) {
  switch (state_) {
    case State::Ground:
      ground(value);
      return;
    case State::Escape:
      afterEscape(value);
      return;
    case State::ControlSequence:
    case State::SingleShift:
      sequenceByte(value);
      return;
    case State::Utf8:
      utf8Byte(value);
      return;
  }
}

void KeyDecoder::addSequence(std::string bytes, int cursesKey) {
  if (bytes.size() < 3 || bytes[0] != '\x1b' || (bytes[1] != '[' && bytes[1] != 'O')) return;
  terminalSequenceBytes_.push_back(std::move(bytes));
  terminalSequences_.push_back(KeySequence{terminalSequenceBytes_.back().c_str(), cursesKey});
}

void KeyDecoder::idle() {
  switch (state_) {
    case State::Escape:
      emit(Key::ordinary(kEsc));
      break;
    case State::ControlSequence:
    case State::SingleShift:
      abandonSequence();
      break;
    case State::Ground:
    case State::Utf8:
      break;
  }
  state_ = State::Ground;
}

std::optional<Key> KeyDecoder::take() {
  if (keys_.empty()) return std::nullopt;
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::ground(unsigned char value) {
  if (value == kEsc) {
    state_ = State::Escape;
    sequence_.clear();
  } else if (value == 127 || value == kBackspace) {
    emit(Key::ordinary(kBackspace));
  } else if (value == 0) {
    // A NUL is no key text the program could tell from "no key".
  } else if (value < 0x80) {
    emit(Key::ordinary(value));
  } else if (encoding_ == Encoding::SingleByte) {
    character(value);
  } else {
    utf8Lead(value);
  }
}

void KeyDecoder::afterEscape(unsigned char value) {
  if (value == '[' || value == 'O') {
    state_ = value == '[' ? State::ControlSequence : State::SingleShift;
    sequence_.assign(1, static_cast<char>(value));
  } else if (value == kEsc) {
    emit(Key::ordinary(kEsc));
  } else {
    emit(Key::ordinary(kEsc));
    state_ = State::Ground;
    ground(value);
  }
}

void KeyDecoder::sequenceByte(unsigned char value) {
  if (value < 0x20 || value > 0x7e) {
    // Not part of a sequence: what came so far was typed.
    abandonSequence();
    state_ = State::Ground;
    ground(value);
    return;
  }
  if (sequence_.size() < kLongestSequence) sequence_ += static_cast<char>(value);
  // The linux console's F1-F5 put a second "[" before their final letter.
  const bool linuxFunctionKey = state_ == State::ControlSequence && sequence_ == "[[";
  const bool finalByte = value >= 0x40 && !linuxFunctionKey;
  if (finalByte) finishSequence();
}

void KeyDecoder::finishSequence() {
  state_ = State::Ground;
  if (sequence_.size() >= kLongestSequence) return;
  const std::string received = "\x1b" + sequence_;
  // The common variants first: they are what the terminals seen here send.
  for (const auto& table : {std::span<const KeySequence>(kKnownSequences),
                            std::span<const KeySequence>(terminalSequences_)}) {
    for (const KeySequence& known : table) {
      if (received == known.bytes) {
        if (auto key = keyForCursesKey(known.cursesKey)) emit(std::move(*key));
        return;
      }
    }
  }
}

void KeyDecoder::abandonSequence() {
  emit(Key::ordinary(kEsc));
  for (char c : sequence_)
    emit(Key::ordinary(static_cast<unsigned char>(c)));
}

void KeyDecoder::utf8Lead(unsigned char value) {
  if (value >= 0xc2 && value <= 0xdf) {
    utf8Missing_ = 1;
    utf8Value_ = value & 0x1fu;
  } else if (value >= 0xe0 && value <= 0xef) {
    utf8Missing_ = 2;
    utf8Value_ = value & 0x0fu;
  } else if (value >= 0xf0 && value <= 0xf4) {
    utf8Missing_ = 3;
    utf8Value_ = value & 0x07u;
  } else {
    return;  // a stray continuation byte or no UTF-8 at all
  }
  utf8TwoBytes_ = utf8Missing_ == 1;
  state_ = State::Utf8;
}

void KeyDecoder::utf8Byte(unsigned char value) {
  if ((value & 0xc0u) != 0x80u) {
    state_ = State::Ground;
    ground(value);
    return;
  }
  utf8Value_ = (utf8Value_ << 6) | (value & 0x3fu);
  if (--utf8Missing_ > 0) return;
  state_ = State::Ground;
  if (utf8TwoBytes_) character(utf8Value_);
}

void KeyDecoder::character(char32_t codePoint) {
  // C1 controls (U+0080 to U+009F) are no characters to type.
  if (codePoint >= 0xa0 && codePoint <= 0xff) {
    emit(Key::ordinary(static_cast<unsigned char>(codePoint)));
  }
}

}  // namespace solvek
