/*
 * Checks ParseTildeText, which removes the pair of tildes and gives the range they enclosed in the
 * plain text, its end one past the last character, and the first marked character in upper case as
 * hot key; without tildes, range and key are 0.
 */
#include "ui/tilde_text.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(TildeTextTest, FindsTheHighlightedPartAndItsHotKey) {
  struct Case {
    const char* text;
    const char* plain;
    std::size_t begin, end;
    char hotKey;
  };
  const Case cases[] = {
      {"E~x~it", "Exit", 1, 2, 'X'},
      {"~Alt-X~ Exit", "Alt-X Exit", 0, 5, 'A'},
      {"Po~r~tal Parameter", "Portal Parameter", 2, 3, 'R'},
      {"FILES.BBS Parameter:", "FILES.BBS Parameter:", 0, 0, 0},
      {"~0~", "0", 0, 1, '0'},
      {"De~f~ault ", "Default ", 2, 3, 'F'},
  };
  for (const Case& c : cases) {
    const TildeText t = ParseTildeText(c.text);
    EXPECT_EQ(t.plain, c.plain) << c.text;
    EXPECT_EQ(t.hotBegin, c.begin) << c.text;
    EXPECT_EQ(t.hotEnd, c.end) << c.text;
    EXPECT_EQ(t.HotKey(), c.hotKey) << c.text;
  }
}

}  // namespace
}  // namespace orv
