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

// The UTF-8 of one byte 0x80 to 0xFF, without building a string: for the
// writers of long texts.
std::string_view HighCp437AsUtf8(uint8_t byte);

// What a DOS screen shows for a control code, a byte 0x00 to 0x1F or 0x7F
// (← for 27, • for 7, ♪ for 13, ⌂ for 127; NUL is a blank); 0 for any other
// byte. Text read from a file is shown with these, so that its bytes never
// act on the terminal.
bool IsControlCode(uint8_t byte);
char16_t ControlGlyph(uint8_t byte);

// Cp437ToUtf8 with each control code as its glyph.
std::string Cp437ToUtf8Shown(std::string_view cp437);

// Decodes one well-formed UTF-8 sequence at the start of `in` into `c`;
// returns its length, or 0 when the bytes there are not one.
std::size_t DecodeUtf8(std::string_view in, char32_t& c);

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
