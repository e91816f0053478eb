#include "e2e/tmux_session.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace solvek::testing {

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr std::chrono::milliseconds kPollInterval{20};
// Written by the constructor's shell text and matched by waitForExit. It sits inside a
// single-quoted printf format, so it must hold no quote, percent sign or backslash; the final
// space parts it from the number.
constexpr std::string_view kExitTitle = "solvek-e2e-exit ";

// Makes one shell word of any text. A single quote can't be escaped inside single quotes, so each
// one closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct Finished {
  int status;
  std::string output;
  std::string errorOutput;
};

// Reads until every write end of the pipe is closed. A read interrupted by a signal is tried
// again; another error ends the loop with what has come so far.
std::string readAll(int descriptor) {
  std::string data;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
    if (got > 0) {
      data.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  return data;
}

// Runs a program to its end with standard input from /dev/null, collecting
// its output; standard error is collected after standard output, which is
// enough for the short outputs read here.
Finished runProgram(const std::vector<std::string>& arguments) {
  int output[2];
  int errors[2];
  // Close-on-exec: a tmux server forked from the child must not hold the
  // pipes open, or their ends never come.
  if (pipe2(output, O_CLOEXEC) != 0 || pipe2(errors, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int nothing = open("/dev/null", O_RDONLY);
    // The copies made by dup2 don't inherit close-on-exec, so the three standard streams survive
    // execvp while the pipe descriptors themselves close.
    dup2(nothing, STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. 127 is the shell's status for a command not found, and _exit
    // keeps the child from flushing stdio buffers copied from the parent.
    _exit(127);
  }
  // The parent's own write ends must go before reading, or readAll would wait for an end of file
  // that can't come.
  close(output[1]);
  close(errors[1]);
  Finished finished{};
  finished.output = readAll(output[0]);
  finished.errorOutput = readAll(errors[0]);
  close(output[0]);
  close(errors[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A death by signal is reported as a shell does: signal 9 gives 137.
  finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return finished;
}

PaneText splitRows(const std::string& capture, std::size_t atLeast) {
  PaneText rows;
  std::istringstream lines(capture);
  std::string line;
  while (std::getline(lines, line))
    rows.push_back(line);
  // Only ever lengthens: missing rows become empty strings, so a caller can index up to atLeast.
  if (rows.size() < atLeast) rows.resize(atLeast);
  return rows;
}

std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xf0) return 4;
  if (lead >= 0xe0) return 3;
  if (lead >= 0xc0) return 2;
  return 1;
}

// Applies one SGR sequence ("1;37;44") to the current cell colours.
void applyGraphicRendition(const std::string& parameters, PaneCell& current) {
  std::vector<int> codes;
  std::istringstream items(parameters);
  std::string item;
  while (std::getline(items, item, ';'))
    codes.push_back(item.empty() ? 0 : std::stoi(item));
  // An empty parameter string yields no items at all, yet ESC[m means a reset, just as ESC[0m
  // does.
  if (codes.empty()) codes.push_back(0);
  // Codes without a branch, such as 1 for bold, leave the cell unchanged.
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0) {
      current = PaneCell{};
    } else if (code == 7) {
      current.reverse = true;
    } else if (code == 27) {
      current.reverse = false;
    } else if (code >= 30 && code <= 37) {
      current.foreground = code - 30;
    } else if (code >= 90 && code <= 97) {
      // Bright colours follow the eight basic ones in the 256-colour numbering: 91 becomes 9.
      current.foreground = code - 90 + 8;
    } else if (code == 39) {
      current.foreground = -1;
    } else if (code >= 40 && code <= 47) {
      current.background = code - 40;
    } else if (code >= 100 && code <= 107) {
      current.background = code - 100 + 8;
    } else if (code == 49) {
      current.background = -1;
    } else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (code == 38 ? current.foreground : current.background) = codes[i + 2];
      // Skips the operands so they aren't read as codes of their own: 38;5;7 sets foreground 7 and
      // must not turn on reverse.
      i += 2;
    }
  }
}

