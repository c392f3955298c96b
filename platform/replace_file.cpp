// The replacement of one file: a temporary in the target's directory
// (unnamed where the file system allows), synced, renamed, the directory synced.
#include "platform/replace_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/diagnostic.h"
#include "platform/disk.h"
#include "platform/dos_path.h"
#include "platform/process_end.h"

namespace orv {
namespace {

constexpr int kNameAttempts = 100;
constexpr std::size_t kSuffixLength = 6;

std::string DirectoryOf(const std::string& hostPath) {
  std::string::size_type slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

std::string RandomSuffix() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string suffix(kSuffixLength, ' ');
  for (char& c : suffix) c = kLetters[pick(generator)];
  return suffix;
}

// The rename is only durable once the directory entry is on disk. Some file
// systems cannot sync a directory (EINVAL); that is no failure. Any other
// failure is: the new file is in place, but perhaps not on the disk.
bool SyncDirectory(const std::string& directory) {
  int fd = disk::Open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = disk::Fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  const int err = errno;
  disk::Close(fd);
  errno = err;
  return synced;
}

// stat of the target: true when it is there; false with errno ENOENT when it
// is not, with any other errno when that is unknown.
bool StatTarget(const std::string& target, struct stat& st) {
  if (disk::Stat(target.c_str(), st) == 0) return true;
  return false;
}

// The test seam for file systems without unnamed files (NFS, CIFS, FUSE
// mounts refuse O_TMPFILE with EOPNOTSUPP): with ORV_TEST_NO_TMPFILE set to
// 1, every replacement takes the named way those file systems get, so that
// the tests can run it on any disk. Read once; nothing else looks at it.
bool UnnamedFilesRefusedForTests() {
  static const bool refused = [] {
    const char* value = std::getenv("ORV_TEST_NO_TMPFILE");
    return value && std::string_view(value) == "1";
  }();
  return refused;
}

// A file system that keeps no owner or mode of its own (FAT has none, a
// share keeps the server's) refuses the change, or takes it and changes
// nothing. That is its rule, not a fault: the run goes on, and says so once,
// unless the refusal is the ordinary one of a user who may not give files
// away.
void NoteOwnerOrModeNotKept(const std::string& target, const std::string& why) {
  static bool told = false;
  if (told) return;
  told = true;
  WriteDiagnostic(Severity::kNotice, "orv: " + target +
                                         ": the file system keeps no owner or mode (" + why +
                                         "); the new files have its own");
}

void NoteRefusal(const std::string& target, int err) {
  NoteOwnerOrModeNotKept(target, SystemReason(err));
}

// The mode of the file behind fd made the old one's, as far as the file
// system keeps modes.
void KeepMode(int fd, const struct stat& old, const std::string& target) {
  if (disk::Fchmod(fd, old.st_mode & 07777) != 0) return NoteRefusal(target, errno);
  struct stat now;
  if (disk::Fstat(fd, now) == 0 && (now.st_mode & 07777) != (old.st_mode & 07777))
    NoteOwnerOrModeNotKept(target, "a mode given is not kept");
}

// The owner and group of the old file, where the process may give them (a
// BBS program running as another user must still be able to write its
// file), then the old permissions.
void KeepOwnerAndMode(int fd, const struct stat& old, const std::string& target) {
  if (disk::Fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Not permitted for a plain user whose file it is not: the file then
    // belongs to the user running ORV, as ever.
    if (!(errno == EPERM && geteuid() != 0)) NoteRefusal(target, errno);
  } else {
    struct stat now;
    if (disk::Fstat(fd, now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid))
      NoteOwnerOrModeNotKept(target, "an owner given is not kept");
  }
  KeepMode(fd, old, target);
}

constexpr int kDefaultBusyWaitSeconds = 5;
constexpr auto kBusyPollInterval = std::chrono::milliseconds(100);

bool Busy(int err) {
  return err == EBUSY || err == ETXTBSY;
}

// rename, tried again while the file system says the file in the way is
// busy (another program holds it open on a share that refuses to replace
// an open file), for up to BusyWaitSeconds.
bool RenameWhenFree(const std::string& from, const std::string& to) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(BusyWaitSeconds());
  for (;;) {
    if (disk::Rename(from.c_str(), to.c_str()) == 0) return true;
    const int err = errno;
    if (err == EINTR) continue;
    if (!Busy(err) || std::chrono::steady_clock::now() >= deadline) {
      errno = err;
      return false;
    }
    std::this_thread::sleep_for(kBusyPollInterval);
  }
}

}  // namespace

