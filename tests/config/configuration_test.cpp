#include "config/configuration.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/nemt_files.h"
#include "fixtures/temp_dir.h"
#include "platform/process_end.h"
#include "platform/report_error.h"

namespace orv {
namespace {

using test::Bytes;
using test::EchoSpec;
using test::GroupParams;
using test::OrvEchoEntry;

// A NEMT directory in a temporary folder, with the reports of one load.
class ConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetErrorReporter([this](std::string_view text) { reports_.emplace_back(text); });
  }
  void TearDown() override {
    SetErrorReporter(previous_);
    ReleaseConfiguration();
  }

  void Write(const std::string& name, const Bytes& bytes) { test::WriteFile(dir_ / name, bytes); }
  Bytes Read(const std::string& name) { return test::ReadFile(dir_ / name); }
  void Load() { LoadConfiguration(dir_.prefix()); }

  // The common tree: three groups, four echoes.
  void WriteNemtTree() {
    Write("NEGROUP.CFF", test::NemtGroupsBytes({"pcfiles", "Amiga", "PCFILES"}));
    Write("NEECHO.CFF", test::NemtEchoesBytes({{"pc_util", "C:\\PC\\UTIL", "Utilities", 0},
                                               {"AMI_GAMES", "C:\\AMI\\GAMES", "Games", 1},
                                               {"pc_util", "C:\\DUP", "Duplicate", 1},
                                               {"LOST", "C:\\LOST", "No group", 7}}));
  }

  test::TempDir dir_;
  std::vector<std::string> reports_;
  ErrorReporter previous_;
};

