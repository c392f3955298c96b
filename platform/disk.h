// The file system as platform's file code sees it.
//
// Every call platform makes on files and directories goes through the
// functions below, each the system call of the same name with the same
// contract (-1 or nullptr with errno on failure). Normally they are the
// system's own calls, made directly: the only cost is one test of a
// pointer. A test may put another Disk in their place (ScopedDisk), an
// in-memory one that refuses what a share or a FAT disk refuses, so that
// the replacing of files and their readers can be driven through every
// refusal in a few milliseconds, without mounts or processes.
//
// Streams (FILE*) are part of the seam: a Disk of another kind hands out
// streams over its own files (fopencookie), and DescriptorOf maps them back
// to its descriptors, as fileno does for the system's.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace orv {

// One entry of a directory listing: its name and its dirent type (DT_REG,
// DT_DIR, DT_LNK, or DT_UNKNOWN where the file system does not say).
struct DirectoryEntry {
  const char* name = nullptr;
  unsigned char type = DT_UNKNOWN;
};

// An open directory listing; what it is belongs to the Disk that opened it.
struct DirectoryStream;

class Disk {
 public:
  virtual ~Disk() = default;

  virtual int Open(const char* path, int flags, mode_t mode) = 0;
  virtual int Close(int fd) = 0;
  virtual ssize_t Read(int fd, void* buffer, std::size_t size) = 0;
  virtual ssize_t Pread(int fd, void* buffer, std::size_t size, off_t at) = 0;
  virtual ssize_t Write(int fd, const void* bytes, std::size_t size) = 0;
  virtual int Fsync(int fd) = 0;
  virtual int Ftruncate(int fd, off_t size) = 0;
  // Starts the disk on the file's dirty pages without waiting.
  virtual int StartWriteBack(int fd) = 0;
  virtual int Fstat(int fd, struct stat& st) = 0;
  virtual int Fstatfs(int fd, struct statfs& fs) = 0;
  virtual int Fchmod(int fd, mode_t mode) = 0;
  virtual int Fchown(int fd, uid_t owner, gid_t group) = 0;
  virtual int Futimens(int fd, const struct timespec times[2]) = 0;
  virtual int Flock(int fd, int operation) = 0;
  // Gives the open file behind fd (an unnamed one, O_TMPFILE) the name
  // `path`, as linkat through /proc/self/fd does.
  virtual int LinkDescriptor(int fd, const char* path) = 0;

  virtual std::FILE* OpenStream(const char* path, const char* mode) = 0;
  virtual std::FILE* StreamOf(int fd, const char* mode) = 0;
  virtual int DescriptorOf(std::FILE* stream) = 0;

  virtual int Stat(const char* path, struct stat& st) = 0;
  virtual int Lstat(const char* path, struct stat& st) = 0;
  virtual int Statfs(const char* path, struct statfs& fs) = 0;
  // Whether the process may search, read or write `path` (faccessat with
  // the effective ids).
  virtual int Access(const char* path, int mode) = 0;
  virtual int Chmod(const char* path, mode_t mode) = 0;
  virtual int Rename(const char* from, const char* to) = 0;
  virtual int Link(const char* from, const char* to) = 0;
  virtual int Unlink(const char* path) = 0;
  virtual int Mkdir(const char* path, mode_t mode) = 0;
  virtual ssize_t Readlink(const char* path, char* buffer, std::size_t size) = 0;
  virtual char* Realpath(const char* path, char* resolved) = 0;

  virtual DirectoryStream* OpenDirectory(const char* path) = 0;
  // The next entry; false at the end (errno 0) or on failure (errno set).
  virtual bool NextEntry(DirectoryStream* dir, DirectoryEntry& entry) = 0;
  virtual int DirectoryDescriptor(DirectoryStream* dir) = 0;
  // Removes the entry `name` of the open directory (unlinkat).
  virtual int RemoveEntry(DirectoryStream* dir, const char* name) = 0;
  virtual void CloseDirectory(DirectoryStream* dir) = 0;
};

// The system's own calls, for a Disk that passes some calls on.
class SystemDisk final : public Disk {
 public:
  int Open(const char* path, int flags, mode_t mode) override;
  int Close(int fd) override;
  ssize_t Read(int fd, void* buffer, std::size_t size) override;
  ssize_t Pread(int fd, void* buffer, std::size_t size, off_t at) override;
  ssize_t Write(int fd, const void* bytes, std::size_t size) override;
  int Fsync(int fd) override;
  int Ftruncate(int fd, off_t size) override;
  int StartWriteBack(int fd) override;
  int Fstat(int fd, struct stat& st) override;
  int Fstatfs(int fd, struct statfs& fs) override;
  int Fchmod(int fd, mode_t mode) override;
  int Fchown(int fd, uid_t owner, gid_t group) override;
  int Futimens(int fd, const struct timespec times[2]) override;
  int Flock(int fd, int operation) override;
  int LinkDescriptor(int fd, const char* path) override;
  std::FILE* OpenStream(const char* path, const char* mode) override;
  std::FILE* StreamOf(int fd, const char* mode) override;
  int DescriptorOf(std::FILE* stream) override;
  int Stat(const char* path, struct stat& st) override;
  int Lstat(const char* path, struct stat& st) override;
  int Statfs(const char* path, struct statfs& fs) override;
  int Access(const char* path, int mode) override;
  int Chmod(const char* path, mode_t mode) override;
  int Rename(const char* from, const char* to) override;
  int Link(const char* from, const char* to) override;
  int Unlink(const char* path) override;
  int Mkdir(const char* path, mode_t mode) override;
  ssize_t Readlink(const char* path, char* buffer, std::size_t size) override;
  char* Realpath(const char* path, char* resolved) override;
  DirectoryStream* OpenDirectory(const char* path) override;
  bool NextEntry(DirectoryStream* dir, DirectoryEntry& entry) override;
  int DirectoryDescriptor(DirectoryStream* dir) override;
  int RemoveEntry(DirectoryStream* dir, const char* name) override;
  void CloseDirectory(DirectoryStream* dir) override;
};

