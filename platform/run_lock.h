// The locks that keep ORV's runs on one NEMT directory apart.
//
// Batch runs: an advisory lock (flock) on the directory itself, so that no
// lock file is left behind. Checks, which change nothing, take it shared:
// they run side by side, and runs and checks take turns. A run that finds
// it taken waits for it; where
// the file system refuses locks, the run goes on without one, after a
// warning, and then clears nothing a killed run left. Editors: a lock of their own, on the file
// ORVEDIT.LCK in the same directory, so that an editor never holds up a batch run; a second editor
// is refused at once. The lock file is removed when the editor ends; one
// left by a killed editor holds no lock and is taken over.
#pragma once

#include <string>

namespace orv {

class RunLock {
 public:
  enum class Outcome {
    kTaken,
    kNotPossible,  // the file system refuses locks: warned, the run goes on
    kTimedOut,     // batch run: still taken when the wait was over
    kBusy,         // editor: another editor holds it
  };

  RunLock() = default;
  ~RunLock();  // releases the lock
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  // The batch runs' lock on a host directory (`shared`: a check's). When it
  // is taken, says so on standard error and waits up to waitSeconds for it.
  Outcome LockForBatchRun(const std::string& hostDirectory, int waitSeconds, bool shared = false);
  // The editor's lock in a host directory; never waits.
  Outcome LockForEditor(const std::string& hostDirectory);

  // Whether the lock is held: only then may the holder clear what killed
  // runs left beside the files it guards.
  bool Held() const { return fd_ >= 0; }

  // What the lock is taken on, for the messages.
  const std::string& HostName() const { return hostName_; }

 private:
  void Release() noexcept;

  int fd_ = -1;
  std::string hostName_;
  std::string lockFile_;  // the editor's: removed on release
};

// Whether this process holds an editor's lock: the editor's save clears
// what killed saves left only then.
bool EditorLockHeld();

// Seconds a batch run waits for another: ORV_LOCK_WAIT when it is a whole
// number, else 60.
int BatchLockWaitSeconds();

}  // namespace orv
