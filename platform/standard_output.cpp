// Standard output's first failure, kept until the process ends, so that a
// lost write is never a silent success.
#include "platform/standard_output.h"

#include <cerrno>
#include <cstdio>

namespace orv {
namespace {

bool closed = false;
bool failed = false;
int firstErrno = 0;

void NoteFailure(int err) {
  if (!failed) firstErrno = err;
  failed = true;
}

}  // namespace

void FlushStandardOutput() {
  if (closed) return;
  errno = 0;
  if (std::fflush(stdout) != 0) NoteFailure(errno);
}

int StandardOutputFailure() {
  if (closed) return failed ? firstErrno : -1;
  FlushStandardOutput();
  // A write that failed before, inside the stream, left only its flag.
  if (std::ferror(stdout)) NoteFailure(0);
  return failed ? firstErrno : -1;
}

int CloseStandardOutput() {
  if (closed) return failed ? firstErrno : -1;
  FlushStandardOutput();
  // A write that failed before, inside the stream, left only its flag.
  if (std::ferror(stdout)) NoteFailure(0);
  closed = true;
  errno = 0;
  if (std::fclose(stdout) != 0) NoteFailure(errno);
  return failed ? firstErrno : -1;
}

bool StandardOutputClosed() {
  return closed;
}

}  // namespace orv
