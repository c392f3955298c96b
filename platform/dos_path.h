// DOS names on a POSIX host.
//
// A DOS name is what ORV builds as a file name: an environment directory plus
// a file name, a directory read from a record, a path typed by the user. The
// host file it stands for:
//   "X:..."  below the directory named by ORV_DRIVE_X (X upper case); a drive
//            without its variable does not exist. "X:REST" equals "X:\REST".
//   "/..."   a host absolute path, as is.
//   "\..."   below the root of the current drive, or the host root without one.
//   other    relative to the working directory.
// Both separators count, runs of them count as one. Each component is looked
// up in its directory: an exact match first, else the first entry in byte
// order that matches without regard to ASCII case; a component that matches
// nothing keeps its spelling. Non-ASCII bytes (code page 437) become UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/text_index.h"

namespace orv {

// The host path of a DOS name; empty when it names a drive that does not
// exist (nothing on such a drive opens).
std::string HostPath(std::string_view dosName);

// The host path with how its lookup went. A component that is not there is
// no failure: the name then keeps its spelling from there on. A directory
// that could not be looked through (EACCES, EIO, ...) may hold the name in
// another case, so the name is unknown: `error` holds the system's reason
// and `failedAt` the host name that could not be looked up. Whoever opens,
// creates or removes the file must not take it for a missing one.
struct HostLookup {
  std::string path;  // empty on a drive that does not exist
  int error = 0;
  std::string failedAt;
};
HostLookup LookUpHostPath(std::string_view dosName);

// The entries of the directories a run looks names up in, each directory
// listed once. For a run that changes no file and looks up many names in
// the same directories (orv --check): without it, each case-blind lookup
// lists its directory anew. A directory that cannot be listed is looked up
// as without the listing.
class DirectoryListings {
 public:
  // As FindEntry does it: the name itself when the directory holds it as
  // spelled, else the first entry in byte order that equals it without
  // regard to ASCII case, else empty; false when the directory could not
  // be listed.
  bool Find(const std::string& directory, const std::string& name, std::string& found);

 private:
  struct Listing {
    bool listed = false;
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, std::string> firstByUpperName;
  };
  std::unordered_map<std::string, Listing> listings_;
};

// LookUpHostPath, each directory on the way found in `listings`.
HostLookup LookUpHostPath(std::string_view dosName, DirectoryListings& listings);

// Whether DOS names name directories that are there on the host: the answer
// of LookUpHostPath followed by a stat of the host path it gives, for a run
// that changes no file and asks it of many names in the same few
// directories (orv --check). Each name is answered once; each directory on
// the way is listed once, with its entries' names prepared for the
// case-blind lookup, and the type a listing tells of an entry spares a stat
// of it (a link, or an entry of no told type, is stat'ed). Names the
// listings cannot answer (through a directory that cannot be listed or
// searched, with "." or "..", on a drive not mapped, a drive's root) take
// the way of LookUpHostPath. The drives' variables are read once.
class HostDirectories {
 public:
  struct Answer {
    bool isDirectory = false;
    // When not a directory: 0, ENOENT or ENOTDIR if the name is not there
    // as a directory; another reason if that could not be told, and then
    // `failedAt` is the host name that could not be looked up or stat'ed.
    int error = 0;
    std::string failedAt;
  };
  Answer Look(std::string_view dosName);
  // Makes room for this many more names without growing on the way.
  void Reserve(std::size_t names);
  // Starts loading what Look of a name not asked before looks at: its slot
  // among the names asked, and the slot of its last component in the
  // directory where the last name was found (lists of areas name their
  // directories side by side). Called some entries ahead of Look.
  void Prefetch(std::string_view dosName) const;

 private:
  static constexpr uint32_t kNone = static_cast<uint32_t>(-1);
  static constexpr uint32_t kNoDrive = kNone - 1;
  // An entry of a listed directory.
  struct Entry {
    std::string name;
    std::string upperName;       // ASCII upper-cased
    uint32_t nextAlike = kNone;  // the next entry of the same upper-cased name
    uint32_t node = kNone;       // the directory it names, once looked into
    unsigned char type = 0;      // the listing's d_type
  };
  // A host directory on the way of the names looked at.
  struct Node {
    std::string path;  // host prefix ending in '/'; "" for the working directory
    bool listed = false;
    std::vector<Entry> entries;
    TextIndex byUpperName;  // the first entry of each upper-cased name
  };
  struct EntryUpperName {
    const std::vector<Entry>* entries;
    std::string_view operator()(std::size_t i) const { return (*entries)[i].upperName; }
  };
  struct AskedName {
    const std::string* asked;
    const std::vector<std::pair<uint32_t, uint32_t>>* at;
    std::string_view operator()(std::size_t i) const {
      return std::string_view(*asked).substr((*at)[i].first, (*at)[i].second);
    }
  };

  Answer Find(std::string_view dosName);
  Answer FindAsLookUpDoes(std::string_view dosName);
  bool List(uint32_t node);
  uint32_t NodeOf(const std::string& path);

  std::vector<Node> nodes_;
  std::unordered_map<std::string, uint32_t> nodeOfPath_;  // the nodes names start from
  uint32_t driveNodes_[26] = {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
                              kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
                              kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
  uint32_t currentRoot_ = kNone;  // where names starting with '\\' start
  std::string upper_, utf8_;      // a component at hand
  // The answers given, by name.
  std::string asked_;
  std::vector<std::pair<uint32_t, uint32_t>> askedAt_;
  std::vector<Answer> answers_;
  TextIndex askedIndex_;
  std::size_t next_ = 0;          // the answer after the last one given again
  bool askedBefore_ = false;      // the last name Look was given
  uint32_t lastFoundIn_ = kNone;  // the node of the last name found
  // The directory part of the last name walked to its end, as it was
  // spelled, and the node it led to: a name in the same directory starts
  // there.
  std::string lastParent_;
  uint32_t lastParentNode_ = kNone;
  DirectoryListings listings_;
};

// The value of an environment variable as a directory prefix: trailing
// blanks removed, a backslash appended unless it is empty or already ends in
// "\" or "/". Empty when the variable is unset. At most 255 characters.
std::string EnvDirectory(std::string_view variable);

// From now on a name on a drive that no variable maps is reported on
// standard error, once per drive, naming the variable to set (the batch
// runs; the editor shows its own messages).
void ReportUnmappedDrives(bool on);

// Why a DOS name has no host file: "drive E: is not mapped (ORV_DRIVE_E is
// not set)".
std::string UnmappedReason(std::string_view dosName);

// Host directory that is the root of drive `letter` ('A'..'Z', any case), or
// empty when ORV_DRIVE_<letter> is unset or empty.
std::string DriveRoot(char letter);

bool DriveExists(char letter);

// Host names compared as DOS compares them: without regard to ASCII case.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// The current drive: ORV_CURRENT_DRIVE when that drive is mapped, else the
// mapped drive whose root holds the working directory (the longest root
// wins); none otherwise.
std::optional<char> CurrentDrive();

}  // namespace orv