PaneCells parseColouredCapture(const std::string& capture) {
  PaneCells rows(1);
  // Carried across cells and line ends, because a sequence holds until another changes it.
  PaneCell current;
  for (std::size_t i = 0; i < capture.size();) {
    const auto byte = static_cast<unsigned char>(capture[i]);
    if (byte == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::size_t end = i + 2;
      // A control sequence ends at its first byte from 0x40 to 0x7e. Those not ending in m are
      // skipped without effect, and an unfinished one ends the parse.
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7e))
        ++end;
      if (end < capture.size() && capture[end] == 'm') {
        applyGraphicRendition(capture.substr(i + 2, end - i - 2), current);
      }
      i = end + 1;
    } else if (byte == '\n') {
      rows.emplace_back();
      ++i;
    } else {
      const std::size_t length = std::min(utf8Length(byte), capture.size() - i);
      PaneCell cell = current;
      cell.character = capture.substr(i, length);
      rows.back().push_back(cell);
      i += length;
    }
  }
  // The newline after the last captured row has opened one row too many; this drops it, or adds
  // rows when the capture is short.
  rows.resize(kRows);
  for (auto& row : rows) {
    while (row.size() < kColumns)
      row.push_back(PaneCell{" ", -1, -1, false});
  }
  return rows;
}

// A sanitized build checks for leaks as it exits, but the leak checker stops
// the world by a SIGSTOP that the SIGCONT of a terminal's hang-up can discard,
// and then it waits forever. The program in the pane runs without it; the
// in-process tests check the same code for leaks.
constexpr const char* kNoLeakCheck =
    "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"";

// Running, not ended and waiting to be reaped.
bool isRunning(int process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The state letter comes after the last closing bracket, since the command name may contain
  // brackets too. Z marks a process that has ended but isn't reaped.
  const std::size_t afterCommand = line.rfind(')');
  return afterCommand != std::string::npos && line.compare(afterCommand, 3, ") Z") != 0;
}

}  // namespace

bool TmuxSession::available() {
  try {
    return runProgram({"tmux", "-V"}).status == 0;
  } catch (const std::exception&) {
    return false;
  }
}

std::string TmuxSession::defaultTerm() {
  const char* term = std::getenv("SOLVEK_E2E_TERM");
  return term != nullptr && *term != '\0' ? term : "tmux-256color";
}

TmuxSession::TmuxSession(const std::string& command, const std::string& term, int rows)
    : rows_(rows) {
  // tmux 3.3 may take a pane for dead on its command's exit before it has read the last
  // bytes the command wrote, and those never show. So a shell runs the command and stays:
  // it then sets the pane title to the exit status, which tmux reads after everything the
  // command wrote.
  const std::string stayingShell =
      "sh -c " + shellQuoted(command + "\nprintf '\\033]2;" + std::string(kExitTitle) +
                             "%d\\033\\\\' \"$?\"\nexec sleep infinity");
  const std::string paneCommand =
      "exec env -u ESCDELAY " + std::string(term.empty() ? "-u TERM " : "") +
      "LC_ALL=C.UTF-8 HOME=" + shellQuoted(directory_.path()) + " " + kNoLeakCheck +
      (term.empty() ? "" : " TERM=" + shellQuoted(term)) + " " + stayingShell;
  tmux({"start-server",
        ";",
        "set",
        "-g",
        "status",
        "off",
        ";",
        "set",
        "-g",
        "escape-time",
        "0",
        ";",
        "set",
        "-g",
        "remain-on-exit",
        "on",
        ";",
        "new-session",
        "-d",
        "-s",
        "main",
        "-x",
        std::to_string(kColumns),
        "-y",
        std::to_string(rows_),
        "-c",
        directory_.path(),
        paneCommand});
}

