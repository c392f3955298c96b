#include "platform/diagnostic.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/standard_output.h"

namespace orv {
namespace {

// systemd names the stream it connected to standard error in JOURNAL_STREAM
// as "<device>:<inode>" in decimal. The variable is inherited by whatever the
// service starts, with its own standard error elsewhere perhaps, so it only
// counts when it names the file that fd 2 is now.
bool StandardErrorIsJournal() {
  const char* stream = std::getenv("JOURNAL_STREAM");
  if (stream == nullptr) return false;
  std::string_view text(stream);
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  const char* end = text.data() + text.size();
  auto d = std::from_chars(text.data(), text.data() + colon, device);
  if (d.ec != std::errc() || d.ptr != text.data() + colon) return false;
  auto i = std::from_chars(text.data() + colon + 1, end, inode);
  if (i.ec != std::errc() || i.ptr != end || colon + 1 == text.size()) return false;
  struct stat st;
  if (fstat(2, &st) != 0) return false;
  return static_cast<unsigned long long>(st.st_dev) == device &&
         static_cast<unsigned long long>(st.st_ino) == inode;
}

// The kernel's log levels, which journald reads from the head of a line:
// 3 error, 4 warning, 5 notice.
const char* JournalPrefix(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "<3>";
    case Severity::kWarning:
      return "<4>";
    case Severity::kNotice:
      return "<5>";
  }
  return "";
}

}  // namespace

void WriteDiagnostic(Severity severity, std::string_view line) {
  FlushStandardOutput();
  std::string whole;
  if (StandardErrorIsJournal()) whole = JournalPrefix(severity);
  whole += line;
  whole += '\n';
  std::fwrite(whole.data(), 1, whole.size(), stderr);
  std::fflush(stderr);
}

}  // namespace orv