TEST_F(ConfigurationTest, BuildsListsFromNemtFilesWithWarningsForMissingOrvFiles) {
  WriteNemtTree();
  Load();
  EXPECT_EQ(reports_, (std::vector<std::string>{"Warning: ORV.CFF not found! Using defaults...",
                                                "Warning: ORVEC.CFF not found! Using defaults...",
                                                "Warning: ORVMG.CFF not found..."}));
  Configuration& c = TheConfiguration();
  ASSERT_EQ(c.groupList.size(), 3u);
  EXPECT_EQ(c.groupList[0].params.groupName.str(), "PCFILES");
  EXPECT_EQ(c.groupList[1].params.groupName.str(), "AMIGA");
  ASSERT_EQ(c.echoList.size(), 4u);
  EXPECT_EQ(c.echoList[0].params.echoTag.str(), "PC_UTIL");
  EXPECT_EQ(c.echoList[0].params.groupName.str(), "PCFILES");
  EXPECT_EQ(c.echoList[1].params.groupName.str(), "AMIGA");
  // An index beyond the groups leaves the echo without a group.
  EXPECT_TRUE(c.echoList[3].params.groupName.empty());
  EXPECT_EQ(c.mainSettings.deleteAutoFile, 1);
  EXPECT_EQ(c.mainSettings.updateTargets, 1);
  // Lookups find the first node, whatever the case.
  EXPECT_EQ(c.FindGroup("pcFiles"), &c.groupList[0]);
  EXPECT_EQ(c.FindEcho("Pc_Util"), &c.echoList[0]);
  EXPECT_EQ(c.FindGroup("NOPE"), nullptr);
  // The echoes of each group name, in list order; the name is exact.
  EXPECT_EQ(c.EchoesNamed("AMIGA"), (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(c.EchoesNamed("PCFILES"), (std::vector<std::size_t>{0}));
  EXPECT_EQ(c.EchoesNamed(""), (std::vector<std::size_t>{3}));
  EXPECT_TRUE(c.EchoesNamed("amiga").empty());
}

TEST_F(ConfigurationTest, OrvFilesReplaceParametersOfMatchingNodesOnly) {
  WriteNemtTree();
  MainSettings settings;
  settings.updateTargets = 31;
  settings.filesBbsMode = 1;
  settings.altDirectory.assign("C:\\LISTS");
  AreaParams amiga = GroupParams("amiga");
  amiga.sbbsSecurity.assign("50");
  AreaParams first = GroupParams("PcFiles");
  first.sbbsSecurity.assign("10");
  AreaParams last = GroupParams("PCFILES");
  last.sbbsSecurity.assign("20");
  Write("ORV.CFF", test::OrvCffBytes(settings, {amiga, GroupParams("GONE"), first, last}));

  OrvEchoEntry echo{GroupParams("WRONG", "pc_util")};
  echo.params.pbAccessLevel.assign("99");
  echo.overridePb = 1;
  Write("ORVEC.CFF", test::OrvecBytes({echo, OrvEchoEntry{GroupParams("X", "VANISHED")}}));
  PortalMagic magic;
  magic.magicName.assign("MAGIC");
  Write("ORVMG.CFF", test::OrvmgBytes({magic, magic}));

  Load();
  EXPECT_TRUE(reports_.empty());
  Configuration& c = TheConfiguration();
  EXPECT_EQ(c.mainSettings.updateTargets, 31);
  EXPECT_EQ(c.mainSettings.altDirectory.str(), "C:\\LISTS");
  // The node keeps NEGROUP.CFF's spelling; the last matching record wins and
  // the second group of the same name keeps the defaults.
  EXPECT_EQ(c.groupList[1].params.groupName.str(), "AMIGA");
  EXPECT_EQ(c.groupList[1].params.sbbsSecurity.str(), "50");
  EXPECT_EQ(c.groupList[0].params.groupName.str(), "PCFILES");
  EXPECT_EQ(c.groupList[0].params.sbbsSecurity.str(), "20");
  EXPECT_EQ(c.groupList[2].params.sbbsSecurity.str(), "0");
  // The first echo of the tag takes the entry; it keeps its own group name.
  EXPECT_EQ(c.echoList[0].params.pbAccessLevel.str(), "99");
  EXPECT_EQ(c.echoList[0].params.groupName.str(), "PCFILES");
  EXPECT_EQ(c.echoList[0].params.echoTag.str(), "PC_UTIL");
  EXPECT_EQ(c.echoList[0].overridePb, 1);
  EXPECT_EQ(c.echoList[2].params.pbAccessLevel.str(), "0");
  EXPECT_EQ(c.magicList.size(), 2u);
}

// A batch run's load keeps only the echoes ORVEC.CFF names; every echo of
// NEECHO.CFF must still find the values the whole list gives it.
TEST_F(ConfigurationTest, OverriddenOnlyLoadGivesEveryEchoTheWholeListsOverrides) {
  WriteNemtTree();
  OrvEchoEntry first{GroupParams("X", "pc_util")};
  first.params.pbAccessLevel.assign("10");
  first.overridePb = 1;
  first.overrideZep = 1;
  OrvEchoEntry games{GroupParams("X", "Ami_Games")};
  games.params.popPassword.assign("PW");
  games.overridePop = 1;
  OrvEchoEntry last{GroupParams("Y", "PC_UTIL")};
  last.params.pbAccessLevel.assign("20");
  last.overridePb = 1;
  // An editor save writes an entry for every echo, most without a flag; a
  // later entry without one switches an echo's overrides off.
  OrvEchoEntry gamesOff{GroupParams("X", "AMI_GAMES")};
  Write("ORVEC.CFF", test::OrvecBytes({first, games, OrvEchoEntry{GroupParams("X", "GONE")},
                                       OrvEchoEntry{GroupParams("X", "LOST")}, last, gamesOff}));
  struct Seen {
    bool found;
    std::string pbAccessLevel, popPassword;
    std::array<uint8_t, 4> switches;
    bool operator==(const Seen&) const = default;
  };
  const auto look = [](EchoLoad load, const std::string& dir) {
    LoadConfiguration(dir, load);
    std::vector<Seen> seen;
    for (const char* tag : {"pc_util", "AMI_GAMES", "LOST"}) {
      const EchoNode* node = TheConfiguration().FindEcho(tag);
      seen.push_back(
          node ? Seen{true,
                      node->params.pbAccessLevel.str(),
                      node->params.popPassword.str(),
                      {node->overrideSbbs, node->overridePb, node->overridePop, node->overrideZep}}
               : Seen{false, "", "", {}});
    }
    return seen;
  };
  const std::vector<Seen> every = look(EchoLoad::kEvery, dir_.prefix());
  ASSERT_TRUE(every[0].found);
  EXPECT_EQ(every[0].pbAccessLevel, "20");  // the last entry of a tag wins
  EXPECT_EQ(every[0].switches, (std::array<uint8_t, 4>{0, 1, 0, 0}));
  const std::vector<Seen> lean = look(EchoLoad::kOverriddenOnly, dir_.prefix());
  for (std::size_t i = 0; i < every.size(); ++i) {
    // An echo without an entry has no node in the lean list, and no
    // switches in the whole one.
    if (!lean[i].found) {
      EXPECT_EQ(every[i].switches, (std::array<uint8_t, 4>{})) << i;
    } else {
      EXPECT_EQ(lean[i], every[i]) << i;
    }
  }
  EXPECT_TRUE(TheConfiguration().echoesOverriddenOnly);
  EXPECT_EQ(TheConfiguration().groupList.size(), 3u);
  // Only the echo whose last entry sets a flag is held.
  ASSERT_EQ(TheConfiguration().echoList.size(), 1u);
  EXPECT_EQ(TheConfiguration().echoList[0].params.echoTag.str(), "PC_UTIL");

  // Such a list never replaces the entries of the echoes it does not hold.
  const Bytes orvec = Read("ORVEC.CFF");
  ASSERT_TRUE(SaveConfiguration(dir_.prefix()));
  EXPECT_EQ(Read("ORVEC.CFF"), orvec);
  LoadConfiguration(dir_.prefix());
  EXPECT_FALSE(TheConfiguration().echoesOverriddenOnly);
}

TEST_F(ConfigurationTest, MissingMandatoryFilesStopTheRun) {
  struct Case {
    const char* present;
    const char* message;
  };
  for (const Case& c : {Case{"NEECHO.CFF", "NEGROUP.CFF not found! Aborting..."},
                        Case{"NEGROUP.CFF", "NEECHO.CFF not found! Aborting..."}}) {
    test::TempDir dir;
    test::WriteFile(dir / c.present, {});
    for (EchoLoad load : {EchoLoad::kEvery, EchoLoad::kOverriddenOnly}) {
      reports_.clear();
      try {
        LoadConfiguration(dir.prefix(), load);
        ADD_FAILURE() << "no stop without " << c.message;
      } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.status(), 1);
      }
      ASSERT_FALSE(reports_.empty());
      EXPECT_EQ(reports_.back(), c.message);
    }
  }
}

