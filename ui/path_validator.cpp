#include "ui/path_validator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/cp437.h"
#include "platform/dos_directory.h"
#include "platform/dos_path.h"
#include "platform/process_end.h"
#include "platform/record_file.h"
#include "ui/commands.h"

namespace orv {

namespace {

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

bool IsDirectory(const std::string& dosName) {
  const std::string host = HostPath(dosName);
  struct stat st;
  return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool IsWritable(std::string_view directory) {
  // "C:" and "" name roots: the drive's and the current drive's.
  const std::string folder = std::string(directory) + "\\";
  const std::string testName = folder + std::string(kWriteTestFile);
  const std::string host = HostPath(testName);
  if (host.empty()) return false;
  // Created exclusively, so that a file of that name that is there already
  // is neither overwritten nor removed.
  const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) {
    // An existing test file proves that the directory is there but not that it takes new files, so
    // the write permission is asked for. Any other error counts as not writable.
    if (errno != EEXIST) return false;
    const std::string hostFolder = HostPath(folder);
    return !hostFolder.empty() && ::access(hostFolder.c_str(), W_OK) == 0;
  }
  // A failed close or delete is thrown as a RuntimeError, not answered as false, so it never leads
  // to the question about a missing directory.
  if (::close(fd) != 0) throw RuntimeError(kDiskWriteError, testName);
  if (::unlink(host.c_str()) != 0) throw RuntimeError(kAccessDenied, testName);
  return true;
}

std::string TestedDirectory(std::string_view input, bool wholeIsDirectory, bool hostPaths) {
  std::string d;
  if (wholeIsDirectory) {
    d = std::string(input);
  } else {
    const std::size_t slash = input.rfind('\\');
    if (slash != std::string_view::npos) d = std::string(input.substr(0, slash + 1));
    // A bare drive such as C: names its root.
    if (d.empty() && !input.empty() && input.back() == ':') d = std::string(input);
  }
  return hostPaths && IsHostPath(d) ? d : UpcaseText(d);
}

PathValidator::PathValidator(bool wholeIsDirectory, Confirm confirm, Report report)
    : wholeIsDirectory_(wholeIsDirectory),
      confirm_(std::move(confirm)),
      report_(std::move(report)) {}

bool PathValidator::IsValid(std::string_view input) {
  std::string d = TestedDirectory(input, wholeIsDirectory_, hostPaths_);
  if (hostPaths_ && IsHostPath(d)) return IsValidHostDirectory(std::move(d));
  if (d.empty() || d == "\\") return true;
  bool illegalDrive = false;
  if (DosDirectory(d).IsDriveRoot()) {
    if (IsWritable(d.substr(0, 2))) return true;
    illegalDrive = true;
  } else {
    d = std::string(DosDirectory(d).WithoutBackslash());
    if (IsWritable(d)) return true;
    illegalDrive = d.size() >= 2 && d[1] == ':' && !IsWritable(d.substr(0, 2));
  }
  if (illegalDrive) {
    const uint16_t answer =
        confirm_("Path " + Quoted(d) + " contains an illegal drive! Please change it!");
    return answer == cmNo;
  }
  const uint16_t answer =
      confirm_("Path " + Quoted(d) + " not exist! Do you want VUVUZUDA to create it?");
  if (answer == cmNo) return true;
  if (answer == cmYes) Create(d);
  return false;
}

bool PathValidator::IsValidHostDirectory(std::string d) {
  // Both separators count, as in every name ORV opens; the root has no
  // drive to be wrong and is accepted as a single backslash is.
  d = std::string(DosDirectory(d).HostWithoutSeparators());
  if (d == "/" || IsWritable(d)) return true;
  const uint16_t answer =
      confirm_("Path " + Quoted(d) + " not exist! Do you want VUVUZUDA to create it?");
  if (answer == cmNo) return true;
  if (answer == cmYes) CreateHost(d);
  return false;
}

void PathValidator::CreateHost(const std::string& directory) {
  for (std::size_t i = 1; i < directory.size(); ++i) {
    if (!IsSeparator(directory[i]) || IsSeparator(directory[i - 1])) continue;
    const std::string prefix = directory.substr(0, i);
    // A level that is there is gone through, writable or not: only the
    // last one must take the test file.
    if (IsDirectory(prefix)) continue;
    if (!MakeDirectory(prefix)) {
      report_("Could not create path " + Quoted(prefix) + " !");
      return;
    }
  }
  if (!MakeDirectory(directory)) report_("Could not create path " + Quoted(directory) + " !");
}

void PathValidator::Create(const std::string& directory) {
  // For "C:\A\B" the prefixes are "C:", which is skipped, and "C:\A"; the full path has no
  // backslash after it and is made after the loop.
  for (std::size_t i = 0; i < directory.size(); ++i) {
    if (directory[i] != '\\') continue;
    const std::string prefix = directory.substr(0, i);
    // The drive, and the root before a leading backslash, are never made.
    if (prefix.empty() || prefix.back() == ':' || IsWritable(prefix)) continue;
    if (!MakeDirectory(prefix)) {
      report_("Could not create path " + Quoted(prefix) + " !");
      // Deeper levels need this one, so the first failure ends the work with a single report.
      return;
    }
  }
  if (!MakeDirectory(directory)) report_("Could not create path " + Quoted(directory) + " !");
}

}  // namespace orv
