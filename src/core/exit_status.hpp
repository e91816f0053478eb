#pragma once

#include <string_view>

namespace solvek {

/// How `solvek` ends, on the terminal and on the command line alike.
inline constexpr int kExitSuccess = 0;     // the run ended as asked, or the command did its work
inline constexpr int kExitFailure = 1;     // it cannot run here, the terminal went away, or a
                                           // site or a forecast could not be used
inline constexpr int kExitUsage = 2;       // the command line itself is wrong
inline constexpr int kExitUnexpected = 3;  // an internal fault no recovery answers
inline constexpr int kExitSavedNotReported = 4;  // import saved the site, but its report could
                                                 // not be written
inline constexpr int kExitSignalBase = 128;      // plus the number of the signal that ended the run

/// Every message `solvek` writes to standard error starts so.
inline constexpr std::string_view kMessagePrefix = "solvek: ";

}  // namespace solvek