bool UnlinkWhenFree(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(BusyWaitSeconds());
  for (;;) {
    if (disk::Unlink(path.c_str()) == 0) return true;
    const int err = errno;
    if (err == EINTR) continue;
    if (err == ENOENT) return true;
    if (!Busy(err) || std::chrono::steady_clock::now() >= deadline) {
      errno = err;
      return false;
    }
    std::this_thread::sleep_for(kBusyPollInterval);
  }
}

namespace {

// The entry of `directory` that is `name` when looked up as DOS looks up
// names: the name itself, else the first entry in byte order that equals it
// without regard to ASCII case, else the name as given.
std::string FindCaseBlind(const std::string& directory, const std::string& name) {
  struct stat st;
  const std::string asGiven = directory + "/" + name;
  if (disk::Lstat(asGiven.c_str(), st) == 0) return name;
  DirectoryStream* dir = disk::OpenDirectory(directory.c_str());
  if (!dir) return name;
  std::string found;
  DirectoryEntry entry;
  while (disk::NextEntry(dir, entry)) {
    const std::string_view candidate = entry.name;
    if (SameIgnoringAsciiCase(candidate, name) && (found.empty() || candidate < found))
      found = candidate;
  }
  disk::CloseDirectory(dir);
  return found.empty() ? name : found;
}

}  // namespace

int BusyWaitSeconds() {
  const char* value = std::getenv("ORV_BUSY_WAIT");
  if (!value || !*value) return kDefaultBusyWaitSeconds;
  char* end = nullptr;
  const long seconds = std::strtol(value, &end, 10);
  if (*end != '\0' || seconds < 0 || seconds > 86400) return kDefaultBusyWaitSeconds;
  return static_cast<int>(seconds);
}

void RemoveLeftoverTemporaries(const std::string& target) {
  const std::string prefix = target.substr(target.find_last_of('/') + 1) + ".orv-";
  DirectoryStream* dir = disk::OpenDirectory(DirectoryOf(target).c_str());
  if (!dir) return;
  DirectoryEntry entry;
  while (disk::NextEntry(dir, entry)) {
    const std::string_view name = entry.name;
    if (name.size() == prefix.size() + kSuffixLength && name.starts_with(prefix))
      disk::RemoveEntry(dir, entry.name);
  }
  disk::CloseDirectory(dir);
}

namespace {

// A symbolic link stays a link: the file it points to is the one replaced.
// A link that points to no file yet names the file to create, as writing
// through it would; the link itself is never replaced.
// Sets errno and returns an empty path when a link cannot be looked at.
std::string ResolveLink(const std::string& hostPath) {
  constexpr int kMaxLinks = 40;  // the kernel's own limit on a chain of links
  std::string path = hostPath;
  struct stat st;
  for (int links = 0; links < kMaxLinks; ++links) {
    if (disk::Lstat(path.c_str(), st) != 0) return errno == ENOENT ? path : std::string();
    if (!S_ISLNK(st.st_mode)) return path;
    char buffer[PATH_MAX];
    if (disk::Realpath(path.c_str(), buffer)) return buffer;
    const ssize_t n = disk::Readlink(path.c_str(), buffer, sizeof buffer);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof buffer)) return path;
    std::string destination(buffer, static_cast<std::size_t>(n));
    path = destination.front() == '/' ? destination : DirectoryOf(path) + "/" + destination;
  }
  return path;
}

