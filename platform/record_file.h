// Binary files of fixed-size records, opened by DOS name.
//
// Reads and writes go through a buffer. A read that comes up short and a
// failed write throw RuntimeError (100, 101) naming the host file and the
// reason, since the steps that use them do not test for these failures.
// Directories never open as files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace orv {

class RecordFile {
 public:
  enum class Mode {
    kRead,            // an existing file, for reading
    kReadWriteAtEnd,  // an existing file, for reading and writing, at its end
    kCreate,          // created, or truncated when it exists; for writing
  };

  RecordFile() = default;
  ~RecordFile();  // closes without throwing
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  // A file is owned where it was opened: its stream's buffer and position
  // go with no one else.
  RecordFile(RecordFile&&) = delete;
  RecordFile& operator=(RecordFile&&) = delete;

  // False when the file cannot be opened; OpenError() then tells the runtime
  // error number (2, 3 or 5) that an unchecked open would end with.
  bool Open(std::string_view dosName, Mode mode);
  // Opens or throws RuntimeError with the open's error number.
  void OpenOrFail(std::string_view dosName, Mode mode);
  // Opens a host path directly (used for the temporary files of a
  // replacement, whose names are already host names).
  bool OpenHost(const std::string& hostPath, Mode mode);
  // Takes over an open descriptor for writing (a temporary file created
  // exclusively); false, with the descriptor closed, when that fails.
  bool AdoptHost(int fd, const std::string& hostPath);

  bool IsOpen() const { return file_ != nullptr; }
  // The open file's descriptor, or -1.
  int Descriptor() const;
  int OpenError() const { return openError_; }
  // After a failed open: true only when the file is not there (ENOENT).
  // Any other failure (no access, an I/O error, a directory, a name that
  // could not be looked up, a symbolic link that leads nowhere) is an
  // error, never a file that is missing.
  bool OpenFoundNoFile() const { return openErrno_ == ENOENT && !dangling_; }
  // The system's reason of the failed open as errno; 0 when there was none
  // (a name on a drive that does not exist).
  int OpenErrno() const { return openErrno_; }
  // The open file is a regular file (not a device or a pipe).
  bool IsRegular() const { return regular_; }
  // Why the last open failed: the host file (or the DOS name, on a drive no
  // variable maps) and the reason; OpenFailure() is "<file>: <reason>".
  const std::string& OpenFailedName() const { return hostName_; }
  const std::string& OpenFailureReason() const { return openReason_; }
  std::string OpenFailure() const { return hostName_ + ": " + openReason_; }
  const std::string& HostName() const { return hostName_; }

  uint64_t Size();
  uint64_t Position();
  bool AtEnd();
  void Seek(uint64_t offset);

  // Reads exactly buffer.size() bytes or throws RuntimeError(100).
  void Read(std::span<uint8_t> buffer);
  // Reads up to buffer.size() bytes; returns how many came.
  std::size_t ReadSome(std::span<uint8_t> buffer);
  // Reads up to buffer.size() bytes at `offset` straight from the system,
  // past the stream and its buffer: the stream's position stays, and bytes
  // it holds unwritten are not seen. Fewer bytes come only at the end of
  // the file; a failed read throws RuntimeError(100) with the reason.
  std::size_t ReadAt(uint64_t offset, std::span<uint8_t> buffer);
  // Writes all bytes or throws RuntimeError(101).
  void Write(std::span<const uint8_t> bytes);
  // For a writer that gathers large pieces itself: from now on each Write
  // goes to the system as it is, not through a buffer of the stream's.
  // Before the first read or write only.
  void LeaveUnbuffered();
  // Flushes the buffer, then writes the bytes straight to the system with as
  // few writes as it takes (one, normally), so that a process killed
  // meanwhile leaves either none or all of them; throws RuntimeError(101).
  void WriteThrough(std::span<const uint8_t> bytes);

  // Pushes buffered bytes to the system; throws RuntimeError(101).
  void Flush();
  // Flush, then fsync; throws RuntimeError(101).
  void Sync();
  // Flushes, then starts the disk on all the file holds, without waiting:
  // several files then go to the disk at once, and their syncs wait less.
  // Throws RuntimeError(101) when the flush fails.
  void StartWriteBack();
  // Makes the file as long as `size`, dropping what lies behind (a failed
  // append taken back); throws RuntimeError(101).
  void Truncate(uint64_t size);
  // Flushes and closes; throws RuntimeError(101) when the flush fails.
  void Close();
  // Closes without reporting anything (the paths of an error end).
  void CloseQuietly() noexcept;

 private:
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // the stream's buffer, larger than stdio's own
  std::string hostName_;
  int openError_ = 0;
  int openErrno_ = 0;
  bool dangling_ = false;  // ENOENT from a symbolic link that leads nowhere
  bool regular_ = false;
  std::string openReason_;
  // Bytes written since the disk was last started on the file.
  uint64_t unstarted_ = 0;
  // Written (or opened) since the last Sync: a second Sync has nothing to
  // put on the disk.
  bool unsynced_ = true;

  [[noreturn]] void WriteFailed(int err) const;
  void StartSystemWriteBack() noexcept;
};

// True when the DOS name exists; a directory counts only when
// allowDirectory is set (a directory search with the directory attribute).
bool FileExists(std::string_view dosName, bool allowDirectory = false);
bool IsDirectory(std::string_view dosName);

// Deletes a file: 0, or the system's reason why it could not (ENOENT when
// there is none).
int RemoveFile(std::string_view dosName);
// Deletes a file; false when that fails.
bool DeleteFile(std::string_view dosName);

// Only ENOENT means that a file is not there.
bool IsMissingError(int err);

// Creates one directory (mode 0777 under the umask); false when that fails.
bool MakeDirectory(std::string_view dosName);

}  // namespace orv
