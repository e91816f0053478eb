#include "screens/site_menu/site_menu.hpp"

#include <cmath>
#include <string_view>

#include "core/failure.hpp"
#include "model/settings_file.hpp"
#include "model/site_file.hpp"
#include "screens/shell/dialogs.hpp"
#include "screens/shell/screen_colours.hpp"
#include "screens/site_menu/site_value_view.hpp"

namespace solvek {

namespace {

using enum Colours;

constexpr PlacedText kFieldLabels[] = {
    {7, 15, Normal, "SITE DESCRIPTION MENU "},
    {9, 15, Normal, "Site name (8 characters no extension)"},
    {10, 15, Normal, "Latitude [ - for south ]"},
    {13, 15, Normal, "Units"},
};

constexpr PlacedText kEnglishLabels[] = {
    {11, 15, Normal, "Elevation (feet)        "},
    {12, 15, Normal, "Wind sensor height (inches)"},
};

constexpr PlacedText kMetricLabels[] = {
    {11, 15, Normal, "Elevation (meters)      "},
    {12, 15, Normal, "Wind sensor height (cm)    "},
};

// Written over the labels of the other unit system when a loaded site
// switches it.
constexpr PlacedText kLoadedEnglishLabels[] = {
    {11, 15, Normal, "Elevation (feet)      "},
    {12, 15, Normal, "Wind sensor height (inches)"},
    {13, 15, Normal, "Units"},
};

constexpr PlacedText kLoadedMetricLabels[] = {
    {11, 15, Normal, "Elevation (meters)    "},
    {12, 15, Normal, "Wind sensor height (cm)    "},
    {13, 15, Normal, "Units"},
};

constexpr PlacedText kKeyLines[] = {
    {15, 15, Reverse, "   F1   - save and continue                     "},
    {16, 15, Reverse, "   F3   - file manager                          "},
    {17, 15, Reverse, "   F5   - change background color               "},
    {18, 15, Reverse, "   F6   - change foreground color               "},
    {19, 15, Reverse, "   F8   - toggle units                          "},
    {20, 15, Reverse, "   Esc  - exit from program                     "},
};

constexpr std::string_view kDirectoryLabel = "Directory:     ";
constexpr std::string_view kDateLabel = "Date: ";
constexpr std::size_t kFieldLength = 8;
constexpr int kFieldCount = 4;
constexpr int kBackgroundCycle = 7;  // the colours F5 steps through, from black

// Background colours run 0 to 6; black text is never put on black. A
// brighter background from the settings file runs on to the last colour the
// console has, then starts again at 0.
void nextBackgroundColour(ProgramSettings& settings) {
  settings.backgroundColour += 1;
  if (settings.backgroundColour == kBackgroundCycle ||
      std::nearbyint(settings.backgroundColour) >= Console::kColourCount) {
    settings.backgroundColour = kBlack;
  }
  if (settings.foregroundColour == kBlack && settings.backgroundColour == kBlack) {
    settings.backgroundColour = kBlue;
  }
}

void nextForegroundColour(ProgramSettings& settings) {
  settings.foregroundColour =
      static_cast<float>(settings.foregroundColour == kBlack ? kWhite : kBlack);
}

// A comma, a double quote or a line end would split or end the text's line in
// the site file, so that it would not read back as typed.
bool isSiteValueCharacter(unsigned char character) {
  return character != ',' && character != '"' && character != '\r' && character != '\n';
}

// Up goes to the previous field, every other key to the next, round the four.
int fieldAfter(int field, KeyCode key) {
  return key == kUp ? (field + kFieldCount - 2) % kFieldCount + 1 : field % kFieldCount + 1;
}

// The header of a site's file; nothing for a name that cannot be a file
// name, which is never looked up, or for a file that cannot be read to its
// fourth line.
std::optional<SiteHeader> headerOfSiteNamed(Disk& disk, const std::string& workingDirectory,
                                            const std::string& name) {
  if (!isValidSiteName(name)) return std::nullopt;
  try {
    return readSiteHeader(disk, siteFilePath(workingDirectory, name));
  } catch (const Failure&) {
    return std::nullopt;
  }
}

}  // namespace

Step SiteMenu::show(bool fromSpreadsheet) {
  site_.currentField = NameField;
  site_.siteEdited = !fromSpreadsheet;
  site_.description.unitsWord = unitsWordFor(settings_.units());
  return run(true);
}

Step SiteMenu::resume() {
  return run(false);
}

Step SiteMenu::run(bool draw) {
  // The menu's recovery: whatever fails while it is shown (in practice saving
  // the settings after a colour change) is reported, and the menu starts
  // afresh.
  try {
    if (draw) drawScreen();
    return editFields();
  } catch (const Failure& failure) {
    showDeviceError(platform_, settings_, failure);
    return Step::SiteMenu;
  }
}

void SiteMenu::drawScreen() {
  Console& console = platform_.console;
  clearScreen(console, settings_);
  writeAt(console, settings_, 2, 15, Normal,
          std::string(kDirectoryLabel) + settings_.workingDirectory);
  writeAt(console, settings_, 4, 15, Normal, std::string(kDateLabel) + platform_.clock.today());
  drawTexts(console, settings_, kFieldLabels);
  drawUnitLabels();
  drawValues();
  drawTexts(console, settings_, kKeyLines);
}

void SiteMenu::drawUnitLabels() {
  drawTexts(platform_.console, settings_,
            settings_.isMetric() ? std::span<const PlacedText>(kMetricLabels) : kEnglishLabels);
}

void SiteMenu::drawValues() {
  const SiteDescription& site = site_.description;
  int field = NameField;
  for (const std::string* text :
       {&site.name, &site.latitude, &site.elevation, &site.windSensorHeight, &site.unitsWord}) {
    drawSiteValue(platform_.console, settings_, field++, *text, Normal);
  }
}

Step SiteMenu::editFields() {
  while (true) {
    drawSiteValue(platform_.console, settings_, site_.currentField, fieldText(), Reverse);
    showTypingCursorAfterSiteValue(platform_.console, site_.currentField);
    if (const std::optional<Step> next = actOn(platform_.keyboard.nextKey())) return *next;
  }
}

std::optional<Step> SiteMenu::actOn(const Key& key) {
  const KeyCode code = key.code();
  switch (code) {
    case kEsc:
      if (confirmExit(platform_, settings_)) return Step::End;
      site_.siteEdited = true;
      return std::nullopt;
    case kF3:
      return Step::FileManager;
    case kF5:
    case kF6:
      if (code == kF5) {
        nextBackgroundColour(settings_);
      } else {
        nextForegroundColour(settings_);
      }
      saveSettings(platform_.disk, settings_);
      drawScreen();
      return std::nullopt;
    case kF8:
      settings_.setUnits(otherUnitSystem(settings_.units()));
      site_.currentSiteName.clear();
      emptyTypedTexts(site_.description);
      return Step::SiteMenu;
    case kF1:
      // The site is opened whether or not a new name could be loaded.
      moveToFieldAfter(code);
      return Step::OpenSite;
    case kUp:
    case kDown:
    case kEnter:
      site_.siteEdited = true;
      if (!moveToFieldAfter(code)) return Step::OpenSite;
      return std::nullopt;
    case kDel:
      textToEdit().clear();
      return std::nullopt;
    case kBackspace:
      if (std::string& text = textToEdit(); !text.empty()) text.pop_back();
      return std::nullopt;
    default:
      textToEdit();
      if (!key.isExtended() && !key.text.empty()) {
        typeCharacter(static_cast<unsigned char>(key.text.back()));
      }
      return std::nullopt;
  }
}

bool SiteMenu::moveToFieldAfter(KeyCode code) {
  drawSiteValue(platform_.console, settings_, site_.currentField, fieldText(), Normal);
  const bool loaded = leaveField();
  site_.currentField = fieldAfter(site_.currentField, code);
  return loaded;
}

std::string& SiteMenu::textToEdit() {
  drawSiteValue(platform_.console, settings_, site_.currentField, fieldText(), Normal);
  site_.siteEdited = true;
  return fieldText();
}

bool SiteMenu::leaveField() {
  if (site_.currentField != NameField) return true;
  if (site_.description.name == site_.currentSiteName) return true;
  return loadSiteByName();
}

bool SiteMenu::loadSiteByName() {
  SiteDescription& site = site_.description;
  site_.currentSiteName = site.name;
  const std::optional<SiteHeader> header =
      headerOfSiteNamed(platform_.disk, settings_.workingDirectory, site.name);
  if (!header) {
    // A new site, or one that cannot be read: opening it refuses the
    // emptied texts, so the user hears a beep and types them.
    site.latitude.clear();
    site.elevation.clear();
    site.windSensorHeight.clear();
    site.unitsWord = unitsWordFor(settings_.units());
    drawValues();
    return false;
  }
  site.latitude = header->latitude;
  site.elevation = header->elevation;
  site.windSensorHeight = header->windSensorHeight;
  site.unitsWord = header->unitsWord;

  const UnitSystem other = otherUnitSystem(settings_.units());
  if (site.unitsWord == unitsWordFor(other)) {
    settings_.setUnits(other);
    drawTexts(platform_.console, settings_,
              other == UnitSystem::Metric ? std::span<const PlacedText>(kLoadedMetricLabels)
                                          : kLoadedEnglishLabels);
  }
  drawValues();
  return true;
}

void SiteMenu::typeCharacter(unsigned char character) {
  const bool accepted = site_.currentField == NameField ? isSiteNameCharacter(character)
                                                        : isSiteValueCharacter(character);
  if (!accepted) {
    platform_.speaker.beep();
    return;
  }
  std::string& text = fieldText();
  text += static_cast<char>(character);
  if (text.size() > kFieldLength) text.resize(kFieldLength);
}

std::string& SiteMenu::fieldText() {
  SiteDescription& site = site_.description;
  switch (site_.currentField) {
    case LatitudeField:
      return site.latitude;
    case ElevationField:
      return site.elevation;
    case WindSensorField:
      return site.windSensorHeight;
    default:
      return site.name;
  }
}

}  // namespace solvek
