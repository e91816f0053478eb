#pragma once

#include "platform/keyboard.hpp"

namespace solvek {

enum class Answer { Yes, No, Leave };

/// The answer to a "(Y/N)?" question already on the screen: Y, y or Enter
/// say yes, N or n no, Esc leaves; every other key is ignored.
Answer askYesNo(Keyboard& keyboard);

}  // namespace solvek
