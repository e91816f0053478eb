/*
 * Holds a whole disk in one sorted map from absolute host path to entry, so that code using a disk
 * can be tested without real files. Each call of the Disk interface logs itself first, then
 * locate() turns the program's path text into a host directory and a leaf, findName() settles the
 * letter case, and lookup() walks the map and yields an entry or an errno value. Errno values are
 * turned into Failure exceptions before anything is stored or erased, so a call that throws leaves
 * the entries as they were. The test's own helpers skip the mapping, the case matching and the
 * log, and report misuse as std::logic_error.
 */
#include "support/memory_disk.hpp"

#include <cerrno>
#include <stdexcept>

#include "platform/host_paths/errno_failure.hpp"
#include "platform/host_paths/host_name.hpp"
#include "platform/host_paths/path_mapping.hpp"

namespace solvek::testing {

namespace {

// The host directory that is drive C:.
constexpr std::string_view kStartDirectory = "/c";
// Links followed on one path before giving up, as the kernel's own limit.
constexpr int kMaxLinkHops = 40;
// What the probe writes into its scratch file.
constexpr std::size_t kProbeBytes = 6;

// Cuts at the last slash: "/c/DATA" gives "/c", while "/c" and "/" both give "/", so going up from
// the root stays there.
std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// Splits at slashes and drops empty pieces: "//a/" gives one name, "/" and "" give none. A
// trailing slash therefore makes no difference to lookup().
std::vector<std::string> namesOf(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// Throws std::logic_error and not Failure, so a wrongly set up test is not mistaken for a disk
// failure by code that catches Failure.
[[noreturn]] void testMistake(std::string_view what, std::string_view relative) {
  throw std::logic_error(std::string(what) + " " + std::string(relative));
}

}  // namespace

MemoryDisk::MemoryDisk() {
  entries_["/"] = Entry{Kind::Directory, {}};
  entries_[std::string(kStartDirectory)] = Entry{Kind::Directory, {}};
}

// Resolves a path one name at a time from "/", as a kernel does. A missing last name gives a null
// entry with error 0, since a file could still be made there; a missing earlier name is ENOENT. On
// a fresh disk "/c/NEW" gives {"/c/NEW", null, 0} and "/c/NOPE/X" gives {"/c/NOPE", null, ENOENT}.
MemoryDisk::Lookup MemoryDisk::lookup(const std::string& path, bool followLast) const {
  std::vector<std::string> names = namesOf(path);
  std::string current = "/";
  int hops = 0;
  std::size_t i = 0;
  while (i < names.size()) {
    const bool last = i + 1 == names.size();
    // No entries are stored for these two names, so they are handled before the map is asked.
    // Links in `current` are already resolved, so ".." after a link to a directory leads to the
    // parent of the link's target, not of the link.
    if (names[i] == "." || names[i] == "..") {
      if (names[i] == "..") current = parentOf(current);
      ++i;
      continue;
    }
    const std::string next = joinHostPath(current, names[i]);
    const auto found = entries_.find(next);
    if (found == entries_.end()) return {next, nullptr, last ? 0 : ENOENT};
    const Entry& entry = found->second;
    if (entry.kind == Kind::Link && (!last || followLast)) {
      // The count runs over the whole walk and is not reset with `i`, which is what ends a circle
      // of links: the 41st link gives ELOOP.
      if (++hops > kMaxLinkHops) return {next, nullptr, ELOOP};
      // The link's target takes the place of the names walked so far, followed by the names still
      // to come. With `current` at "/c" and the link LINK.KTD holding "DATA/SITE1.KTD", the walk
      // goes on from "/c" with DATA and SITE1.KTD.
      std::vector<std::string> resolved = namesOf(entry.bytes);
      resolved.insert(resolved.end(), names.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      names.end());
      names = std::move(resolved);
      // A relative target goes on from the link's own directory, an absolute one from the root.
      // front() needs a target that is not empty, which makeLink() ensures.
      if (entry.bytes.front() == '/') current = "/";
      i = 0;
      continue;
    }
    if (!last && entry.kind != Kind::Directory) return {next, nullptr, ENOTDIR};
    current = next;
    ++i;
  }
  // The lookup by at() finds its entry: `current` is the root, a path this walk found in the map,
  // or a directory it passed through.
  return {current, &entries_.at(current), 0};
}

// Follows links to the end and turns "only the last name is missing" into ENOENT. `error` is set
// even when an entry is found, so it means something only beside a null result.
const MemoryDisk::Entry* MemoryDisk::statEntry(const std::string& path, int& error) const {
  const Lookup found = lookup(path, true);
  error = found.error != 0 ? found.error : ENOENT;
  return found.entry;
}

bool MemoryDisk::isDirectory(const std::string& path) const {
  int error = 0;
  const Entry* entry = statEntry(path, error);
  return entry != nullptr && entry->kind == Kind::Directory;
}

// Paths that share a prefix stand together in the sorted map, so one run covers everything below
// the directory. For "/c" it meets both "/c/DATA" and "/c/DATA/COPY" and drops the second for the
// slash left in it. The directory must be given with its links resolved, because nothing is stored
// below a link's own path.
std::vector<std::string> MemoryDisk::childrenOf(const std::string& directory) const {
  const std::string prefix = joinHostPath(directory, "");
  std::vector<std::string> children;
  for (auto entry = entries_.upper_bound(prefix);
       entry != entries_.end() && entry->first.starts_with(prefix); ++entry) {
    const std::string name = entry->first.substr(prefix.size());
    if (name.find('/') == std::string::npos) children.push_back(name);
  }
  return children;
}

// The exact spelling wins; the directory is searched without regard to case only when that
// spelling is missing. The last link is not followed, so a broken link is found by name too. On
// other errors the typed name comes back, and the caller's own lookup then meets the same error.
std::string MemoryDisk::findName(const std::string& directory, const std::string& typed) const {
  std::string exactName = hostNameOf(typed);
  const Lookup exact = lookup(joinHostPath(directory, exactName), false);
  if (exact.entry != nullptr || (exact.error != 0 && exact.error != ENOENT)) return exactName;
  if (!isDirectory(directory)) return exactName;
  std::vector<std::string> candidates;
  // The directory may be reached through a link, while its children are stored under the real
  // path, so it is resolved first.
  for (const std::string& name : childrenOf(lookup(directory, true).path)) {
    if (sameNameIgnoringCase(typed, name)) candidates.push_back(name);
  }
  return pickName(typed, candidates);
}

// An empty leaf means that the path text names the directory itself.
std::string MemoryDisk::hostName(const LocatedPath& located) const {
  return located.leaf.empty()
             ? located.directory
             : joinHostPath(located.directory, findName(located.directory, located.leaf));
}

// Passes findName() along as a callback, so names are matched against this disk's entries. The
// leaf is still as typed; hostName() finds its stored spelling.
LocatedPath MemoryDisk::locate(const std::string& path, FailureLocation where) const {
  return locateMapped(mapPath(path, kStartDirectory, where),
                      [this](const std::string& directory, const std::string& typed) {
                        return findName(directory, typed);
                      });
}

// For paths without a leaf where a file is needed. It throws in every case: the lookup's error if
// nothing is there, an access error for a real directory, and "path not found" for a file standing
// in the directory's place.
void MemoryDisk::refuseDirectory(const std::string& directory, FailureLocation where) const {
  int error = 0;
  const Entry* entry = statEntry(directory, error);
  if (entry == nullptr) throw directoryFailure(error, where);
  if (entry->kind == Kind::Directory) throw Failure{FailureCode::PathFileAccessError, where};
  throw Failure{FailureCode::PathNotFound, where};
}

// ENOENT says "file not found" only when the directory that should hold the
// file is there; otherwise the path itself is broken.
Failure MemoryDisk::failureIn(const std::string& directory, int errorNumber,
                              FailureLocation where) const {
  if (errorNumber == ENOENT && !isDirectory(directory)) {
    return Failure{FailureCode::PathNotFound, where};
  }
  return errnoFailure(errorNumber, where);
}

// What creating and writing a scratch file beside the target would meet.
void MemoryDisk::makeScratchFileIn(const std::string& directory, std::size_t bytes,
                                   FailureLocation where) const {
  int error = 0;
  const Entry* entry = statEntry(directory, error);
  if (entry == nullptr) throw directoryFailure(error, where);
  if (entry->kind != Kind::Directory) throw errnoFailure(ENOTDIR, where);
  // Tested last, so a missing directory is reported ahead of a full disk. Exactly as many bytes as
  // are free still fit.
  if (bytes > freeBytes_) throw errnoFailure(ENOSPC, where);
}

// The reference points into the map and holds until that entry is erased or replaced, so callers
// copy what they need at once.
const MemoryDisk::Entry& MemoryDisk::readableFile(const std::string& path) const {
  constexpr FailureLocation where = FailureLocation::DiskRead;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  int error = 0;
  const Entry* entry = statEntry(hostName(located), error);
  if (entry == nullptr) throw failureIn(located.directory, error, where);
  if (entry->kind != Kind::File) throw Failure{FailureCode::PathFileAccessError, where};
  return *entry;
}

// Every write makes a new file, as the atomic replace makes a new inode.
FileIdentity MemoryDisk::identityOf(const Entry& file) const {
  return FileIdentity{1, file.version, file.bytes.size(), 0};
}

// The counter is shared by all paths and raised before use, so the first file gets version 1 and
// no two writes share a version, even with equal bytes. Version 0 is left for entries that are not
// files. Whatever stood at the path is replaced, so callers rule out directories first.
void MemoryDisk::putFile(const std::string& hostPath, std::string bytes) {
  entries_[hostPath] = Entry{Kind::File, std::move(bytes), ++versions_};
}

std::string MemoryDisk::readFile(const std::string& path) {
  log(DiskOperation::Read, path);
  return readableFile(path).bytes;
}

FileContents MemoryDisk::readFileUpTo(const std::string& path, std::size_t maxBytes) {
  log(DiskOperation::Read, path);
  const Entry& file = readableFile(path);
  // A file of exactly `maxBytes` is still returned; only a larger one is refused.
  if (file.bytes.size() > maxBytes) {
    throw Failure{FailureCode::OutOfStringSpace, FailureLocation::DiskRead};
  }
  return {file.bytes, identityOf(file)};
}

// Returns a path with all links resolved, which can be used as a map key directly. It need not
// exist yet: for a new file the lookup gives a null entry with error 0, and the path is handed
// back all the same.
std::string MemoryDisk::writeTarget(const std::string& path, FailureLocation where) const {
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  // A link keeps pointing where it pointed: the file at the end of it is replaced.
  const std::string name = hostName(located);
  const Lookup target = lookup(name, true);
  if (target.error == ENOENT) throw Failure{FailureCode::PathNotFound, where};
  if (target.error != 0) throw errnoFailure(target.error, where);
  // A second lookup that stops at the link tells a broken link from a plain new name, since both
  // give a null entry above.
  const Lookup own = lookup(name, false);
  // A link that points nowhere would make a file wherever it points.
  if (target.entry == nullptr && own.entry != nullptr && own.entry->kind == Kind::Link) {
    throw Failure{FailureCode::PathFileAccessError, where};
  }
  if (target.entry != nullptr && target.entry->kind != Kind::File) {
    throw Failure{FailureCode::PathFileAccessError, where};
  }
  return target.path;
}

FileIdentity MemoryDisk::writeFile(const std::string& path, const std::string& contents) {
  log(DiskOperation::Write, path);
  constexpr FailureLocation where = FailureLocation::DiskWrite;
  const std::string target = writeTarget(path, where);
  // The scratch file belongs beside the file that is replaced, which through a link can be in
  // another directory than the one typed. Nothing after this check can be refused, so the old
  // contents survive every failure.
  makeScratchFileIn(parentOf(target), contents.size(), where);
  putFile(target, contents);
  return identityOf(entries_.at(target));
}

FileIdentity MemoryDisk::createFile(const std::string& path, const std::string& contents) {
  log(DiskOperation::Write, path);
  constexpr FailureLocation where = FailureLocation::DiskWrite;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  makeScratchFileIn(located.directory, contents.size(), where);
  const std::string name = hostName(located);
  // The link is not followed here, so a link counts as an existing file even when it is broken.
  // The scratch file check has already shown that the directory is there, so a null entry means a
  // free name.
  const Lookup own = lookup(name, false);
  if (own.entry != nullptr) throw Failure{FailureCode::FileAlreadyExists, where};
  // The directory part may hold links, so the key is built from its resolved path and the last
  // name only. Otherwise the file would be stored where no lookup arrives.
  const std::string target =
      joinHostPath(lookup(located.directory, true).path, name.substr(name.rfind('/') + 1));
  putFile(target, contents);
  return identityOf(entries_.at(target));
}

SaveOutcome MemoryDisk::writeFileUnlessChanged(const std::string& path, const std::string& contents,
                                               const std::optional<FileIdentity>& known) {
  log(DiskOperation::Write, path);
  constexpr FailureLocation where = FailureLocation::DiskWrite;
  const std::string target = writeTarget(path, where);
  const auto now = entries_.find(target);
  // An empty `known` differs from every identity, so a caller that expects no file never
  // overwrites one. If the file was identified at version 4 and written again as 5, it is kept and
  // the identity of version 5 is returned. If the file is gone, it is written whatever `known`
  // holds.
  if (now != entries_.end() && identityOf(now->second) != known) {
    return {false, identityOf(now->second)};
  }
  makeScratchFileIn(parentOf(target), contents.size(), where);
  putFile(target, contents);
  return {true, identityOf(entries_.at(target))};
}

std::optional<std::string> MemoryDisk::existingPath(const std::string& path) {
  log(DiskOperation::Identify, path);
  const LocatedPath located = locate(path, FailureLocation::DiskIdentify);
  if (located.leaf.empty()) {
    int error = 0;
    return statEntry(located.directory, error) != nullptr ? std::optional(path) : std::nullopt;
  }
  const std::string found = findName(located.directory, located.leaf);
  // Asks for the name itself, so a broken link exists here although identify() reports nothing for
  // it.
  if (lookup(joinHostPath(located.directory, found), false).entry == nullptr) return std::nullopt;
  if (found == hostNameOf(located.leaf)) return path;
  // Only the leaf is respelled; the directory part stays as typed. "C:\DATA\site1.ktd" has 17
  // characters and a leaf of 9, so the first 8, "C:\DATA\", are kept and the stored name follows.
  return path.substr(0, path.size() - located.leaf.size()) + programNameOf(found);
}

std::optional<FileIdentity> MemoryDisk::identify(const std::string& path) {
  log(DiskOperation::Identify, path);
  constexpr FailureLocation where = FailureLocation::DiskIdentify;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  int error = 0;
  const Entry* entry = statEntry(hostName(located), error);
  if (entry != nullptr) {
    // A directory gets version 0, which no file has, so its identity never equals a file's.
    return entry->kind == Kind::File ? identityOf(*entry) : FileIdentity{1, 0, 0, 0};
  }
  // Nothing at the path, or a file where a directory was expected, is an answer and not a failure.
  // Other errors, such as a circle of links, are thrown.
  if (error == ENOENT || error == ENOTDIR) return std::nullopt;
  throw failureIn(located.directory, error, where);
}

void MemoryDisk::removeFile(const std::string& path) {
  log(DiskOperation::Remove, path);
  constexpr FailureLocation where = FailureLocation::DiskRemove;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  // A link goes, never what it points to.
  const Lookup found = lookup(hostName(located), false);
  if (found.entry == nullptr) {
    throw failureIn(located.directory, found.error != 0 ? found.error : ENOENT, where);
  }
  if (found.entry->kind == Kind::Directory) throw Failure{FailureCode::PathFileAccessError, where};
  // The path found is erased, not the one typed, because links among the directories were resolved
  // on the way.
  entries_.erase(found.path);
}

// The host path of a directory to be read, as opening it for reading would find it.
std::string MemoryDisk::openDirectory(const std::string& path, FailureLocation where) const {
  const Lookup directory = lookup(path, true);
  if (directory.entry == nullptr) {
    throw directoryFailure(directory.error != 0 ? directory.error : ENOENT, where);
  }
  if (directory.entry->kind != Kind::Directory) throw errnoFailure(ENOTDIR, where);
  return directory.path;
}

// A missing directory is a failure, but a pattern that matches nothing is not. childrenOf()
// returns a list of its own, so erasing entries does not disturb the loop.
void MemoryDisk::removeMatching(const std::string& pattern) {
  log(DiskOperation::Remove, pattern);
  constexpr FailureLocation where = FailureLocation::DiskRemove;
  const LocatedPath located = locate(pattern, where);
  const std::string directory = openDirectory(located.directory, where);
  for (const std::string& name : childrenOf(directory)) {
    if (name.front() == '.' || !matchesWildcard(located.leaf, name)) continue;
    // Files and links to files go; a link's target stays.
    int error = 0;
    const Entry* entry = statEntry(joinHostPath(directory, name), error);
    if (entry != nullptr && entry->kind == Kind::File)
      entries_.erase(joinHostPath(directory, name));
  }
}

std::vector<DirectoryEntry> MemoryDisk::list(const std::string& pattern) {
  log(DiskOperation::List, pattern);
  constexpr FailureLocation where = FailureLocation::DiskList;
  const LocatedPath located = locate(pattern, where);
  const std::string directory = openDirectory(located.directory, where);

  std::vector<DirectoryEntry> entries;
  for (const std::string& name : childrenOf(directory)) {
    if (name.front() == '.' || !matchesWildcard(located.leaf, name)) continue;
    // Classified by what a link points to; a broken link is no entry.
    int error = 0;
    const Entry* entry = statEntry(joinHostPath(directory, name), error);
    if (entry == nullptr) continue;
    if (entry->kind == Kind::File) entries.push_back({programNameOf(name), false});
    if (entry->kind == Kind::Directory) entries.push_back({programNameOf(name), true});
  }
  return entries;
}

std::uint64_t MemoryDisk::freeBytes(const std::string& path) {
  log(DiskOperation::FreeSpace, path);
  constexpr FailureLocation where = FailureLocation::DiskList;
  const LocatedPath located = locate(path, where);
  int error = 0;
  // Only existence is asked for, so a file in the directory's place also gets an answer. The leaf
  // is ignored, which lets a pattern be passed.
  if (statEntry(located.directory, error) == nullptr) throw directoryFailure(error, where);
  return freeBytes_;
}

std::string MemoryDisk::currentDirectoryOfDrive(const std::string& path) {
  log(DiskOperation::CurrentDirectory, path);
  // Called only for the failure it throws on a path it cannot map; the result is dropped, since
  // the answer is always the root of C:.
  mapPath(path, kStartDirectory, FailureLocation::DiskList);
  return "C:\\";
}

void MemoryDisk::probeWritable(const std::string& path) {
  log(DiskOperation::Probe, path);
  constexpr FailureLocation where = FailureLocation::DiskProbe;
  // Nothing is stored; only the conditions for a scratch file of 6 bytes are checked.
  makeScratchFileIn(locate(path, where).directory, kProbeBytes, where);
}

// Two names are the same file when their lookups end at the same map key. A name that reaches
// nothing gives an empty text and is not even the same as itself.
bool MemoryDisk::sameFile(const std::string& first, const std::string& second) {
  log(DiskOperation::SameFile, first, second);
  const auto identity = [this](const std::string& path) -> std::string {
    try {
      const Lookup found = lookup(hostName(locate(path, FailureLocation::DiskRead)), true);
      return found.entry != nullptr ? found.path : std::string();
    } catch (const Failure&) {
      return {};  // a name on no reachable drive reaches no file
    }
  };
  const std::string reached = identity(first);
  return !reached.empty() && reached == identity(second);
}

std::vector<std::string> MemoryDisk::pathsOf(DiskOperation operation) const {
  std::vector<std::string> paths;
  for (const DiskCall& call : calls_) {
    if (call.operation == operation) paths.push_back(call.path);
  }
  return paths;
}

void MemoryDisk::log(DiskOperation operation, const std::string& path, const std::string& other) {
  calls_.push_back({operation, path, other});
}

std::string MemoryDisk::hostPathOf(std::string_view relative) const {
  std::string path(kStartDirectory);
  if (!relative.empty()) path += '/' + std::string(relative);
  return path;
}

// Follows links, so writing through a broken link makes the file it points to. The directory must
// exist already, and the free space set for the disk is not consulted.
void MemoryDisk::write(std::string_view relative, std::string_view bytes) {
  const Lookup target = lookup(hostPathOf(relative), true);
  if (target.error != 0 || (target.entry != nullptr && target.entry->kind != Kind::File)) {
    testMistake("cannot write", relative);
  }
  putFile(target.path, std::string(bytes));
}

std::string MemoryDisk::read(std::string_view relative) const {
  const Lookup found = lookup(hostPathOf(relative), true);
  if (found.entry == nullptr || found.entry->kind != Kind::File) testMistake("no file", relative);
  return found.entry->bytes;
}

bool MemoryDisk::exists(std::string_view relative) const {
  return lookup(hostPathOf(relative), false).entry != nullptr;
}

void MemoryDisk::makeDirectory(std::string_view relative) {
  std::string path(kStartDirectory);
  for (const std::string& name : namesOf(std::string(relative))) {
    path = joinHostPath(path, name);
    // An existing entry is left as it is, so repeated calls keep a directory's contents. A link on
    // the way is a mistake here, even one that leads to a directory.
    const Entry& entry = entries_.try_emplace(path, Entry{Kind::Directory, {}}).first->second;
    if (entry.kind != Kind::Directory) testMistake("not a directory", relative);
  }
}

void MemoryDisk::makeLink(std::string_view target, std::string_view relative) {
  const std::string path = hostPathOf(relative);
  // Whether the target exists is not checked, so that broken links can be made. An empty target is
  // refused because lookup() reads its first character.
  if (!isDirectory(parentOf(path)) || target.empty()) testMistake("cannot link", relative);
  entries_[path] = Entry{Kind::Link, std::string(target)};
}

std::vector<std::string> MemoryDisk::names(std::string_view relative) const {
  const Lookup directory = lookup(hostPathOf(relative), true);
  if (directory.entry == nullptr || directory.entry->kind != Kind::Directory) {
    testMistake("no directory", relative);
  }
  return childrenOf(directory.path);
}

std::map<std::string, std::string> MemoryDisk::files() const {
  const std::string prefix = joinHostPath(std::string(kStartDirectory), "");
  std::map<std::string, std::string> files;
  // Unlike childrenOf(), this keeps names with slashes in them, so files in subdirectories appear
  // under keys such as "DATA/COPY". Links are left out.
  for (auto entry = entries_.upper_bound(prefix);
       entry != entries_.end() && entry->first.starts_with(prefix); ++entry) {
    if (entry->second.kind == Kind::File) {
      files[entry->first.substr(prefix.size())] = entry->second.bytes;
    }
  }
  return files;
}

}  // namespace solvek::testing
