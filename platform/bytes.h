// Field helpers for the fixed-size records of DOS programs.
//
// Records are never cast onto bytes: each record type decodes itself from a
// byte buffer and encodes itself into one, field by field, with these helpers.
// Numbers are little-endian; texts are counted strings (a length byte, then
// the characters in code page 437).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace orv {

inline uint16_t GetU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

inline void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A counted string of capacity N: one length byte followed by N character
// bytes. The bytes behind the length carry no meaning for ORV, but they are
// kept as read so that a record read and written again stays byte for byte
// the same. A length byte above the capacity is cut to the capacity when the
// field is decoded, so nothing ever reads past the field.
template <std::size_t N>
struct CountedString {
  static_assert(N >= 1 && N <= 255);
  static constexpr std::size_t kCapacity = N;
  static constexpr std::size_t kSize = N + 1;

  uint8_t length = 0;
  std::array<uint8_t, N> chars{};

  CountedString() = default;
  explicit CountedString(std::string_view text) { assign(text); }

  std::string_view view() const {
    return std::string_view(reinterpret_cast<const char*>(chars.data()), length);
  }
  std::string str() const { return std::string(view()); }
  bool empty() const { return length == 0; }

  // Takes the text, cut to the capacity. Bytes behind the new length keep
  // what they held, as a Pascal string assignment does.
  void assign(std::string_view text) {
    length = static_cast<uint8_t>(std::min(text.size(), N));
    if (length > 0) std::memcpy(chars.data(), text.data(), length);
  }

  // Adds the text behind the current one, cut to the capacity.
  void append(std::string_view text) {
    const std::size_t more = std::min(text.size(), N - length);
    if (more > 0) std::memcpy(chars.data() + length, text.data(), more);
    length = static_cast<uint8_t>(length + more);
  }

  void decode(const uint8_t* p) {
    length = std::min<uint8_t>(p[0], static_cast<uint8_t>(N));
    std::memcpy(chars.data(), p + 1, N);
  }
  void encode(uint8_t* p) const {
    p[0] = length;
    std::memcpy(p + 1, chars.data(), N);
  }

  // Equal texts: same length and same characters; bytes behind the length do
  // not count.
  bool SameText(const CountedString& other) const { return view() == other.view(); }
};

// Reads the counted string at p whose field holds `capacity` character bytes,
// with the length cut to the capacity.
inline std::string ReadCountedText(const uint8_t* p, std::size_t capacity) {
  std::size_t len = std::min<std::size_t>(p[0], capacity);
  return std::string(reinterpret_cast<const char*>(p + 1), len);
}

// The same text, seen in place.
inline std::string_view CountedTextView(const uint8_t* p, std::size_t capacity) {
  return std::string_view(reinterpret_cast<const char*>(p + 1),
                          std::min<std::size_t>(p[0], capacity));
}

// Writes text as a counted string into a field of `capacity` character bytes,
// cut to the capacity. Bytes behind the text are left as they are.
inline void WriteCountedText(uint8_t* p, std::size_t capacity, std::string_view text) {
  std::size_t len = std::min(text.size(), capacity);
  p[0] = static_cast<uint8_t>(len);
  std::memcpy(p + 1, text.data(), len);
}

}  // namespace orv
