#include "platform/console.h"

#include <langinfo.h>
#include <stdio.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <string>

#include "platform/cp437.h"
#include "platform/standard_output.h"

namespace orv {
namespace {

constexpr char kBell = 7;

// The console is written from one thread only, so its stream is written
// without taking the stream's lock for every piece.

bool LocaleIsUtf8() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

// A log or a pipe gets the console's lines in large pieces (a conversion
// writes a line per echo); a terminal keeps its line buffering.
// (The C library takes the size only with a buffer of the caller's: given
// none, it picks a block of its own, 4 KB.)
bool BufferedUnlessTerminal(std::FILE* out) {
  const bool terminal = isatty(fileno(out)) == 1;
  static char buffer[64 * 1024];
  if (!terminal) setvbuf(out, buffer, _IOFBF, sizeof buffer);
  return terminal;
}

}  // namespace

Console& Console::Standard() {
  static Console console(stdout, BufferedUnlessTerminal(stdout), LocaleIsUtf8());
  return console;
}

void Console::Write(std::string_view cp437) {
  if (cp437.empty()) return;
  // Plain ASCII, the common case, is the same in both forms.
  const auto beyondAscii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
  if (utf8_ && std::any_of(cp437.begin(), cp437.end(), beyondAscii)) {
    std::string text = Cp437ToUtf8(cp437);
    fwrite_unlocked(text.data(), 1, text.size(), out_);
  } else {
    fwrite_unlocked(cp437.data(), 1, cp437.size(), out_);
  }
  // The bell does not move the cursor; the last other character tells where
  // it stands.
  std::size_t last = cp437.find_last_not_of(kBell);
  if (last != std::string_view::npos) atColumnOne_ = cp437[last] == '\n';
}

void Console::WriteLine(std::string_view cp437) {
  Write(cp437);
  fputc_unlocked('\n', out_);
  atColumnOne_ = true;
}

void Console::Bell() {
  fputc_unlocked(kBell, out_);
}

void Console::ToColumnOne() {
  if (terminal_) {
    fputc_unlocked('\r', out_);
  } else if (!atColumnOne_) {
    // A log or pipe gets no cursor movement: the next text starts a line of
    // its own instead of overwriting this one.
    fputc_unlocked('\n', out_);
  }
  atColumnOne_ = true;
}

void Console::ClearToEndOfRow() {
  if (terminal_) fputs_unlocked("\x1b[K", out_);
}

void Console::Flush() {
  // Standard output keeps the reason of a failed write for the run's end.
  if (out_ == stdout) {
    FlushStandardOutput();
  } else {
    std::fflush(out_);
  }
}

}  // namespace orv