// Puts `disk` in the system's place for as long as it lives, then the
// Disk that was there before. For tests; one thread at a time.
class ScopedDisk {
 public:
  explicit ScopedDisk(Disk& disk);
  ~ScopedDisk();
  ScopedDisk(const ScopedDisk&) = delete;
  ScopedDisk& operator=(const ScopedDisk&) = delete;

 private:
  Disk* before_;
};

namespace disk {

// The Disk in the system's place; null while there is none.
extern Disk* installed;

inline int Open(const char* path, int flags, mode_t mode = 0) {
  return installed ? installed->Open(path, flags, mode) : ::open(path, flags, mode);
}
inline int Close(int fd) {
  return installed ? installed->Close(fd) : ::close(fd);
}
inline ssize_t Read(int fd, void* buffer, std::size_t size) {
  return installed ? installed->Read(fd, buffer, size) : ::read(fd, buffer, size);
}
inline ssize_t Pread(int fd, void* buffer, std::size_t size, off_t at) {
  return installed ? installed->Pread(fd, buffer, size, at) : ::pread(fd, buffer, size, at);
}
inline ssize_t Write(int fd, const void* bytes, std::size_t size) {
  return installed ? installed->Write(fd, bytes, size) : ::write(fd, bytes, size);
}
inline int Fsync(int fd) {
  return installed ? installed->Fsync(fd) : ::fsync(fd);
}
inline int Ftruncate(int fd, off_t size) {
  return installed ? installed->Ftruncate(fd, size) : ::ftruncate(fd, size);
}
inline int StartWriteBack(int fd) {
  if (installed) return installed->StartWriteBack(fd);
#ifdef SYNC_FILE_RANGE_WRITE
  return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
  return 0;
#endif
}
inline int Fstat(int fd, struct stat& st) {
  return installed ? installed->Fstat(fd, st) : ::fstat(fd, &st);
}
inline int Fstatfs(int fd, struct statfs& fs) {
  return installed ? installed->Fstatfs(fd, fs) : ::fstatfs(fd, &fs);
}
inline int Fchmod(int fd, mode_t mode) {
  return installed ? installed->Fchmod(fd, mode) : ::fchmod(fd, mode);
}
inline int Fchown(int fd, uid_t owner, gid_t group) {
  return installed ? installed->Fchown(fd, owner, group) : ::fchown(fd, owner, group);
}
inline int Futimens(int fd, const struct timespec times[2]) {
  return installed ? installed->Futimens(fd, times) : ::futimens(fd, times);
}
inline int Flock(int fd, int operation) {
  return installed ? installed->Flock(fd, operation) : ::flock(fd, operation);
}
inline int LinkDescriptor(int fd, const char* path) {
  if (installed) return installed->LinkDescriptor(fd, path);
  const std::string source = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW);
}
inline std::FILE* OpenStream(const char* path, const char* mode) {
  return installed ? installed->OpenStream(path, mode) : std::fopen(path, mode);
}
inline std::FILE* StreamOf(int fd, const char* mode) {
  return installed ? installed->StreamOf(fd, mode) : ::fdopen(fd, mode);
}
inline int DescriptorOf(std::FILE* stream) {
  return installed ? installed->DescriptorOf(stream) : ::fileno(stream);
}
inline int Stat(const char* path, struct stat& st) {
  return installed ? installed->Stat(path, st) : ::stat(path, &st);
}
inline int Lstat(const char* path, struct stat& st) {
  return installed ? installed->Lstat(path, st) : ::lstat(path, &st);
}
inline int Statfs(const char* path, struct statfs& fs) {
  return installed ? installed->Statfs(path, fs) : ::statfs(path, &fs);
}
inline int Access(const char* path, int mode) {
  return installed ? installed->Access(path, mode) : ::faccessat(AT_FDCWD, path, mode, AT_EACCESS);
}
inline int Chmod(const char* path, mode_t mode) {
  return installed ? installed->Chmod(path, mode) : ::chmod(path, mode);
}
inline int Rename(const char* from, const char* to) {
  return installed ? installed->Rename(from, to) : std::rename(from, to);
}
inline int Link(const char* from, const char* to) {
  return installed ? installed->Link(from, to) : ::link(from, to);
}
inline int Unlink(const char* path) {
  return installed ? installed->Unlink(path) : ::unlink(path);
}
inline int Mkdir(const char* path, mode_t mode) {
  return installed ? installed->Mkdir(path, mode) : ::mkdir(path, mode);
}
inline ssize_t Readlink(const char* path, char* buffer, std::size_t size) {
  return installed ? installed->Readlink(path, buffer, size) : ::readlink(path, buffer, size);
}
inline char* Realpath(const char* path, char* resolved) {
  return installed ? installed->Realpath(path, resolved) : ::realpath(path, resolved);
}
DirectoryStream* OpenDirectory(const char* path);
bool NextEntry(DirectoryStream* dir, DirectoryEntry& entry);
int DirectoryDescriptor(DirectoryStream* dir);
int RemoveEntry(DirectoryStream* dir, const char* name);
void CloseDirectory(DirectoryStream* dir);

}  // namespace disk
}  // namespace orv
