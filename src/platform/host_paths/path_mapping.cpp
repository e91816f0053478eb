/*
 * Maps the program's DOS-style paths onto host directories and matches typed names against names
 * on the host. mapPath works on the text alone and yields a root and a list of names; locateMapped
 * then walks that list, asking a NameFinder for the real spelling of each directory. The matching
 * functions compare decoded characters, not bytes, since typed names are Latin-1 and host names
 * UTF-8.
 */
#include "platform/host_paths/path_mapping.hpp"

#include <algorithm>

#include "core/ascii.hpp"
#include "platform/host_paths/host_name.hpp"

namespace solvek {

namespace {

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

// The small letter of a Latin-1 capital; every other character as it is.
char32_t lowerLatin1(char32_t c) {
  // 0xD7 is the multiplication sign, which sits among the capitals but has no small letter.
  const bool capital = (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
  return capital ? c + 0x20 : c;
}

// The other letter case of a Latin-1 character; one without is itself.
char otherCase(unsigned char c) {
  const char32_t lower = lowerLatin1(c);
  if (lower != c) return static_cast<char>(lower);
  // Subtracting 0x20 counts only if lowering gives the character back: 0x61 gives 0x41 and passes,
  // while 0xF7 gives 0xD7 and stays itself.
  if (c >= 0x20 && lowerLatin1(c - 0x20U) == c) return static_cast<char>(c - 0x20);
  return static_cast<char>(c);
}

std::string withoutTrailingSlashes(std::string_view directory) {
  if (directory.empty()) return ".";
  // Stops at one character so that "/" remains the root.
  while (directory.size() > 1 && directory.back() == '/')
    directory.remove_suffix(1);
  return std::string(directory);
}

}  // namespace

std::string joinHostPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory.back() == '/') return directory + name;
  return directory + '/' + name;
}

std::string MappedPath::hostPath() const {
  std::string path = root;
  for (const std::string& name : names)
    path = joinHostPath(path, name);
  return path;
}

LocatedPath locateMapped(const MappedPath& mapped, const NameFinder& findName) {
  LocatedPath located{mapped.root, {}};
  // The subtraction relies on names not being empty, which mapPath ensures by setting
  // namesDirectory whenever the list is empty.
  const std::size_t directories =
      mapped.namesDirectory ? mapped.names.size() : mapped.names.size() - 1;
  for (std::size_t i = 0; i < directories; ++i) {
    // Each name is looked up in the directory as spelled so far, so the walk must go from the root
    // down.
    located.directory =
        joinHostPath(located.directory, findName(located.directory, mapped.names[i]));
  }
  // The leaf stays as typed, without a lookup.
  if (!mapped.namesDirectory) located.leaf = mapped.names.back();
  return located;
}

MappedPath mapPath(std::string_view text, std::string_view startDirectory, FailureLocation where) {
  if (text.find('\0') != std::string_view::npos) throw Failure{FailureCode::BadFileName, where};

  MappedPath mapped;
  std::string_view rest = text;
  if (!text.empty() && text.front() == '/') {
    mapped.root.push_back('/');
  } else {
    if (text.size() >= 2 && isAsciiLetter(text[0]) && text[1] == ':') {
      if (lowerAscii(text[0]) != 'c') throw Failure{FailureCode::DeviceUnavailable, where};
      rest.remove_prefix(2);
    }
    // The current directory of C: is always its root, so "C:X", "\X" and
    // "X" all start there.
    mapped.root = withoutTrailingSlashes(startDirectory);
  }

  // Starts true so that a text with no names, such as "C:", means the directory itself.
  bool lastWasDirectoryName = true;
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && !isSeparator(rest[end]))
      ++end;
    std::string_view name = rest.substr(0, end);
    rest.remove_prefix(end);
    if (!rest.empty()) rest.remove_prefix(1);

    if (name.empty() || name == ".") {
      lastWasDirectoryName = true;
    } else if (name == "..") {
      // At the root ".." has no effect: "A\..\..\B" ends as just B.
      if (!mapped.names.empty()) mapped.names.pop_back();
      lastWasDirectoryName = true;
    } else {
      mapped.names.emplace_back(name);
      lastWasDirectoryName = false;
    }
  }
  // The loop drops the separator after a name and ends, so for "A\" only this line notices that A
  // must be a directory.
  if (!text.empty() && isSeparator(text.back())) lastWasDirectoryName = true;
  mapped.namesDirectory = lastWasDirectoryName || mapped.names.empty();
  return mapped;
}

bool sameNameIgnoringCase(std::string_view typed, std::string_view hostName) {
  const std::u32string first = programNameCharacters(typed);
  const std::u32string second = hostNameCharacters(hostName);
  // Given both ends, std::equal also returns false when the lengths differ.
  return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                    [](char32_t a, char32_t b) { return lowerLatin1(a) == lowerLatin1(b); });
}

std::u32string foldedHostName(std::string_view hostName) {
  std::u32string characters = hostNameCharacters(hostName);
  for (char32_t& c : characters)
    c = lowerLatin1(c);
  return characters;
}

bool matchesWildcard(std::string_view typedPattern, std::string_view hostName) {
  const std::u32string pattern = programNameCharacters(typedPattern);
  const std::u32string name = hostNameCharacters(hostName);
  // Greedy match with one backtrack point: the last "*" seen takes one more
  // character whenever the rest fails, which is enough for "*" and "?".
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starAt = std::u32string::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      starAt = p++;
      starName = n;
    } else if (p < pattern.size() &&
               (pattern[p] == U'?' || lowerLatin1(pattern[p]) == lowerLatin1(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::u32string::npos) {
      // With "*AB" on "AAB", B fails against the second A, so the star takes the first A and
      // matching resumes there and succeeds.
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  // Stars left over match an empty run, so "AB*" accepts "AB".
  while (p < pattern.size() && pattern[p] == U'*')
    ++p;
  return p == pattern.size();
}

std::optional<std::vector<std::string>> caseSpellings(std::string_view typed, std::size_t most) {
  std::vector<std::string> spellings = {std::string(typed)};
  for (std::size_t at = 0; at < typed.size(); ++at) {
    const char other = otherCase(static_cast<unsigned char>(typed[at]));
    if (other == typed[at]) continue;
    // Checked before doubling, so the list never outgrows the limit by this step: "a1b" needs 4
    // spellings, and a limit of 3 gives nothing.
    if (spellings.size() * 2 > most) return std::nullopt;
    const std::size_t count = spellings.size();
    // The count is fixed beforehand because the loop appends to the list it copies from. The typed
    // spelling stays first.
    for (std::size_t i = 0; i < count; ++i) {
      spellings.push_back(spellings[i]);
      spellings.back()[at] = other;
    }
  }
  // Converted last, since the positions above count one byte per character, which no longer holds
  // in UTF-8.
  for (std::string& spelling : spellings)
    spelling = hostNameOf(spelling);
  return spellings;
}

std::string pickName(std::string_view typed, const std::vector<std::string>& hostNames) {
  const std::string exact = hostNameOf(typed);
  const std::string* best = nullptr;
  for (const std::string& entry : hostNames) {
    if (entry == exact) return entry;
    // Keeping the smallest match makes the choice independent of the order of the listing.
    if (sameNameIgnoringCase(typed, entry) && (best == nullptr || entry < *best)) best = &entry;
  }
  // With no match the typed name is returned in host spelling, so the result alone doesn't show
  // that an entry exists.
  return best != nullptr ? *best : exact;
}

}  // namespace solvek
