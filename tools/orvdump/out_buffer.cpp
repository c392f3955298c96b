#include "tools/orvdump/out_buffer.h"

#include <cerrno>
#include <charconv>

#include "platform/cp437.h"

namespace orv::dump {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

void OutBuffer::PutNumber(uint64_t value) {
  // The largest 64-bit value has 20 digits, so to_chars cannot run out of room here.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text_.append(digits, result.ptr);
}

// Width 14 and "kind" give 10 blanks. Width counts bytes, not characters.
void OutBuffer::PutPadded(std::string_view text, std::size_t width) {
  text_.append(text);
  text_.append(text.size() < width ? width - text.size() : 1, ' ');
}

void AppendHex(std::string& out, const uint8_t* bytes, std::size_t size, bool spaced) {
  for (std::size_t i = 0; i < size; ++i) {
    if (spaced && i > 0) out.push_back(' ');
    out.push_back(kHexDigits[bytes[i] >> 4]);
    out.push_back(kHexDigits[bytes[i] & 15]);
  }
}

void OutBuffer::PutCp437(std::string_view cp437) {
  for (const char ch : cp437) {
    const auto c = static_cast<uint8_t>(ch);
    if (c >= 0x80) {
      text_.append(HighCp437AsUtf8(c));
    } else if (c < 0x20 || c == 0x7F) {
      text_.append("\\x");
      text_.push_back(kHexDigits[c >> 4]);
      text_.push_back(kHexDigits[c & 15]);
    } else {
      text_.push_back(ch);
    }
  }
}

int& StandardOutputError() {
  static int error = 0;
  return error;
}

bool OutBuffer::Flush() {
  if (!text_.empty() && !failed_) {
    errno = 0;
    if (std::fwrite(text_.data(), 1, text_.size(), out_) != text_.size() ||
        std::fflush(out_) != 0) {
      failed_ = true;
      error_ = errno;
      if (out_ == stdout && StandardOutputError() == 0) StandardOutputError() = errno;
    }
  }
  text_.clear();
  return !failed_;
}

}  // namespace orv::dump
