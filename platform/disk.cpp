/*
 * Carries out the system's side of the Disk seam: SystemDisk hands its calls to the operating
 * system, and ScopedDisk swaps the pointer that the functions in namespace disk test on each call.
 * The directory functions are defined here, while the rest of that namespace is inline in the
 * header. As the choice is made anew at each call, a descriptor, stream or listing must be used
 * and closed while the Disk that opened it is in place.
 */
#include "platform/disk.h"

#include <cerrno>

namespace orv {
namespace {

// The system's listings are its DIR streams, under the seam's name.
DIR* AsDir(DirectoryStream* dir) {
  // Valid only for a listing that SystemDisk::OpenDirectory made from a DIR*; another Disk's
  // listing must not come here.
  return reinterpret_cast<DIR*>(dir);
}

// Built on first use, so it is ready even for a call made during static initialisation.
SystemDisk& TheSystemDisk() {
  static SystemDisk system;
  return system;
}

}  // namespace

namespace disk {

// A plain pointer without a lock, so it must not change while another thread is making disk calls.
Disk* installed = nullptr;

DirectoryStream* OpenDirectory(const char* path) {
  return installed ? installed->OpenDirectory(path) : TheSystemDisk().OpenDirectory(path);
}

bool NextEntry(DirectoryStream* dir, DirectoryEntry& entry) {
  return installed ? installed->NextEntry(dir, entry) : TheSystemDisk().NextEntry(dir, entry);
}

int DirectoryDescriptor(DirectoryStream* dir) {
  return installed ? installed->DirectoryDescriptor(dir) : ::dirfd(AsDir(dir));
}

int RemoveEntry(DirectoryStream* dir, const char* name) {
  return installed ? installed->RemoveEntry(dir, name) : TheSystemDisk().RemoveEntry(dir, name);
}

void CloseDirectory(DirectoryStream* dir) {
  if (installed)
    installed->CloseDirectory(dir);
  else
    ::closedir(AsDir(dir));
}

}  // namespace disk

// before_ takes the old pointer before the body replaces it, which lets scopes nest. Only the
// address of `disk` is kept, so it must outlive the scope.
ScopedDisk::ScopedDisk(Disk& disk) : before_(disk::installed) {
  disk::installed = &disk;
}

// Nested scopes have to end in reverse order, or an outer Disk would be put back too late.
ScopedDisk::~ScopedDisk() {
  disk::installed = before_;
}

int SystemDisk::Open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
int SystemDisk::Close(int fd) {
  return ::close(fd);
}
ssize_t SystemDisk::Read(int fd, void* buffer, std::size_t size) {
  return ::read(fd, buffer, size);
}
ssize_t SystemDisk::Pread(int fd, void* buffer, std::size_t size, off_t at) {
  return ::pread(fd, buffer, size, at);
}
ssize_t SystemDisk::Write(int fd, const void* bytes, std::size_t size) {
  return ::write(fd, bytes, size);
}
int SystemDisk::Fsync(int fd) {
  return ::fsync(fd);
}
int SystemDisk::Ftruncate(int fd, off_t size) {
  return ::ftruncate(fd, size);
}
int SystemDisk::StartWriteBack(int fd) {
#ifdef SYNC_FILE_RANGE_WRITE
  // Offset 0 with length 0 covers the file to its end. This only starts the writing; it does not
  // make the data durable as Fsync does.
  return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
  // Reports success although nothing was started, so callers need no case for such systems.
  return 0;
#endif
}
int SystemDisk::Fstat(int fd, struct stat& st) {
  return ::fstat(fd, &st);
}
int SystemDisk::Fstatfs(int fd, struct statfs& fs) {
  return ::fstatfs(fd, &fs);
}
int SystemDisk::Fchmod(int fd, mode_t mode) {
  return ::fchmod(fd, mode);
}
int SystemDisk::Fchown(int fd, uid_t owner, gid_t group) {
  return ::fchown(fd, owner, group);
}
int SystemDisk::Futimens(int fd, const struct timespec times[2]) {
  return ::futimens(fd, times);
}
int SystemDisk::Flock(int fd, int operation) {
  return ::flock(fd, operation);
}
int SystemDisk::LinkDescriptor(int fd, const char* path) {
  const std::string source = "/proc/self/fd/" + std::to_string(fd);
  // The /proc entry is itself a symbolic link; AT_SYMLINK_FOLLOW makes the new name lead to the
  // open file instead of to that entry. It needs /proc mounted.
  return ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW);
}
std::FILE* SystemDisk::OpenStream(const char* path, const char* mode) {
  return std::fopen(path, mode);
}
std::FILE* SystemDisk::StreamOf(int fd, const char* mode) {
  return ::fdopen(fd, mode);
}
int SystemDisk::DescriptorOf(std::FILE* stream) {
  return ::fileno(stream);
}
int SystemDisk::Stat(const char* path, struct stat& st) {
  return ::stat(path, &st);
}
int SystemDisk::Lstat(const char* path, struct stat& st) {
  return ::lstat(path, &st);
}
int SystemDisk::Statfs(const char* path, struct statfs& fs) {
  return ::statfs(path, &fs);
}
int SystemDisk::Access(const char* path, int mode) {
  // Without AT_EACCESS the check would use the real ids, not the effective ones that an open goes
  // by.
  return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS);
}
int SystemDisk::Chmod(const char* path, mode_t mode) {
  return ::chmod(path, mode);
}
int SystemDisk::Rename(const char* from, const char* to) {
  return std::rename(from, to);
}
int SystemDisk::Link(const char* from, const char* to) {
  return ::link(from, to);
}
int SystemDisk::Unlink(const char* path) {
  return ::unlink(path);
}
int SystemDisk::Mkdir(const char* path, mode_t mode) {
  return ::mkdir(path, mode);
}
// The bytes carry no terminating NUL, and a result equal to `size` may be a cut target.
ssize_t SystemDisk::Readlink(const char* path, char* buffer, std::size_t size) {
  return ::readlink(path, buffer, size);
}
// With a null `resolved` the result is allocated by malloc and the caller frees it.
char* SystemDisk::Realpath(const char* path, char* resolved) {
  return ::realpath(path, resolved);
}
DirectoryStream* SystemDisk::OpenDirectory(const char* path) {
  return reinterpret_cast<DirectoryStream*>(::opendir(path));
}
bool SystemDisk::NextEntry(DirectoryStream* dir, DirectoryEntry& entry) {
  // readdir returns null both at the end and on failure, and leaves errno alone at the end; a
  // stale value would make the end look like a failure.
  errno = 0;
  const dirent* listed = ::readdir(AsDir(dir));
  if (!listed) return false;
  // Points into the listing's own storage: copy the name before the next NextEntry or
  // CloseDirectory.
  entry.name = listed->d_name;
  entry.type = listed->d_type;
  return true;
}
int SystemDisk::DirectoryDescriptor(DirectoryStream* dir) {
  return ::dirfd(AsDir(dir));
}
int SystemDisk::RemoveEntry(DirectoryStream* dir, const char* name) {
  // Works relative to the open directory, even if its path has been renamed since. Flag 0 removes
  // files and links but not directories.
  return ::unlinkat(::dirfd(AsDir(dir)), name, 0);
}
void SystemDisk::CloseDirectory(DirectoryStream* dir) {
  ::closedir(AsDir(dir));
}

}  // namespace orv
