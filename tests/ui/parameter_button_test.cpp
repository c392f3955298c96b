/*
 * Drives RunParameterButton with callbacks in place of the real dialogs. A press fills a record
 * from the configuration, hands it to the callback for its command, stores what the callback left
 * in it into the focused group or echo, and sets configModified. When there is no callback, no
 * group or no matching command, the press returns false and the flag stays clear.
 */
#include "ui/parameter_button.h"

#include <gtest/gtest.h>

#include "config_builder.h"
#include "ui/commands.h"
#include "ui/list_marks.h"
#include "ui/param_lines.h"

namespace orv {
namespace {

using test::MakeConfig;

class ParameterButtonTest : public ::testing::Test {
 protected:
  bool Press(uint16_t command) {
    return RunParameterButton(command, dialogs_, config_, zep_, slist_, state_);
  }

  Configuration config_ =
      MakeConfig({"PCFILES", "AMIGA"}, {{"PC_UTIL", "PCFILES"}, {"AMI_GAMES", "AMIGA"}});
  ZepConfig zep_;
  SlistList slist_;
  EditorState state_;
  ParameterDialogs dialogs_;
};

TEST_F(ParameterButtonTest, WithoutItsDialogAButtonDoesNothing) {
  for (uint16_t command : {cmZepParams, cmSbbsParams, cmPbParams, cmPopParams}) {
    EXPECT_FALSE(Press(command)) << command;
  }
  EXPECT_FALSE(state_.configModified);
}

TEST_F(ParameterButtonTest, TheShownValuesAreStoredHoweverTheDialogEnded) {
  // The user moved to AMIGA's first echo and typed a security level; the
  // dialog was then left with Esc, which returns the shown values all the
  // same.
  dialogs_.sbbs = [this](SbbsParamsRecord& record) {
    EXPECT_EQ(record.groups.focused, 0);
    EXPECT_EQ(record.echoes.lines->At(0), "\xFE GLOBAL");
    record.groups.focused = 1;
    record.echoes.lines = EchoLines(config_, config_.groupList[1], ParamSet::kSbbs);
    record.echoes.focused = 1;
    record.sbbsSecurity.assign("50");
  };
  EXPECT_TRUE(Press(cmSbbsParams));
  EXPECT_TRUE(state_.configModified);
  EXPECT_EQ(config_.echoList[1].params.sbbsSecurity.str(), "50");
  EXPECT_EQ(config_.echoList[1].overrideSbbs, 1);
  EXPECT_EQ(config_.groupList[1].params.sbbsSecurity.str(), "0");
}

TEST_F(ParameterButtonTest, AnUnchangedDialogStillMarksTheConfiguration) {
  dialogs_.zep = [](ZepParamsRecord& record) {
    EXPECT_EQ(record.announce.lines->Count(), 16u);
    EXPECT_EQ(record.slist.lines->Count(), 72u);
  };
  // A copy by value, since the press writes the shown values back into this very group.
  const AreaParams before = config_.groupList[0].params;
  EXPECT_TRUE(Press(cmZepParams));
  EXPECT_TRUE(state_.configModified);
  EXPECT_TRUE(SameZepParams(config_.groupList[0].params, before));
}

TEST_F(ParameterButtonTest, ThePortalButtonTakesThePathAndTheGroupsValues) {
  dialogs_.pop = [](PopParamsRecord& record) {
    // The path is stored in upper case without its closing backslash, and the short key text is
    // filled with zeros to eight places.
    record.portalPath.assign("d:\\pop\\");
    record.popKeys.assign("11");
  };
  EXPECT_TRUE(Press(cmPopParams));
  EXPECT_EQ(config_.mainSettings.portalPath.str(), "D:\\POP");
  EXPECT_EQ(config_.groupList[0].params.popKeys.str(), "11000000");
}

TEST_F(ParameterButtonTest, NoGroupsNoDialog) {
  config_.groupList.clear();
  bool ran = false;
  dialogs_.pb = [&](PbParamsRecord&) { ran = true; };
  EXPECT_FALSE(Press(cmPbParams));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(state_.configModified);
}

TEST_F(ParameterButtonTest, OtherCommandsAreNotParameterButtons) {
  dialogs_.pb = [](PbParamsRecord&) { ADD_FAILURE() << "no dialog for this command"; };
  EXPECT_FALSE(Press(cmOK));
  EXPECT_FALSE(Press(cmAreaConfig));
  EXPECT_FALSE(state_.configModified);
}

}  // namespace
}  // namespace orv
