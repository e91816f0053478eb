/*
 * Checks how the sixteen PC colours are turned into curses pairs and attributes at the three
 * levels of colour support. Most tests go through shownAs, which looks up the pair a style names
 * among the defined pairs and so compares what would be seen, not pair numbers. Some cases state
 * exact results, while the loops over all combinations check that pairs stay distinct and that
 * swapped colours can be told apart.
 */
#include "platform/terminal/colour_mapping.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace solvek {
namespace {

constexpr ColourSupport kAllSupports[] = {ColourSupport::Sixteen, ColourSupport::Eight,
                                          ColourSupport::None};

// What the terminal shows for a cell: the curses colours its pair stands
// for (pair 0 being curses white on black) and its attributes.
struct Shown {
  short foreground;
  short background;
  bool bold;
  bool reverse;
  friend bool operator==(const Shown&, const Shown&) = default;
};

// Pair 0 is entered first as white on black, so a style can be resolved even when colourPairsFor
// defines nothing. A style naming an undefined pair fails the check, and the lookup then goes on
// with a zeroed pair.
Shown shownAs(int foreground, int background, ColourSupport support) {
  std::map<short, ColourPair> pairs{{0, ColourPair{0, 7, 0}}};
  for (const ColourPair& pair : colourPairsFor(support))
    pairs[pair.number] = pair;
  const CellStyle style = cellStyleOf(foreground, background, support);
  EXPECT_EQ(pairs.count(style.pair), 1u) << "pair " << style.pair << " is not defined";
  const ColourPair& pair = pairs[style.pair];
  return Shown{pair.foreground, pair.background, style.bold, style.reverse};
}

TEST(ColourMapping, PcColoursSwapBlueAndRedForCurses) {
  // Blue and red trade places, that is bits 0 and 2 of the number, while the brightness bit 8
  // stays: 1 becomes 4, 3 becomes 6 and 9 becomes 12.
  const short curses[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc)
    EXPECT_EQ(cursesColourOf(pc), curses[pc]) << pc;
}

TEST(ColourMapping, SupportFollowsWhatTheTerminalHas) {
  // Both counts matter. Sixteen colours need 16 x 16 = 256 pairs, so 255 falls back to Eight;
  // eight colours need 64, so 63 falls back to None.
  const struct {
    bool hasColours;
    int colours;
    int pairs;
    ColourSupport support;
  } cases[] = {
      {true, 256, 65536, ColourSupport::Sixteen}, {true, 16, 256, ColourSupport::Sixteen},
      {true, 256, 255, ColourSupport::Eight},     {true, 8, 64, ColourSupport::Eight},
      {true, 8, 63, ColourSupport::None},         {false, 256, 65536, ColourSupport::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(colourSupportFor(c.hasColours, c.colours, c.pairs), c.support)
        << c.colours << " colours, " << c.pairs << " pairs";
  }
}

TEST(ColourMapping, SixteenColoursGiveEachCombinationItsOwnPair) {
  std::set<short> numbers;
  for (int background = 0; background < 16; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const CellStyle style = cellStyleOf(foreground, background, ColourSupport::Sixteen);
      EXPECT_GE(style.pair, 0);
      EXPECT_LT(style.pair, 256);
      numbers.insert(style.pair);
      EXPECT_EQ(shownAs(foreground, background, ColourSupport::Sixteen),
                (Shown{cursesColourOf(foreground), cursesColourOf(background), false, false}))
          << foreground << " on " << background;
    }
  }
  // With the range check above, 256 distinct numbers mean that 0 to 255 are all in use.
  EXPECT_EQ(numbers.size(), 256u);
  // White on black has to be pair 0, which curses itself reserves for the default colours.
  EXPECT_EQ(cellStyleOf(7, 0, ColourSupport::Sixteen).pair, 0);
}

TEST(ColourMapping, EightColoursShowBrightForegroundsBoldAndKeepBrightBackgroundsApart) {
  // A bright foreground becomes its dark colour in bold, and a bright background loses its
  // brightness. Blue on light blue would then be 4 on 4, so the background turns white (7); white
  // on bright white gets black (0) instead.
  const struct {
    int foreground;
    int background;
    Shown shown;
  } cases[] = {
      {15, 0, {7, 0, true, false}},   // bright white on black
      {0, 15, {0, 7, false, false}},  // black on bright white: white
      {9, 1, {4, 4, true, false}},    // light blue on blue: bold is all there is
      {1, 9, {4, 7, false, false}},   // blue on light blue: not blue on blue
      {7, 15, {7, 0, false, false}},  // white on bright white: not white on white
      {12, 4, {1, 1, true, false}},  {14, 6, {3, 3, true, false}}, {3, 5, {6, 5, false, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shownAs(c.foreground, c.background, ColourSupport::Eight), c.shown)
        << c.foreground << " on " << c.background;
  }
  // Eight is chosen with as few as 64 pairs, so numbers must stay below that.
  for (const ColourPair& pair : colourPairsFor(ColourSupport::Eight))
    EXPECT_LT(pair.number, 64);
}

TEST(ColourMapping, WithoutColoursDarkOnLightIsReverseVideo) {
  // The style is pair, bold, reverse. The pair is 0 throughout, so brightness has to come from
  // bold, and a darker colour on a lighter one from reverse.
  const struct {
    int foreground;
    int background;
    CellStyle style;
  } cases[] = {
      {15, 0, {0, true, false}}, {0, 15, {0, false, true}}, {15, 1, {0, true, false}},
      {1, 15, {0, false, true}}, {7, 0, {0, false, false}}, {0, 7, {0, false, true}},
      {14, 6, {0, true, false}}, {6, 14, {0, false, true}}, {3, 3, {0, false, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cellStyleOf(c.foreground, c.background, ColourSupport::None), c.style)
        << c.foreground << " on " << c.background;
  }
  EXPECT_TRUE(colourPairsFor(ColourSupport::None).empty());
}

TEST(ColourMapping, ReverseColoursNeverLookLikeNormalColours) {
  for (const ColourSupport support : kAllSupports) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      for (int background = 0; background < 16; ++background) {
        // Swapping equal colours gives the same combination, which cannot differ from itself.
        if (foreground == background) continue;
        EXPECT_NE(shownAs(foreground, background, support),
                  shownAs(background, foreground, support))
            << foreground << " on " << background << ", support " << static_cast<int>(support);
      }
    }
  }
}

}  // namespace
}  // namespace solvek
