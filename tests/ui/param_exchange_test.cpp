#include "ui/param_exchange.h"

#include <gtest/gtest.h>

#include "config_builder.h"
#include "ui/list_marks.h"
#include "ui/param_lines.h"

namespace orv {
namespace {

using test::MakeConfig;

// PCFILES has two echoes, AMIGA one, EMPTY none.
Configuration Tree() {
  // The order matters: AMI_GAMES stands between the two PCFILES echoes, so PC_GAMES is the second
  // echo of its group but has index 2 in echoList. Code that mixed up the two positions would fail
  // the tests below.
  return MakeConfig({"PCFILES", "AMIGA", "EMPTY"},
                    {{"PC_UTIL", "PCFILES"}, {"AMI_GAMES", "AMIGA"}, {"PC_GAMES", "PCFILES"}});
}

// Builds a raw record with the name as a length byte at offset 1 and its characters from offset 2.
// The name must fit the record, as the copy does not check.
SlistEntry Slist(const std::string& name) {
  SlistEntry entry;
  entry.record[1] = static_cast<uint8_t>(name.size());
  std::copy(name.begin(), name.end(), entry.record.begin() + 2);
  return entry;
}

TEST(ParamExchangeTest, PreparationStartsFromTheFirstGroupWithGlobalSelected) {
  Configuration config = Tree();
  config.groupList[0].params.sbbsSecurity.assign("10");
  config.groupList[1].params.sbbsSecurity.assign("99");
  config.echoList[2].overrideSbbs = 1;
  const SbbsParamsRecord record = PrepareSbbsParams(config);
  EXPECT_EQ(record.groups.lines->Lines(),
            (std::vector<std::string>{"\xFE PCFILES", "  AMIGA", "  EMPTY"}));
  EXPECT_EQ(record.groups.focused, 0);
  // The echo list leaves out AMI_GAMES, which is in another group. The mark in parentheses comes
  // from the override flag of this dialog's target.
  EXPECT_EQ(record.echoes.lines->Lines(),
            (std::vector<std::string>{"\xFE GLOBAL", "  ( ) PC_UTIL", "  (\xFB) PC_GAMES"}));
  EXPECT_EQ(record.echoes.focused, 0);
  EXPECT_EQ(record.sbbsSecurity.str(), "10");
  EXPECT_EQ(record.sbbsMinBps.str(), "300");
  EXPECT_EQ(record.sbbsFlagsC.str(), "--------");
  EXPECT_EQ(record.sbbsOptions, 63);
}

TEST(ParamExchangeTest, EachTargetRecordCarriesItsFieldsOfTheFirstGroup) {
  Configuration config = Tree();
  AreaParams& first = config.groupList[0].params;
  first.pbAccessFlags.assign("AB");
  first.pbMaxKb.assign("512");
  first.popPassword.assign("SECRET");
  first.popFreeArea = 2;
  // The portal path belongs to the main settings, not to a group, but the record of the portal
  // dialog carries it too.
  config.mainSettings.portalPath.assign("C:\\POP");
  first.zepSorting = 3;
  first.zepHeader = 7;

  const PbParamsRecord pb = PreparePbParams(config);
  EXPECT_EQ(pb.pbAccessFlags.str(), "AB");
  EXPECT_EQ(pb.pbMaxKb.str(), "512");
  EXPECT_EQ(pb.pbOptions, 2);

  const PopParamsRecord pop = PreparePopParams(config);
  EXPECT_EQ(pop.popPassword.str(), "SECRET");
  EXPECT_EQ(pop.popFreeArea, 2);
  EXPECT_EQ(pop.popKeys.str(), "00000000");
  EXPECT_EQ(pop.portalPath.str(), "C:\\POP");

  // Empty ZEP data is enough here, as it only supplies the names for the lists.
  const ZepParamsRecord zep = PrepareZepParams(config, ZepConfig{}, SlistList{});
  EXPECT_EQ(zep.zepSwitches, 23);
  EXPECT_EQ(zep.zepSorting, 3);
  EXPECT_EQ(zep.zepHeader, 7);
}

TEST(ParamExchangeTest, ZepListsComeFromZepCfgAndSlistCfg) {
  Configuration config = Tree();
  // Bit i of zepAnnounce belongs to line i, which shows the number i + 1. Bit 1 therefore marks
  // the line numbered 2, whose name comes from announce[1].
  config.groupList[0].params.zepAnnounce = 1u << 1;
  config.groupList[0].params.zepSlist[0] = 0x02;  // entry 2
  ZepConfig zep;
  zep.announce[1].announceEcho = "ANNOUNCE";
  SlistList slist;
  slist.entries = {Slist("ALL"), Slist("CDROM")};

  const ZepParamsRecord record = PrepareZepParams(config, zep, slist);
  ASSERT_EQ(record.announce.lines->Count(), 16u);
  EXPECT_EQ(record.announce.lines->At(0), "   1  ");
  EXPECT_EQ(record.announce.lines->At(1), "\xFE  2  ANNOUNCE");
  // The count is fixed by the 9 bytes of zepSlist, 9 * 8 = 72, and not by the two entries.
  ASSERT_EQ(record.slist.lines->Count(), 72u);
  EXPECT_EQ(record.slist.lines->At(0), "  ALL");
  EXPECT_EQ(record.slist.lines->At(1), "\xFE CDROM");
  EXPECT_EQ(record.slist.lines->At(2), " ");
  EXPECT_EQ(record.echoes.lines->At(0), "\xFE GLOBAL");
}

TEST(ParamExchangeTest, GlobalStoresIntoTheSelectedGroupNormalised) {
  Configuration config = Tree();
  SbbsParamsRecord record = PrepareSbbsParams(config);
  // Only the group position moves. The echo position is still 0, so the values go to the group
  // AMIGA, although the record was filled from PCFILES.
  record.groups.focused = 1;  // AMIGA
  record.sbbsSecurity.assign("20");
  record.sbbsFlagsA.assign("ab");
  record.sbbsFlagsB.assign("-x-");
  record.sbbsOptions = 5;
  StoreSbbsParams(config, record);

  const AreaParams& amiga = config.groupList[1].params;
  EXPECT_EQ(amiga.sbbsSecurity.str(), "20");
  EXPECT_EQ(amiga.sbbsFlagsA.str(), "AB------");
  EXPECT_EQ(amiga.sbbsFlagsB.str(), "-X------");
  EXPECT_EQ(amiga.sbbsFlagsC.str(), "--------");
  EXPECT_EQ(amiga.sbbsOptions, 5);
  EXPECT_EQ(config.groupList[0].params.sbbsSecurity.str(), "0");
  // AMI_GAMES is in the group just stored, but storing a group does not touch the override flags
  // of its echoes.
  EXPECT_EQ(config.echoList[1].overrideSbbs, 0);
}

TEST(ParamExchangeTest, EchoLineKStoresIntoTheKthEchoOfTheGroupAndSetsItsOverride) {
  Configuration config = Tree();
  PbParamsRecord record = PreparePbParams(config);
  record.echoes.focused = 2;  // PC_GAMES, the second echo of PCFILES
  record.pbAccessFlags.assign("3b a1");
  StorePbParams(config, record);

  const EchoNode& games = config.echoList[2];
  EXPECT_EQ(games.params.pbAccessFlags.str(), "AB13");
  EXPECT_EQ(games.overridePb, 1);
  // Each target has its own flag, so storing ProBoard values must not make the echo override
  // SuperBBS as well.
  EXPECT_EQ(games.overrideSbbs, 0);
  // The group is never changed when an echo is the entry.
  EXPECT_EQ(config.groupList[0].params.pbAccessFlags.str(), "");
  EXPECT_EQ(config.echoList[0].overridePb, 0);
}

TEST(ParamExchangeTest, AnEchoStoredEqualToItsGroupStopsOverriding) {
  Configuration config = Tree();
  // The echo starts with an override and keys of its own, so the test shows that storing can also
  // clear the flag.
  config.echoList[0].overridePop = 1;
  config.echoList[0].params.popKeys.assign("11111111");
  PopParamsRecord record = PreparePopParams(config);
  record.echoes.focused = 1;  // PC_UTIL, with the group's values shown
  // Keys typed short are padded, which makes them equal to the group's.
  record.popKeys.assign("0");
  StorePopParams(config, record);
  EXPECT_EQ(config.echoList[0].params.popKeys.str(), "00000000");
  EXPECT_EQ(config.echoList[0].overridePop, 0);
}

TEST(ParamExchangeTest, OverrideIsDecidedAfterNormalising) {
  // Lower-case flags that normalise to the group's do not make an override.
  Configuration config = Tree();
  // "x" becomes "X-------", the same as the group's value. Comparing the typed text instead would
  // set the override wrongly.
  config.groupList[0].params.sbbsFlagsA.assign("X-------");
  SbbsParamsRecord record = PrepareSbbsParams(config);
  record.echoes.focused = 1;
  record.sbbsFlagsA.assign("x");
  StoreSbbsParams(config, record);
  EXPECT_EQ(config.echoList[0].params.sbbsFlagsA.str(), "X-------");
  EXPECT_EQ(config.echoList[0].overrideSbbs, 0);
}

TEST(ParamExchangeTest, EchoPositionsCountWithinTheSelectedGroup) {
  // The dialog switched to AMIGA: its first echo is AMI_GAMES, the second
  // node of EchoList.
  Configuration config = Tree();
  ZepParamsRecord record = PrepareZepParams(config, ZepConfig{}, SlistList{});
  record.groups.focused = 1;
  // The lines are rebuilt for AMIGA because an echo position counts in the list of the selected
  // group: 0 is GLOBAL and 1 is AMI_GAMES.
  record.echoes.lines = EchoLines(config, config.groupList[1], ParamSet::kZep);
  record.echoes.focused = 1;
  // The default sorting is 1, so 0 differs from the group and sets the override.
  record.zepSorting = 0;
  StoreZepParams(config, record);
  EXPECT_EQ(config.echoList[1].params.zepSorting, 0);
  EXPECT_EQ(config.echoList[1].overrideZep, 1);
  EXPECT_EQ(config.echoList[0].params.zepSorting, 1);
  EXPECT_EQ(config.echoList[0].overrideZep, 0);
}

TEST(ParamExchangeTest, ZepMarksBecomeTheAnnounceAndSlistBits) {
  Configuration config = Tree();
  ZepParamsRecord record = PrepareZepParams(config, ZepConfig{}, SlistList{});
  record.announce.lines->Replace(15, FlipChosenMark(record.announce.lines->At(15)));
  record.slist.lines->Replace(71, FlipChosenMark(record.slist.lines->At(71)));
  record.slist.lines->Replace(40, FlipChosenMark(record.slist.lines->At(40)));
  record.zepSwitches = 1;
  record.zepHeader = 10;
  StoreZepParams(config, record);
  const AreaParams& group = config.groupList[0].params;
  EXPECT_EQ(group.zepAnnounce, 0x8000);
  EXPECT_EQ(group.zepSlist[8], 0x80);
  EXPECT_EQ(group.zepSlist[5], 0x01);  // n = 41: byte 5, bit 0
  EXPECT_EQ(group.zepSwitches, 1);
  EXPECT_EQ(group.zepHeader, 10);
}

TEST(ParamExchangeTest, PortalPathIsTakenAndNormalisedWhateverEntryIsStored) {
  Configuration config = Tree();
  PopParamsRecord record = PreparePopParams(config);
  // An echo is the entry here, so the level goes to the echo and its group keeps "0". The path
  // still goes to the main settings, as there is just one for the whole configuration.
  record.echoes.focused = 1;
  record.portalPath.assign("c:\\portal\\");
  record.popLevel.assign("5");
  StorePopParams(config, record);
  EXPECT_EQ(config.mainSettings.portalPath.str(), "C:\\PORTAL");
  EXPECT_EQ(config.echoList[0].params.popLevel.str(), "5");
  EXPECT_EQ(config.echoList[0].overridePop, 1);
  EXPECT_EQ(config.groupList[0].params.popLevel.str(), "0");
}

TEST(ParamExchangeTest, AGroupWithoutEchoesAlwaysStoresIntoTheGroup) {
  Configuration config = Tree();
  SbbsParamsRecord record = PrepareSbbsParams(config);
  record.groups.focused = 2;  // EMPTY
  // Without echoes the list holds the GLOBAL line alone, and position 0 means the group.
  record.echoes.lines = EchoLines(config, config.groupList[2], ParamSet::kSbbs);
  record.sbbsMinAge.assign("18");
  StoreSbbsParams(config, record);
  EXPECT_EQ(config.groupList[2].params.sbbsMinAge.str(), "18");
  for (const EchoNode& echo : config.echoList) EXPECT_EQ(echo.params.sbbsMinAge.str(), "0");
}

TEST(ParamExchangeTest, PositionsThatNameNothingStoreNothing) {
  Configuration config = Tree();
  const Configuration before = config;
  SbbsParamsRecord record = PrepareSbbsParams(config);
  record.sbbsSecurity.assign("77");
  // PCFILES has two echoes, so its last valid line is 2.
  record.echoes.focused = 9;
  StoreSbbsParams(config, record);
  record.echoes.focused = 0;
  record.groups.focused = 3;
  StoreSbbsParams(config, record);
  for (std::size_t i = 0; i < config.groupList.size(); ++i) {
    EXPECT_TRUE(SameSbbsParams(config.groupList[i].params, before.groupList[i].params));
  }
  for (std::size_t i = 0; i < config.echoList.size(); ++i) {
    EXPECT_TRUE(SameSbbsParams(config.echoList[i].params, before.echoList[i].params));
  }
}

// The bindings the dialogs switch with: a round trip through a record keeps
// every target field, the store normalises, and nothing of another target
// (nor the POP path) goes with it.
TEST(ParamExchangeTest, TheFieldBindingsStoreNormalisedAndLoadAsStored) {
  AreaParams params = MakeDefaultAreaParams();
  const AreaParams before = params;

  SbbsParamsRecord sbbs;
  // Loading first fills the fields the test does not edit; the store then writes 300 back into
  // sbbsMinBps instead of losing it.
  LoadSbbsFields(params, sbbs);
  sbbs.sbbsFlagsB.assign("x-X");
  sbbs.sbbsSecurity.assign("abc");
  StoreSbbsFields(sbbs, params);
  EXPECT_EQ(params.sbbsFlagsB.str(), "X-X-----");
  // The text of a number is not checked at this stage, so "abc" is stored as typed.
  EXPECT_EQ(params.sbbsSecurity.str(), "abc");
  EXPECT_EQ(params.sbbsMinBps.str(), "300");

  PbParamsRecord pb;
  LoadPbFields(params, pb);
  pb.pbAccessFlags.assign("3b a1");
  pb.pbMaxFiles.assign("9");
  StorePbFields(pb, params);
  EXPECT_EQ(params.pbAccessFlags.str(), "AB13");
  EXPECT_EQ(params.pbMaxFiles.str(), "9");
  EXPECT_EQ(params.pbOptions, before.pbOptions);

  PopParamsRecord pop;
  LoadPopFields(params, pop);
  pop.popKeys.assign("1");
  pop.portalPath.assign("c:\\pop\\");
  StorePopFields(pop, params);
  EXPECT_EQ(params.popKeys.str(), "10000000");
  // Three stores for other targets have run by now, and none may have changed a ZEP value.
  EXPECT_TRUE(SameZepParams(params, before));

  PopParamsRecord again;
  LoadPopFields(params, again);
  EXPECT_EQ(again.popKeys.str(), "10000000");
  EXPECT_EQ(again.portalPath.str(), "");  // not a per-entry value
}

TEST(ParamExchangeTest, LoadingZepValuesRebuildsTheLinesInPlace) {
  Configuration config = Tree();
  ZepParamsRecord record = PrepareZepParams(config, ZepConfig{}, SlistList{});
  // These pointers are kept for comparison. LoadZepFields must refill the two lists and not
  // replace them, so that a holder of the pointers sees the new lines.
  const StringList* announce = record.announce.lines.get();
  const StringList* slist = record.slist.lines.get();
  AreaParams other = config.groupList[1].params;
  // Bit 15 and the top bit of byte 8 are the last of each set, where a count that is one short
  // would show.
  other.zepAnnounce = 1u << 15;
  other.zepSlist[8] = 0x80;
  other.zepSorting = 3;
  LoadZepFields(other, AnnounceNames(ZepConfig{}), {}, record);
  EXPECT_EQ(record.announce.lines.get(), announce);
  EXPECT_EQ(record.slist.lines.get(), slist);
  EXPECT_EQ(announce->Count(), kAnnounceLines);
  EXPECT_EQ(slist->Count(), kSlistLines);
  EXPECT_EQ(announce->At(15), "\xFE 16  ");
  EXPECT_FALSE(HasChosenMark(announce->At(0)));
  EXPECT_EQ(slist->At(71), "\xFE");
  EXPECT_EQ(record.zepSorting, 3);
  // The copy starts with the first group's values, so it can equal the other set only if the store
  // takes over what LoadZepFields put into the record.
  AreaParams stored = config.groupList[0].params;
  StoreZepFields(record, stored);
  EXPECT_TRUE(SameZepParams(stored, other));
}

}  // namespace
}  // namespace orv
