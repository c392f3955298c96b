/*
 * Checks the text lines that the parameter dialogs list and the way back from them. The first
 * character of a line is the chosen mark, and echo lines also show an override mark between
 * parentheses. AnnounceBits and SlistBits recover the stored bits from the marks alone, so lines
 * and bits must agree in both directions.
 */
#include "ui/param_lines.h"

#include <gtest/gtest.h>

#include "config_builder.h"

namespace orv {
namespace {

using test::MakeConfig;

std::vector<std::string> Lines(const StringList& list) {
  return list.Lines();
}

TEST(ParamLinesTest, GroupLinesMarkTheShownGroup) {
  Configuration config = MakeConfig({"PCFILES", "AMIGA", "OS2"}, {});
  EXPECT_EQ(Lines(*GroupLines(config)),
            (std::vector<std::string>{"\xFE PCFILES", "  AMIGA", "  OS2"}));
  // The second argument is the index of the group to mark; without it the first group is marked.
  EXPECT_EQ(Lines(*GroupLines(config, 2)),
            (std::vector<std::string>{"  PCFILES", "  AMIGA", "\xFE OS2"}));
}

TEST(ParamLinesTest, EchoLinesListTheGroupsEchoesWithTheTargetsOverrideMark) {
  // PC_UTIL overrides SuperBBS only, DOS_GAMES Portal only; AMI_GAMES is in
  // another group.
  Configuration config = MakeConfig({"PCFILES", "AMIGA"}, {{"PC_UTIL", "PCFILES", 1, 0, 0, 0},
                                                           {"AMI_GAMES", "AMIGA", 1, 1, 1, 1},
                                                           {"DOS_GAMES", "PCFILES", 0, 0, 1, 0}});
  const GroupNode& pc = config.groupList[0];
  EXPECT_EQ(Lines(*EchoLines(config, pc, ParamSet::kSbbs)),
            (std::vector<std::string>{"\xFE GLOBAL", "  (\xFB) PC_UTIL", "  ( ) DOS_GAMES"}));
  EXPECT_EQ(Lines(*EchoLines(config, pc, ParamSet::kPop)),
            (std::vector<std::string>{"\xFE GLOBAL", "  ( ) PC_UTIL", "  (\xFB) DOS_GAMES"}));
  // Neither PCFILES echo overrides the ZEP values, so the same echoes appear with empty
  // parentheses.
  EXPECT_EQ(Lines(*EchoLines(config, pc, ParamSet::kZep)),
            (std::vector<std::string>{"\xFE GLOBAL", "  ( ) PC_UTIL", "  ( ) DOS_GAMES"}));
  EXPECT_EQ(Lines(*EchoLines(config, config.groupList[1], ParamSet::kPb)),
            (std::vector<std::string>{"\xFE GLOBAL", "  (\xFB) AMI_GAMES"}));
}

TEST(ParamLinesTest, AGroupWithoutEchoesHasOnlyTheGlobalLine) {
  Configuration config = MakeConfig({"EMPTY", "PCFILES"}, {{"PC_UTIL", "PCFILES"}});
  EXPECT_EQ(Lines(*EchoLines(config, config.groupList[0], ParamSet::kZep)),
            (std::vector<std::string>{"\xFE GLOBAL"}));
}

TEST(ParamLinesTest, EchoesBelongToAGroupByExactName) {
  // Names are held upper-cased; a name that differs in any byte is another
  // group's.
  Configuration config = MakeConfig({"PCFILES"}, {{"A", "PCFILES"}, {"B", "PCFILES2"}});
  // The two lines are GLOBAL and A. PCFILES2 begins with the group's name, so comparing only the
  // beginning would wrongly count B as well.
  EXPECT_EQ(EchoLines(config, config.groupList[0], ParamSet::kZep)->Count(), 2u);
}

TEST(ParamLinesTest, AnnounceLinesNumberSixteenTargetsWithTheirMarks) {
  std::array<std::string, kAnnounceLines> names;
  names[0] = "FILES";
  names[9] = "NEWS";
  names[15] = "LAST";
  // Bits 0 and 15 set.
  auto lines = AnnounceLines(0x8001, names);
  ASSERT_EQ(lines->Count(), 16u);
  EXPECT_EQ(lines->At(0), "\xFE  1  FILES");
  EXPECT_EQ(lines->At(1), "   2  ");  // a target without a name keeps its number
  EXPECT_EQ(lines->At(9), "  10  NEWS");
  EXPECT_EQ(lines->At(15), "\xFE 16  LAST");
  EXPECT_EQ(AnnounceBits(*lines), 0x8001);
}

TEST(ParamLinesTest, SlistLinesAreAlwaysSeventyTwoAndShowOnlyTheMarkBeyondTheEntries) {
  std::vector<std::string> names;
  for (int n = 1; n <= 40; ++n) names.push_back("LIST" + std::to_string(n));
  // Entry n is bit (n - 1) % 8 of byte (n - 1) / 8. For n = 48 that is 47 / 8 = 5 and 47 % 8 = 7,
  // hence 0x80 in byte 5.
  std::array<uint8_t, 9> bits{};
  bits[0] = 0x01;  // entry 1
  bits[5] = 0x80;  // entry 48, beyond the 40 names
  bits[8] = 0x80;  // entry 72, the last bit
  auto lines = SlistLines(bits, names);
  ASSERT_EQ(lines->Count(), 72u);
  EXPECT_EQ(lines->At(0), "\xFE LIST1");
  EXPECT_EQ(lines->At(39), "  LIST40");
  EXPECT_EQ(lines->At(40), " ");
  // Entry 48 has no name, but its mark must still show. Without it, reading the bits back below
  // would lose a bit that was set.
  EXPECT_EQ(lines->At(47), "\xFE");
  EXPECT_EQ(lines->At(71), "\xFE");
  EXPECT_EQ(SlistBits(*lines), bits);
}

TEST(ParamLinesTest, MarksOnLinesBecomeBits) {
  StringList announce;
  for (int i = 0; i < 16; ++i) announce.Append(i == 4 || i == 15 ? "\xFE x" : "  x");
  EXPECT_EQ(AnnounceBits(announce), (1u << 4) | (1u << 15));

  StringList slist;
  // A line that is nothing but the mark, as beyond the named entries, has to count as set.
  for (int n = 1; n <= 72; ++n) slist.Append(n == 9 || n == 72 ? "\xFE" : " ");
  std::array<uint8_t, 9> expected{};
  expected[1] = 0x01;  // n = 9: byte 1, bit 0
  expected[8] = 0x80;  // n = 72: byte 8, bit 7
  EXPECT_EQ(SlistBits(slist), expected);
}

}  // namespace
}  // namespace orv
