// Finds the symbolic link on a path that leads nowhere, nearest to the
// file first, so that a missing file is not taken for one not made yet.
#include "platform/dangling_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/disk.h"

namespace orv {
namespace {

// The link's target as the link holds it; empty when it cannot be read.
std::string LinkTarget(const std::string& link) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = disk::Readlink(link.c_str(), buffer.data(), buffer.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string DanglingLinkReason(const std::string& hostPath) {
  // The whole path first, then each directory on the way, nearest first:
  // the first link met that leads nowhere is the one to name.
  std::string path = hostPath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  while (!path.empty() && path != "/" && path != ".") {
    struct stat st;
    if (disk::Lstat(path.c_str(), st) == 0) {
      // Something that is there and leads somewhere: the rest of the way is
      // not what failed.
      if (!S_ISLNK(st.st_mode) || disk::Stat(path.c_str(), st) == 0 || errno != ENOENT) return {};
      const std::string target = LinkTarget(path);
      if (path == hostPath) return "a symbolic link to " + target + ", which is not there";
      return path + " is a symbolic link to " + target + ", which is not there";
    }
    const std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) break;
    path.resize(slash == 0 ? 1 : slash);
  }
  return {};
}

}  // namespace orv
