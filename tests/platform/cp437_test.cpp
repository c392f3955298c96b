/*
 * Checks the conversion between code page 437 and UTF-8 in both directions: chosen characters
 * against known bytes, then all 256 byte values there and back, then UTF-8 that has no counterpart
 * or is malformed.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace orv {
namespace {

TEST(Cp437Test, KnownCharacters) {
  struct Case {
    const char* cp437;
    const char* utf8;
  };
  const Case cases[] = {
      {"PC_UTIL", "PC_UTIL"},
      {"\x07\r\n", "\x07\r\n"},                                  // control codes stay
      {"\xE2", "\xCE\x93"},                                      // Γ
      {"\xFE", "\xE2\x96\xA0"},                                  // ■
      {"\xFB", "\xE2\x88\x9A"},                                  // √
      {"\xF8", "\xC2\xB0"},                                      // °
      {"\x81", "\xC3\xBC"},                                      // ü
      {"\xE1", "\xC3\x9F"},                                      // ß
      {"\xC9\xCD\xBB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},  // ╔═╗
      {"\xFF", "\xC2\xA0"},                                      // no-break space
  };
  for (const Case& k : cases) {
    // Both directions are checked from the same row, so a row may hold only pairs that map one to
    // one.
    EXPECT_EQ(Cp437ToUtf8(k.cp437), k.utf8) << k.cp437;
    EXPECT_EQ(Utf8ToCp437(k.utf8), k.cp437) << k.cp437;
  }
}

TEST(Cp437Test, EveryByteRoundTrips) {
  // Appended byte by byte, so the zero byte at the front counts as content and does not end the
  // string.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
}

TEST(Cp437Test, ForeignAndMalformedUtf8) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string cp437;
  };
  // A well-formed character without a code page 437 byte becomes a single question mark, whatever
  // its length: the four bytes F0 9F 98 80 give one. Malformed bytes pass through unchanged, so C0
  // AF is not read as a slash.
  const Case cases[] = {
      {"euro sign has no byte", "\xE2\x82\xAC", "?"},
      {"four-byte character",
       "a\xF0\x9F\x98\x80"
       "b",
       "a?b"},
      {"lone lead byte", "\xC3", "\xC3"},
      {"lead byte without continuation", "\xC3(", "\xC3("},
      {"overlong form", "\xC0\xAF", "\xC0\xAF"},
      {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
      {"stray continuation", "\x80x", "\x80x"},
  };
  for (const Case& k : cases) EXPECT_EQ(Utf8ToCp437(k.utf8), k.cp437) << k.name;
}

}  // namespace
}  // namespace orv
