// Reading and writing DOS text files: CR LF or LF, the 0x1A end, lines cut
// at 255 characters.
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dangling_link.h"
#include "platform/disk.h"
#include "platform/dos_path.h"
#include "platform/process_end.h"

namespace orv {
namespace {

// DOS editors end a text with this byte; what follows is no text.
constexpr int kTextEnd = 0x1A;

// Opening a directory with "rb" can succeed on POSIX systems and fail only at the first read, so
// the open stream is asked for its type and a directory is turned into EISDIR here. On success the
// caller owns the stream and err is left untouched; on failure err holds the reason and nothing
// stays open.
std::FILE* OpenRegularForReading(const std::string& hostPath, int& err) {
  std::FILE* f = disk::OpenStream(hostPath.c_str(), "rb");
  if (!f) {
    err = errno;
    return nullptr;
  }
  struct stat st;
  if (disk::Fstat(disk::DescriptorOf(f), st) != 0) {
    // Taken before fclose, which may itself change errno.
    err = errno;
    std::fclose(f);
    return nullptr;
  }
  if (S_ISDIR(st.st_mode)) {
    std::fclose(f);
    err = EISDIR;
    return nullptr;
  }
  return f;
}

}  // namespace

TextReader::~TextReader() {
  Close();
}

bool TextReader::Open(std::string_view dosName) {
  Close();
  const HostLookup host = LookUpHostPath(dosName);
  hostName_ = host.path;
  openReason_.clear();
  openErrno_ = 0;
  dangling_ = false;
  // No host path for the name: openErrno_ stays 0, and OpenError turns that 0 into path not found.
  if (hostName_.empty()) {
    hostName_ = std::string(dosName);
    openReason_ = UnmappedReason(dosName);
    return false;
  }
  if (host.error != 0) {
    // OpenFailure puts hostName_ before the reason, so it has to name the place where the lookup
    // failed.
    hostName_ = host.failedAt;
    openErrno_ = host.error;
    openReason_ = SystemReason(host.error);
    return false;
  }
  int err = 0;
  file_ = OpenRegularForReading(hostName_, err);
  ended_ = false;
  if (!file_) {
    openErrno_ = err;
    openReason_ = SystemReason(err);
    // ENOENT also comes from a symbolic link whose target is missing. Setting dangling_ then makes
    // OpenFoundNoFile false, so a caller does not take the link for an absent file.
    if (err == ENOENT) {
      std::string dangling = DanglingLinkReason(hostName_);
      dangling_ = !dangling.empty();
      if (dangling_) openReason_ = std::move(dangling);
    }
  }
  return file_ != nullptr;
}

int TextReader::OpenError() const {
  // A name on a drive that does not exist is a path not found.
  return openErrno_ == 0 ? kPathNotFound : RuntimeErrorFromOpenErrno(openErrno_);
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (!file_ || ended_) return false;
  bool any = false;
  int c;
  // One character beyond the limit is kept, so that a CR before the line
  // end can still be told from the text.
  char kept[kMaxTextLine + 1];
  std::size_t size = 0;
  while ((c = getc_unlocked(file_)) != EOF) {
    if (c == kTextEnd) {
      // Remembered because the stream still holds the bytes behind the end mark; the next call
      // would otherwise return them as text.
      ended_ = true;
      break;
    }
    any = true;
    if (c == '\n') break;
    // Bytes past the buffer are read and dropped, so the next call starts at the next line. With
    // 255 characters, CR and LF, 256 bytes are kept and the CR is removed below; of 300 characters
    // 256 are kept and then cut to 255.
    if (size < sizeof kept) kept[size++] = static_cast<char>(c);
  }
  line.assign(kept, size);
  if (c == EOF) {
    if (std::ferror(file_)) throw RuntimeError(kDiskReadError, hostName_, SystemReason(errno));
    ended_ = true;
  }
  // Tells an empty line (LF alone, true) from the end of the text (no byte read, false).
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxTextLine) line.resize(kMaxTextLine);
  return true;
}

void TextReader::Close() {
  if (file_) std::fclose(std::exchange(file_, nullptr));
  ended_ = false;
}

TextWriter::~TextWriter() {
  CloseQuietly();
}

bool TextWriter::Create(std::string_view dosName) {
  CloseQuietly();
  const HostLookup host = LookUpHostPath(dosName);
  openErrno_ = host.error;
  if (host.path.empty() || host.error != 0) {
    hostName_ = host.path.empty() ? std::string(dosName) : host.failedAt;
    return false;
  }
  return CreateHost(host.path);
}

bool TextWriter::Append(std::string_view dosName) {
  CloseQuietly();
  const HostLookup host = LookUpHostPath(dosName);
  hostName_ = host.path;
  openErrno_ = host.error;
  if (hostName_.empty() || host.error != 0) return false;
  // Only an existing file: no O_CREAT. A directory fails to open for writing.
  int fd = disk::Open(hostName_.c_str(), O_WRONLY | O_APPEND);
  if (fd < 0) {
    openErrno_ = errno;
    return false;
  }
  // Until StreamOf succeeds the descriptor belongs to this method, so the failure path closes it,
  // after saving errno.
  file_ = disk::StreamOf(fd, "ab");
  if (!file_) {
    openErrno_ = errno;
    disk::Close(fd);
    return false;
  }
  return true;
}

bool TextWriter::CreateHost(const std::string& hostPath) {
  CloseQuietly();
  hostName_ = hostPath;
  file_ = disk::OpenStream(hostPath.c_str(), "wb");
  openErrno_ = file_ ? 0 : errno;
  return file_ != nullptr;
}

// The bytes may stay in the stream's buffer, so a full disk may show only in a later write, Sync
// or Close.
void TextWriter::WriteLine(std::string_view text) {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
      std::fwrite("\r\n", 1, 2, file_) != 2)
    throw RuntimeError(kDiskWriteError, hostName_);
}

void TextWriter::Close() {
  if (!file_) return;
  // file_ is cleared before anything can throw, so the destructor does not close the stream a
  // second time.
  std::FILE* f = std::exchange(file_, nullptr);
  bool flushed = std::fflush(f) == 0;
  // Runs even after a failed flush, since the stream must be released either way.
  bool closed = std::fclose(f) == 0;
  if (!flushed || !closed) throw RuntimeError(kDiskWriteError, hostName_);
}

void TextWriter::CloseQuietly() noexcept {
  if (file_) std::fclose(std::exchange(file_, nullptr));
}

void TextWriter::Sync() {
  if (!file_) throw RuntimeError(kFileNotOpen, hostName_);
  // The order matters: fsync reaches only what fflush has already passed from the stream's buffer
  // to the system.
  if (std::fflush(file_) != 0 || disk::Fsync(disk::DescriptorOf(file_)) != 0)
    throw RuntimeError(kDiskWriteError, hostName_);
}

}  // namespace orv
