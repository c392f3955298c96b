// Resolving DOS names to host files: drives, separators, and the lookup of
// each component without regard to case where the file system needs it.
#include "platform/dos_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/cp437.h"
#include "platform/diagnostic.h"
#include "platform/disk.h"
#include "platform/dos_directory.h"

namespace orv {

// DOS keeps an environment directory in a short string.
constexpr std::size_t kMaxEnvDirectory = 255;
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::vector<std::string> SplitComponents(std::string_view rest) {
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && IsSeparator(rest[i])) ++i;
    std::size_t start = i;
    while (i < rest.size() && !IsSeparator(rest[i])) ++i;
    if (i > start) parts.emplace_back(rest.substr(start, i - start));
  }
  return parts;
}

// Whether the file system holding directory `dir` may match a name in
// another case than the one it stores (FAT, exFAT, SMB shares; FUSE may
// serve any of them). There a stat of the name as spelled succeeds and says
// nothing of the spelling on disk, which only the listing tells. Asked once
// per directory, so that where it answers no a lookup stays one lstat.
bool MayFoldCase(const std::string& dir) {
  static std::unordered_map<std::string, bool> folds;
  if (const auto known = folds.find(dir); known != folds.end()) return known->second;
  struct statfs fs;
  if (disk::Statfs(dir.empty() ? "." : dir.c_str(), fs) != 0) return true;  // the listing tells
  bool fold = false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x4d44:      // vfat, msdos
    case 0x2011BAB0:  // exfat
    case 0xFF534D42:  // cifs
    case 0xFE534D42:  // smb2
    case 0x517B:      // smb
    case 0x65735546:  // fuse, which may serve any of these
      fold = true;
      break;
    default:
      break;
  }
  // The working directory may be another one next time.
  if (!dir.empty()) folds.emplace(dir, fold);
  return fold;
}

// The spelling of `name` inside directory `dir` ("" = the working
// directory): the entry whose stored name is the same bytes, else the first
// entry in byte order that equals it without regard to ASCII case. Empty
// when there is none, or when the directory could not be looked through;
// `error` then holds the system's reason (0: there is no such entry).
std::string FindEntry(const std::string& dir, const std::string& name, int& error) {
  error = 0;
  std::string exact = dir.empty() ? name : dir + name;
  struct stat st;
  // Found as spelled, the name is there: where the file system may have
  // folded its case, the listing still has to give its stored spelling,
  // and one the listing cannot give (a directory that is searchable but
  // not readable, a short alias of a long name) keeps the spelling asked.
  const bool there = disk::Lstat(exact.c_str(), st) == 0;
  if (there && !MayFoldCase(dir)) return name;
  if (!there && errno != ENOENT) {
    error = errno;
    return {};
  }

  DirectoryStream* d = disk::OpenDirectory(dir.empty() ? "." : dir.c_str());
  if (!d) {
    if (there) return name;
    // A directory that is not there holds nothing; one that cannot be
    // read may hold the name in another case.
    if (errno != ENOENT) error = errno;
    return {};
  }
  std::string best;
  bool found = false;
  DirectoryEntry entry;
  for (;;) {
    if (!disk::NextEntry(d, entry)) {
      if (errno != 0) error = errno;
      break;
    }
    std::string_view candidate(entry.name);
    if (candidate == name) {
      best = name;
      found = true;
      break;
    }
    if (!SameIgnoringAsciiCase(candidate, name)) continue;
    if (!found || candidate < std::string_view(best)) {
      best = std::string(candidate);
      found = true;
    }
  }
  disk::CloseDirectory(d);
  if (there && (error != 0 || !found)) {
    error = 0;
    return name;
  }
  if (error != 0) return {};
  return best;
}

// `root` as a prefix to which component names are appended.
std::string AsDirectoryPrefix(std::string root) {
  if (root.empty() || root.back() != '/') root += '/';
  return root;
}

