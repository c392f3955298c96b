// Code page 437, the character set of every text inside ORV.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// Each byte as its Unicode character in UTF-8 (bytes below 0x80 unchanged).
std::string Cp437ToUtf8(std::string_view cp437);

// UTF-8 back to code page 437; characters outside code page 437 become '?'.
// Malformed bytes are taken one by one as code page 437.
std::string Utf8ToCp437(std::string_view utf8);

// The national upper-casing that names and tags are held and compared in:
// ASCII letters, and the national letters that have a capital in the code
// page; the others take the plain ASCII capital (é has É, but â only A).
uint8_t UpcaseChar(uint8_t c);
std::string UpcaseText(std::string_view text);

// UpcaseText without a heap allocation, for lookups of short texts (names
// and tags); cut to 255 characters.
struct UpcasedText {
  std::array<char, 255> chars;
  std::size_t length = 0;
  std::string_view view() const { return std::string_view(chars.data(), length); }
};
UpcasedText UpcaseShort(std::string_view text);

}  // namespace orv
