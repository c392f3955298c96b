// The console of the batch runs.
//
// Every text inside ORV is code page 437; the console converts it to UTF-8
// when the locale's character set is UTF-8 and writes it raw otherwise.
// The progress line: on a terminal, "column 1" is CR and "clear to the end of
// the row" is ESC [ K. Off a terminal there are no escape sequences: going to
// column 1 becomes a line end when the cursor is not already at column 1.
//
// Tags, descriptions, paths and the other texts that come from files reach
// ORV from other systems; none of their bytes may act on the sysop's
// terminal. So only a string literal, ORV's own text, goes out as written
// (the bell of its messages included); any other text is shown: its control
// codes as their DOS glyphs on a UTF-8 console and as '?' where the bytes go
// out raw, where on a terminal bytes 0x80 to 0x9F (the C1 controls) are '?'
// too.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace orv {

// A text for the console: a string literal is ORV's own, anything else (a
// std::string, a string_view) is taken as outside text.
class ConsoleText {
 public:
  constexpr ConsoleText() = default;
  template <std::size_t N>
  consteval ConsoleText(const char (&own)[N]) : text_(own, N - 1), own_(true) {}
  ConsoleText(std::string_view outside) : text_(outside) {}
  ConsoleText(const std::string& outside) : text_(outside) {}

  std::string_view text() const { return text_; }
  bool own() const { return own_; }

 private:
  std::string_view text_;
  bool own_ = false;
};

class Console {
 public:
  Console(std::FILE* out, bool terminal, bool utf8) : out_(out), terminal_(terminal), utf8_(utf8) {}

  // The console on standard output, set up from isatty and the locale.
  static Console& Standard();

  void Write(ConsoleText cp437);
  void WriteLine(ConsoleText cp437 = {});
  void Bell();
  void ToColumnOne();
  void ClearToEndOfRow();
  void Flush();

  bool AtColumnOne() const { return atColumnOne_; }

 private:
  void WriteBytes(std::string_view bytes);
  // Whether a byte of outside text has to be shown otherwise.
  bool Replaced(unsigned char byte) const;

  std::FILE* out_;
  bool terminal_;
  bool utf8_;
  bool atColumnOne_ = true;
};

}  // namespace orv
