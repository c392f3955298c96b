// Whether a file is still the one a run read: NE_AUTO.IFE is removed only
// while it is as the run found it, so that what NEMT wrote meanwhile waits
// for the next run.
#pragma once

#include <sys/stat.h>

#include <cstdint>

namespace orv {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  uint64_t size = 0;
  timespec modified{};
  // Where the file system hands out inode numbers of its own for as long as
  // the kernel holds a file (FUSE: smbnetfs, fusefat), a file nobody holds
  // open may come back under another number: the number then tells nothing.
  bool inodeKept = true;
};

// The identity of the file `st` describes, on the file system of `fd`.
FileIdentity IdentityOf(int fd, const struct stat& st);

// Whether `now` is the same file, unchanged: same size and time, and the
// same inode where the file system keeps inode numbers.
bool SameFile(const FileIdentity& before, const struct stat& now);

}  // namespace orv
