/*
 * Converts text between code page 437 and UTF-8 and upper-cases it, by lookup in constant tables.
 * The reverse table and the ready-made UTF-8 of the high half are both built from kHighHalf at
 * compile time, so a change there carries into both directions. Going out, a byte of 0x80 or more
 * indexes kHighHalf; coming back, a sequence is decoded and its character searched for in the
 * sorted reverse table. The functions share no changing state and need no order of calls.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace orv {

namespace {

// Code page 437 upper-casing: ASCII letters, and the national letters that
// have a capital in the code page; the others take the plain ASCII capital
// (é has É, but â only has A).
constexpr std::array<uint8_t, 256> MakeUpcaseTable() {
  std::array<uint8_t, 256> table{};
  // Starting from the identity leaves digits, signs and line-drawing bytes as they are.
  for (int c = 0; c < 256; ++c) table[c] = static_cast<uint8_t>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<uint8_t>(c - 0x20);
  // Each pair is a byte and its capital: 0x82 (é) goes to 0x90 (É), 0x83 (â) to 0x41 (A).
  constexpr uint8_t kNational[][2] = {
      {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0x41}, {0x84, 0x8E}, {0x85, 0x41}, {0x86, 0x8F},
      {0x87, 0x80}, {0x88, 0x45}, {0x89, 0x45}, {0x8A, 0x45}, {0x8B, 0x49}, {0x8C, 0x49},
      {0x8D, 0x49}, {0x91, 0x92}, {0x93, 0x4F}, {0x94, 0x99}, {0x95, 0x4F}, {0x96, 0x55},
      {0x97, 0x55}, {0xA0, 0x41}, {0xA1, 0x49}, {0xA2, 0x4F}, {0xA3, 0x55}, {0xA4, 0xA5},
  };
  for (const auto& pair : kNational) table[pair[0]] = pair[1];
  return table;
}

constexpr std::array<uint8_t, 256> kUpcase = MakeUpcaseTable();

}  // namespace

namespace {

// The characters of bytes 0x80 to 0xFF. Bytes below 0x80 are ASCII; the
// control codes stay control codes (ORV writes the bell and line ends).
constexpr std::array<char16_t, 128> kHighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The glyphs of bytes 0x00 to 0x1F.
constexpr std::array<char16_t, 32> kControlGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
};
// Held apart from kControlGlyphs because 0x7F does not follow on from 0x1F.
constexpr char16_t kDeleteGlyph = 0x2302;

// (character, byte) pairs sorted by character, for the way back.
using ReverseTable = std::array<std::pair<char16_t, uint8_t>, 128>;

constexpr ReverseTable MakeReverseTable() {
  ReverseTable table{};
  for (std::size_t i = 0; i < 128; ++i) table[i] = {kHighHalf[i], static_cast<uint8_t>(0x80 + i)};
  // Pairs compare by character first, the order that the binary search in Cp437Of depends on.
  std::sort(table.begin(), table.end());
  return table;
}

constexpr ReverseTable kReverse = MakeReverseTable();

// The high half's UTF-8, encoded once for writers of long texts.
struct HighHalfUtf8 {
  // Three bytes are enough for any char16_t taken alone. There is no terminator, so a reader has
  // to go by the matching entry in sizes.
  std::array<std::array<char, 3>, 128> bytes{};
  std::array<uint8_t, 128> sizes{};
};

constexpr HighHalfUtf8 MakeHighHalfUtf8() {
  HighHalfUtf8 table{};
  for (std::size_t i = 0; i < 128; ++i) {
    const char16_t c = kHighHalf[i];
    std::array<char, 3>& out = table.bytes[i];
    // No one-byte case is needed, as the lowest character in kHighHalf is 0x00A0. Two-byte
    // example: 0x00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    if (c < 0x800) {
      out[0] = static_cast<char>(0xC0 | (c >> 6));
      out[1] = static_cast<char>(0x80 | (c & 0x3F));
      table.sizes[i] = 2;
    } else {
      // Three-byte example: 0x2592 gives 0xE2, 0x96, 0x92.
      out[0] = static_cast<char>(0xE0 | (c >> 12));
      out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out[2] = static_cast<char>(0x80 | (c & 0x3F));
      table.sizes[i] = 3;
    }
  }
  return table;
}

constexpr HighHalfUtf8 kHighHalfUtf8 = MakeHighHalfUtf8();

// Handles characters up to 0xFFFF only; there is no four-byte form, and the callers here pass
// char16_t values. The one-byte branch serves the blank that ControlGlyph gives for NUL.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Knows only the high half: an ASCII character would come back as '?', so Utf8ToCp437 copies those
// before it gets here.
uint8_t Cp437Of(char32_t c) {
  // Must come before the cast to char16_t, which would cut 0x100E9 down to 0x00E9 and find é.
  if (c > 0xFFFF) return '?';
  // The byte 0 sorts before every stored byte (0x80 and up), so the search lands on the
  // character's own entry when there is one, else on the next higher character or the end.
  auto it = std::lower_bound(kReverse.begin(), kReverse.end(),
                             std::pair<char16_t, uint8_t>(static_cast<char16_t>(c), 0));
  return (it != kReverse.end() && it->first == c) ? it->second : '?';
}

}  // namespace

// Needs a non-empty `in`, since the lead byte is read unchecked. A lead byte below 0x80 also
// returns 0, so callers deal with ASCII first. After a return of 0, `c` may be unset or half
// built.
std::size_t DecodeUtf8(std::string_view in, char32_t& c) {
  auto byte = [&](std::size_t i) { return static_cast<uint8_t>(in[i]); };
  uint8_t lead = byte(0);
  std::size_t length;
  char32_t min;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (in.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // Refuses overlong forms, values past Unicode's end and surrogates. For example 0xE0 0x9F 0xBF
  // decodes to 0x7FF, below the 0x800 that three bytes must reach.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  // A lower bound only: each high byte grows to two or three bytes.
  out.reserve(cp437.size());
  for (char ch : cp437) {
    // Plain char may be signed; without the cast a high byte could be negative and pass for ASCII.
    auto b = static_cast<uint8_t>(ch);
    if (b < 0x80)
      out += ch;
    else
      AppendUtf8(out, kHighHalf[b - 0x80]);
  }
  return out;
}

bool IsControlCode(uint8_t byte) {
  return byte < 0x20 || byte == 0x7F;
}

char16_t ControlGlyph(uint8_t byte) {
  if (byte < 0x20) return kControlGlyphs[byte];
  return byte == 0x7F ? kDeleteGlyph : 0;
}

std::string_view HighCp437AsUtf8(uint8_t byte) {
  // For 0x80 to 0xFF this equals byte - 0x80; a lower byte would give the text of the byte 0x80
  // above it. The view points into a constant table, so it stays valid.
  const std::size_t i = byte & 0x7F;
  return std::string_view(kHighHalfUtf8.bytes[i].data(), kHighHalfUtf8.sizes[i]);
}

// Line ends become glyphs too (0x0A shows as 0x25D9), so the result is one unbroken line.
std::string Cp437ToUtf8Shown(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char ch : cp437) {
    auto b = static_cast<uint8_t>(ch);
    if (b >= 0x80)
      AppendUtf8(out, kHighHalf[b - 0x80]);
    else if (IsControlCode(b))
      AppendUtf8(out, ControlGlyph(b));
    else
      out += ch;
  }
  return out;
}

// Each round takes at least one byte and writes exactly one, so the loop ends and the reserved
// size is enough. 0xC3 0xA9 becomes 0x82, while a lone 0xE9 is copied as it stands.
std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    auto b = static_cast<uint8_t>(utf8[0]);
    char32_t c;
    std::size_t length;
    if (b < 0x80) {
      out += utf8[0];
      length = 1;
    } else if ((length = DecodeUtf8(utf8, c)) != 0) {
      out += static_cast<char>(Cp437Of(c));
    } else {
      out += utf8[0];
      length = 1;
    }
    utf8.remove_prefix(length);
  }
  return out;
}

uint8_t UpcaseChar(uint8_t c) {
  return kUpcase[c];
}

std::string UpcaseText(std::string_view text) {
  std::string out(text);
  // The cast keeps the index within 0 to 255 where char is signed.
  for (char& c : out) c = static_cast<char>(kUpcase[static_cast<uint8_t>(c)]);
  return out;
}

// Only the first `length` chars are set; the rest stay uninitialised, so read the result through
// view(). Texts that differ only after character 255 come out equal.
UpcasedText UpcaseShort(std::string_view text) {
  UpcasedText out;
  out.length = std::min(text.size(), out.chars.size());
  for (std::size_t i = 0; i < out.length; ++i)
    out.chars[i] = static_cast<char>(kUpcase[static_cast<uint8_t>(text[i])]);
  return out;
}

}  // namespace orv
