#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.hpp"
#include "eto/row_eto.hpp"
#include "model/forecast_table.hpp"
#include "model/site_file.hpp"
#include "platform/posix/sweep_marker.hpp"
#include "screens/site_menu/open_site.hpp"
#include "support/faulty_disk.hpp"
#include "support/grid.hpp"
#include "support/memory_disk.hpp"
#include "support/posix_test_platform.hpp"

namespace solvek::testing {

using Keys = std::vector<ScriptedKeyboard::Entry>;

/// The screens and prompts a recovery can leave the user on.
enum class Screen { Title, Menu, Spreadsheet, FileManager, CopyPrompt, DirectoryEditor, Unknown };

inline const char* nameOf(Screen screen) {
  switch (screen) {
    case Screen::Title:
      return "title";
    case Screen::Menu:
      return "menu";
    case Screen::Spreadsheet:
      return "spreadsheet";
    case Screen::FileManager:
      return "file manager";
    case Screen::CopyPrompt:
      return "copy prompt";
    case Screen::DirectoryEditor:
      return "directory editor after a failure";
    case Screen::Unknown:
      break;
  }
  return "unknown";
}

inline std::ostream& operator<<(std::ostream& out, Screen screen) {
  return out << nameOf(screen);
}

inline constexpr std::string_view kFileManagerLegend =
    "F1 - change directory      F5 - copy file      F10 - delete file      Esc - exit";

/// Which screen the grid shows, told by the text each one alone has.
inline Screen screenOf(const Console& console) {
  if (console.rowText(2).find("S O L V E K") != std::string::npos) return Screen::Title;
  if (console.text(7, 15, 21) == "SITE DESCRIPTION MENU") return Screen::Menu;
  if (console.rowText(2).find("ETo FORECAST INPUT SPREADSHEET FOR SITE: ") != std::string::npos) {
    return Screen::Spreadsheet;
  }
  if (console.text(1, 1, 11) == "Directory: ") {
    if (console.rowText(23) == kFileManagerLegend) return Screen::FileManager;
    if (console.text(21, 1, 27) == "Enter the filename to copy.") return Screen::CopyPrompt;
    if (console.text(23, 1, 8) == " Cannot ") return Screen::DirectoryEditor;
  }
  return Screen::Unknown;
}

/// Row 23 of the device-error dialog, from column 2.
inline std::string deviceErrorRow(int code, int location) {
  if (code == 61) {
    return " Disk is full - Correct situation and press <Ret> to continue                 ";
  }
  return " Error number  " + std::to_string(code) + " in line number  " + std::to_string(location) +
         "  Press <Ret> to continue";
}

// The drive the program starts on: "ETODIR" names C:\DATA\, which holds two
// complete site files and a user's own file named like the directory test's
// scratch file; C:\OTHER\ is an empty directory to change to.
inline constexpr std::string_view kWorkingDirectory = "C:\\DATA\\";

inline SiteDescription site1Description() {
  return {"SITE1", "38.5", "60", "79", "English"};
}

inline ForecastTable site1Table() {
  ForecastTable table;
  table.clearAll();
  const float days[][8] = {{7, 15, 90, 60, 80, 30, 5, 20},
                           {7, 16, 95, 62, 75, 25, 8, 0},
                           {7, 17, 88, 58, 90, 40, 3, 60}};
  int row = 1;
  for (const auto& day : days) {
    for (int column = 0; column < 8; ++column) {
      table.setValue(row, static_cast<ForecastColumn>(column + 1), day[column]);
    }
    ++row;
  }
  return table;
}

/// A site file as the program itself writes it, every row computed, so that
/// opening and saving it again gives the same bytes.
inline std::string siteFileText(const SiteDescription& site, ForecastTable table) {
  const SiteValues values = siteValuesOf(site, UnitSystem::English);
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    computeRowEto(table.row(row), UnitSystem::English, values);
  }
  return siteFileBytes(site, table);
}

inline std::string settingsText(std::string_view workingDirectory) {
  return std::string(workingDirectory) + "\r\n 0 \r\n 15 \r\n 0 \r\n";
}

inline const std::string& site1File() {
  static const std::string text = siteFileText(site1Description(), site1Table());
  return text;
}

inline const std::string& site2File() {
  static const std::string text = [] {
    ForecastTable table;
    table.clearAll();
    table.setValue(1, ForecastColumn::Month, 8);
    table.setValue(1, ForecastColumn::Day, 1);
    return siteFileText({"SITE2", "-12", "", "200", "English"}, table);
  }();
  return text;
}

inline void writeDrive(const TempDirectory& drive) {
  drive.write("ETODIR", settingsText(kWorkingDirectory));
  drive.makeDirectory("DATA");
  drive.makeDirectory("OTHER");
  drive.write("DATA/SITE1.KTD", site1File());
  drive.write("DATA/SITE2.KTD", site2File());
  drive.write("DATA/COPY", "the user's own file\r\n");
}

/// Every file under a directory, hidden ones included, with its bytes.
using Files = std::map<std::string, std::string>;

inline Files filesOn(const TempDirectory& drive) {
  Files files;
  const std::filesystem::path root = drive.path();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || isSweepMarkerName(entry.path().filename().string())) continue;
    files[std::filesystem::relative(entry.path(), root).string()] =
        drive.read(std::filesystem::relative(entry.path(), root).string());
  }
  return files;
}

/// Whether the files on the drive are exactly the expected ones: none
/// changed, lost or left over.
inline ::testing::AssertionResult sameFiles(const Files& actual, const Files& expected) {
  std::string differences;
  for (const auto& [name, bytes] : expected) {
    const auto found = actual.find(name);
    if (found == actual.end()) {
      differences += " lost " + name + ";";
    } else if (found->second != bytes) {
      differences += " changed " + name + ";";
    }
  }
  for (const auto& [name, bytes] : actual) {
    if (expected.count(name) == 0) differences += " left " + name + ";";
  }
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "files:" << differences;
}

/// What a test notes at a moment of the run.
struct Moment {
  Console screen;
  int beeps = 0;
  int menuField = 0;
  Files files;
};

/// The whole program from its title screen, on a real temporary drive whose
/// disk can be told to fail, with keys that can stop to look.
struct FaultMachine : OnFaultyDisk<PosixTestPlatform> {
  FaultMachine() { writeDrive(machine.directory); }

  ScriptedKeyboard& keyboard = machine.keyboard;
  Program program{platform};

  Files files() const { return filesOn(machine.directory); }
  int beeps() const { return machine.speaker.beeps; }
  Moment now() const {
    return {machine.console, beeps(), program.state().site.currentField, files()};
  }
  /// Notes the moment just before the next key added from now on is read.
  void noteBeforeNextKey(Moment& moment) {
    keyboard.beforeNextKey([this, &moment] { moment = now(); });
  }
  /// Runs to the end; false, with the screen, when the keys ran out first.
  ::testing::AssertionResult runsToExit() {
    try {
      if (program.run() == 0) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "the run ended with a status other than 0";
    } catch (const InputClosed&) {
      return ::testing::AssertionFailure() << "the keys ran out on\n"
                                           << screenDump(machine.console);
    }
  }
};

/// The keys that leave the program from a screen: back to the menu, Esc, Y.
inline Keys exitKeysFrom(Screen screen) {
  switch (screen) {
    case Screen::FileManager:
    case Screen::Spreadsheet:
      return {kEsc, kEsc, "Y"};
    default:
      return {kEsc, "Y"};
  }
}

}  // namespace solvek::testing
