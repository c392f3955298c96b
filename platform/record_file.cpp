// RecordFile's buffered reads and writes, and the runtime errors of a
// failed open, read or write, each naming the host file and the reason.
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/dangling_link.h"
#include "platform/disk.h"
#include "platform/dos_path.h"
#include "platform/process_end.h"

namespace orv {
namespace {

// Records are read and written a few hundred bytes at a time; a large
// buffer keeps that to few system calls.
constexpr std::size_t kBufferSize = 64 * 1024;
// Every so many bytes written the disk is started on what the system holds
// of the file, so that the sync at the end has little left to wait for and
// a large file does not fill the cache with dirty pages first.
constexpr uint64_t kWriteBackStep = uint64_t{8} << 20;

std::string ParentOf(const std::string& hostPath) {
  std::string::size_type slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

bool IsDirectoryPath(const std::string& hostPath) {
  struct stat st;
  return disk::Stat(hostPath.c_str(), st) == 0 && S_ISDIR(st.st_mode);
}

// The runtime error of a failed open. A missing file in a missing
// directory is "path not found", as DOS tells the two apart.
int OpenErrorOf(int err, const std::string& hostPath) {
  if (err == ENOENT && !IsDirectoryPath(ParentOf(hostPath))) return kPathNotFound;
  return RuntimeErrorFromOpenErrno(err);
}

const char* ModeText(RecordFile::Mode mode) {
  switch (mode) {
    case RecordFile::Mode::kRead:
      return "rb";
    case RecordFile::Mode::kReadWriteAtEnd:
      return "r+b";
    case RecordFile::Mode::kCreate:
      break;
  }
  return "wb";
}

}  // namespace

RecordFile::~RecordFile() {
  CloseQuietly();
}

bool RecordFile::Open(std::string_view dosName, Mode mode) {
  CloseQuietly();
  HostLookup host = LookUpHostPath(dosName);
  if (host.path.empty()) {
    // A name on a drive that does not exist, or no name at all.
    hostName_ = std::string(dosName);
    openErrno_ = 0;
    dangling_ = false;
    openError_ = dosName.empty() ? kFileNotFound : kPathNotFound;
    openReason_ = UnmappedReason(dosName);
    return false;
  }
  if (host.error != 0) {
    hostName_ = host.failedAt;
    openErrno_ = host.error;
    dangling_ = false;
    openError_ = RuntimeErrorFromOpenErrno(host.error);
    openReason_ = SystemReason(host.error);
    return false;
  }
  return OpenHost(host.path, mode);
}

void RecordFile::OpenOrFail(std::string_view dosName, Mode mode) {
  if (!Open(dosName, mode)) throw RuntimeError(openError_, OpenFailure());
}

bool RecordFile::OpenHost(const std::string& hostPath, Mode mode) {
  CloseQuietly();
  hostName_ = hostPath;
  openErrno_ = 0;
  openError_ = 0;
  dangling_ = false;
  openReason_.clear();
  unstarted_ = 0;
  unsynced_ = true;
  std::FILE* f = disk::OpenStream(hostPath.c_str(), ModeText(mode));
  if (!f) {
    const int err = errno;
    openErrno_ = err;
    openError_ = OpenErrorOf(err, hostPath);
    openReason_ = SystemReason(err);
    if (err == ENOENT) {
      std::string dangling = DanglingLinkReason(hostPath);
      dangling_ = !dangling.empty();
      if (dangling_) openReason_ = std::move(dangling);
    }
    return false;
  }
  struct stat st;
  if (disk::Fstat(disk::DescriptorOf(f), st) != 0) {
    openErrno_ = errno;
    std::fclose(f);
    openError_ = kAccessDenied;
    openReason_ = SystemReason(openErrno_);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    // Reading a directory as a file succeeds on the host; DOS refuses it.
    std::fclose(f);
    openErrno_ = EISDIR;
    openError_ = kAccessDenied;
    openReason_ = SystemReason(EISDIR);
    return false;
  }
  regular_ = S_ISREG(st.st_mode);
  // A pipe has no end to go to: what is written simply follows.
  if (mode == Mode::kReadWriteAtEnd && fseeko(f, 0, SEEK_END) != 0 && errno != ESPIPE) {
    const int err = errno;
    std::fclose(f);
    openErrno_ = err;
    openError_ = kAccessDenied;
    openReason_ = SystemReason(err);
    return false;
  }
  buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  setvbuf(f, buffer_.get(), _IOFBF, kBufferSize);
  file_ = f;
  return true;
}

bool RecordFile::AdoptHost(int fd, const std::string& hostPath) {
  CloseQuietly();
  hostName_ = hostPath;
  openErrno_ = 0;
  openError_ = 0;
  openReason_.clear();
  unstarted_ = 0;
  unsynced_ = true;
  regular_ = true;
  std::FILE* f = disk::StreamOf(fd, "wb");
  if (!f) {
    const int err = errno;
    openErrno_ = err;
    openError_ = RuntimeErrorFromOpenErrno(err);
    openReason_ = SystemReason(err);
    disk::Close(fd);
    return false;
  }
  buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  setvbuf(f, buffer_.get(), _IOFBF, kBufferSize);
  file_ = f;
  return true;
}

int RecordFile::Descriptor() const {
  return file_ ? disk::DescriptorOf(file_) : -1;
}

uint64_t RecordFile::Size() {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  struct stat st;
  if (disk::Fstat(disk::DescriptorOf(file_), st) != 0)
    throw RuntimeError(kDiskReadError, hostName_, SystemReason(errno));
  // Bytes still in the buffer lie before the position, so the file is at
  // least that long; this spares a flush that would drop the read buffer.
  uint64_t position = Position();
  return std::max<uint64_t>(static_cast<uint64_t>(st.st_size), position);
}

uint64_t RecordFile::Position() {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  off_t position = ftello(file_);
  if (position < 0) throw RuntimeError(kDiskReadError, hostName_, SystemReason(errno));
  return static_cast<uint64_t>(position);
}

bool RecordFile::AtEnd() {
  return Position() >= Size();
}

void RecordFile::Seek(uint64_t offset) {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0)
    throw RuntimeError(kDiskReadError, hostName_, SystemReason(errno));
}

void RecordFile::Read(std::span<uint8_t> buffer) {
  if (ReadSome(buffer) != buffer.size())
    throw RuntimeError(kDiskReadError, hostName_, kEndsInsideARecord);
}

std::size_t RecordFile::ReadSome(std::span<uint8_t> buffer) {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  if (buffer.empty()) return 0;
  std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file_);
  if (got < buffer.size() && std::ferror(file_)) {
    const int err = errno;
    std::clearerr(file_);
    throw RuntimeError(kDiskReadError, hostName_, SystemReason(err));
  }
  // A later read after more bytes arrived must not stick at the end mark.
  std::clearerr(file_);
  return got;
}

