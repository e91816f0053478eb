#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace solvek {

/// The Latin-1 bytes of a UTF-8 text whose every character is one of
/// Latin-1's 256, or nothing for any other text (another character, or bytes
/// that are no UTF-8). The screens keep texts in Latin-1; a command line
/// types UTF-8.
std::optional<std::string> latin1OfUtf8(std::string_view utf8);

}  // namespace solvek
