// JSON written straight into a string: objects, arrays, strings, numbers,
// booleans and null, with the commas put in by the writer.
//
// Scripts read what ORV and orvdump print, and people read it on a
// terminal, so a string never carries a control code: 0x00 to 0x1F and DEL
// become "\u00NN" (lower-case hex digits), quote and backslash take their
// backslash, and every other byte goes out as it is. Texts of ORV's own
// files are code page 437 and go in through Cp437, which writes their high
// half as UTF-8.
//
// The layout is the caller's: compact or spaced separators, and Break for
// the line ends a document puts between its larger values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

class JsonWriter {
 public:
  // What follows a key's colon and an element's comma.
  struct Style {
    std::string_view afterColon;
    std::string_view afterComma;
  };
  static constexpr Style kCompact{"", ""};
  static constexpr Style kSpaced{" ", " "};

  // Appends to `out`, which must outlive the writer; the caller may empty
  // it between values (to write it out) without the writer noticing.
  explicit JsonWriter(std::string& out, Style style = kCompact) : out_(out), style_(style) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // A member's name, ahead of its value.
  void Key(std::string_view name);

  // A UTF-8 text.
  void String(std::string_view utf8);
  // A code page 437 text.
  void Cp437(std::string_view cp437);
  // Counts and sizes: nothing ORV writes is negative or a fraction.
  void Number(uint64_t value);
  void Bool(bool value);
  void Null();

  // `text` (blanks and line ends) before the next element, after the comma
  // that parts it from the one before.
  void Break(std::string_view text);
  // `text` as it is, outside the writer's commas: a line end after the last
  // element, or after the document.
  void Raw(std::string_view text) { out_.append(text); }

  // The escaped inside of a JSON string, for a caller that builds one from
  // pieces.
  static void AppendEscaped(std::string& out, std::string_view utf8);
  static void AppendEscapedCp437(std::string& out, std::string_view cp437);

 private:
  // The comma, unless this value is its container's first or follows its
  // key or a Break. Inline: it comes before every value of a long dump.
  void Separate() {
    if (depth_ == 0) return;
    if (separated_)
      separated_ = false;
    else if ((started_ & 1) != 0)
      out_.append(",").append(style_.afterComma);
    started_ |= 1;
  }
  void Open(char bracket);
  void Close(char bracket);

  std::string& out_;
  const Style style_;
  // One bit per open container, the innermost lowest: whether it has an
  // element yet. Documents nest a few levels; 64 is far beyond any.
  uint64_t started_ = 0;
  unsigned depth_ = 0;
  bool separated_ = false;  // a key or a Break stands before the next value
};

}  // namespace orv
