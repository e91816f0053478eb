#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/tmux_session.hpp"

namespace solvek::testing {

/// A site as a user types it on the menu.
struct SiteTyped {
  bool metric;
  std::string name;
  std::string latitude;
  std::string elevation;
  std::string windSensorHeight;
};

inline bool spreadsheetShown(const PaneText& rows, const std::string& name) {
  return rows[1].find("ETo FORECAST INPUT SPREADSHEET FOR SITE: " + name) != std::string::npos;
}

// From the title screen: types the site on the menu and opens its spreadsheet with F1.
inline void openSite(TmuxSession& session, const SiteTyped& site) {
  ASSERT_TRUE(session.waitForText("Press <Ret> to continue")) << session.dump();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("SITE DESCRIPTION MENU")) << session.dump();
  if (site.metric) {
    session.sendKeys({"F8"});
    ASSERT_TRUE(session.waitForText("Elevation (meters)")) << session.dump();
  }
  for (const std::string* text :
       {&site.name, &site.latitude, &site.elevation, &site.windSensorHeight}) {
    session.sendText(*text);
    session.sendKeys({"Down"});
  }
  ASSERT_TRUE(session.waitForText(site.windSensorHeight)) << session.dump();
  session.sendKeys({"F1"});
  ASSERT_TRUE(session.waitFor([&](const PaneText& rows) {
    return spreadsheetShown(rows, site.name);
  })) << session.dump();
}

// Types the cells of the first day row, each followed by Enter (which moves right).
inline void typeFirstRow(TmuxSession& session, const std::vector<std::string>& cells) {
  for (const std::string& cell : cells) {
    session.sendText(cell);
    session.sendKeys({"Enter"});
  }
}

inline const SiteTyped kMetricSite{true, "DAVIS", "38.5", "18", "200"};

// From the title screen: opens the site that is there already, its texts read from its file.
inline void openExistingSite(TmuxSession& session) {
  ASSERT_TRUE(session.waitForText("Press <Ret> to continue")) << session.dump();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("SITE DESCRIPTION MENU")) << session.dump();
  session.sendText(kMetricSite.name);
  session.sendKeys({"Down"});
  ASSERT_TRUE(session.waitForText("metric")) << session.dump();
  session.sendKeys({"F1"});
  ASSERT_TRUE(session.waitFor([](const PaneText& rows) {
    return spreadsheetShown(rows, kMetricSite.name);
  })) << session.dump();
}

}  // namespace solvek::testing
