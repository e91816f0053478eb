#include "platform/terminal/colour_mapping.hpp"

#include <array>

namespace solvek {

namespace {

// Pair numbers are the PC attribute byte with the low three bits flipped, so
// that PC 7 on 0 is pair 0, the one curses predefines.
constexpr int kDefaultAttribute = 0x07;

// Perceived lightness of the PC palette (0.299 R + 0.587 G + 0.114 B, in
// thousandths); no two colours share a value.
constexpr std::array<int, 16> kLightness = {0,      19380,  99790,  119170, 50830,  70210,
                                            100725, 170000, 85000,  104380, 184790, 204170,
                                            135830, 155210, 235620, 255000};

short eightColourPair(int foreground, int background) {
  return static_cast<short>(((background << 3) | foreground) ^ kDefaultAttribute);
}

short sixteenColourPair(int foreground, int background) {
  return static_cast<short>(((background << 4) | foreground) ^ kDefaultAttribute);
}

CellStyle eightColourStyle(int foreground, int background) {
  const int shownForeground = foreground & 7;
  int shownBackground = background & 7;
  // A bright background has no colour of its own here. When dropping the
  // brightness would put the text in its own colour, take the plainest
  // colour that still differs from it.
  if (background >= 8 && shownBackground == shownForeground && foreground != background) {
    shownBackground = shownForeground == 7 ? 0 : 7;
  }
  return CellStyle{eightColourPair(shownForeground, shownBackground), foreground >= 8, false};
}

CellStyle monochromeStyle(int foreground, int background) {
  // Light text on dark stays as it is; dark text on light is reverse video.
  const bool reverse = kLightness[static_cast<std::size_t>(background)] >
                       kLightness[static_cast<std::size_t>(foreground)];
  return CellStyle{0, foreground >= 8 && !reverse, reverse};
}

}  // namespace

ColourSupport colourSupportFor(bool hasColours, int colours, int colourPairs) {
  if (!hasColours) return ColourSupport::None;
  if (colours >= 16 && colourPairs >= 256) return ColourSupport::Sixteen;
  if (colours >= 8 && colourPairs >= 64) return ColourSupport::Eight;
  return ColourSupport::None;
}

short cursesColourOf(int pcColour) {
  const int blue = pcColour & 1;
  const int red = (pcColour >> 2) & 1;
  return static_cast<short>((pcColour & 0b1010) | (blue << 2) | red);
}

std::vector<ColourPair> colourPairsFor(ColourSupport support) {
  std::vector<ColourPair> pairs;
  const int colours = support == ColourSupport::Sixteen ? 16 : 8;
  if (support == ColourSupport::None) return pairs;
  for (int background = 0; background < colours; ++background) {
    for (int foreground = 0; foreground < colours; ++foreground) {
      const short number = support == ColourSupport::Sixteen
                               ? sixteenColourPair(foreground, background)
                               : eightColourPair(foreground, background);
      if (number == 0) continue;
      pairs.push_back(ColourPair{number, cursesColourOf(foreground), cursesColourOf(background)});
    }
  }
  return pairs;
}

CellStyle cellStyleOf(int foreground, int background, ColourSupport support) {
  switch (support) {
    case ColourSupport::Sixteen:
      return CellStyle{sixteenColourPair(foreground, background), false, false};
    case ColourSupport::Eight:
      return eightColourStyle(foreground, background);
    case ColourSupport::None:
      break;
  }
  return monochromeStyle(foreground, background);
}

}  // namespace solvek
