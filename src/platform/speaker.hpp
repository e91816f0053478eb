/*
 * Lets code sound a beep without knowing what makes it.
 */
#pragma once

namespace solvek {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void beep() = 0;
};

}  // namespace solvek
