// The runtime errors' texts, and the errno of a failed call mapped to the
// number DOS would have given.
#include "platform/process_end.h"

#include <cerrno>
#include <cstring>

namespace orv {

const char* RuntimeErrorText(int code) {
  switch (code) {
    case kFileNotFound:
      return "file not found";
    case kPathNotFound:
      return "path not found";
    case kAccessDenied:
      return "file access denied";
    case kDiskReadError:
      return "disk read error";
    case kDiskWriteError:
      return "disk write error";
    case kFileNotOpen:
      return "file not open";
    default:
      return "I/O error";
  }
}

// ENOENT gives 2 even when the directory is missing; OpenErrorOf in record_file.cpp tells that
// case apart first.
int RuntimeErrorFromOpenErrno(int err) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    default:
      // EACCES, EPERM, EISDIR, EROFS and whatever else refuses the open: DOS
      // knew no finer reason than "access denied".
      return kAccessDenied;
  }
}

std::string SystemReason(int err) {
  return std::strerror(err);
}

// The base class is built before the members, so the message reads file and reason before they are
// moved from.
RuntimeError::RuntimeError(int code, std::string file, std::string reason)
    : std::runtime_error("Runtime error " + std::to_string(code) + ": " + RuntimeErrorText(code) +
                         " (" + file + (reason.empty() ? "" : ": " + reason) + ")"),
      code_(code),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

}  // namespace orv
