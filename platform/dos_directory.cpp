/*
 * Adds or strips a directory name's closing separator as plain text work, without asking the file
 * system. The adding methods build a new string from name_, while the stripping ones return a
 * shorter view into the caller's text. None changes name_, so calls need no order.
 */
#include "platform/dos_directory.h"

namespace orv {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

bool DosDirectory::IsDriveRoot() const {
  return name_.size() == 3 && name_[1] == ':' && name_[2] == '\\';
}

std::string DosDirectory::BareDriveAsRoot() const {
  std::string name(name_);
  if (name.size() == 2 && name[1] == ':') name += '\\';
  return name;
}

std::string DosDirectory::WithBackslash(std::size_t capacity) const {
  std::string name(name_);
  // A name already at or past capacity comes back whole, not cut.
  if (!EndsInBackslash() && name.size() < capacity) name += '\\';
  return name;
}

std::string DosDirectory::Prefix(std::size_t capacity) const {
  if (name_.empty()) return {};
  return WithBackslash(capacity);
}

std::string DosDirectory::EnvPrefix(std::size_t capacity) const {
  std::string name(name_);
  // Appending comes before the cut: at capacity 255, a 255-character name grows to 256 and loses
  // its new backslash again.
  if (!name.empty() && !IsSeparator(name.back())) name += '\\';
  if (name.size() > capacity) name.resize(capacity);
  return name;
}

std::string DosDirectory::Below(std::string_view name) const {
  std::string path(name_);
  if (!EndsInBackslash()) path += '\\';
  return path.append(name);
}

std::string_view DosDirectory::WithoutBackslash() const {
  return EndsInBackslash() ? name_.substr(0, name_.size() - 1) : name_;
}

std::string_view DosDirectory::WithoutBackslashBelowDrive() const {
  // "C:\" has the colon second to last and stays whole; "C:\A\" does not and becomes "C:\A".
  if (name_.size() >= 2 && name_[name_.size() - 2] == ':') return name_;
  return WithoutBackslash();
}

std::string_view DosDirectory::WithoutBackslashes() const {
  std::string_view name = name_;
  while (!name.empty() && name.back() == '\\') name.remove_suffix(1);
  return name;
}

std::string_view DosDirectory::WithoutSeparator() const {
  if (!name_.empty() && IsSeparator(name_.back())) return name_.substr(0, name_.size() - 1);
  return name_;
}

std::string_view DosDirectory::HostWithoutSeparator() const {
  // The size test keeps "/", which WithoutSeparator would empty; "a//" becomes "a/".
  if (name_.size() > 1 && IsSeparator(name_.back())) return name_.substr(0, name_.size() - 1);
  return name_;
}

std::string_view DosDirectory::HostWithoutSeparators() const {
  std::string_view name = name_;
  while (name.size() > 1 && IsSeparator(name.back())) name.remove_suffix(1);
  return name;
}

}  // namespace orv
