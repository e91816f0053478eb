#include "screens/spreadsheet/spreadsheet.hpp"

#include <string>
#include <string_view>

#include "core/file_text.hpp"
#include "model/site_file.hpp"
#include "screens/shell/dialogs.hpp"

namespace solvek {

namespace {

constexpr std::string_view kBar = blanks(78);
constexpr std::string_view kTitle = "           ETo FORECAST INPUT SPREADSHEET FOR SITE: ";
constexpr std::string_view kUpperHeader =
    "                        Max    Min    Max    Min   Wind  Cloud    PEN   HARG   ";
constexpr std::string_view kLowerHeader =
    "        Month    Day   Temp   Temp    Hum    Hum    spd  Cover    ETo    ETo   ";
constexpr std::string_view kEnglishUnits =
    "                         F      F      %      %     mph     %     in     in    ";
constexpr std::string_view kMetricUnits =
    "                         C      C      %      %     m/s     %     mm     mm    ";
constexpr PlacedText kFooter{23, 2, Colours::Reverse,
                             "     F9 - zero all data                                         "
                             "Esc - EXIT    "};

constexpr int kLastRow = ForecastTable::kRowCount;
constexpr int kFirstColumn = static_cast<int>(ForecastColumn::Month);
constexpr int kLastColumn = static_cast<int>(ForecastColumn::Cloud);
constexpr CellPosition kFirstCell{1, ForecastColumn::Month};
constexpr CellPosition kLastCell{kLastRow, ForecastColumn::Cloud};

// Day row r stands on screen row 6 + r; table column c on screen columns 7c to 7c + 6.
constexpr int kCellWidth = 7;
int screenRow(int row) {
  return 6 + row;
}
int screenColumn(ForecastColumn column) {
  return kCellWidth * static_cast<int>(column);
}

// Left and Right walk the cells row by row, Up and Down column by column; all
// four stop at the first and the last cell.
CellPosition moved(CellPosition from, KeyCode key) {
  int row = from.row;
  int column = static_cast<int>(from.column);
  switch (key) {
    case kRight:
      if (column < kLastColumn) {
        ++column;
      } else if (row < kLastRow) {
        ++row;
        column = kFirstColumn;
      }
      break;
    case kLeft:
      if (column > kFirstColumn) {
        --column;
      } else if (row > 1) {
        --row;
        column = kLastColumn;
      }
      break;
    case kDown:
      if (row < kLastRow) {
        ++row;
      } else if (column < kLastColumn) {
        row = 1;
        ++column;
      }
      break;
    case kUp:
      if (row > 1) {
        --row;
      } else if (column > kFirstColumn) {
        row = kLastRow;
        --column;
      }
      break;
    default:
      break;
  }
  return {row, static_cast<ForecastColumn>(column)};
}

}  // namespace

Step ForecastSpreadsheet::run() {
  try {
    while (true) {
      drawScreen();
      try {
        startEditing();
        while (true) {
          const Key key = platform_.keyboard.nextKey();
          if (key.code() == kEsc) {
            // Declined: the other program's version stays, and the menu
            // opens it in full on the next F1.
            if (!saveSite()) return Step::SiteMenu;
            site_.siteEdited = false;
            return Step::SiteMenuFromSpreadsheet;
          }
          handleKey(key);
        }
      } catch (const Failure& failure) {
        // The table keeps its values; the user corrects the cause and repeats the step.
        showDeviceError(platform_, settings_, failure);
      }
    }
  } catch (const InputClosed& closed) {
    if (closed.savesWork()) {
      // The user is gone: keep what was typed as Esc would, without asking.
      // A save that fails leaves the old file as it was, and the run ends
      // either way.
      try {
        saveSiteUnasked();
      } catch (const Failure&) {
      }
    }
    throw;
  }
}

void ForecastSpreadsheet::drawScreen() {
  const std::string title = std::string(kTitle) + site_.currentSiteName;
  const PlacedText layout[] = {
      {2, 2, Colours::Reverse, kBar},
      {2, 2, Colours::Reverse, title},
      {3, 1, Colours::Normal, kUpperHeader},
      {4, 1, Colours::Normal, kLowerHeader},
      {5, 2, Colours::Reverse, kBar},
      {6, 1, Colours::Normal, settings_.isMetric() ? kMetricUnits : kEnglishUnits},
      {19, 2, Colours::Reverse, kBar},
  };
  clearScreen(platform_.console, settings_);
  drawTexts(platform_.console, settings_, layout);
  writeDayRows();
}

void ForecastSpreadsheet::writeDayRows() {
  for (int row = 1; row <= kLastRow; ++row)
    writeDayRow(row);
}

void ForecastSpreadsheet::writeDayRow(int row) {
  std::string text;
  for (int column = 1; column <= kColumnCount; ++column) {
    text += cellText(table_, row, static_cast<ForecastColumn>(column), settings_.units());
  }
  writeAt(platform_.console, settings_, screenRow(row), screenColumn(ForecastColumn::Month),
          Colours::Normal, text);
}

void ForecastSpreadsheet::startEditing() {
  drawTexts(platform_.console, settings_, {&kFooter, 1});
  enterAndShow(kFirstCell);
}

void ForecastSpreadsheet::enterAndShow(CellPosition cell) {
  cursor_ = cell;
  editor_.enter(cell);
  showCurrentCell();
}

void ForecastSpreadsheet::showCurrentCell() {
  // The whole row again, so that an edit shows the row's new ETo.
  writeDayRow(cursor_.row);
  writeCurrentCell(Colours::Reverse);
  setColours(platform_.console, settings_, Colours::Normal);
  // The grid's cursor waits at the start of the current cell; the terminal's
  // stands at its right, where a typed number grows.
  platform_.console.locate(screenRow(cursor_.row), screenColumn(cursor_.column));
  platform_.console.showTypingCursorAt(screenRow(cursor_.row),
                                       screenColumn(cursor_.column) + kCellWidth);
}

void ForecastSpreadsheet::writeCurrentCell(Colours colours) {
  setColours(platform_.console, settings_, colours);
  platform_.console.locate(screenRow(cursor_.row), screenColumn(cursor_.column));
  platform_.console.write(editor_.shownValue());
}

void ForecastSpreadsheet::handleKey(const Key& key) {
  const KeyCode code = key.code() == kEnter ? kRight : key.code();
  writeCurrentCell(Colours::Normal);
  switch (code) {
    case kF9:
      table_.clearAll();
      writeDayRows();
      startEditing();
      return;
    case kHome:
      startEditing();
      return;
    case kEnd:
      enterAndShow(kLastCell);
      return;
    case kUp:
    case kDown:
    case kLeft:
    case kRight:
      enterAndShow(moved(cursor_, code));
      return;
    case kDel:
      editor_.erase();
      break;
    case kBackspace:
      editor_.backspace();
      break;
    default:
      editor_.type(key.text);
      break;
  }
  showCurrentCell();
}

std::string ForecastSpreadsheet::sitePath() const {
  return siteFilePath(settings_.workingDirectory, site_.currentSiteName);
}

SaveOutcome ForecastSpreadsheet::writeSiteUnlessChanged(const std::optional<FileIdentity>& known) {
  site_.description.unitsWord = unitsWordFor(settings_.units());
  const SaveOutcome saved =
      saveSiteFile(platform_.disk, sitePath(), site_.description, table_, known);
  if (saved.written) site_.fileVersion = saved.version;
  return saved;
}

bool ForecastSpreadsheet::saveSite() {
  if (site_.currentSiteName.empty()) return true;
  std::optional<FileIdentity> agreed = site_.fileVersion;
  while (true) {
    const SaveOutcome saved = writeSiteUnlessChanged(agreed);
    if (saved.written) return true;
    // The user decides about the very version found; one saved while the
    // question was open is asked about again.
    if (!confirmOverwrite(platform_, settings_,
                          site_.currentSiteName + std::string(kSiteFileExtension))) {
      return false;
    }
    agreed = saved.version;
  }
}

void ForecastSpreadsheet::saveSiteUnasked() {
  if (site_.currentSiteName.empty()) return;
  try {
    if (writeSiteUnlessChanged(site_.fileVersion).written) return;
  } catch (const Failure& failure) {
    // Refused only for the file's other names: this run's version still goes
    // beside it.
    if (failure.code != FailureCode::FileHasOtherLinks) throw;
  }
  // Both versions are kept: the other program's under the site's name, this
  // run's beside it.
  writeConflictCopy(platform_.disk, sitePath(), site_.description, table_);
}

}  // namespace solvek
