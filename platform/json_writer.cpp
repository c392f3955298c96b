#include "platform/json_writer.h"

#include <charconv>

#include "platform/cp437.h"

namespace orv {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// One byte below 0x80 as it stands inside a JSON string.
void AppendAsciiEscaped(std::string& out, char ch) {
  const auto c = static_cast<uint8_t>(ch);
  if (c < 0x20 || c == 0x7F) {
    out.append("\\u00");
    out.push_back(kHexDigits[c >> 4]);
    out.push_back(kHexDigits[c & 15]);
  } else {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(ch);
  }
}

}  // namespace

void JsonWriter::AppendEscaped(std::string& out, std::string_view utf8) {
  for (const char ch : utf8) AppendAsciiEscaped(out, ch);
}

void JsonWriter::AppendEscapedCp437(std::string& out, std::string_view cp437) {
  for (const char ch : cp437) {
    const auto c = static_cast<uint8_t>(ch);
    if (c >= 0x80)
      out.append(HighCp437AsUtf8(c));
    else
      AppendAsciiEscaped(out, ch);
  }
}

void JsonWriter::Separate() {
  if (depth_ == 0) return;
  if (separated_)
    separated_ = false;
  else if ((started_ & 1) != 0)
    out_.append(",").append(style_.afterComma);
  started_ |= 1;
}

void JsonWriter::Open(char bracket) {
  Separate();
  out_.push_back(bracket);
  started_ <<= 1;
  ++depth_;
}

void JsonWriter::Close(char bracket) {
  out_.push_back(bracket);
  started_ >>= 1;
  --depth_;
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
  if (depth_ > 0 && !separated_ && (started_ & 1) != 0) out_.push_back(',');
  out_.append(text);
  separated_ = true;
}

}  // namespace orv
