// Any bytes a terminal sends, with pauses between them: decoding never misbehaves, gives no
// more keys than bytes, gives only keys the program has (a character of Latin-1 that can be
// typed, a control, or a PC key of the tables), and a pause always ends what was waiting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "platform/terminal/key_decoder.hpp"

namespace {

using namespace solvek;

std::set<KeyCode> tableKeys() {
  std::set<KeyCode> keys;
  for (const KeySequence& sequence : knownKeySequences())
    keys.insert(sequence.key);
  for (const TerminfoKey& key : terminfoKeys())
    keys.insert(key.key);
  return keys;
}

void check(const Key& key, const std::set<KeyCode>& known) {
  if (key.isExtended()) {
    if (key.text[0] != '\0' || known.count(key.code()) == 0) std::abort();
    return;
  }
  if (key.text.size() != 1) std::abort();
  const auto c = static_cast<unsigned char>(key.text[0]);
  // No NUL, no DEL (Backspace is 8), no C1 control.
  if (c == 0 || c == 127 || (c >= 0x80 && c < 0xA0)) std::abort();
}

}  // namespace

// The first byte chooses the encoding; after it, a NUL (no key of its own) is a pause.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::set<KeyCode> known = tableKeys();
  if (size == 0) return 0;
  KeyDecoder decoder((data[0] & 1) != 0 ? KeyDecoder::Encoding::SingleByte
                                        : KeyDecoder::Encoding::Utf8);
  std::size_t keys = 0;
  const auto takeAll = [&] {
    while (const auto key = decoder.take()) {
      check(*key, known);
      ++keys;
    }
  };
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0) {
      decoder.idle();
      if (decoder.midSequence()) std::abort();
    } else {
      decoder.byte(data[i]);
    }
    takeAll();
  }
  decoder.idle();
  takeAll();
  if (decoder.midSequence() || keys > size) std::abort();
  return 0;
}
