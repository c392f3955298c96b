/*
 * Converts between code page 437 bytes and the toolkit's wide strings, with UTF-8 as the step
 * between, because the platform functions speak that. ScreenText maps byte by byte through the
 * table in ScreenChar; Cp437Text goes back, searching the same table for control codes first.
 */
#include "ui/views/screen_text.h"

#include <array>
#include <cstdint>

#include "platform/cp437.h"

namespace orv {

namespace {

std::wstring DecodeUtf8(std::string_view in) {
  std::wstring out;
  for (std::size_t i = 0; i < in.size();) {
    const auto b = static_cast<unsigned char>(in[i]);
    // The lead byte gives the length: 0xE2 >> 4 is 14, so three bytes. A sequence cut off by the
    // end of the text is taken as a single byte, which keeps the reads below in bounds.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + n > in.size()) n = 1;
    // For E2 95 90 the lead leaves 2, the next byte makes it 0x95 and the last 0x2550.
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < n; ++k)
      c = (c << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
    out += static_cast<wchar_t>(c);
    i += n;
  }
  return out;
}

std::string EncodeUtf8(const std::wstring& in) {
  std::string out;
  for (wchar_t wc : in) {
    const auto c = static_cast<char32_t>(wc);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

// The table is built once, on the first call; each byte is converted alone and its first character
// kept.
wchar_t ScreenChar(uint8_t byte) {
  static const std::array<wchar_t, 256> kChars = [] {
    std::array<wchar_t, 256> chars{};
    for (std::size_t b = 0; b < chars.size(); ++b)
      chars[b] = DecodeUtf8(Cp437ToUtf8Shown(std::string(1, static_cast<char>(b))))[0];
    return chars;
  }();
  return kChars[byte];
}

finalcut::FString ScreenText(std::string_view cp437) {
  std::wstring text(cp437.size(), L' ');
  for (std::size_t i = 0; i < cp437.size(); ++i)
    text[i] = ScreenChar(static_cast<uint8_t>(cp437[i]));
  return finalcut::FString(text);
}

std::string Cp437Text(const finalcut::FString& screen) {
  // A control code's glyph goes back to its byte, so that a text shown in an
  // input line keeps its bytes when it is taken back.
  const auto controlOf = [](wchar_t c) -> int {
    for (int b = 1; b < 0x20; ++b)
      if (ScreenChar(static_cast<uint8_t>(b)) == c) return b;
    // 0x7F lies outside the loop's range and is tested apart; -1 means the character is no control
    // code's glyph.
    return ScreenChar(0x7F) == c ? 0x7F : -1;
  };
  std::string out;
  for (wchar_t c : screen.toWString()) {
    if (const int control = controlOf(c); control >= 0)
      out += static_cast<char>(control);
    else
      out += Utf8ToCp437(EncodeUtf8(std::wstring(1, c)));
  }
  return out;
}

bool FitsCp437(wchar_t c) {
  // A '?' from the conversion otherwise means that the character has no place, so the real
  // question mark must be answered first.
  if (c == L'?') return true;
  return Utf8ToCp437(EncodeUtf8(std::wstring(1, c))) != "?";
}

}  // namespace orv
