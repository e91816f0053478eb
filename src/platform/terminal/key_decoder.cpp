#include "platform/terminal/key_decoder.hpp"

#include <array>
#include <cstring>

#include "core/utf8.hpp"

namespace solvek {

namespace {

// Longer sequences are no key we know; they are read to their end unkept.
constexpr std::size_t kLongestSequence = 16;

constexpr std::array kKnownSequences = {
    KeySequence{"\x1b[1~", kHome},     KeySequence{"\x1b[7~", kHome},
    KeySequence{"\x1bOH", kHome},      KeySequence{"\x1b[H", kHome},
    KeySequence{"\x1b[4~", kEnd},      KeySequence{"\x1b[8~", kEnd},
    KeySequence{"\x1bOF", kEnd},       KeySequence{"\x1b[F", kEnd},
    KeySequence{"\x1bOP", kF1},        KeySequence{"\x1bOQ", kF2},
    KeySequence{"\x1bOR", kF3},        KeySequence{"\x1bOS", kF4},
    KeySequence{"\x1b[11~", kF1},      KeySequence{"\x1b[12~", kF2},
    KeySequence{"\x1b[13~", kF3},      KeySequence{"\x1b[14~", kF4},
    KeySequence{"\x1b[[A", kF1},       KeySequence{"\x1b[[B", kF2},
    KeySequence{"\x1b[[C", kF3},       KeySequence{"\x1b[[D", kF4},
    KeySequence{"\x1b[[E", kF5},       KeySequence{"\x1b[15~", kF5},
    KeySequence{"\x1b[17~", kF6},      KeySequence{"\x1b[18~", kF7},
    KeySequence{"\x1b[19~", kF8},      KeySequence{"\x1b[20~", kF9},
    KeySequence{"\x1b[21~", kF10},     KeySequence{"\x1b[23~", kF11},
    KeySequence{"\x1b[24~", kF12},     KeySequence{"\x1b[2~", kInsert},
    KeySequence{"\x1b[3~", kDel},      KeySequence{"\x1b[5~", kPageUp},
    KeySequence{"\x1b[6~", kPageDown}, KeySequence{"\x1b[A", kUp},
    KeySequence{"\x1b[B", kDown},      KeySequence{"\x1b[C", kRight},
    KeySequence{"\x1b[D", kLeft},      KeySequence{"\x1bOA", kUp},
    KeySequence{"\x1bOB", kDown},      KeySequence{"\x1bOC", kRight},
    KeySequence{"\x1bOD", kLeft},      KeySequence{"\x1bOM", kEnter},
    KeySequence{"\x1b[Z", kShiftTab},
};

// Several capabilities stand for one PC key: the keypad corners are Home,
// End and the page keys on terminals that report them so, and vt220-like
// terminals name Home and End "Find" and "Select".
constexpr std::array kTerminfoKeys = {
    TerminfoKey{"kcuu1", kUp},    TerminfoKey{"kcud1", kDown},   TerminfoKey{"kcub1", kLeft},
    TerminfoKey{"kcuf1", kRight}, TerminfoKey{"khome", kHome},   TerminfoKey{"kend", kEnd},
    TerminfoKey{"kfnd", kHome},   TerminfoKey{"kslt", kEnd},     TerminfoKey{"ka1", kHome},
    TerminfoKey{"kc1", kEnd},     TerminfoKey{"ka3", kPageUp},   TerminfoKey{"kc3", kPageDown},
    TerminfoKey{"kpp", kPageUp},  TerminfoKey{"knp", kPageDown}, TerminfoKey{"kich1", kInsert},
    TerminfoKey{"kdch1", kDel},   TerminfoKey{"kent", kEnter},   TerminfoKey{"kcbt", kShiftTab},
    TerminfoKey{"kf1", kF1},      TerminfoKey{"kf2", kF2},       TerminfoKey{"kf3", kF3},
    TerminfoKey{"kf4", kF4},      TerminfoKey{"kf5", kF5},       TerminfoKey{"kf6", kF6},
    TerminfoKey{"kf7", kF7},      TerminfoKey{"kf8", kF8},       TerminfoKey{"kf9", kF9},
    TerminfoKey{"kf10", kF10},    TerminfoKey{"kf11", kF11},     TerminfoKey{"kf12", kF12},
};

}  // namespace

std::span<const KeySequence> knownKeySequences() {
  return kKnownSequences;
}

std::span<const TerminfoKey> terminfoKeys() {
  return kTerminfoKeys;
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

void KeyDecoder::addSequence(std::string bytes, KeyCode key) {
  if (bytes.size() < 3 || bytes[0] != '\x1b' || (bytes[1] != '[' && bytes[1] != 'O')) return;
  terminalSequenceBytes_.push_back(std::move(bytes));
  terminalSequences_.push_back(KeySequence{terminalSequenceBytes_.back().c_str(), key});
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
        emit(Key::fromCode(known.key));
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

// Only how many bytes a character will take is read here, to know how long
// to wait; the character itself is decoded as every text is.
void KeyDecoder::utf8Lead(unsigned char value) {
  std::size_t length = 0;
  if (value >= 0xc2 && value <= 0xdf) {
    length = 2;
  } else if (value >= 0xe0 && value <= 0xef) {
    length = 3;
  } else if (value >= 0xf0 && value <= 0xf4) {
    length = 4;
  } else {
    return;  // a stray continuation byte or no UTF-8 at all
  }
  utf8Bytes_.assign(1, static_cast<char>(value));
  utf8Length_ = length;
  state_ = State::Utf8;
}

void KeyDecoder::utf8Byte(unsigned char value) {
  if ((value & 0xc0u) != 0x80u) {
    state_ = State::Ground;
    ground(value);
    return;
  }
  utf8Bytes_ += static_cast<char>(value);
  if (utf8Bytes_.size() < utf8Length_) return;
  state_ = State::Ground;
  const Utf8Character decoded = utf8CharacterAt(utf8Bytes_, 0);
  if (decoded.length != 0) character(decoded.codePoint);
}

void KeyDecoder::character(char32_t codePoint) {
  // C1 controls (U+0080 to U+009F) are no characters to type.
  if (codePoint >= 0xa0 && codePoint <= 0xff) {
    emit(Key::ordinary(static_cast<unsigned char>(codePoint)));
  }
}

}  // namespace solvek
