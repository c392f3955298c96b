// Replacing a file safely.
//
// The new content is written into a temporary file created in the same
// directory: an unnamed one where the file system offers it, so that a
// process killed half-way leaves nothing behind, else one created
// exclusively under a unique name. Commit flushes it to disk, gives it the
// old file's permissions and a name, renames it over the old name at once
// and syncs the directory. Until Commit succeeds the old file stays as it
// was; a replacement that is abandoned (destroyed without Commit, or Commit
// failing) removes its temporary file.
//
// Temporary names are "<target>.orv-XXXXXX". A process killed between
// naming and renaming leaves one behind; RemoveLeftoverTemporaries clears
// them, and only a process that holds the lock over the target's writers
// may call it, or it would remove another's live file.
#pragma once

#include <string>
#include <string_view>

#include "platform/record_file.h"

namespace orv {

class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();  // abandons an uncommitted replacement
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Whether Begin first clears what killed replacements left beside the
  // target (RemoveLeftoverTemporaries): only for a caller that holds the
  // lock over the target's writers.
  enum class Leftovers { kKeep, kRemove };

  // Creates the temporary file beside the target; false when that fails or
  // when the target exists and is no regular file. BeginErrno() then tells
  // why (EISDIR, EINVAL for a device, or the system's refusal).
  bool Begin(std::string_view dosName, Leftovers leftovers = Leftovers::kKeep);
  int BeginErrno() const { return beginErrno_; }
  // What a caller can do instead when Begin failed.
  enum class Refusal {
    kIsDirectory,       // the target is a directory: nothing can be written
    kDevice,            // the target is a device: it may be written in place
    kDirectoryRefused,  // the directory takes no new file: the target
                        // itself may still be written in place
    kNoRoom,            // no room, no quota, a file too large: no target of a
                        // run that writes several can be completed
    kOther,             // the target or its directory cannot be looked at or written
  };
  Refusal BeginRefusal() const;
  RecordFile& file() { return file_; }
  const std::string& TargetHostName() const { return target_; }
  const std::string& TemporaryHostName() const { return temporary_; }

  // The file the target is replaced over is kept under its backup name
  // (BackupName) when Commit puts the new content in place.
  void KeepBackup() { keepBackup_ = true; }

  // Puts the new content on the disk; throws RuntimeError(101) on failure,
  // after removing the temporary file. Several replacements that must go
  // in place together are all synced before any is committed.
  void Sync();
  // Starts the disk on the new content without waiting (RecordFile's
  // StartWriteBack); a failure abandons the replacement.
  void StartWriteBack();
  // Syncs, then puts the new content in place; throws RuntimeError(101) on
  // failure, after removing the temporary file. A target that another
  // program still holds open where the file system refuses to replace an
  // open file (EBUSY, ETXTBSY) is tried for BusyWaitSeconds, then stays as
  // it was: false, and BusyErrno() tells why. A backup kept is told on
  // standard error; one that cannot be made is told too, the older backup
  // is removed, and the new content still goes in place; BackupMissed()
  // then says so.
  bool Commit();
  bool BackupMissed() const { return backupMissed_; }
  int BusyErrno() const { return busyErrno_; }
  // Removes the temporary file; the target is untouched.
  void Abandon() noexcept;

 private:
  RecordFile file_;
  std::string target_;
  std::string temporary_;  // empty while the temporary file has no name
  int beginErrno_ = 0;
  bool keepBackup_ = false;
  bool backupMissed_ = false;
  int busyErrno_ = 0;
};

// The name a file's previous version is kept under: the last character of
// its name replaced by "~" (zepearch.bbs becomes zepearch.bb~, FILECFG.PRO
// FILECFG.PR~). DOS programs read no such name, and the five targets' names
// stay apart in one directory.
// The name is looked up case-blind in its directory, as DOS names are.
std::string BackupName(const std::string& hostPath);

// The file a replacement of hostPath replaces: hostPath itself, or the file
// a symbolic link there leads to.
std::string ReplacedFile(const std::string& hostPath);

// Seconds a replacement waits for a target another program holds open:
// ORV_BUSY_WAIT when it is a whole number, else 5.
int BusyWaitSeconds();

// unlink, tried again for up to BusyWaitSeconds while the file system says
// the file is busy: a share that refuses to remove an open file (SMB) may
// learn of our own close only a moment after it returns. A file that is
// not there counts as removed.
bool UnlinkWhenFree(const std::string& path);

// Keeps the file `target` as its backup, in place of an older one: a hard
// link where the file system allows it, else a copy, put in place by a
// rename. Returns 0 or the system's reason why it could not be made; the
// target is never changed.
int KeepBackupOf(const std::string& target);

// Removes the temporary files that killed replacements of the host file
// `target` left beside it. Call it before making a temporary file of one's
// own there, never after: it cannot tell one from the other.
void RemoveLeftoverTemporaries(const std::string& target);

// The steps of Commit for any finished temporary file, shared with text
// targets: permissions of the old file (where the file system keeps them),
// rename (tried again while the target is busy), directory sync. Returns false
// with errno on failure: before the rename the temporary file is removed and
// the target stays old; a failed directory sync leaves the new file in place,
// perhaps not yet on the disk.
bool MoveIntoPlace(const std::string& temporary, const std::string& target);

// A unique temporary host name beside target, created exclusively (O_EXCL);
// returns the open descriptor or -1.
int CreateTemporaryBeside(const std::string& target, std::string& temporary);

}  // namespace orv
