#include "ui/param_switching.h"

#include <gtest/gtest.h>

#include "config_builder.h"
#include "ui/list_marks.h"
#include "ui/normalise.h"
#include "ui/param_lines.h"

namespace orv {
namespace {

using test::MakeConfig;

// A stand-in for a SuperBBS dialog's controls: one security text, stored
// and loaded through the same bindings a dialog uses.
struct Controls {
  std::string security;
  std::string flagsA = "--------";
};

struct Fixture {
  // PCFILES has two echoes, AMIGA one, EMPTY none.
  Configuration config =
      MakeConfig({"PCFILES", "AMIGA", "EMPTY"},
                 {{"PC_UTIL", "PCFILES"}, {"AMI_GAMES", "AMIGA"}, {"PC_GAMES", "PCFILES", 1}});
  Controls shown;
  ParamSwitching switching{config, ParamSet::kSbbs,
                           [this](AreaParams& params) {
                             params.sbbsSecurity.assign(shown.security);
                             params.sbbsFlagsA.assign(shown.flagsA);
                             NormaliseSbbs(params);
                           },
                           [this](const AreaParams& params) {
                             shown.security = params.sbbsSecurity.str();
                             shown.flagsA = params.sbbsFlagsA.str();
                           }};
  std::shared_ptr<StringList> echoes;

  Fixture() {
    config.echoList[2].params.sbbsSecurity.assign("77");
    echoes = EchoLines(config, config.groupList[0], ParamSet::kSbbs);
    shown.security = config.groupList[0].params.sbbsSecurity.str();
  }
};

TEST(ParamSwitchingTest, MovingBetweenGroupsAndBackKeepsTheEditedValues) {
  Fixture f;
  f.shown.security = "10";
  auto amiga = f.switching.GroupFocused(0, 1, 0);
  ASSERT_TRUE(amiga);
  EXPECT_EQ(f.config.groupList[0].params.sbbsSecurity.str(), "10");
  EXPECT_EQ(f.shown.security, "0");  // AMIGA's own value
  EXPECT_EQ(amiga->Lines(), (std::vector<std::string>{"\xFE GLOBAL", "  ( ) AMI_GAMES"}));
  f.shown.security = "20";
  auto pcfiles = f.switching.GroupFocused(1, 0, 0);
  ASSERT_TRUE(pcfiles);
  EXPECT_EQ(f.shown.security, "10");
  EXPECT_EQ(f.config.groupList[1].params.sbbsSecurity.str(), "20");
  // The √ follows the flag of this target.
  EXPECT_EQ(pcfiles->Lines(),
            (std::vector<std::string>{"\xFE GLOBAL", "  ( ) PC_UTIL", "  (\xFB) PC_GAMES"}));
  EXPECT_FALSE(f.switching.GroupFocused(0, 0, 0));
}

TEST(ParamSwitchingTest, LeavingAGroupFromAnEchoStoresIntoThatEcho) {
  Fixture f;
  ASSERT_TRUE(f.switching.EchoFocused(0, 0, 2, *f.echoes));
  EXPECT_EQ(f.shown.security, "77");  // PC_GAMES overrides
  f.shown.security = "78";
  f.switching.GroupFocused(0, 1, 2);
  EXPECT_EQ(f.config.echoList[2].params.sbbsSecurity.str(), "78");
  EXPECT_EQ(f.config.echoList[2].overrideSbbs, 1);
  EXPECT_EQ(f.config.groupList[0].params.sbbsSecurity.str(), "0");
}

TEST(ParamSwitchingTest, AnEchoEditedAndLeftGetsItsMarkAndFlag) {
  Fixture f;
  // PC_UTIL follows its group: it shows the group's values.
  f.shown.security = "5";  // edited on GLOBAL first
  ASSERT_TRUE(f.switching.EchoFocused(0, 0, 1, *f.echoes));
  EXPECT_EQ(f.config.groupList[0].params.sbbsSecurity.str(), "5");
  EXPECT_EQ(f.shown.security, "5");
  // Left unchanged: no mark.
  f.switching.EchoFocused(0, 1, 0, *f.echoes);
  EXPECT_EQ(f.echoes->At(1), "  ( ) PC_UTIL");
  EXPECT_EQ(f.config.echoList[0].overrideSbbs, 0);
  // Changed and left: √ and the flag, the selection mark kept.
  f.switching.EchoFocused(0, 0, 1, *f.echoes);
  f.echoes->Replace(1, WithChosenMark(f.echoes->At(1), true));
  f.shown.security = "6";
  f.switching.EchoFocused(0, 1, 0, *f.echoes);
  EXPECT_EQ(f.echoes->At(1), "\xFE (\xFB) PC_UTIL");
  EXPECT_EQ(f.config.echoList[0].overrideSbbs, 1);
  EXPECT_EQ(f.config.echoList[0].params.sbbsSecurity.str(), "6");
  EXPECT_EQ(f.shown.security, "5");  // GLOBAL again
  // Now it overrides: selecting it shows its own values.
  f.switching.EchoFocused(0, 0, 1, *f.echoes);
  EXPECT_EQ(f.shown.security, "6");
}

TEST(ParamSwitchingTest, AnOverrideEditedBackToItsGroupLosesMarkAndFlag) {
  Fixture f;
  f.switching.EchoFocused(0, 0, 2, *f.echoes);
  EXPECT_EQ(f.shown.security, "77");
  f.shown.security = "0";
  f.shown.flagsA = "-";  // normalised to the group's eight dashes
  f.switching.EchoFocused(0, 2, 1, *f.echoes);
  EXPECT_EQ(f.echoes->At(2), "  ( ) PC_GAMES");
  EXPECT_EQ(f.config.echoList[2].overrideSbbs, 0);
  EXPECT_EQ(f.config.echoList[2].params.sbbsFlagsA.str(), "--------");
}

TEST(ParamSwitchingTest, AGroupWithoutEchoesTakesEveryEdit) {
  Fixture f;
  auto empty = f.switching.GroupFocused(0, 2, 0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Lines(), (std::vector<std::string>{"\xFE GLOBAL"}));
  f.shown.security = "42";
  f.switching.GroupFocused(2, 0, 0);
  EXPECT_EQ(f.config.groupList[2].params.sbbsSecurity.str(), "42");
}

TEST(ParamSwitchingTest, ChangingAGroupLeavesItsEchoesFlags) {
  Fixture f;
  f.shown.security = "9";
  f.switching.EchoFocused(0, 0, 1, *f.echoes);  // stores into PCFILES
  EXPECT_EQ(f.config.echoList[0].overrideSbbs, 0);
  EXPECT_EQ(f.config.echoList[2].overrideSbbs, 1);
  // PC_UTIL shows the group's new value and still follows it.
  EXPECT_EQ(f.shown.security, "9");
  EXPECT_EQ(f.config.echoList[0].params.sbbsSecurity.str(), "0");
}

}  // namespace
}  // namespace orv
