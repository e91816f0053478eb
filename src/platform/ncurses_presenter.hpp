#pragma once

#include <array>
#include <cstdint>

#include "platform/colour_mapping.hpp"
#include "platform/console.hpp"

namespace solvek {

/// Shows the console grid on the terminal of a running `TerminalSession`: at
/// the top left, each cell in its PC colours as far as the terminal has them,
/// the cursor where the console has it. A terminal smaller than 80x25 shows
/// a one-line notice instead, until it is made large enough again.
class NcursesPresenter {
 public:
  NcursesPresenter();

  /// Brings the terminal up to date with the console. Only a console that
  /// changed, or a terminal that was resized, is drawn again.
  void present(const Console& console);
  /// The terminal changed size: the next `present` draws everything.
  void resized();
  /// Whether the terminal is too small for the screen.
  bool tooSmall() const;

 private:
  void drawGrid(const Console& console);
  void drawNotice();

  ColourSupport colourSupport_;
  // What each console byte is drawn as.
  std::array<wchar_t, 256> glyphs_{};
  std::uint64_t shownRevision_ = 0;
  bool gridShown_ = false;
  bool noticeShown_ = false;
};

}  // namespace solvek
