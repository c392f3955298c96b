// orvdump's output buffer: numbers, padded and hex texts, code page 437 as
// UTF-8 and JSON strings, written out in large blocks.
#include "tools/orvdump/out_buffer.h"

#include <array>
#include <cerrno>
#include <charconv>

#include "platform/cp437.h"

namespace orv::dump {
namespace {

// UTF-8 of the bytes 0x80 to 0xFF, built once from the platform's table so
// that no text costs a conversion of its own.
struct HighHalf {
  std::array<std::array<char, 4>, 128> bytes{};
  std::array<uint8_t, 128> sizes{};
  HighHalf() {
    for (std::size_t i = 0; i < 128; ++i) {
      const char c = static_cast<char>(0x80 + i);
      const std::string utf8 = Cp437ToUtf8(std::string_view(&c, 1));
      sizes[i] = static_cast<uint8_t>(utf8.copy(bytes[i].data(), bytes[i].size()));
    }
  }
};

const HighHalf& TheHighHalf() {
  static const HighHalf table;
  return table;
}

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

void OutBuffer::PutNumber(uint64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text_.append(digits, result.ptr);
}

void OutBuffer::PutPadded(std::string_view text, std::size_t width) {
  text_.append(text);
  text_.append(text.size() < width ? width - text.size() : 1, ' ');
}

void OutBuffer::PutHex(const uint8_t* bytes, std::size_t size, bool spaced) {
  for (std::size_t i = 0; i < size; ++i) {
    if (spaced && i > 0) text_.push_back(' ');
    text_.push_back(kHexDigits[bytes[i] >> 4]);
    text_.push_back(kHexDigits[bytes[i] & 15]);
  }
}

void OutBuffer::PutCp437(std::string_view cp437, Escape escape) {
  const HighHalf& high = TheHighHalf();
  for (const char ch : cp437) {
    const auto c = static_cast<uint8_t>(ch);
    if (c >= 0x80) {
      text_.append(high.bytes[c - 0x80].data(), high.sizes[c - 0x80]);
    } else if (c < 0x20 || c == 0x7F) {
      text_.append(escape == Escape::kJson ? "\\u00" : "\\x");
      text_.push_back(kHexDigits[c >> 4]);
      text_.push_back(kHexDigits[c & 15]);
    } else if (escape == Escape::kJson && (c == '"' || c == '\\')) {
      text_.push_back('\\');
      text_.push_back(ch);
    } else {
      text_.push_back(ch);
    }
  }
}

void OutBuffer::PutJsonUtf8(std::string_view utf8) {
  for (const char ch : utf8) {
    const auto c = static_cast<uint8_t>(ch);
    if (c < 0x20 || c == 0x7F) {
      text_.append("\\u00");
      text_.push_back(kHexDigits[c >> 4]);
      text_.push_back(kHexDigits[c & 15]);
    } else {
      if (c == '"' || c == '\\') text_.push_back('\\');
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
