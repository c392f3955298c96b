/*
 * Checks the two halves of error reporting by DOS number: RuntimeError builds its message from a
 * code and a file name, and RuntimeErrorFromOpenErrno picks the code for a failed open.
 */
#include "platform/process_end.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace orv {
namespace {

TEST(RuntimeErrorTest, MessageNamesNumberReasonAndFile) {
  struct Case {
    int code;
    const char* message;
  };
  // The text is compared in full, so changing a reason's wording in the code means changing it
  // here too.
  const Case cases[] = {
      {2, "Runtime error 2: file not found (NEMAIN.CFF)"},
      {3, "Runtime error 3: path not found (NEMAIN.CFF)"},
      {5, "Runtime error 5: file access denied (NEMAIN.CFF)"},
      {100, "Runtime error 100: disk read error (NEMAIN.CFF)"},
      {101, "Runtime error 101: disk write error (NEMAIN.CFF)"},
      {103, "Runtime error 103: file not open (NEMAIN.CFF)"},
      {106, "Runtime error 106: I/O error (NEMAIN.CFF)"},
  };
  for (const Case& k : cases) {
    RuntimeError error(k.code, "NEMAIN.CFF");
    EXPECT_EQ(std::string(error.what()), k.message);
    EXPECT_EQ(error.code(), k.code);
    EXPECT_EQ(error.file(), "NEMAIN.CFF");
  }
}

TEST(RuntimeErrorTest, OpenErrnoMapsToDosNumbers) {
  struct Case {
    int err;
    int code;
  };
  // Several causes share one number: EACCES, EPERM, EISDIR and EROFS all become access denied, so
  // the code alone cannot tell a directory from a read-only file system.
  const Case cases[] = {
      {ENOENT, kFileNotFound}, {ENOTDIR, kPathNotFound}, {EACCES, kAccessDenied},
      {EPERM, kAccessDenied},  {EISDIR, kAccessDenied},  {EROFS, kAccessDenied},
  };
  for (const Case& k : cases) EXPECT_EQ(RuntimeErrorFromOpenErrno(k.err), k.code) << k.err;
}

}  // namespace
}  // namespace orv
