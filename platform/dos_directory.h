// A directory's name and the rules for its closing backslash.
//
// The names ORV writes are read by DOS programs, and each program and field
// has its own habit: some take a directory as a prefix that ends in its
// backslash, some want it without one, and a drive's root ("C:\") must keep
// its backslash where the rest lose theirs. Each habit is one named function
// here, so that a file's writer says which one it follows:
//
//   WithBackslash         the numbered lists' directory of the batch run: a
//                         prefix for "FILESnnn.BBS", "" being the root.
//   Prefix                config.ra's directory for ZEP's readers: a prefix
//                         for "files.ra", "" being the working directory.
//   EnvPrefix             directories from the environment (NEMT, SBBS, ZEP,
//                         ...): a DOS or host name, so '/' closes it too.
//   Below                 a file or pattern in the directory: FILES.BBS in
//                         an area's directory, Portal's "*.*", the control
//                         file's list paths.
//   WithoutBackslash      the directory fields of magic names, the control
//                         file's areas and ZEP's paths: one backslash goes.
//   WithoutBackslashBelowDrive
//                         an area's path in the targets: one backslash goes,
//                         but a drive's root stays whole.
//   WithoutBackslashes    a directory as the holdings compare it: every
//                         closing backslash goes, so "X\" and "X\\" are one.
//   WithoutSeparator      a prefix from EnvPrefix made a setting again.
//   HostWithoutSeparator  a host path as typed into the editor: one '/' or
//   HostWithoutSeparators '\' goes (or every one), but "/" stays the root.
//
// A DosDirectory views the caller's text as std::string_view does; the names
// it hands back as views live as long as that text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

class DosDirectory {
 public:
  static constexpr std::size_t kNoLimit = std::string::npos;

  constexpr explicit DosDirectory(std::string_view name) : name_(name) {}

  constexpr std::string_view Name() const { return name_; }
  bool EndsInBackslash() const { return !name_.empty() && name_.back() == '\\'; }
  // "C:\" and nothing more.
  bool IsDriveRoot() const;
  // "C:" alone names the drive's current directory in DOS, but where a
  // directory is looked for it stands for the root: "C:" becomes "C:\",
  // anything else is as given.
  std::string BareDriveAsRoot() const;

  // With its closing backslash, an empty name becoming "\"; the backslash
  // is left off where the name would grow past `capacity`.
  std::string WithBackslash(std::size_t capacity = kNoLimit) const;
  // As WithBackslash, but an empty name stays empty.
  std::string Prefix(std::size_t capacity = kNoLimit) const;
  // As Prefix, a closing '/' counting as the backslash; a name past
  // `capacity` is cut to it.
  std::string EnvPrefix(std::size_t capacity = kNoLimit) const;
  // `name` below it, with one backslash between; below "" is below the root.
  std::string Below(std::string_view name) const;

  // Without one closing backslash.
  std::string_view WithoutBackslash() const;
  // Without one closing backslash, unless a colon stands before it.
  std::string_view WithoutBackslashBelowDrive() const;
  // Without any of its closing backslashes.
  std::string_view WithoutBackslashes() const;
  // Without one closing backslash or '/'.
  std::string_view WithoutSeparator() const;
  // Without one closing '/' or backslash, but a name of one character kept.
  std::string_view HostWithoutSeparator() const;
  // Without every closing '/' and backslash, but its first character kept.
  std::string_view HostWithoutSeparators() const;

 private:
  std::string_view name_;
};

}  // namespace orv
