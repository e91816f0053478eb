#pragma once

#include <string>
#include <string_view>

namespace solvek {

/// The program's texts are Latin-1, one byte a character; the host's file
/// names are UTF-8. These convert a name between the two.

/// A program name as the host spells it: every byte a Latin-1 character.
std::string hostNameOf(std::string_view programName);

/// A host name as the program shows it. A character Latin-1 lacks, a C1
/// control and a byte that is no UTF-8 all become "?", so the name stays one
/// screen column a character and can never be typed back.
std::string programNameOf(std::string_view hostName);

/// The characters of a host name. A byte that is no UTF-8 becomes a
/// character above Latin-1, which no typed name can hold.
std::u32string hostNameCharacters(std::string_view hostName);

/// The characters of a program name.
std::u32string programNameCharacters(std::string_view programName);

}  // namespace solvek
