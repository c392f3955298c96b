// The console's stream: code page 437 to UTF-8 where the locale asks for
// it, the progress line's column kept, large writes off a terminal.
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

void Console::Write(ConsoleText cp437) {
  std::string_view text = cp437.text();
  if (text.empty()) return;
  if (cp437.own()) {
    // Plain ASCII, the common case, is the same in both forms.
    const auto beyondAscii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    if (utf8_ && std::any_of(text.begin(), text.end(), beyondAscii))
      WriteBytes(Cp437ToUtf8(text));
    else
      WriteBytes(text);
    // The bell does not move the cursor; the last other character tells
    // where it stands.
    std::size_t last = text.find_last_not_of(kBell);
    if (last != std::string_view::npos) atColumnOne_ = text[last] == '\n';
    return;
  }
  const auto replaced = [this](char c) { return Replaced(static_cast<unsigned char>(c)); };
  if (!std::any_of(text.begin(), text.end(), replaced)) {
    WriteBytes(text);
  } else if (utf8_) {
    WriteBytes(Cp437ToUtf8Shown(text));
  } else {
    std::string shown(text);
    std::replace_if(shown.begin(), shown.end(), replaced, '?');
    WriteBytes(shown);
  }
  // Its line ends too are shown, so the text leaves the cursor off column 1.
  atColumnOne_ = false;
}

bool Console::Replaced(unsigned char byte) const {
  if (IsControlCode(byte)) return true;
  if (utf8_) return byte >= 0x80;
  return terminal_ && byte >= 0x80 && byte <= 0x9F;
}

void Console::WriteBytes(std::string_view bytes) {
  fwrite_unlocked(bytes.data(), 1, bytes.size(), out_);
}

void Console::WriteLine(ConsoleText cp437) {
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