TmuxSession::~TmuxSession() {
  // The command may still be writing its files as it ends: it is gone before its
  // directory goes, or the directory could outlive the test.
  std::vector<int> processes;
  try {
    processes.push_back(panePid());
    for (std::size_t i = 0; i < processes.size(); ++i) {
      const std::vector<int> children = childProcesses(processes[i]);
      processes.insert(processes.end(), children.begin(), children.end());
    }
  } catch (const std::exception&) {
    // No pane left to ask.
  }
  try {
    tmux({"kill-server"});
  } catch (const std::exception&) {
    // The server has gone already.
  }
  // Whatever has not ended by then never will: it is ended here rather than left
  // spinning a core after the test.
  if (!eventually([&] { return std::none_of(processes.begin(), processes.end(), isRunning); })) {
    for (const int process : processes)
      if (isRunning(process)) kill(process, SIGKILL);
  }
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments) {
  // The server's socket in a directory of its own, which goes with the session.
  std::vector<std::string> command = {"tmux", "-S", socketDirectory_ / "server", "-f", "/dev/null"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  Finished finished = runProgram(command);
  if (finished.status != 0) {
    throw std::runtime_error("tmux " + arguments.front() + " failed: " + finished.errorOutput);
  }
  return finished.output;
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "main"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

void TmuxSession::sendText(const std::string& text) {
  // With -l tmux doesn't look up key names, so "Enter" is typed as five letters.
  tmux({"send-keys", "-t", "main", "-l", text});
}

// rows_ keeps the constructor's value, so text() still pads to the starting height.
void TmuxSession::resize(int columns, int rows) {
  tmux({"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

PaneText TmuxSession::text() {
  return splitRows(tmux({"capture-pane", "-p", "-t", "main"}), static_cast<std::size_t>(rows_));
}

PaneText TmuxSession::transcript() {
  return splitRows(tmux({"capture-pane", "-p", "-S", "-", "-t", "main"}), 0);
}

PaneCells TmuxSession::cells() {
  return parseColouredCapture(tmux({"capture-pane", "-p", "-e", "-t", "main"}));
}

bool eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + TmuxSession::kTimeout;
  for (;;) {
    // The condition is tested before the clock, so it runs at least once and once more after the
    // last sleep. An exception from it ends the wait.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool TmuxSession::waitFor(const std::function<bool(const PaneText&)>& done) {
  return eventually([&] { return done(text()); });
}

bool TmuxSession::waitForText(const std::string& wanted) {
  return eventually([&] { return joinedRows(transcript()).find(wanted) != std::string::npos; });
}

std::optional<int> TmuxSession::waitForExit() {
  std::string title;
  if (!eventually([&] {
        title = tmux({"display-message", "-p", "-t", "main", "#{pane_title}"});
        return title.starts_with(kExitTitle);
      }))
    return std::nullopt;
  // stoi stops at the newline tmux prints after the title: "solvek-e2e-exit 3" gives 3.
  return std::stoi(title.substr(kExitTitle.size()));
}

bool TmuxSession::waitForCursor(std::optional<PaneCursor> wanted) {
  return eventually([&] { return cursor() == wanted; });
}

std::optional<PaneCursor> TmuxSession::cursor() {
  std::istringstream state(
      tmux({"display-message", "-p", "-t", "main", "#{cursor_flag} #{cursor_y} #{cursor_x}"}));
  int visible = 0, row = 0, column = 0;
  state >> visible >> row >> column;
  if (visible == 0) return std::nullopt;
  // tmux counts from 0, so "1 0 0" is a visible cursor at row 1, column 1.
  return PaneCursor{row + 1, column + 1};
}

bool TmuxSession::alternateScreen() {
  return tmux({"display-message", "-p", "-t", "main", "#{alternate_on}"}).starts_with('1');
}

int TmuxSession::panePid() {
  return std::stoi(tmux({"display-message", "-p", "-t", "main", "#{pane_pid}"}));
}

int TmuxSession::programPid() {
  const std::vector<int> programs = childProcesses(panePid());
  // Several children also give -1, as does a finished command, since the shell has then become
  // sleep.
  return programs.size() == 1 ? programs.front() : -1;
}

std::string TmuxSession::dump() {
  std::string screen;
  // The bar marks where each row ends, which makes trailing spaces and empty rows visible.
  for (const std::string& row : transcript())
    screen += row + "|\n";
  return screen;
}

std::string joinedRows(const PaneText& rows) {
  std::string joined;
  for (const std::string& row : rows) {
    joined += row;
    // Rows hold UTF-8: pad by characters, not bytes.
    std::size_t characters = 0;
    for (char c : row)
      characters += (static_cast<unsigned char>(c) & 0xc0u) != 0x80u;
    // A row of 78 characters gets 2 spaces. The test also keeps the unsigned subtraction from
    // wrapping on rows wider than 80.
    if (characters < kColumns) joined.append(kColumns - characters, ' ');
  }
  return joined;
}

std::vector<int> childProcesses(int parent) {
  std::vector<int> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // A process may end between the listing and this read; it is then left out.
    if (!std::getline(stat, line)) continue;
    // pid (command) state ppid ...: the command may hold spaces and ")".
    const std::size_t afterCommand = line.rfind(')');
    if (afterCommand == std::string::npos) continue;
    std::istringstream fields(line.substr(afterCommand + 1));
    std::string state;
    int parentId = 0;
    // From "42 (a) b) S 7" the text after the last bracket gives state S and parent 7.
    fields >> state >> parentId;
    if (parentId == parent) children.push_back(std::stoi(name));
  }
  return children;
}

std::string reportingCommand(const std::string& program) {
  // echo must directly follow the program for $? to be its status. The text ends with stty, so
  // waitForExit reports stty's status and the program's is found on the screen.
  return "ulimit -c 0; " + program + "; echo \"exit status $?\"; stty -a";
}

ProgramResult runWithoutTerminal(const std::string& program) {
  // No shell is involved: the whole string is one program name or path, without arguments. Its
  // standard output is read but not returned.
  const Finished finished = runProgram({program});
  return ProgramResult{finished.status, finished.errorOutput};
}

}  // namespace solvek::testing
