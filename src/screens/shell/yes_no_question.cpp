/*
 * Reads keys until one of them gives an answer, and drops the rest.
 */
#include "screens/shell/yes_no_question.hpp"

namespace solvek {

Answer askYesNo(Keyboard& keyboard, AnswerKeys keys) {
  while (true) {
    // Empty again for each key, so an Enter or Esc without an assigned answer is passed over like
    // any other key.
    std::optional<Answer> answer;
    switch (keyboard.nextKey().code()) {
      case 'Y':
      case 'y':
        answer = Answer::Yes;
        break;
      case 'N':
      case 'n':
        answer = Answer::No;
        break;
      case kEnter:
        answer = keys.enter;
        break;
      case kEsc:
        answer = keys.esc;
        break;
      default:
        break;
    }
    if (answer) return *answer;
  }
}

}  // namespace solvek
