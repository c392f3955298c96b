/*
 * Checks the four functions that turn typed settings into their stored form. Each test walks a
 * table of typed and stored texts: every row starts from fresh default parameters or settings,
 * assigns the typed text, calls one function and compares the resulting field. No row leans on
 * another, so rows can be added or moved freely.
 */
#include "ui/normalise.h"

#include <gtest/gtest.h>

#include <string>

namespace orv {
namespace {

struct Case {
  const char* name;
  std::string typed;
  std::string stored;
};

TEST(NormaliseTest, SuperBbsFlagSetsBecomeEightUpperCaseCharacters) {
  const Case cases[] = {
      {"two letters", "ab", "AB------"},
      {"dash x dash", "-x-", "-X------"},
      {"two lower x", "xx", "XX------"},
      {"empty", "", "--------"},
      {"already whole", "X-X-X-X-", "X-X-X-X-"},
      {"national letter", "\x84", "\x8E-------"},  // ä becomes Ä
  };
  for (const Case& c : cases) {
    AreaParams params = MakeDefaultAreaParams();
    params.sbbsFlagsA.assign(c.typed);
    params.sbbsFlagsD.assign(c.typed);
    NormaliseSbbs(params);
    EXPECT_EQ(params.sbbsFlagsA.str(), c.stored) << c.name;
    EXPECT_EQ(params.sbbsFlagsD.str(), c.stored) << c.name;
    // Nothing was typed into this set, so it has to come out as eight dashes whatever the other
    // sets held.
    EXPECT_EQ(params.sbbsFlagsB.str(), "--------") << c.name;
  }
}

// Letters come before digits, each group sorted, and case does not make a second letter: "zb3aB1"
// gives ABZ13. Blanks and the digits 7, 8, 9 and 0 vanish. The last row needs room for 26 letters
// plus 6 digits, 32 characters.
TEST(NormaliseTest, ProBoardFlagsKeepEachLetterAndDigitOnceInOrder) {
  const Case cases[] = {
      {"letters and digits", "3b a1", "AB13"},
      {"mixed order and case", "zb3aB1", "ABZ13"},
      {"empty stays empty", "", ""},
      {"digits beyond 6 are dropped", "7890", ""},
      {"everything", "654321zyxwvutsrqponmlkjihgfedcba", "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456"},
  };
  for (const Case& c : cases) {
    AreaParams params = MakeDefaultAreaParams();
    params.pbAccessFlags.assign(c.typed);
    NormalisePb(params);
    EXPECT_EQ(params.pbAccessFlags.str(), c.stored) << c.name;
  }
}

TEST(NormaliseTest, PortalKeysBecomeEightCharactersPaddedWithZeros) {
  const Case cases[] = {
      {"one", "1", "10000000"},  {"three", "101", "10100000"},      {"four", "1111", "11110000"},
      {"empty", "", "00000000"}, {"whole", "11111111", "11111111"},
  };
  for (const Case& c : cases) {
    AreaParams params = MakeDefaultAreaParams();
    params.popKeys.assign(c.typed);
    NormalisePop(params);
    EXPECT_EQ(params.popKeys.str(), c.stored) << c.name;
  }
}

// A path that begins with a slash keeps its case. "/" also keeps its slash, since dropping it
// would leave an empty path, while "c:\" may shrink to "C:".
TEST(NormaliseTest, PortalPathIsUpperCasedWithoutOneTrailingBackslashButForHostPaths) {
  const Case cases[] = {
      {"lower with backslash", "c:\\pop\\", "C:\\POP"},
      {"drive root", "c:\\", "C:"},
      {"only one backslash goes", "c:\\pop\\\\", "C:\\POP\\"},
      {"empty", "", ""},
      {"plain", "D:\\PORTAL", "D:\\PORTAL"},
      {"host path as typed", "/srv/bbs/Pop", "/srv/bbs/Pop"},
      {"host path without its trailing slash", "/srv/bbs/pop/", "/srv/bbs/pop"},
      {"host root", "/", "/"},
  };
  for (const Case& c : cases) {
    MainSettings settings;
    settings.portalPath.assign(c.typed);
    NormalisePortalPath(settings);
    EXPECT_EQ(settings.portalPath.str(), c.stored) << c.name;
  }
}

}  // namespace
}  // namespace orv