// An unnamed file in the target's directory (O_TMPFILE), or -1 where the
// file system cannot make one.
int CreateAnonymousBeside(const std::string& target) {
#ifdef O_TMPFILE
  if (UnnamedFilesRefusedForTests()) return -1;
  int fd = disk::Open(DirectoryOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat old;
  if (StatTarget(target, old)) {
    KeepOwnerAndMode(fd, old, target);
  } else if (errno != ENOENT) {
    const int err = errno;
    disk::Close(fd);
    errno = err;
    return -2;
  }
  return fd;
#else
  (void)target;
  return -1;
#endif
}

// Gives the unnamed file behind fd a unique name beside the target.
bool NameAnonymous(int fd, const std::string& target, std::string& temporary) {
  struct stat old;
  if (StatTarget(target, old)) {
    KeepMode(fd, old, target);
  } else if (errno != ENOENT) {
    return false;
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = target + ".orv-" + RandomSuffix();
    if (disk::LinkDescriptor(fd, name.c_str()) == 0) {
      temporary = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

int CreateTemporaryBeside(const std::string& target, std::string& temporary) {
  struct stat old;
  const bool targetExists = StatTarget(target, old);
  if (!targetExists && errno != ENOENT) return -1;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = target + ".orv-" + RandomSuffix();
    int fd = disk::Open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    if (targetExists) KeepOwnerAndMode(fd, old, target);
    temporary = name;
    return fd;
  }
  return -1;
}

bool MoveIntoPlace(const std::string& temporary, const std::string& target) {
  struct stat old;
  const bool targetExists = StatTarget(target, old);
  if (!targetExists && errno != ENOENT) {
    const int err = errno;
    disk::Unlink(temporary.c_str());
    errno = err;
    return false;
  }
  // The old file's mode as it is now; a file system that keeps none is no
  // reason to stop.
  if (targetExists) {
    struct stat now;
    if (disk::Chmod(temporary.c_str(), old.st_mode & 07777) != 0) {
      NoteRefusal(target, errno);
    } else if (disk::Stat(temporary.c_str(), now) == 0 &&
               (now.st_mode & 07777) != (old.st_mode & 07777)) {
      NoteOwnerOrModeNotKept(target, "a mode given is not kept");
    }
  }
  if (!RenameWhenFree(temporary, target)) {
    const int err = errno;
    disk::Unlink(temporary.c_str());
    errno = err;
    return false;
  }
  return SyncDirectory(DirectoryOf(target));
}

std::string BackupName(const std::string& hostPath) {
  std::string name = hostPath;
  if (name.empty() || name.back() == '/') return name;
  name.back() = '~';
  // Looked up as every DOS name is: an older backup spelt in another case
  // is the one replaced, not one kept beside it.
  const std::string::size_type slash = name.find_last_of('/');
  if (slash == std::string::npos) return FindCaseBlind(".", name);
  return name.substr(0, slash + 1) + FindCaseBlind(DirectoryOf(name), name.substr(slash + 1));
}

std::string ReplacedFile(const std::string& hostPath) {
  const std::string resolved = ResolveLink(hostPath);
  return resolved.empty() ? hostPath : resolved;
}

namespace {

// A file system without hard links refuses them with one of these.
bool LinksRefused(int err) {
  return err == EPERM || err == EMLINK || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS;
}

// A copy of what the file behind `in` holds, from its start, in the new
// file behind fd, on the disk.
int CopyBetween(int in, int fd) {
  char buffer[64 * 1024];
  off_t at = 0;
  for (;;) {
    const ssize_t got = disk::Pread(in, buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t n = disk::Write(fd, buffer + done, static_cast<std::size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return n < 0 ? errno : ENOSPC;
      done += n;
    }
    at += got;
  }
  return disk::Fsync(fd) == 0 ? 0 : errno;
}

// A copy of `from` in the new file behind fd, on the disk.
int CopyInto(const std::string& from, int fd) {
  const int in = disk::Open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  const int err = CopyBetween(in, fd);
  disk::Close(in);
  return err;
}

// Where an unnamed file can be made but not given a name (a file system
// without hard links), a named copy of it takes its place.
bool NameByCopy(int fd, const std::string& target, std::string& temporary) {
  const int named = CreateTemporaryBeside(target, temporary);
  if (named < 0) return false;
  int err = CopyBetween(fd, named);
  if (disk::Close(named) != 0 && err == 0) err = errno;
  if (err == 0) return true;
  disk::Unlink(temporary.c_str());
  temporary.clear();
  errno = err;
  return false;
}

}  // namespace

int KeepBackupOf(const std::string& target) {
  const std::string backup = BackupName(target);
  // The backup is made under a temporary name of the target's own, so that
  // a killed run leaves nothing RemoveLeftoverTemporaries does not clear,
  // and then renamed over the older backup at once.
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = target + ".orv-" + RandomSuffix();
    if (disk::Link(target.c_str(), name.c_str()) != 0) {
      if (errno == EEXIST) continue;
      // A file system without hard links gets a copy.
      if (!LinksRefused(errno)) return errno;
      struct stat old;
      if (disk::Stat(target.c_str(), old) != 0) return errno;
      std::string temporary;
      const int fd = CreateTemporaryBeside(target, temporary);
      if (fd < 0) return errno;
      int err = CopyInto(target, fd);
      // A copy is the old file as a link would be: its times too, so that
      // the backup shows when the old version was written.
      const struct timespec times[2] = {old.st_atim, old.st_mtim};
      if (err == 0 && disk::Futimens(fd, times) != 0 && errno != EPERM && errno != ENOSYS &&
          errno != EOPNOTSUPP)
        err = errno;
      if (disk::Close(fd) != 0 && err == 0) err = errno;
      if (err != 0) {
        disk::Unlink(temporary.c_str());
        return err;
      }
      if (!RenameWhenFree(temporary, backup)) {
        const int renameErr = errno;
        disk::Unlink(temporary.c_str());
        return renameErr;
      }
      return 0;
    }
    const int err = RenameWhenFree(name, backup) ? 0 : errno;
    // A backup that is the target already (a run killed before it put the
    // new file in place) stays as it is, and so does the link: rename does
    // nothing between two names of one file.
    disk::Unlink(name.c_str());
    return err;
  }
  return EEXIST;
}

FileReplacement::~FileReplacement() {
  Abandon();
}

FileReplacement::Refusal FileReplacement::BeginRefusal() const {
  switch (beginErrno_) {
    case EISDIR:
      return Refusal::kIsDirectory;
    case EINVAL:
      return Refusal::kDevice;
    case EACCES:
    case EPERM:
      return Refusal::kDirectoryRefused;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Refusal::kNoRoom;
    default:
      return Refusal::kOther;
  }
}

bool FileReplacement::Begin(std::string_view dosName, Leftovers leftovers) {
  Abandon();
  beginErrno_ = 0;
  const HostLookup host = LookUpHostPath(dosName);
  target_ = host.path;
  if (target_.empty()) {
    beginErrno_ = ENOENT;
    return false;
  }
  if (host.error != 0) {
    beginErrno_ = host.error;
    return false;
  }
  const std::string resolved = ResolveLink(target_);
  if (resolved.empty()) {
    beginErrno_ = errno;
    return false;
  }
  target_ = resolved;
  // Only a regular file can be replaced: a directory cannot, and a device
  // (a link to /dev/null, say) must not be. A target that cannot be looked
  // at is not taken for a missing one.
  struct stat st;
  if (StatTarget(target_, st)) {
    if (!S_ISREG(st.st_mode)) {
      beginErrno_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      return false;
    }
  } else if (errno != ENOENT) {
    beginErrno_ = errno;
    return false;
  }
  // What killed runs left goes before this run makes a file of its own
  // beside the target: a sweep after it would take this run's named file
  // for one of theirs.
  if (leftovers == Leftovers::kRemove) RemoveLeftoverTemporaries(target_);
  // Runtime errors while the file has no name of its own name the target.
  // Where no unnamed file can be made, a named one tells why.
  int fd = CreateAnonymousBeside(target_);
  if (fd == -2) {
    beginErrno_ = errno;
    return false;
  }
  const bool anonymous = fd >= 0;
  if (!anonymous) fd = CreateTemporaryBeside(target_, temporary_);
  if (fd < 0) {
    beginErrno_ = errno;
    return false;
  }
  if (!file_.AdoptHost(fd, anonymous ? target_ : temporary_)) {
    beginErrno_ = EIO;
    if (!anonymous) disk::Unlink(temporary_.c_str());
    temporary_.clear();
    return false;
  }
  return true;
}

void FileReplacement::Sync() {
  if (!file_.IsOpen()) throw RuntimeError(kFileNotOpen, target_);
  try {
    file_.Sync();
  } catch (const RuntimeError& error) {
    Abandon();
    throw RuntimeError(kDiskWriteError, target_, error.reason());
  }
}

void FileReplacement::StartWriteBack() {
  if (!file_.IsOpen()) throw RuntimeError(kFileNotOpen, target_);
  try {
    file_.StartWriteBack();
  } catch (const RuntimeError& error) {
    Abandon();
    throw RuntimeError(kDiskWriteError, target_, error.reason());
  }
}

bool FileReplacement::Commit() {
  Sync();
  // The name is given last, just before the rename: a temporary name lives
  // only for that moment where the file system has unnamed files.
  if (temporary_.empty() && !NameAnonymous(file_.Descriptor(), target_, temporary_) &&
      !(LinksRefused(errno) && NameByCopy(file_.Descriptor(), target_, temporary_))) {
    const int err = errno;
    Abandon();
    throw RuntimeError(kDiskWriteError, target_, SystemReason(err));
  }
  try {
    file_.Close();
  } catch (const RuntimeError& error) {
    Abandon();
    throw RuntimeError(kDiskWriteError, target_, error.reason());
  }
  std::string temporary = std::exchange(temporary_, std::string());
  // The old file, while it still has its name; a backup that cannot be made
  // is told, and the new content still goes in place.
  struct stat old;
  bool kept = false;
  int backupErr = 0;
  if (keepBackup_) {
    backupErr = disk::Lstat(target_.c_str(), old) == 0 ? 0 : errno;
    if (backupErr == 0 && S_ISREG(old.st_mode)) {
      backupErr = KeepBackupOf(target_);
      kept = backupErr == 0;
    }
    if (backupErr == ENOENT) backupErr = 0;
  }
  if (!MoveIntoPlace(temporary, target_)) {
    const int err = errno;
    // Still held open by another program: this target stays as it was.
    if (Busy(err)) {
      busyErrno_ = err;
      return false;
    }
    throw RuntimeError(kDiskWriteError, target_, SystemReason(err));
  }
  const std::string backup = BackupName(target_);
  if (kept) {
    WriteDiagnostic(Severity::kNotice, "orv: kept the previous " + target_ + " as " + backup);
  } else if (backupErr != 0) {
    // An older backup would now pass for the version just replaced.
    backupMissed_ = true;
    std::string line =
        "orv: " + backup + ": " + SystemReason(backupErr) + "; no backup of " + target_ + " kept";
    struct stat st;
    if (disk::Lstat(backup.c_str(), st) == 0 && !S_ISDIR(st.st_mode)) {
      line += disk::Unlink(backup.c_str()) == 0
                  ? ", the older one removed"
                  : ", the older one could not be removed (" + SystemReason(errno) + ")";
    }
    WriteDiagnostic(Severity::kError, line);
  }
  return true;
}

void FileReplacement::Abandon() noexcept {
  file_.CloseQuietly();
  if (!temporary_.empty()) {
    UnlinkWhenFree(temporary_);
    temporary_.clear();
  }
}

}  // namespace orv