// Only a file that is not there is missing. One that is there but does not
// open (a directory in its place, a loop of links) stops the load, whether
// the file is mandatory or not: its defaults must never stand in for it.
TEST_F(ConfigurationTest, OnlyAFileThatIsNotThereIsMissing) {
  struct Spoil {
    const char* name;
    void (*apply)(const std::string& path);
    bool missing;
  };
  const Spoil spoils[] = {
      {"not there", [](const std::string& path) { std::filesystem::remove(path); }, true},
      {"a directory",
       [](const std::string& path) {
         std::filesystem::remove(path);
         test::MakeDirs(path);
       },
       false},
      {"a link to itself",
       [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_symlink(path, path);
       },
       false},
  };
  struct File {
    const char* name;
    const char* missingReport;
    bool mandatory;
  };
  const File files[] = {
      {"NEGROUP.CFF", "NEGROUP.CFF not found! Aborting...", true},
      {"NEECHO.CFF", "NEECHO.CFF not found! Aborting...", true},
      {"ORV.CFF", "Warning: ORV.CFF not found! Using defaults...", false},
      {"ORVEC.CFF", "Warning: ORVEC.CFF not found! Using defaults...", false},
      {"ORVMG.CFF", "Warning: ORVMG.CFF not found...", false},
  };
  for (const File& file : files) {
    for (const Spoil& spoil : spoils) {
      SCOPED_TRACE(std::string(file.name) + " " + spoil.name);
      for (const char* name : {"NEGROUP.CFF", "NEECHO.CFF", "ORV.CFF", "ORVEC.CFF", "ORVMG.CFF"})
        Write(name, {});
      spoil.apply(dir_ / file.name);
      reports_.clear();
      if (spoil.missing && !file.mandatory) {
        EXPECT_NO_THROW(Load());
        EXPECT_EQ(reports_, std::vector<std::string>{file.missingReport});
      } else {
        try {
          Load();
          ADD_FAILURE() << "loaded";
        } catch (const ProgramStop& stop) {
          EXPECT_EQ(stop.status(), kErrorStopStatus);
          EXPECT_NE(stop.diagnostic().find(dir_ / file.name), std::string::npos)
              << stop.diagnostic();
        }
        ASSERT_FALSE(reports_.empty());
        EXPECT_EQ(reports_.back(),
                  spoil.missing ? std::string(file.missingReport)
                                : std::string(file.name) + " could not be read! Aborting...");
      }
      std::filesystem::remove_all(dir_ / file.name);
    }
  }
}

