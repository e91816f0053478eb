#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_directory.hpp"

namespace solvek::testing {

/// One cell of a captured pane: its character (UTF-8) and the colours the
/// terminal shows it in (-1 for the terminal's default).
struct PaneCell {
  std::string character;
  int foreground = -1;
  int background = -1;
  bool reverse = false;
  friend bool operator==(const PaneCell&, const PaneCell&) = default;
};

using PaneText = std::vector<std::string>;
using PaneCells = std::vector<std::vector<PaneCell>>;

/// Where the pane's cursor stands, counted from 1.
struct PaneCursor {
  int row;
  int column;
  friend bool operator==(const PaneCursor&, const PaneCursor&) = default;
};

/// A command in a fresh pane (80x25 unless a test asks for other rows) of a private tmux server,
/// with a fresh temporary directory as its working directory and HOME. The pane's shell stays
/// when the command ends, so its last screen and exit status can be read; the directory goes
/// once the command has ended.
class TmuxSession {
 public:
  static bool available();
  /// The terminal type of a pane unless a test names one: SOLVEK_E2E_TERM
  /// when set, so the suite can run again as another terminal, else
  /// tmux-256color.
  static std::string defaultTerm();

  /// `command` is shell text run by the pane's shell with TERM set to `term`
  /// (unset when empty), a UTF-8 locale and no ESCDELAY. A program it starts
  /// is that shell's child.
  TmuxSession(const std::string& command, const std::string& term = defaultTerm(), int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const TempDirectory& directory() const { return directory_; }

  /// Keys by tmux name ("Escape", "F1", "C-c", "y").
  void sendKeys(const std::vector<std::string>& keys);
  /// Text typed as it stands.
  void sendText(const std::string& text);
  void resize(int columns, int rows);

  /// The rows of the pane, trailing spaces cut.
  PaneText text();
  /// Everything the pane holds, the rows scrolled off the top first.
  PaneText transcript();
  /// The rows of the pane cell by cell, with colours.
  PaneCells cells();
  /// The pane's cursor; nothing while it is hidden.
  std::optional<PaneCursor> cursor();
  /// Whether the pane shows its alternate (full-screen) buffer.
  bool alternateScreen();

  /// Polls the pane until `done` holds; false after the timeout.
  bool waitFor(const std::function<bool(const PaneText&)>& done);
  /// Polls until the transcript holds `wanted`.
  bool waitForText(const std::string& wanted);
  /// The exit status once the command has ended and all it wrote is shown;
  /// nothing after the timeout.
  std::optional<int> waitForExit();
  /// Polls until the cursor stands at `wanted` (nothing: hidden).
  bool waitForCursor(std::optional<PaneCursor> wanted);

  /// The process id of the pane's shell.
  int panePid();
  /// The process id of the one program the pane's shell runs; -1 when there is none.
  int programPid();
  /// The screen as text, for failure messages.
  std::string dump();

  // Generous: a busy machine may take seconds to start a terminal and a program.
  static constexpr std::chrono::milliseconds kTimeout{15000};

 private:
  std::string tmux(const std::vector<std::string>& arguments);

  TempDirectory directory_;
  TempDirectory socketDirectory_;
  int rows_;
};

/// Polls `done` until it holds; false once `TmuxSession::kTimeout` has passed.
bool eventually(const std::function<bool()>& done);

/// The rows joined after padding each to 80 columns, so that a text the
/// program wrote across a row end can be searched for whole.
std::string joinedRows(const PaneText& rows);

/// The process ids whose parent is `parent`.
std::vector<int> childProcesses(int parent);

/// Shell text that runs `program`, then prints "exit status N" and the terminal's modes
/// (`stty -a`), with no core file from a signal that would dump one.
std::string reportingCommand(const std::string& program);

/// Runs a program with standard input from /dev/null and returns its exit
/// status and standard error.
struct ProgramResult {
  int status;
  std::string errorOutput;
};
ProgramResult runWithoutTerminal(const std::string& program);

}  // namespace solvek::testing
