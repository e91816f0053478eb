// Any file: reading text and number items from it either gives items or fails with the
// reader's codes, and every item read moves on, so no file can hold the reader in place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/failure.hpp"
#include "core/item_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace solvek;
  if (size == 0) return 0;
  // The first byte chooses which items are read as numbers, as a caller's layout would.
  const unsigned layout = data[0];
  ItemReader reader(std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
                    FailureLocation::SiteForecastRead);
  for (std::size_t item = 0; item <= size; ++item) {
    try {
      if ((layout >> (item % 8)) & 1U) {
        reader.readNumber();
      } else {
        reader.readText();
      }
    } catch (const Failure& failure) {
      const bool expected =
          failure.code == FailureCode::InputPastEnd || failure.code == FailureCode::Overflow;
      if (!expected || failure.location != FailureLocation::SiteForecastRead) std::abort();
      return 0;
    }
  }
  // More items than bytes: some item consumed nothing.
  std::abort();
}
