// Any text the user types or a file holds: reading its value never misbehaves and gives what
// the general way gives (a blank, which the rule ignores, sends a text that way), and the
// number text of the single it gives reads back to the same single, to seven digits, and is
// the text of its exact decimal.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/failure.hpp"
#include "core/number_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace solvek;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  float value = 0;
  try {
    const double read = valueOfText(text);
    const double general = valueOfText(" " + std::string(text));
    if (!(read == general || (std::isnan(read) && std::isnan(general)))) std::abort();
    if (std::signbit(read) != std::signbit(general)) std::abort();
    value = toSingle(read);
  } catch (const Failure& failure) {
    if (failure.code != FailureCode::Overflow) std::abort();
    return 0;
  }
  if (!std::isfinite(value)) std::abort();
  const float again = toSingle(valueOfText(numberText(value)));
  if (std::fabs(again - value) > std::fabs(value) * 1e-6f) std::abort();
  if (numberText(value) != exactNumberText(value)) std::abort();
  if (fixedFormat(value, "#####.#").size() < 7) std::abort();
  return 0;
}
