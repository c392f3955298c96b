// The console of the batch runs.
//
// Every text inside ORV is code page 437; the console converts it to UTF-8
// when the locale's character set is UTF-8 and writes it raw otherwise.
// The progress line: on a terminal, "column 1" is CR and "clear to the end of
// the row" is ESC [ K. Off a terminal there are no escape sequences: going to
// column 1 becomes a line end when the cursor is not already at column 1.
#pragma once

#include <cstdio>
#include <string_view>

namespace orv {

class Console {
 public:
  Console(std::FILE* out, bool terminal, bool utf8) : out_(out), terminal_(terminal), utf8_(utf8) {}

  // The console on standard output, set up from isatty and the locale.
  static Console& Standard();

  void Write(std::string_view cp437);
  void WriteLine(std::string_view cp437 = {});
  void Bell();
  void ToColumnOne();
  void ClearToEndOfRow();
  void Flush();

  bool AtColumnOne() const { return atColumnOne_; }

 private:
  std::FILE* out_;
  bool terminal_;
  bool utf8_;
  bool atColumnOne_ = true;
};

}  // namespace orv