std::size_t RecordFile::ReadAt(uint64_t offset, std::span<uint8_t> buffer) {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  const int fd = disk::DescriptorOf(file_);
  std::size_t done = 0;
  // The system may hand out less than asked (a signal, a file that another
  // program is writing); only nothing at all is the end.
  while (done < buffer.size()) {
    const ssize_t n = disk::Pread(fd, buffer.data() + done, buffer.size() - done,
                                  static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw RuntimeError(kDiskReadError, hostName_, SystemReason(errno));
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void RecordFile::WriteThrough(std::span<const uint8_t> bytes) {
  Flush();
  const int fd = disk::DescriptorOf(file_);
  unsynced_ = true;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = disk::Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) WriteFailed(n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  // Keep the stream's idea of the position in step with the descriptor.
  if (fseeko(file_, 0, SEEK_END) != 0 && errno != ESPIPE) WriteFailed(errno);
}

void RecordFile::WriteFailed(int err) const {
  throw RuntimeError(kDiskWriteError, hostName_, SystemReason(err));
}

void RecordFile::LeaveUnbuffered() {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  setvbuf(file_, nullptr, _IONBF, 0);
  buffer_.reset();
}

void RecordFile::Write(std::span<const uint8_t> bytes) {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  if (bytes.empty()) return;
  unsynced_ = true;
  // One stream is written by one thread only: the stream's lock is spared.
  if (fwrite_unlocked(bytes.data(), 1, bytes.size(), file_) != bytes.size()) WriteFailed(errno);
  unstarted_ += bytes.size();
  if (unstarted_ >= kWriteBackStep) {
    unstarted_ = 0;
    StartSystemWriteBack();
  }
}

void RecordFile::StartSystemWriteBack() noexcept {
  // The whole file: the system passes over pages that are clean or on their
  // way already. An error here is no error: Sync reports what the disk
  // refused.
  disk::StartWriteBack(disk::DescriptorOf(file_));
}

void RecordFile::StartWriteBack() {
  Flush();
  unstarted_ = 0;
  StartSystemWriteBack();
}

void RecordFile::Flush() {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  if (std::fflush(file_) != 0) WriteFailed(errno);
}

void RecordFile::Sync() {
  Flush();
  if (!unsynced_) return;
  if (disk::Fsync(disk::DescriptorOf(file_)) != 0) WriteFailed(errno);
  unsynced_ = false;
}

void RecordFile::Truncate(uint64_t size) {
  Flush();
  unsynced_ = true;
  if (disk::Ftruncate(disk::DescriptorOf(file_), static_cast<off_t>(size)) != 0) WriteFailed(errno);
  if (fseeko(file_, static_cast<off_t>(size), SEEK_SET) != 0) WriteFailed(errno);
}

void RecordFile::Close() {
  if (!file_) return;
  std::FILE* f = std::exchange(file_, nullptr);
  const bool flushed = std::fflush(f) == 0;
  const int flushErr = errno;
  const bool closed = std::fclose(f) == 0;
  const int closeErr = errno;
  buffer_.reset();
  if (!flushed || !closed) WriteFailed(!flushed ? flushErr : closeErr);
}

void RecordFile::CloseQuietly() noexcept {
  if (!file_) return;
  std::fclose(std::exchange(file_, nullptr));
  buffer_.reset();
}

bool IsMissingError(int err) {
  return err == ENOENT;
}

bool FileExists(std::string_view dosName, bool allowDirectory) {
  std::string host = HostPath(dosName);
  struct stat st;
  if (host.empty() || disk::Stat(host.c_str(), st) != 0) return false;
  return allowDirectory || !S_ISDIR(st.st_mode);
}

bool IsDirectory(std::string_view dosName) {
  std::string host = HostPath(dosName);
  return !host.empty() && IsDirectoryPath(host);
}

int RemoveFile(std::string_view dosName) {
  const HostLookup host = LookUpHostPath(dosName);
  if (host.path.empty()) return ENOENT;
  if (host.error != 0) return host.error;
  return disk::Unlink(host.path.c_str()) == 0 ? 0 : errno;
}

bool DeleteFile(std::string_view dosName) {
  return RemoveFile(dosName) == 0;
}

bool MakeDirectory(std::string_view dosName) {
  std::string host = HostPath(dosName);
  return !host.empty() && disk::Mkdir(host.c_str(), 0777) == 0;
}

}  // namespace orv
