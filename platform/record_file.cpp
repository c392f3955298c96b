#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/dos_path.h"
#include "platform/process_end.h"

namespace orv {
namespace {

// Records are read and written a few hundred bytes at a time; a large
// buffer keeps that to few system calls.
constexpr std::size_t kBufferSize = 64 * 1024;

std::string ParentOf(const std::string& hostPath) {
  std::string::size_type slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

bool IsDirectoryPath(const std::string& hostPath) {
  struct stat st;
  return stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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

RecordFile::RecordFile(RecordFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      buffer_(std::move(other.buffer_)),
      hostName_(std::move(other.hostName_)),
      openError_(std::exchange(other.openError_, 0)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    CloseQuietly();
    file_ = std::exchange(other.file_, nullptr);
    buffer_ = std::move(other.buffer_);
    hostName_ = std::move(other.hostName_);
    openError_ = std::exchange(other.openError_, 0);
  }
  return *this;
}

bool RecordFile::Open(std::string_view dosName, Mode mode) {
  CloseQuietly();
  std::string host = HostPath(dosName);
  if (host.empty()) {
    // A name on a drive that does not exist, or no name at all.
    hostName_ = std::string(dosName);
    openError_ = dosName.empty() ? kFileNotFound : kPathNotFound;
    return false;
  }
  return OpenHost(host, mode);
}

void RecordFile::OpenOrFail(std::string_view dosName, Mode mode) {
  if (!Open(dosName, mode)) throw RuntimeError(openError_, hostName_);
}

bool RecordFile::OpenHost(const std::string& hostPath, Mode mode) {
  CloseQuietly();
  hostName_ = hostPath;
  openError_ = 0;
  std::FILE* f = std::fopen(hostPath.c_str(), ModeText(mode));
  if (!f) {
    openError_ = OpenErrorOf(errno, hostPath);
    return false;
  }
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    // Reading a directory as a file succeeds on the host; DOS refuses it.
    std::fclose(f);
    openError_ = kAccessDenied;
    return false;
  }
  if (mode == Mode::kReadWriteAtEnd && fseeko(f, 0, SEEK_END) != 0) {
    std::fclose(f);
    openError_ = kAccessDenied;
    return false;
  }
  buffer_ = std::make_unique<char[]>(kBufferSize);
  setvbuf(f, buffer_.get(), _IOFBF, kBufferSize);
  file_ = f;
  return true;
}

bool RecordFile::AdoptHost(int fd, const std::string& hostPath) {
  CloseQuietly();
  hostName_ = hostPath;
  openError_ = 0;
  std::FILE* f = fdopen(fd, "wb");
  if (!f) {
    openError_ = RuntimeErrorFromOpenErrno(errno);
    ::close(fd);
    return false;
  }
  buffer_ = std::make_unique<char[]>(kBufferSize);
  setvbuf(f, buffer_.get(), _IOFBF, kBufferSize);
  file_ = f;
  return true;
}

uint64_t RecordFile::Size() {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  Settle();
  struct stat st;
  if (fstat(fileno(file_), &st) != 0) throw RuntimeError(kDiskReadError, hostName_);
  // Bytes still in the buffer lie before the position, so the file is at
  // least that long; this spares a flush that would drop the read buffer.
  uint64_t position = Position();
  return std::max<uint64_t>(static_cast<uint64_t>(st.st_size), position);
}

uint64_t RecordFile::Position() {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  Settle();
  off_t position = ftello(file_);
  if (position < 0) throw RuntimeError(kDiskReadError, hostName_);
  return static_cast<uint64_t>(position);
}

bool RecordFile::AtEnd() {
  return Position() >= Size();
}

void RecordFile::Seek(uint64_t offset) {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  Settle();
  if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0)
    throw RuntimeError(kDiskReadError, hostName_);
}

void RecordFile::Read(std::span<uint8_t> buffer) {
  if (ReadSome(buffer) != buffer.size()) throw RuntimeError(kDiskReadError, hostName_);
}

std::size_t RecordFile::ReadSome(std::span<uint8_t> buffer) {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  Settle();
  if (buffer.empty()) return 0;
  std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file_);
  if (got < buffer.size() && std::ferror(file_)) {
    std::clearerr(file_);
    throw RuntimeError(kDiskReadError, hostName_);
  }
  // A later read after more bytes arrived must not stick at the end mark.
  std::clearerr(file_);
  return got;
}

void RecordFile::WriteThrough(std::span<const uint8_t> bytes) {
  Flush();
  const int fd = fileno(file_);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw RuntimeError(kDiskWriteError, hostName_);
    done += static_cast<std::size_t>(n);
  }
  // Keep the stream's idea of the position in step with the descriptor.
  if (fseeko(file_, 0, SEEK_END) != 0) throw RuntimeError(kDiskWriteError, hostName_);
}

void RecordFile::Write(std::span<const uint8_t> bytes) {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  if (bytes.empty()) return;
  if (behind_) {
    if (!behind_->Write(bytes)) throw RuntimeError(kDiskWriteError, hostName_);
    return;
  }
  // One stream is written by one thread only: the stream's lock is spared.
  if (fwrite_unlocked(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    throw RuntimeError(kDiskWriteError, hostName_);
}

void RecordFile::WriteInBackground() {
  Flush();
  behind_ = std::make_unique<WriteBehind>(fileno(file_));
}

void RecordFile::Settle() {
  if (!behind_) return;
  const bool written = behind_->Drain();
  behind_.reset();
  const off_t end = lseek(fileno(file_), 0, SEEK_CUR);
  if (!written || end < 0 || fseeko(file_, end, SEEK_SET) != 0)
    throw RuntimeError(kDiskWriteError, hostName_);
}

void RecordFile::StartWriteBack() noexcept {
  if (!file_) return;
#ifdef SYNC_FILE_RANGE_WRITE
  // The whole file: the system passes over pages that are clean or on
  // their way already. An error here is no error: Sync reports what the
  // disk refused.
  sync_file_range(fileno(file_), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void RecordFile::Flush() {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  Settle();
  if (std::fflush(file_) != 0) throw RuntimeError(kDiskWriteError, hostName_);
}

void RecordFile::Sync() {
  Flush();
  if (fsync(fileno(file_)) != 0) throw RuntimeError(kDiskWriteError, hostName_);
}

void RecordFile::Close() {
  if (!file_) return;
  bool settled = true;
  try {
    Settle();
  } catch (const RuntimeError&) {
    settled = false;
  }
  std::FILE* f = std::exchange(file_, nullptr);
  bool flushed = std::fflush(f) == 0;
  bool closed = std::fclose(f) == 0;
  buffer_.reset();
  if (!settled || !flushed || !closed) throw RuntimeError(kDiskWriteError, hostName_);
}

void RecordFile::CloseQuietly() noexcept {
  behind_.reset();
  if (!file_) return;
  std::fclose(std::exchange(file_, nullptr));
  buffer_.reset();
}

bool FileExists(std::string_view dosName, bool allowDirectory) {
  std::string host = HostPath(dosName);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0) return false;
  return allowDirectory || !S_ISDIR(st.st_mode);
}

bool IsDirectory(std::string_view dosName) {
  std::string host = HostPath(dosName);
  return !host.empty() && IsDirectoryPath(host);
}

bool DeleteFile(std::string_view dosName) {
  std::string host = HostPath(dosName);
  return !host.empty() && unlink(host.c_str()) == 0;
}

bool MakeDirectory(std::string_view dosName) {
  std::string host = HostPath(dosName);
  return !host.empty() && mkdir(host.c_str(), 0777) == 0;
}

}  // namespace orv