TEST_F(ConfigurationTest, EmptyFilesGiveEmptyListsAndDefaults) {
  for (const char* name : {"NEGROUP.CFF", "NEECHO.CFF", "ORV.CFF", "ORVEC.CFF", "ORVMG.CFF"})
    Write(name, {});
  Load();
  EXPECT_TRUE(reports_.empty());
  Configuration& c = TheConfiguration();
  EXPECT_TRUE(c.groupList.empty());
  EXPECT_TRUE(c.echoList.empty());
  EXPECT_TRUE(c.magicList.empty());
  EXPECT_EQ(c.mainSettings.deleteAutoFile, 1);
}

TEST_F(ConfigurationTest, FileCutInsideAHeadOrARecordIsADiskReadError) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Bytes groups = test::NemtGroupsBytes({"A"});
  const Bytes echoes = test::NemtEchoesBytes({{"E", "C:\\E", "", 0}});
  const Case cases[] = {
      {"NEGROUP.CFF", Bytes(2, 0)}, {"NEGROUP.CFF", Bytes(groups.begin(), groups.end() - 1)},
      {"NEECHO.CFF", Bytes(2, 0)},  {"NEECHO.CFF", Bytes(echoes.begin(), echoes.end() - 100)},
      {"ORV.CFF", Bytes(141, 0)},   {"ORV.CFF", Bytes(142 + 211, 0)},
      {"ORVEC.CFF", Bytes(215, 0)}, {"ORVMG.CFF", Bytes(134, 0)},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    test::WriteFile(dir / "NEGROUP.CFF", groups);
    test::WriteFile(dir / "NEECHO.CFF", echoes);
    test::WriteFile(dir / c.name, c.bytes);
    for (EchoLoad load : {EchoLoad::kEvery, EchoLoad::kOverriddenOnly}) {
      try {
        LoadConfiguration(dir.prefix(), load);
        ADD_FAILURE() << c.name << " of " << c.bytes.size() << " bytes was accepted";
      } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), 100) << c.name;
        EXPECT_NE(error.file().find(c.name), std::string::npos) << error.file();
      }
    }
  }
}

TEST_F(ConfigurationTest, OversizedLengthBytesAreCut) {
  Bytes groups = test::NemtGroupsBytes({std::string(40, 'G')});
  groups[3] = 255;  // beyond the 69 bytes the record has for the name
  Write("NEGROUP.CFF", groups);
  Bytes echoes = test::NemtEchoesBytes({{"TAG", "C:\\X", "", 0}});
  echoes[3] = 255;
  Write("NEECHO.CFF", echoes);
  Load();
  Configuration& c = TheConfiguration();
  EXPECT_EQ(c.groupList[0].params.groupName.length, 40);
  EXPECT_EQ(c.echoList[0].params.echoTag.length, 15);
}

TEST_F(ConfigurationTest, SaveWritesWhatWasLoadedAndEdited) {
  WriteNemtTree();
  Load();
  Configuration& c = TheConfiguration();
  c.mainSettings.deleteAutoFile = 0;
  c.groupList[1].params.zepAnnounce = 0x8001;
  c.echoList[1].params.popPassword.assign("PW");
  c.echoList[1].overridePop = 1;
  PortalMagic magic;
  magic.magicName.assign("FILES");
  magic.keys.assign("10000000");
  c.magicList.push_back({magic});
  ASSERT_TRUE(SaveConfiguration(dir_.prefix()));

  Bytes orv = Read("ORV.CFF");
  ASSERT_EQ(orv.size(), 142u + 3 * 212);
  EXPECT_EQ(MainSettings::decode(orv.data()).deleteAutoFile, 0);
  EXPECT_EQ(AreaParams::decode(orv.data() + 142 + 212).zepAnnounce, 0x8001);
  // The echo without a group is not saved.
  Bytes orvec = Read("ORVEC.CFF");
  ASSERT_EQ(orvec.size(), 3u * 216);
  EXPECT_EQ(orvec[216 + 214], 1);
  EXPECT_EQ(Read("ORVMG.CFF").size(), 133u);
  EXPECT_EQ(test::ListDir(dir_.path()).size(), 5u);  // no temporary file left

  // Loading the saved files gives the same state, and saving it again the
  // same bytes.
  reports_.clear();
  Load();
  EXPECT_TRUE(reports_.empty());
  EXPECT_EQ(TheConfiguration().echoList[1].params.popPassword.str(), "PW");
  EXPECT_EQ(TheConfiguration().echoList[1].overridePop, 1);
  ASSERT_TRUE(SaveConfiguration(dir_.prefix()));
  EXPECT_EQ(Read("ORV.CFF"), orv);
  EXPECT_EQ(Read("ORVEC.CFF"), orvec);
}

