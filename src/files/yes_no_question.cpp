/*
 * Waits on the keyboard until a key stands for an answer, and gives the caller that answer.
 */
#include "files/yes_no_question.hpp"

namespace solvek {

Answer askYesNo(Keyboard& keyboard) {
  while (true) {
    switch (keyboard.nextKey().code()) {
      case 'Y':
      case 'y':
      case kEnter:
        return Answer::Yes;
      case 'N':
      case 'n':
        return Answer::No;
      case kEsc:
        return Answer::Leave;
      default:
        break;
    }
  }
}

}  // namespace solvek