// The drive letter of "X:..." names, upper-cased; 0 for other names.
char DriveLetterOf(std::string_view dosName) {
  if (dosName.size() < 2 || dosName[1] != ':') return 0;
  char letter = AsciiUpper(dosName[0]);
  return (letter >= 'A' && letter <= 'Z') ? letter : 0;
}

std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  if (!disk::Realpath(path.c_str(), buffer)) return {};
  return buffer;
}

std::string WorkingDirectory() {
  char buffer[PATH_MAX];
  if (!getcwd(buffer, sizeof buffer)) return {};
  return buffer;
}

// True when `path` is `root` or lies below it.
bool HoldsPath(const std::string& root, const std::string& path) {
  if (root == "/") return true;
  if (path.compare(0, root.size(), root) != 0) return false;
  return path.size() == root.size() || path[root.size()] == '/';
}

}  // namespace

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

std::string DriveRoot(char letter) {
  letter = AsciiUpper(letter);
  if (letter < 'A' || letter > 'Z') return {};
  std::string variable = "ORV_DRIVE_";
  variable += letter;
  const char* value = std::getenv(variable.c_str());
  return value ? std::string(value) : std::string();
}

bool DriveExists(char letter) {
  std::string root = DriveRoot(letter);
  struct stat st;
  return !root.empty() && disk::Stat(root.c_str(), st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<char> CurrentDrive() {
  if (const char* chosen = std::getenv("ORV_CURRENT_DRIVE"); chosen && *chosen) {
    char letter = AsciiUpper(chosen[0]);
    if (letter >= 'A' && letter <= 'Z' && !DriveRoot(letter).empty()) return letter;
  }
  std::string cwd = WorkingDirectory();
  if (cwd.empty()) return std::nullopt;
  std::optional<char> best;
  std::size_t bestLength = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string root = DriveRoot(letter);
    if (root.empty()) continue;
    std::string real = RealPath(root);
    if (real.empty() || !HoldsPath(real, cwd)) continue;
    if (!best || real.size() > bestLength) {
      best = letter;
      bestLength = real.size();
    }
  }
  return best;
}

namespace {

struct UnmappedDrives {
  bool reporting = false;
  bool reported[26] = {};
};

UnmappedDrives& TheUnmappedDrives() {
  static UnmappedDrives drives;
  return drives;
}

// A name on a drive no variable maps is said once per drive, so that an
// unattended run's log tells what to set.
void NoteUnmappedDrive(char letter) {
  UnmappedDrives& drives = TheUnmappedDrives();
  const int at = AsciiUpper(letter) - 'A';
  if (!drives.reporting || at < 0 || at >= 26 || drives.reported[at]) return;
  drives.reported[at] = true;
  const char drive = static_cast<char>('A' + at);
  WriteDiagnostic(Severity::kError, std::string("orv: drive ") + drive +
                                        ": is not mapped; set ORV_DRIVE_" + drive +
                                        " to its host directory");
}

}  // namespace

void ReportUnmappedDrives(bool on) {
  TheUnmappedDrives().reporting = on;
}

std::string UnmappedReason(std::string_view dosName) {
  const char letter = DriveLetterOf(dosName);
  if (!letter) return "no file name";
  return std::string("drive ") + AsciiUpper(letter) + ": is not mapped (ORV_DRIVE_" +
         AsciiUpper(letter) + " is not set)";
}

namespace {

HostLookup LookUp(std::string_view dosName, DirectoryListings* listings);

std::string AsciiUpperText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

}  // namespace

bool DirectoryListings::Find(const std::string& directory, const std::string& name,
                             std::string& found) {
  Listing& listing = listings_[directory];
  if (!listing.listed) {
    DirectoryStream* d = disk::OpenDirectory(directory.empty() ? "." : directory.c_str());
    if (!d) return false;
    DirectoryEntry entry;
    for (;;) {
      if (!disk::NextEntry(d, entry)) break;
      std::string entryName(entry.name);
      std::string& first = listing.firstByUpperName[AsciiUpperText(entryName)];
      if (first.empty() || entryName < first) first = entryName;
      listing.names.insert(std::move(entryName));
    }
    const int err = errno;
    disk::CloseDirectory(d);
    if (err != 0) {
      listings_.erase(directory);
      return false;
    }
    listing.listed = true;
  }
  found.clear();
  if (listing.names.count(name)) {
    found = name;
  } else if (auto it = listing.firstByUpperName.find(AsciiUpperText(name));
             it != listing.firstByUpperName.end()) {
    found = it->second;
  }
  return true;
}

HostLookup LookUpHostPath(std::string_view dosName) {
  return LookUp(dosName, nullptr);
}

HostLookup LookUpHostPath(std::string_view dosName, DirectoryListings& listings) {
  return LookUp(dosName, &listings);
}

namespace {

HostLookup LookUp(std::string_view dosName, DirectoryListings* listings) {
  HostLookup lookup;
  std::string base;  // host directory prefix ending in '/', or "" for the cwd
  std::string_view rest = dosName;
  if (char letter = DriveLetterOf(dosName)) {
    std::string root = DriveRoot(letter);
    if (root.empty()) {
      NoteUnmappedDrive(letter);
      return lookup;
    }
    base = AsDirectoryPrefix(root);
    rest.remove_prefix(2);
  } else if (!dosName.empty() && dosName[0] == '/') {
    base.assign(1, '/');
  } else if (!dosName.empty() && dosName[0] == '\\') {
    std::optional<char> drive = CurrentDrive();
    base = drive ? AsDirectoryPrefix(DriveRoot(*drive)) : std::string("/");
  }

  std::vector<std::string> parts = SplitComponents(rest);
  std::string& path = lookup.path;
  path = base;
  // Once a component is missing, nothing below it exists either; the rest
  // keeps the spelling the caller gave (a file or directory to be created).
  bool looking = true;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string part = Cp437ToUtf8(parts[i]);
    if (looking && part != "." && part != "..") {
      int error = 0;
      std::string found;
      if (!listings || !listings->Find(path, part, found)) found = FindEntry(path, part, error);
      if (error != 0 && lookup.error == 0) {
        lookup.error = error;
        lookup.failedAt = path.empty() ? part : path + part;
      }
      if (found.empty())
        looking = false;
      else
        part = std::move(found);
    }
    path += part;
    if (i + 1 < parts.size()) path += '/';
  }
  bool directoryName = !rest.empty() && IsSeparator(rest.back());
  if (directoryName && !parts.empty()) path += '/';
  return lookup;
}

}  // namespace