TEST_F(ConfigurationTest, SaveWithEmptyListsKeepsSettingsAndEmptiesTheMagics) {
  Write("NEGROUP.CFF", {});
  Write("NEECHO.CFF", {});
  const Bytes oldEchoes(216, 7);
  Write("ORVEC.CFF", oldEchoes);
  PortalMagic magic;
  Write("ORVMG.CFF", test::OrvmgBytes({magic}));
  Load();
  TheConfiguration().magicList.clear();
  TheConfiguration().mainSettings.updateTargets = 6;
  ASSERT_TRUE(SaveConfiguration(dir_.prefix()));
  Bytes orv = Read("ORV.CFF");
  ASSERT_EQ(orv.size(), 142u);
  EXPECT_EQ(MainSettings::decode(orv.data()).updateTargets, 6);
  EXPECT_EQ(Read("ORVEC.CFF"), oldEchoes);  // no echoes: not touched
  EXPECT_TRUE(Read("ORVMG.CFF").empty());
}

// The files of a save are read together, so one that cannot be written
// keeps the others old as well; each one that cannot is told.
TEST_F(ConfigurationTest, FileThatCannotBeReplacedIsReportedAndKeepsTheWholeSaveOld) {
  WriteNemtTree();
  Load();
  ASSERT_TRUE(SaveConfiguration(dir_.prefix()));
  const Bytes oldGroups = Read("ORV.CFF"), oldEchoes = Read("ORVEC.CFF");
  reports_.clear();
  TheConfiguration().mainSettings.updateTargets = 6;
  TheConfiguration().echoList[0].overrideSbbs = 1;
  // Non-empty directories in place of ORV.CFF and ORVMG.CFF cannot be
  // replaced; ORVEC.CFF could be.
  ASSERT_EQ(std::remove((dir_ / "ORVMG.CFF").c_str()), 0);
  test::MakeDirs(dir_ / "ORVMG.CFF/keep");
  EXPECT_FALSE(SaveConfiguration(dir_.prefix()));
  EXPECT_EQ(reports_, (std::vector<std::string>{"Error writing ORVMG.CFF!\n" +
                                                (dir_ / "ORVMG.CFF") + ": Is a directory"}));
  EXPECT_EQ(Read("ORV.CFF"), oldGroups);
  EXPECT_EQ(Read("ORVEC.CFF"), oldEchoes);
  ASSERT_EQ(std::remove((dir_ / "ORV.CFF").c_str()), 0);
  test::MakeDirs(dir_ / "ORV.CFF/keep");
  reports_.clear();
  EXPECT_FALSE(SaveConfiguration(dir_.prefix()));
  EXPECT_EQ(reports_,
            (std::vector<std::string>{
                "Error writing ORV.CFF!\n" + (dir_ / "ORV.CFF") + ": Is a directory",
                "Error writing ORVMG.CFF!\n" + (dir_ / "ORVMG.CFF") + ": Is a directory"}));
  EXPECT_EQ(Read("ORVEC.CFF"), oldEchoes);
  EXPECT_TRUE(test::Exists(dir_ / "ORV.CFF/keep"));
  // No temporary file is left.
  EXPECT_EQ(
      test::ListDir(dir_.path()),
      (std::vector<std::string>{"NEECHO.CFF", "NEGROUP.CFF", "ORV.CFF", "ORVEC.CFF", "ORVMG.CFF"}));
}

}  // namespace
}  // namespace orv
