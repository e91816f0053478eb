#pragma once

#include <stdexcept>
#include <string>

namespace solvek {

/// A shared library that could not be loaded, or that lacks a call; what()
/// says which, for the user.
class LibraryUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A shared library loaded at run time, for the rest of the run: the
/// libraries only some runs need (curses for the screens, netCDF for grid)
/// are not mapped by every start of the program. `what` names it in
/// messages: "the terminal library".
class SharedLibrary {
 public:
  /// Throws LibraryUnavailable when `soname` cannot be loaded.
  SharedLibrary(const char* soname, std::string what);

  /// Sets `pointer` to the library's `name`; the library's own declaration
  /// gives it its type. Throws LibraryUnavailable when there is none.
  template <class Pointer>
  void find(Pointer& pointer, const char* name) const {
    pointer = reinterpret_cast<Pointer>(address(name));
  }

 private:
  void* address(const char* name) const;

  // Never closed: curses and netCDF keep state until the program ends.
  void* handle_;
  std::string description_;  // "the terminal library libncursesw.so.6"
};

}  // namespace solvek
