#pragma once

#include <vector>

namespace solvek {

/// What a terminal can show of the PC's 16 colours.
enum class ColourSupport {
  Sixteen,  // 16 colours and a pair for each of the 256 combinations
  Eight,    // 8 colours and 64 pairs: bright foregrounds become bold
  None,     // no colours: reverse video and bold only
};

ColourSupport colourSupportFor(bool hasColours, int colours, int colourPairs);

/// The curses number of a PC colour (0 to 15). The PC counts blue as bit 0
/// and red as bit 2, curses the other way round.
short cursesColourOf(int pcColour);

/// A curses colour pair to define before drawing.
struct ColourPair {
  short number;
  short foreground;
  short background;
  friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

/// Every pair `cellStyleOf` uses, except pair 0: curses gives that one white
/// on black, which is what PC 7 on 0 maps to.
std::vector<ColourPair> colourPairsFor(ColourSupport support);

/// How a cell in PC colours is drawn.
struct CellStyle {
  short pair = 0;
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

/// The style of PC foreground on PC background (each 0 to 15). A pair of two
/// different colours and its swap never come out alike, so reverse text
/// stays apart from normal text whatever the terminal can show.
CellStyle cellStyleOf(int foreground, int background, ColourSupport support);

}  // namespace solvek
