/*
 * Appends JSON text to the caller's string and works out commas from a little nesting state. Keys
 * and values first pass through Separate, which reads the lowest bit of started_ and the
 * separated_ flag. Open and Close shift those bits as containers nest, so the caller must pair
 * each Begin with its matching End.
 */
#include "platform/json_writer.h"

#include <charconv>

#include "platform/cp437.h"

namespace orv {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Bytes that go into a JSON string as they are: nearly all of every text,
// so they are found in runs and appended at once.
bool IsPlain(uint8_t c) {
  return c >= 0x20 && c != '"' && c != '\\' && c != 0x7F;
}

// A byte below 0x80 that is not plain, as it stands inside a JSON string.
void AppendEscapedByte(std::string& out, uint8_t c) {
  if (c < 0x20 || c == 0x7F) {
    out.append("\\u00");
    out.push_back(kHexDigits[c >> 4]);
    out.push_back(kHexDigits[c & 15]);
  } else {
    out.push_back('\\');
    out.push_back(static_cast<char>(c));
  }
}

}  // namespace

void JsonWriter::AppendEscaped(std::string& out, std::string_view utf8) {
  // Start of the plain bytes not yet appended. For a"b the quote at index 1 flushes "a", run
  // becomes 2, and the final append adds "b".
  std::size_t run = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<uint8_t>(utf8[i]);
    if (IsPlain(c)) continue;
    out.append(utf8.data() + run, i - run);
    AppendEscapedByte(out, c);
    run = i + 1;
  }
  out.append(utf8.data() + run, utf8.size() - run);
}

void JsonWriter::AppendEscapedCp437(std::string& out, std::string_view cp437) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const auto c = static_cast<uint8_t>(cp437[i]);
    // IsPlain accepts bytes from 0x80 up, so the high half is ruled out here first.
    if (c < 0x80 && IsPlain(c)) continue;
    out.append(cp437.data() + run, i - run);
    if (c >= 0x80)
      out.append(HighCp437AsUtf8(c));
    else
      AppendEscapedByte(out, c);
    run = i + 1;
  }
  out.append(cp437.data() + run, cp437.size() - run);
}

void JsonWriter::Open(char bracket) {
  Separate();
  out_.push_back(bracket);
  // Separate has already marked the parent as started; the shift gives the new container a clear
  // bit.
  started_ <<= 1;
  ++depth_;
}

void JsonWriter::Close(char bracket) {
  out_.push_back(bracket);
  started_ >>= 1;
  --depth_;
  // A Break just before the bracket leaves this set, and the next sibling would lose its comma.
  separated_ = false;
}

void JsonWriter::BeginObject() {
  Open('{');
}

void JsonWriter::EndObject() {
  Close('}');
}

void JsonWriter::BeginArray() {
  Open('[');
}

void JsonWriter::EndArray() {
  Close(']');
}

void JsonWriter::Key(std::string_view name) {
  Separate();
  out_.push_back('"');
  AppendEscaped(out_, name);
  out_.append("\":").append(style_.afterColon);
  separated_ = true;
}

void JsonWriter::String(std::string_view utf8) {
  Separate();
  out_.push_back('"');
  AppendEscaped(out_, utf8);
  out_.push_back('"');
}

void JsonWriter::Cp437(std::string_view cp437) {
  Separate();
  out_.push_back('"');
  AppendEscapedCp437(out_, cp437);
  out_.push_back('"');
}

void JsonWriter::Number(uint64_t value) {
  Separate();
  // The largest uint64_t has 20 digits, so the conversion always fits.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out_.append(digits, result.ptr);
}

void JsonWriter::Bool(bool value) {
  Separate();
  out_.append(value ? "true" : "false");
}

void JsonWriter::Null() {
  Separate();
  out_.append("null");
}

void JsonWriter::Break(std::string_view text) {
  // After a key or another Break no comma is due.
  if (depth_ > 0 && !separated_ && (started_ & 1) != 0) out_.push_back(',');
  out_.append(text);
  separated_ = true;
}

}  // namespace orv
