// flock on the NEMT directory for the batch runs, and the editor's lock
// file, removed while still locked.
#include "platform/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/counted.h"
#include "platform/diagnostic.h"
#include "platform/disk.h"
#include "platform/process_end.h"
#include "platform/replace_file.h"

namespace orv {
namespace {

constexpr int kDefaultWaitSeconds = 60;
// Editor locks this process holds.
int editorLocksHeld = 0;
constexpr auto kPollInterval = std::chrono::milliseconds(50);

void WarnNoLock(const std::string& hostName, int err) {
  WriteDiagnostic(Severity::kWarning, "orv: warning: cannot lock " + hostName + " (" +
                                          SystemReason(err) + "); going on without the lock");
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path.empty() ? "." : path;
}

}  // namespace

RunLock::~RunLock() {
  Release();
}

void RunLock::Release() noexcept {
  if (fd_ < 0) return;
  if (!lockFile_.empty()) editorLocksHeld--;
  // The file goes first, while it is still locked: whoever opened it
  // meanwhile finds, once it holds the lock, that the name is gone. A share
  // that refuses to remove a file its client holds open (SMB) gets it
  // closed first; there, an editor that opened it in that moment may hold a
  // lock on a name that is gone, which the file system leaves no way to
  // close.
  if (!lockFile_.empty() && disk::Unlink(lockFile_.c_str()) != 0 && errno != ENOENT) {
    disk::Close(fd_);
    fd_ = -1;
    UnlinkWhenFree(lockFile_);
  }
  if (fd_ >= 0) disk::Close(fd_);
  fd_ = -1;
  lockFile_.clear();
}

RunLock::Outcome RunLock::LockForBatchRun(const std::string& hostDirectory, int waitSeconds,
                                          bool shared) {
  Release();
  hostName_ = WithoutTrailingSlashes(hostDirectory);
  fd_ = disk::Open(hostName_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    // A directory that cannot be opened holds no files to protect; the
    // run's own stops will say what is missing.
    if (errno != ENOENT && errno != ENOTDIR) WarnNoLock(hostName_, errno);
    return Outcome::kNotPossible;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
  bool said = false;
  for (;;) {
    if (disk::Flock(fd_, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) return Outcome::kTaken;
    const int err = errno;
    if (err == EINTR) continue;
    if (err != EWOULDBLOCK) {
      // A file system without locks (ENOLCK, EOPNOTSUPP: some network and
      // FUSE file systems): nobody can hold the lock either.
      WarnNoLock(hostName_, err);
      Release();
      return Outcome::kNotPossible;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      Release();
      return Outcome::kTimedOut;
    }
    if (!said) {
      said = true;
      WriteDiagnostic(Severity::kNotice, "orv: another batch run works on " + hostName_ +
                                             "; waiting up to " +
                                             Counted(static_cast<uint64_t>(waitSeconds), "second"));
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

RunLock::Outcome RunLock::LockForEditor(const std::string& hostDirectory) {
  Release();
  const std::string directory = WithoutTrailingSlashes(hostDirectory);
  hostName_ = directory + "/ORVEDIT.LCK";
  for (;;) {
    const int fd = disk::Open(hostName_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      // A directory the user may not write: the editor cannot save there
      // either, and says so when it tries.
      if (errno != ENOENT) WarnNoLock(hostName_, errno);
      return Outcome::kNotPossible;
    }
    if (disk::Flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      disk::Close(fd);
      if (err == EWOULDBLOCK) return Outcome::kBusy;
      if (err == EINTR) continue;
      WarnNoLock(hostName_, err);
      return Outcome::kNotPossible;
    }
    // The editor before us may have removed the file between our open and
    // our lock: then the lock is on a file nobody else will find.
    // A lock file that cannot be looked at would be tried for ever.
    struct stat held, named;
    if (disk::Fstat(fd, held) != 0 || disk::Stat(hostName_.c_str(), named) != 0) {
      const int err = errno;
      disk::Close(fd);
      if (err == ENOENT) continue;
      WarnNoLock(hostName_, err);
      return Outcome::kNotPossible;
    }
    if (held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      fd_ = fd;
      lockFile_ = hostName_;
      editorLocksHeld++;
      return Outcome::kTaken;
    }
    disk::Close(fd);
  }
}

bool EditorLockHeld() {
  return editorLocksHeld > 0;
}

int BatchLockWaitSeconds() {
  const char* value = std::getenv("ORV_LOCK_WAIT");
  if (!value || !*value) return kDefaultWaitSeconds;
  char* end = nullptr;
  const long seconds = std::strtol(value, &end, 10);
  if (*end != '\0' || seconds < 0 || seconds > 86400) return kDefaultWaitSeconds;
  return static_cast<int>(seconds);
}

}  // namespace orv
