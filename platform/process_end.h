// How ORV's process ends.
//
// Stops are values: code that has to end the run throws one of these, and
// main catches it once, so that every open file is closed (or a half-built
// replacement removed) by its owner on the way out.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace orv {

// Classic runtime I/O error numbers, the exit statuses of an I/O failure in a
// step that does not test for it.
enum RuntimeErrorCode : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kAccessDenied = 5,
  kDiskReadError = 100,
  kDiskWriteError = 101,
  kFileNotOpen = 103,
};

// "disk read error" and so on, for the stderr line.
const char* RuntimeErrorText(int code);

// Maps an errno value of a failed open to 2, 3 or 5.
int RuntimeErrorFromOpenErrno(int err);

// The system's reason for an errno value ("No space left on device").
std::string SystemReason(int err);

// The reason of a read that came up short at the end of a file.
inline constexpr char kEndsInsideARecord[] = "the file ends inside a record";

// An I/O failure: main prints "Runtime error N: <what> (<file>: <reason>)"
// on standard error and exits with N. The reason is the system's, or what
// was wrong with the file; without one the line ends in "(<file>)".
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int code, std::string file, std::string reason = {});
  int code() const { return code_; }
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }

 private:
  int code_;
  std::string file_;
  std::string reason_;
};

// One of ORV's own stops: its message has already been shown on the
// console; main exits with the status (1 for an error stop, 0 for an end
// that is no error). An error stop also carries the line for standard
// error: the host file it looked for and the system's reason.
class ProgramStop : public std::exception {
 public:
  explicit ProgramStop(int status, std::string diagnostic = {})
      : status_(status), diagnostic_(std::move(diagnostic)) {}
  int status() const { return status_; }
  const std::string& diagnostic() const { return diagnostic_; }
  const char* what() const noexcept override { return "program stop"; }

 private:
  int status_;
  std::string diagnostic_;
};

// Exit status of ORV's own error stops.
inline constexpr int kErrorStopStatus = 1;

}  // namespace orv
