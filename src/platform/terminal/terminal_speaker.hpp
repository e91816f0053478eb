#pragma once

#include "platform/speaker.hpp"

namespace solvek {

/// The terminal's bell, on a running `TerminalSession` (a flash where the
/// terminal has no bell).
class TerminalSpeaker : public Speaker {
 public:
  void beep() override;
};

}  // namespace solvek