HostDirectories::Answer HostDirectories::Look(std::string_view dosName) {
  const AskedName askedName{&asked_, &askedAt_};
  // Lists of areas name their directories mostly in the same order: the
  // name after the last one asked again is tried before the index, whose
  // slot would have to come from memory.
  if (next_ < answers_.size() && askedName(next_) == dosName) {
    askedBefore_ = true;
    return answers_[next_++];
  }
  const std::size_t known = askedIndex_.Find(dosName, askedName);
  askedBefore_ = known != TextIndex::npos;
  if (askedBefore_) {
    next_ = known + 1;
    return answers_[known];
  }
  answers_.push_back(Find(dosName));
  askedAt_.emplace_back(static_cast<uint32_t>(asked_.size()),
                        static_cast<uint32_t>(dosName.size()));
  asked_ += dosName;
  askedIndex_.Add(answers_.size() - 1, dosName, askedName);
  return answers_.back();
}

void HostDirectories::Reserve(std::size_t names) {
  asked_.reserve(asked_.size() + 24 * names);
  askedAt_.reserve(askedAt_.size() + names);
  answers_.reserve(answers_.size() + names);
  askedIndex_.Reserve(answers_.size() + names);
}

void HostDirectories::Prefetch(std::string_view dosName) const {
  // While names come that were asked before, the guess of Look needs no
  // slot.
  if (askedBefore_ || dosName.empty()) return;
  askedIndex_.Prefetch(dosName);
  if (lastFoundIn_ == kNone) return;
  std::size_t end = dosName.size();
  while (end > 0 && IsSeparator(dosName[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && !IsSeparator(dosName[start - 1])) --start;
  char upper[64];
  if (end - start > sizeof upper) return;
  for (std::size_t i = start; i < end; ++i) upper[i - start] = AsciiUpper(dosName[i]);
  nodes_[lastFoundIn_].byUpperName.Prefetch(std::string_view(upper, end - start));
}

HostDirectories::Answer HostDirectories::Find(std::string_view dosName) {
  // Where the components start, as LookUpHostPath has it.
  std::string_view rest = dosName;
  uint32_t at = kNone;
  std::size_t lastStart = dosName.size();  // of the last component
  while (lastStart > 0 && IsSeparator(dosName[lastStart - 1])) --lastStart;
  while (lastStart > 0 && !IsSeparator(dosName[lastStart - 1])) --lastStart;
  if (lastParentNode_ != kNone && lastStart > 0 && dosName.substr(0, lastStart) == lastParent_) {
    // Most names lie in the directory of the name before.
    at = lastParentNode_;
    rest = dosName.substr(lastStart);
  } else if (char letter = DriveLetterOf(dosName)) {
    uint32_t& root = driveNodes_[letter - 'A'];
    if (root == kNone) {
      const std::string host = DriveRoot(letter);
      root = host.empty() ? kNoDrive : NodeOf(AsDirectoryPrefix(host));
    }
    if (root == kNoDrive) return FindAsLookUpDoes(dosName);  // which tells of the drive
    at = root;
    rest.remove_prefix(2);
  } else if (!dosName.empty() && dosName[0] == '/') {
    at = NodeOf("/");
  } else if (!dosName.empty() && dosName[0] == '\\') {
    if (currentRoot_ == kNone) {
      std::optional<char> drive = CurrentDrive();
      currentRoot_ = NodeOf(drive ? AsDirectoryPrefix(DriveRoot(*drive)) : std::string("/"));
    }
    at = currentRoot_;
  } else {
    at = NodeOf("");
  }

  uint32_t found = kNone;  // the entry of the last component, in node `at`
  for (std::size_t i = 0; i < rest.size();) {
    while (i < rest.size() && IsSeparator(rest[i])) ++i;
    const std::size_t start = i;
    while (i < rest.size() && !IsSeparator(rest[i])) ++i;
    if (i == start) break;
    const std::string_view component = rest.substr(start, i - start);
    if (component == "." || component == "..") return FindAsLookUpDoes(dosName);
    if (found != kNone) {
      // Into the directory the last component named.
      uint32_t below = nodes_[at].entries[found].node;
      if (below == kNone) {
        below = NodeOf(nodes_[at].path + nodes_[at].entries[found].name + '/');
        nodes_[at].entries[found].node = below;
      }
      at = below;
    }
    if (!nodes_[at].listed && !List(at)) return FindAsLookUpDoes(dosName);
    const std::size_t componentAt = dosName.size() - rest.size() + start;
    if (componentAt == lastStart && componentAt > 0) {
      lastParent_.assign(dosName.substr(0, componentAt));
      lastParentNode_ = at;
    }

    std::string_view host = component;
    if (std::any_of(component.begin(), component.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
      utf8_ = Cp437ToUtf8(component);
      host = utf8_;
    }
    upper_.assign(host);
    for (char& c : upper_) c = AsciiUpper(c);
    const Node& node = nodes_[at];
    const std::size_t first = node.byUpperName.Find(upper_, EntryUpperName{&node.entries});
    if (first == TextIndex::npos) return Answer{false, ENOENT, {}};
    // The name as spelled, else the first alike in byte order.
    found = static_cast<uint32_t>(first);
    for (uint32_t e = found; e != kNone; e = node.entries[e].nextAlike) {
      if (node.entries[e].name == host) {
        found = e;
        break;
      }
      if (node.entries[e].name < node.entries[found].name) found = e;
    }
  }
  if (found == kNone) return FindAsLookUpDoes(dosName);  // a directory's root
  lastFoundIn_ = at;

  const Entry& entry = nodes_[at].entries[found];
  if (entry.type == DT_DIR) return Answer{true, 0, {}};
  if (entry.type != DT_LNK && entry.type != DT_UNKNOWN) return Answer{};
  std::string path = nodes_[at].path + entry.name;
  if (IsSeparator(dosName.back())) path += '/';  // as LookUpHostPath spells it
  struct stat st;
  if (disk::Stat(path.c_str(), st) != 0) return Answer{false, errno, path};
  return Answer{S_ISDIR(st.st_mode), 0, {}};
}

HostDirectories::Answer HostDirectories::FindAsLookUpDoes(std::string_view dosName) {
  const HostLookup host = LookUpHostPath(dosName, listings_);
  Answer answer;
  if (host.error != 0) {
    answer.error = host.error;
    answer.failedAt = host.failedAt;
    return answer;
  }
  if (host.path.empty()) return answer;  // no such drive
  struct stat st;
  if (disk::Stat(host.path.c_str(), st) != 0) {
    answer.error = errno;
    answer.failedAt = host.path;
  } else {
    answer.isDirectory = S_ISDIR(st.st_mode);
  }
  return answer;
}

uint32_t HostDirectories::NodeOf(const std::string& path) {
  const auto [it, added] = nodeOfPath_.try_emplace(path, static_cast<uint32_t>(nodes_.size()));
  if (added) {
    nodes_.emplace_back();
    nodes_.back().path = path;
  }
  return it->second;
}

// The directory's entries, each name with its upper-cased self. It must
// also be searchable: an entry the listing shows is then as good
// as stat'ed.
bool HostDirectories::List(uint32_t at) {
  Node& node = nodes_[at];
  const char* path = node.path.empty() ? "." : node.path.c_str();
  DirectoryStream* d = disk::OpenDirectory(path);
  if (!d) return false;
  // Room for the entries at once: a directory's size gives room enough on
  // the usual file systems (at most one entry per 16 bytes of it).
  struct stat st;
  if (disk::Fstat(disk::DirectoryDescriptor(d), st) == 0 && st.st_size > 0)
    node.entries.reserve(
        std::min<std::size_t>(static_cast<std::size_t>(st.st_size) / 16, 1u << 18));
  int error = 0;
  DirectoryEntry listed;
  for (;;) {
    if (!disk::NextEntry(d, listed)) {
      error = errno;
      break;
    }
    Entry& entry = node.entries.emplace_back();
    entry.name = listed.name;
    entry.upperName = entry.name;
    for (char& c : entry.upperName) c = AsciiUpper(c);
    entry.type = listed.type;
  }
  disk::CloseDirectory(d);
  if (error == 0 && disk::Access(path, X_OK) != 0) error = errno;
  if (error != 0) {
    node.entries.clear();
    return false;
  }
  // Indexed once they are all there, each entry's slot asked for some
  // entries ahead.
  const EntryUpperName upperName{&node.entries};
  node.byUpperName.Reserve(node.entries.size());
  for (std::size_t i = 0; i < node.entries.size(); ++i) {
    if (i + kLookAhead < node.entries.size())
      node.byUpperName.Prefetch(node.entries[i + kLookAhead].upperName);
    const std::size_t first = node.byUpperName.Find(node.entries[i].upperName, upperName);
    if (first == TextIndex::npos) {
      node.byUpperName.Add(i, node.entries[i].upperName, upperName);
    } else {
      node.entries[i].nextAlike = node.entries[first].nextAlike;
      node.entries[first].nextAlike = static_cast<uint32_t>(i);
    }
  }
  node.listed = true;
  return true;
}

std::string HostPath(std::string_view dosName) {
  return LookUpHostPath(dosName).path;
}

std::string EnvDirectory(std::string_view variable) {
  const char* value = std::getenv(std::string(variable).c_str());
  if (!value) return {};
  std::string directory(value);
  std::string::size_type last = directory.find_last_not_of(' ');
  directory.erase(last == std::string::npos ? 0 : last + 1);
  return DosDirectory(directory).EnvPrefix(kMaxEnvDirectory);
}

}  // namespace orv
