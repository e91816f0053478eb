// SOLVEK on a real terminal: checks the terminal, takes it over, runs the
// program and gives the terminal back, whichever way the run ends. With
// arguments it is the command line instead, with no terminal at all.

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program.hpp"
#include "cli/command_line.hpp"
#include "core/exit_status.hpp"
#include "core/failure.hpp"
#include "core/failure_text.hpp"
#include "platform/posix/descriptor_output.hpp"
#include "platform/posix/posix_disk.hpp"
#include "platform/posix/system_clock.hpp"
#include "platform/terminal/end_signals.hpp"
#include "platform/terminal/ncurses_keyboard.hpp"
#include "platform/terminal/ncurses_presenter.hpp"
#include "platform/terminal/terminal_check.hpp"
#include "platform/terminal/terminal_session.hpp"
#include "platform/terminal/terminal_speaker.hpp"

namespace {

using solvek::kExitFailure;
using solvek::kExitUnexpected;

void report(const std::string& message) {
  std::cerr << solvek::kMessagePrefix << message << '\n';
}

std::string currentDirectory() {
  std::string directory(256, '\0');
  while (getcwd(directory.data(), directory.size()) == nullptr) {
    if (errno != ERANGE) return {};
    directory.resize(directory.size() * 2);
  }
  directory.resize(directory.find('\0'));
  return directory;
}

std::string giveUpText() {
  return std::to_string(solvek::LockWait::kGiveUpAfter.count() / 1000) + " s";
}

// A save waiting for another run's lock says so on the message row while it waits, where the
// cursor was left as it was.
void noticeWaitsOnScreen(solvek::PosixDisk& disk, solvek::Console& console,
                         solvek::NcursesPresenter& presenter) {
  disk.setLockWait({.notice = [&](const std::string&, const solvek::LockHolder& holder) {
    std::string text = " Waiting for another run's save here (" + holder.description() +
                       "), up to " + giveUpText();
    text.resize(solvek::Console::kColumns - 1, ' ');
    const int row = console.cursorRow();
    const int column = console.cursorColumn();
    console.locate(solvek::Console::kRows - 2, 1);
    console.write(text);
    console.locate(row, column);
    presenter.present(console);
  }});
}

void noticeWaitsOnStandardError(solvek::PosixDisk& disk) {
  disk.setLockWait({.notice = [](const std::string& directory, const solvek::LockHolder& holder) {
    report(directory + ": waiting for another run's save in this directory (" +
           holder.description() + "); giving up after " + giveUpText());
  }});
}

int exitStatusOf(const solvek::InputClosed& closed) {
  switch (closed.reason) {
    case solvek::InputClosed::Reason::Signal:
      return solvek::kExitSignalBase + closed.signal;
    case solvek::InputClosed::Reason::QuitWhileTooSmall:
      return solvek::kExitSuccess;
    default:
      return kExitFailure;
  }
}

// The run itself; the terminal is given back before anything is reported.
int runOnTerminal(const std::string& startDirectory, std::string& problem) {
  solvek::TerminalSession session;
  try {
    solvek::Console console;
    solvek::NcursesPresenter presenter;
    solvek::NcursesKeyboard keyboard(console, presenter, session.inputDescriptor(),
                                     session.encoding());
    solvek::PosixDisk disk(startDirectory);
    noticeWaitsOnScreen(disk, console, presenter);
    solvek::SystemClock clock;
    solvek::TerminalSpeaker speaker;
    solvek::Platform platform{console, keyboard, disk, clock, speaker};
    solvek::Program program(platform);
    const int status = program.run();
    // Terminals without a separate full-screen buffer keep what is shown.
    presenter.present(console);
    return status;
  } catch (const solvek::InputClosed& closed) {
    return exitStatusOf(closed);
  } catch (const solvek::Failure& failure) {
    problem = "unexpected failure " + std::to_string(static_cast<int>(failure.code)) + " at " +
              std::to_string(static_cast<int>(failure.location));
  } catch (const std::exception& error) {
    problem = std::string("unexpected error: ") + error.what();
  } catch (...) {
    problem = "unexpected error";
  }
  return kExitUnexpected;
}

int runCommand(std::vector<std::string> arguments) {
  // A file-size limit (ulimit -f) then fails the write with EFBIG, which is
  // reported as a full disk with the old file kept, instead of killing the
  // command half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    // Arguments are host paths, relative to where the command was given,
    // and left relative, as every other tool leaves them.
    solvek::PosixDisk disk(".", solvek::PathTexts::Host);
    noticeWaitsOnStandardError(disk);
    solvek::DescriptorOutput out(STDOUT_FILENO);
    int status = kExitUnexpected;
    try {
      status = solvek::runCommandLine(std::move(arguments), disk, std::cin, out, std::cerr);
    } catch (const solvek::Failure& failure) {
      // Standard output failing under a write outside the report (the help text) is said
      // below; any other failure is a fault.
      if (!out.failure()) throw;
      status = solvek::kExitSuccess;
    }
    // What the command printed is not written until standard output is closed without error.
    if (const std::optional<solvek::Failure> failure = out.close();
        failure && status == solvek::kExitSuccess) {
      report("<stdout>: cannot be written: " + solvek::failureText(*failure));
      return kExitFailure;
    }
    return status;
  } catch (const solvek::Failure& failure) {
    report("unexpected failure " + std::to_string(static_cast<int>(failure.code)));
  } catch (const std::exception& error) {
    report(std::string("unexpected error: ") + error.what());
  }
  return kExitUnexpected;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return runCommand(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto problem = solvek::terminalProblem()) {
    report(*problem);
    return kExitFailure;
  }
  const std::string startDirectory = currentDirectory();
  if (startDirectory.empty()) {
    report("cannot find the current directory");
    return kExitFailure;
  }
  // Before curses starts, so that it leaves these signals to us.
  solvek::installEndSignalHandlers();

  std::string problem;
  int status = kExitUnexpected;
  try {
    status = runOnTerminal(startDirectory, problem);
  } catch (const solvek::TerminalUnavailable& error) {
    report(error.what());
    return kExitFailure;
  } catch (const std::exception& error) {
    problem = std::string("unexpected error: ") + error.what();
  }
  if (!problem.empty()) report(problem);
  return status;
}
