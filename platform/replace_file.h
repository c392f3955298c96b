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

  // Creates the temporary file beside the target; false when that fails or
  // when the target exists and is no regular file. BeginErrno() then tells
  // why (EISDIR, EINVAL for a device, or the system's refusal).
  bool Begin(std::string_view dosName);
  int BeginErrno() const { return beginErrno_; }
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
  // failure, after removing the temporary file. A backup that cannot be
  // made is told on standard error, and the new content still goes in
  // place; BackupMissed() then says so.
  void Commit();
  bool BackupMissed() const { return backupMissed_; }
  // Removes the temporary file; the target is untouched.
  void Abandon() noexcept;

 private:
  RecordFile file_;
  std::string target_;
  std::string temporary_;  // empty while the temporary file has no name
  int beginErrno_ = 0;
  bool keepBackup_ = false;
  bool backupMissed_ = false;
};

// The name a file's previous version is kept under: the last character of
// its name replaced by "~" (zepearch.bbs becomes zepearch.bb~, FILECFG.PRO
// FILECFG.PR~). DOS programs read no such name, and the five targets' names
// stay apart in one directory.
std::string BackupName(const std::string& hostPath);

// Keeps the file `target` as its backup, in place of an older one: a hard
// link where the file system allows it, else a copy, put in place by a
// rename. Returns 0 or the system's reason why it could not be made; the
// target is never changed.
int KeepBackupOf(const std::string& target);

// Removes the temporary files that killed replacements of the host file
// `target` left beside it.
void RemoveLeftoverTemporaries(const std::string& target);

// The steps of Commit for any finished temporary file, shared with text
// targets: permissions of the old file, rename, directory sync. Returns false
// with errno on failure: before the rename the temporary file is removed and
// the target stays old; a failed directory sync leaves the new file in place,
// perhaps not yet on the disk.
bool MoveIntoPlace(const std::string& temporary, const std::string& target);

// A unique temporary host name beside target, created exclusively (O_EXCL);
// returns the open descriptor or -1.
int CreateTemporaryBeside(const std::string& target, std::string& temporary);

}  // namespace orv
