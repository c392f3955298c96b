// Standard error's lines: escaped so that they never act on a terminal,
// with the journal's level in front when systemd reads the stream.
#include "platform/diagnostic.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"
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

void AppendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
}

// A line names host files and quotes texts from files: its control codes
// are shown as their DOS glyphs, and bytes that are not UTF-8 (and the C1
// controls) as "\xNN", so that it never acts on a terminal and the journal
// keeps it as text.
std::string Shown(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  while (!line.empty()) {
    const auto b = static_cast<unsigned char>(line[0]);
    std::size_t length = 1;
    char32_t c;
    if (b < 0x80) {
      if (IsControlCode(b))
        out += Cp437ToUtf8Shown(line.substr(0, 1));
      else
        out += line[0];
    } else if ((length = DecodeUtf8(line, c)) != 0 && c >= 0xA0) {
      out.append(line.substr(0, length));
    } else {
      length = std::max<std::size_t>(length, 1);
      AppendEscaped(out, line.substr(0, length));
    }
    line.remove_prefix(length);
  }
  return out;
}

}  // namespace

void WriteDiagnostic(Severity severity, std::string_view line) {
  FlushStandardOutput();
  std::string whole;
  if (StandardErrorIsJournal()) whole = JournalPrefix(severity);
  whole += Shown(line);
  whole += '\n';
  std::fwrite(whole.data(), 1, whole.size(), stderr);
  std::fflush(stderr);
}

}  // namespace orv
