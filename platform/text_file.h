// Text files of DOS programs.
//
// Written lines end in CR LF. Read lines may end in CR LF or LF; a 0x1A byte
// ends the text; a line keeps at most 255 characters (the rest of a longer
// line is dropped).
#pragma once

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

namespace orv {

inline constexpr std::size_t kMaxTextLine = 255;

class TextReader {
 public:
  TextReader() = default;
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // False when the file cannot be opened (a directory never opens).
  bool Open(std::string_view dosName);
  bool IsOpen() const { return file_ != nullptr; }
  // Next line without its line end; false at the end of the text. A last
  // line without a line end still counts as a line.
  bool ReadLine(std::string& line);
  void Close();
  const std::string& HostName() const { return hostName_; }
  // Why the last open failed, as "<host file>: <reason>".
  std::string OpenFailure() const { return hostName_ + ": " + openReason_; }
  const std::string& OpenFailureReason() const { return openReason_; }
  // After a failed open: true only when the file is not there (ENOENT);
  // every other failure is an error, a symbolic link that leads nowhere too.
  bool OpenFoundNoFile() const { return openErrno_ == ENOENT && !dangling_; }
  // The runtime error an unchecked open would end with (2, 3 or 5).
  int OpenError() const;

 private:
  std::FILE* file_ = nullptr;
  std::string hostName_;
  std::string openReason_;
  int openErrno_ = 0;
  bool dangling_ = false;
  bool ended_ = false;
};

class TextWriter {
 public:
  TextWriter() = default;
  ~TextWriter();  // closes without throwing
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Creates the file (truncating an existing one); false when that fails.
  bool Create(std::string_view dosName);
  // Opens an existing file for appending; false when it does not open.
  bool Append(std::string_view dosName);
  // Opens a host path directly (temporary files of a replacement).
  bool CreateHost(const std::string& hostPath);
  bool IsOpen() const { return file_ != nullptr; }
  // After a failed Create or Append: true only when the file (or its
  // directory) is not there.
  bool OpenFoundNoFile() const { return openErrno_ == ENOENT; }

  // Writes the text and CR LF; throws RuntimeError(101) when that fails.
  void WriteLine(std::string_view text);
  // Flushes and closes; throws RuntimeError(101) when the flush fails.
  void Close();
  void CloseQuietly() noexcept;
  // Flush, then fsync; throws RuntimeError(101).
  void Sync();
  const std::string& HostName() const { return hostName_; }

 private:
  std::FILE* file_ = nullptr;
  std::string hostName_;
  int openErrno_ = 0;
};

}  // namespace orv
