// A file's identity as stat gives it. A FUSE file system may number a
// file's inode anew on every look, so there only its size and time count.
#include "platform/file_identity.h"

#include <sys/vfs.h>

#include "platform/disk.h"

namespace orv {

FileIdentity IdentityOf(int fd, const struct stat& st) {
  FileIdentity id{st.st_dev, st.st_ino, static_cast<uint64_t>(st.st_size), st.st_mtim, true};
  struct statfs fs;
  constexpr unsigned long kFuse = 0x65735546;
  if (disk::Fstatfs(fd, fs) == 0 && static_cast<unsigned long>(fs.f_type) == kFuse)
    id.inodeKept = false;
  return id;
}

bool SameFile(const FileIdentity& before, const struct stat& now) {
  if (now.st_dev != before.device || static_cast<uint64_t>(now.st_size) != before.size)
    return false;
  if (now.st_mtim.tv_sec != before.modified.tv_sec ||
      now.st_mtim.tv_nsec != before.modified.tv_nsec)
    return false;
  return !before.inodeKept || now.st_ino == before.inode;
}

}  // namespace orv
