/*
 * Opens a library with dlopen and looks its symbols up with dlsym, turning either failure into a
 * LibraryUnavailable exception.
 */
#include "platform/loader/shared_library.hpp"

#include <dlfcn.h>

namespace solvek {

// RTLD_NOW makes unresolved functions fail here rather than at a later call.
SharedLibrary::SharedLibrary(const char* soname, std::string what)
    : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)), description_(std::move(what) + " " + soname) {
  if (handle_ == nullptr) {
    const char* why = dlerror();
    throw LibraryUnavailable("cannot load " + description_ +
                             (why != nullptr ? std::string(": ") + why : std::string()));
  }
}

void* SharedLibrary::address(const char* name) const {
  void* found = dlsym(handle_, name);
  if (found == nullptr) throw LibraryUnavailable(description_ + " lacks " + name);
  return found;
}

}  // namespace solvek
