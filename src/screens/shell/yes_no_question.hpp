#pragma once

#include <optional>

#include "platform/keyboard.hpp"

namespace solvek {

enum class Answer { Yes, No, Leave };

/// What Enter and Esc answer to a question; nothing: the key is ignored.
struct AnswerKeys {
  std::optional<Answer> enter;
  std::optional<Answer> esc;
};

/// The answer to a "(Y/N)?" question already on the screen: Y or y say yes,
/// N or n no, Enter and Esc as `keys` has them; every other key is ignored.
Answer askYesNo(Keyboard& keyboard, AnswerKeys keys);

/// The file manager's copy and delete questions: Enter says yes, Esc leaves.
inline constexpr AnswerKeys kFileQuestionKeys{Answer::Yes, Answer::Leave};

}  // namespace solvek
