// Both batch runs of the orv binary on whole sample trees: console bytes,
// exit statuses and the bytes of every target.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bbs/portal_ok_record.h"
#include "bbs/proboard_area_record.h"
#include "bbs/superbbs_area_record.h"
#include "fixtures/bbs_tree.h"
#include "fixtures/temp_dir.h"
#include "zep/zep_area_record.h"

namespace orv {
namespace {

using test::BbsTree;
using test::Bytes;
using test::NewArea;
using test::RunResult;
using test::SplitRecords;

const std::string kBanner = ORV_VERSION_LINE "  14.03.94\n\n";
const std::string kAllUpdating =
    "\xE2\x96\xA0 Updating SuperBBS-Config...\n"
    "\xE2\x96\xA0 Updating Proboard-Config...\n"
    "\xE2\x96\xA0 Updating ZEPEARCH.CTL...\n"
    "\xE2\x96\xA0 Updating Portal-OK-File...\n"
    "\xE2\x96\xA0 Updating ZEP-Config...\n"
    "\n";

template <typename Record>
std::vector<Record> Records(const std::string& path, std::size_t head = 0) {
  std::vector<Record> records;
  for (const Bytes& bytes : SplitRecords(test::ReadFile(path), Record::kSize, head))
    records.push_back(Record::decode(bytes.data()));
  return records;
}

std::vector<ZepAreaRecord> ZepRecords(const std::string& path, std::size_t head,
                                      std::size_t size = ZepAreaRecord::kSize) {
  std::vector<ZepAreaRecord> records;
  for (const Bytes& bytes : SplitRecords(test::ReadFile(path), size, head))
    records.push_back(ZepAreaRecord::decode(bytes.data(), size));
  return records;
}

// Two groups with parameters, three echoes, one echo override, all five
// targets enabled and present (empty), ZEP reading SuperBBS's areas.
class BatchRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Groups({"PCFILES", "AMIGA"});
    t.Echoes({{"PC_UTIL", "C:\\FILES\\UTIL\\", "Utilities", 0},
              {"AMI_GAMES", "D:\\AMI", "Games", 1},
              {"PC_DOCS", "C:\\", "Docs", 0}});
    settings.updateTargets = 31;
    settings.portalPath.assign(t.portal);
    AreaParams pc = test::GroupParams("PCFILES");
    pc.sbbsSecurity.assign("10");
    pc.pbAccessLevel.assign("20");
    pc.popLevel.assign("5");
    pc.zepSorting = 2;
    groups = {pc};
    t.Orv(settings, groups);
    test::OrvEchoEntry docs{test::GroupParams("PCFILES", "PC_DOCS")};
    docs.params.pbAccessLevel.assign("99");
    docs.params.sbbsSecurity.assign("77");  // ignored: its flag is 0
    docs.overridePb = 1;
    t.OrvEchoes({docs});
    t.Magics({});
    t.Main();
    t.ZepCfg("BBSSYSTEM SBBS\r\nLOG N\r\n");
    test::WriteFile(t.sbbs + "/sconfig.bbs", {});
    for (const std::string& target :
         {t.sbbs + "/zepearch.bbs", t.proboard + "/FILECFG.PRO", t.sbbs + "/ZEPEARCH.CTL",
          t.portal + "/PORTAL.OKF", t.zep + "/ZEPAREA.CFG"})
      test::WriteFile(target, {});
  }

  void Rewrite() { t.Orv(settings, groups); }

  BbsTree t;
  MainSettings settings;
  std::vector<AreaParams> groups;
};

TEST_F(BatchRunTest, AutomaticRunAppendsEveryNewAreaToEveryTarget) {
  t.NewAreas({NewArea("PC_NEW", "pcfiles", "New stuff", "E:\\NEW\\"),
              NewArea("X_NOGROUP", "", "Lost", "E:\\X"),
              NewArea("PC_DOCS", "PCFILES", "Docs", "C:\\")});
  RunResult r = t.Run();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kBanner + kAllUpdating +
                       "Found new Area: PC_NEW - Group: pcfiles\n"
                       "Found new Area: X_NOGROUP - Group: \n"
                       "Found new Area: PC_DOCS - Group: PCFILES\n"
                       "\n");
  EXPECT_FALSE(test::Exists(t.autoFile()));

  auto sbbs = Records<SuperBbsAreaRecord>(t.sbbs + "/zepearch.bbs");
  ASSERT_EQ(sbbs.size(), 3u);
  EXPECT_EQ(sbbs[0].name.str(), "PC_NEW");  // ZEP reads SuperBBS: bare tags
  EXPECT_EQ(sbbs[0].path.str(), "E:\\NEW");
  EXPECT_EQ(sbbs[0].security, 10);  // the group, matched without regard to case
  EXPECT_EQ(sbbs[0].listPath.str(), "E:\\NEW\\FILES.BBS");
  EXPECT_EQ(sbbs[1].security, 0);  // no group: the default record
  EXPECT_EQ(sbbs[2].path.str(), "C:\\");
  EXPECT_EQ(sbbs[2].listPath.str(), "C:\\FILES.BBS");

  auto pb = Records<ProBoardAreaRecord>(t.proboard + "/FILECFG.PRO");
  ASSERT_EQ(pb.size(), 3u);
  EXPECT_EQ(pb[0].level, 20);
  EXPECT_EQ(pb[2].level, 20);  // the automatic run applies no echo override
  EXPECT_EQ(test::ReadText(t.sbbs + "/ZEPEARCH.CTL"),
            "E:\\NEW 10 PC_NEW\r\nE:\\X 0 X_NOGROUP\r\nC:\\ 10 PC_DOCS\r\n");
  auto portal = Records<PortalOkRecord>(t.portal + "/PORTAL.OKF");
  ASSERT_EQ(portal.size(), 3u);
  EXPECT_EQ(portal[0].path.str(), "E:\\NEW\\*.*");
  EXPECT_EQ(portal[2].path.str(), "C:\\*.*");
  EXPECT_EQ(portal[0].level, 5);
  auto zep = ZepRecords(t.zep + "/ZEPAREA.CFG", 0);
  ASSERT_EQ(zep.size(), 3u);
  EXPECT_EQ(zep[0].areaName.str(), "PC_NEW");
  EXPECT_EQ(zep[0].sortMode, 2);
  EXPECT_EQ(zep[1].sortMode, 1);
}

TEST_F(BatchRunTest, ConversionRunRebuildsTheTargetsKeepingZepValues) {
  // The old SuperBBS areas and ZEPAREA.CFG, with a leading block, which ZEP's
  // values come from.
  Bytes oldAreas;
  for (const char* name : {"PC_UTIL", "AMI_GAMES", "OLD_AREA"}) {
    SuperBbsAreaRecord r;
    r.name.assign(name);
    Bytes b(SuperBbsAreaRecord::kSize);
    r.encode(b.data());
    oldAreas.insert(oldAreas.end(), b.begin(), b.end());
  }
  test::WriteFile(t.sbbs + "/zepearch.bbs", oldAreas);
  Bytes oldZep(ZepAreaRecord::kLeadingBlockSize, 0xAB);
  for (const char* name : {"PC_UTIL", "GONE"}) {
    ZepAreaRecord r;
    r.areaName.assign(name);
    r.carriedWord1 = 0x1111;
    r.carriedWord2 = 0x2222;
    Bytes b(ZepAreaRecord::kSize);
    r.encode(b.data());
    oldZep.insert(oldZep.end(), b.begin(), b.end());
  }
  test::WriteFile(t.zep + "/ZEPAREA.CFG", oldZep);
  PortalMagic first, second;
  first.magicName.assign("FIRST");
  first.magicPath.assign("F:\\MAGIC");
  second.magicName.assign("SECOND");
  t.Magics({first, second});
  t.NewAreas({NewArea("PC_NEW", "PCFILES", "", "E:\\NEW")});

  RunResult r = t.Run({"/U=FSPOC"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kBanner + kAllUpdating +
                       "Echo: PC_UTIL - Group: PCFILES\n"
                       "Echo: AMI_GAMES - Group: AMIGA\n"
                       "Echo: PC_DOCS - Group: PCFILES\n");
  EXPECT_FALSE(test::Exists(t.autoFile()));  // removed after a conversion too

  auto sbbs = Records<SuperBbsAreaRecord>(t.sbbs + "/zepearch.bbs");
  ASSERT_EQ(sbbs.size(), 3u);
  EXPECT_EQ(sbbs[0].name.str(), "PC_UTIL");
  EXPECT_EQ(sbbs[0].path.str(), "C:\\FILES\\UTIL");
  EXPECT_EQ(sbbs[2].security, 10);  // no SuperBBS override on PC_DOCS
  auto pb = Records<ProBoardAreaRecord>(t.proboard + "/FILECFG.PRO");
  ASSERT_EQ(pb.size(), 3u);
  EXPECT_EQ(pb[0].level, 20);
  EXPECT_EQ(pb[1].level, 0);
  EXPECT_EQ(pb[2].level, 99);  // the echo's ProBoard override
  auto portal = Records<PortalOkRecord>(t.portal + "/PORTAL.OKF");
  ASSERT_EQ(portal.size(), 5u);
  EXPECT_EQ(portal[0].magicName.str(), "FIRST");
  EXPECT_EQ(portal[0].path.str(), "F:\\MAGIC");
  EXPECT_EQ(portal[1].magicName.str(), "SECOND");
  EXPECT_EQ(portal[2].path.str(), "C:\\FILES\\UTIL\\*.*");

  Bytes zepBytes = test::ReadFile(t.zep + "/ZEPAREA.CFG");
  ASSERT_EQ(zepBytes.size(), 20u + 3 * 92);
  EXPECT_EQ(Bytes(zepBytes.begin(), zepBytes.begin() + 20), Bytes(20, 0xAB));
  auto zep = ZepRecords(t.zep + "/ZEPAREA.CFG", 20);
  EXPECT_EQ(zep[0].areaName.str(), "PC_UTIL");
  EXPECT_EQ(zep[0].carriedWord1, 0x1111);
  EXPECT_EQ(zep[0].carriedWord2, 0x2222);
  EXPECT_EQ(zep[1].carriedWord1, 0);  // known to SuperBBS, not to ZEP
  EXPECT_EQ(zep[2].carriedWord1, 0);
  // No temporary file is left; the replaced targets' old versions are kept.
  EXPECT_EQ(test::ListDir(t.zep),
            (std::vector<std::string>{"ZEP.CFG", "ZEPAREA.CFG", "ZEPAREA.CF~"}));
  EXPECT_EQ(test::ListDir(t.sbbs),
            (std::vector<std::string>{"ZEPEARCH.CTL", "ZEPEARCH.CT~", "sconfig.bbs", "zepearch.bbs",
                                      "zepearch.bb~"}));
}

TEST_F(BatchRunTest, DescriptionsAreAppendedWhenZepReadsNemtOrIsNotUpdated) {
  t.ZepCfg("BBSSYSTEM NEMT\r\nLOG N\r\n");
  RunResult r = t.Run({"/U=FSC"});
  EXPECT_EQ(r.status, 0) << r.err;
  auto sbbs = Records<SuperBbsAreaRecord>(t.sbbs + "/zepearch.bbs");
  ASSERT_EQ(sbbs.size(), 3u);
  EXPECT_EQ(sbbs[0].name.str(), "PC_UTIL - Utilities");
  EXPECT_EQ(test::ReadText(t.sbbs + "/ZEPEARCH.CTL"),
            "C:\\FILES\\UTIL 10 PC_UTIL_-_Utilities\r\nD:\\AMI 0 AMI_GAMES_-_Games\r\n"
            "C:\\ 10 PC_DOCS_-_Docs\r\n");
  // ZEP names its areas by the tag alone, whatever the source.
  EXPECT_EQ(ZepRecords(t.zep + "/ZEPAREA.CFG", 20)[0].areaName.str(), "PC_UTIL");

  t.ZepCfg("BBSSYSTEM SBBS\r\n");
  r = t.Run({"/U=S"});
  EXPECT_EQ(Records<SuperBbsAreaRecord>(t.sbbs + "/zepearch.bbs")[1].name.str(),
            "AMI_GAMES - Games");
}

TEST_F(BatchRunTest, NumberedListsFollowTheExistingAreas) {
  settings.filesBbsMode = 1;
  settings.altDirectory.assign("L:\\LISTS");
  Rewrite();
  test::WriteFile(t.sbbs + "/zepearch.bbs", Bytes(5 * SuperBbsAreaRecord::kSize, 0));
  test::WriteFile(t.proboard + "/FILECFG.PRO", Bytes(2 * ProBoardAreaRecord::kSize, 0));
  t.NewAreas({NewArea("A1", "", "", "E:\\A1"), NewArea("A2", "", "", "E:\\A2")});
  RunResult r = t.Run();
  EXPECT_EQ(r.status, 0) << r.err;
  auto sbbs = Records<SuperBbsAreaRecord>(t.sbbs + "/zepearch.bbs");
  ASSERT_EQ(sbbs.size(), 7u);
  EXPECT_EQ(sbbs[5].listPath.str(), "L:\\LISTS\\FILES006.BBS");
  EXPECT_EQ(sbbs[6].listPath.str(), "L:\\LISTS\\FILES007.BBS");
  auto pb = Records<ProBoardAreaRecord>(t.proboard + "/FILECFG.PRO");
  ASSERT_EQ(pb.size(), 4u);
  EXPECT_EQ(pb[2].listPath, "L:\\LISTS\\FILES003.BBS");

  // A conversion numbers from 1 in both targets; an empty directory becomes
  // the root of the current drive.
  settings.altDirectory.assign("");
  Rewrite();
  r = t.Run({"/U=SP"});
  EXPECT_EQ(r.status, 0) << r.err;
  sbbs = Records<SuperBbsAreaRecord>(t.sbbs + "/zepearch.bbs");
  pb = Records<ProBoardAreaRecord>(t.proboard + "/FILECFG.PRO");
  ASSERT_EQ(sbbs.size(), 3u);
  ASSERT_EQ(pb.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string name = "\\FILES00" + std::to_string(i + 1) + ".BBS";
    EXPECT_EQ(sbbs[i].listPath.str(), name);
    EXPECT_EQ(pb[i].listPath, name);
  }
}

// A conversion writes a line per echo: to a log or a pipe they go in
// pieces of 64 KB, not of the C library's 4 KB, and every byte arrives.
TEST_F(BatchRunTest, ConsoleLinesToAPipeGoOutInPiecesOf64Kb) {
  std::vector<test::EchoSpec> echoes;
  for (int i = 0; i < 4000; ++i)
    echoes.push_back({"PC_AREA_" + std::to_string(i), "C:\\FILES\\" + std::to_string(i), "", 0});
  t.Echoes(echoes);
  const std::string trace = t.cwd + "/writes";
  test::RunOptions options;
  options.env = t.Env();
  options.env["ASAN_OPTIONS"] = "detect_leaks=0";
  options.cwd = t.cwd;
  options.binary = "/usr/bin/strace";
  options.args = {"-e", "trace=write", "-e", "signal=none", "-o", trace, ORV_BINARY, "/U=F"};
  const RunResult r = test::RunProgram(options);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GT(r.out.size(), 2u * 65536u);
  EXPECT_NE(r.out.find("\nEcho: PC_AREA_3999 - Group: PCFILES\n"), std::string::npos);
  std::vector<std::size_t> sizes;
  std::istringstream lines(test::ReadText(trace));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("write(1,", 0) != 0) continue;
    sizes.push_back(std::stoul(line.substr(line.rfind('=') + 1)));
  }
  ASSERT_FALSE(sizes.empty());
  const std::size_t whole = r.out.size() / 65536;
  ASSERT_EQ(sizes.size(), whole + (r.out.size() % 65536 != 0 ? 1 : 0));
  for (std::size_t i = 0; i < whole; ++i) EXPECT_EQ(sizes[i], 65536u) << "write " << i;
}

TEST_F(BatchRunTest, NothingToDoWithoutNewAreas) {
  RunResult r = t.Run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kBanner + "Nothing to do.... (NE_AUTO.IFE not exist)\n\n");

  test::WriteFile(t.autoFile(), {});
  auto before = t.Snapshot();
  r = t.Run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kBanner + kAllUpdating + "\n");
  EXPECT_FALSE(test::Exists(t.autoFile()));
  before.erase(t.autoFile());
  EXPECT_EQ(t.Snapshot(), before);
}

TEST_F(BatchRunTest, TargetEndingInAPartialRecordIsNotAppendedTo) {
  const Bytes cut(SuperBbsAreaRecord::kSize + 10, 1);
  test::WriteFile(t.sbbs + "/zepearch.bbs", cut);
  test::WriteFile(t.zep + "/ZEPAREA.CFG", Bytes(10 * ZepAreaRecord::kOldSize, 0));
  t.NewAreas({NewArea("PC_NEW", "PCFILES", "", "E:\\NEW")});
  RunResult r = t.Run();
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.starts_with(kBanner + "ERROR: zepearch.bbs not updated (" + t.sbbs +
                                "/zepearch.bbs: ends in a partial record)\n"
                                "\xE2\x96\xA0 Updating Proboard-Config...\n"))
      << r.out;
  EXPECT_EQ(
      test::WithoutKeptBackups(r.err),
      "orv: " + t.sbbs + "/zepearch.bbs: ends in a partial record; zepearch.bbs not updated\n");
  EXPECT_EQ(test::ReadFile(t.sbbs + "/zepearch.bbs"), cut);
  EXPECT_TRUE(test::Exists(t.autoFile()));
  // A ZEPAREA.CFG of 77-byte records keeps its record size.
  Bytes zep = test::ReadFile(t.zep + "/ZEPAREA.CFG");
  ASSERT_EQ(zep.size(), 11u * ZepAreaRecord::kOldSize);
  EXPECT_EQ(ZepAreaRecord::decode(zep.data() + 770, 77).areaName.str(), "PC_NEW");
}

TEST_F(BatchRunTest, CutInputChangesNothing) {
  t.NewAreas({NewArea("PC_NEW", "PCFILES", "", "E:\\NEW")});
  Bytes cut = test::ReadFile(t.autoFile());
  cut.push_back(0);
  test::WriteFile(t.autoFile(), cut);
  auto before = t.Snapshot();
  RunResult r = t.Run();
  EXPECT_EQ(r.status, 100);
  EXPECT_EQ(r.out, kBanner);
  EXPECT_EQ(r.err, "Runtime error 100: disk read error (" + t.autoFile() +
                       ": the file ends inside a record)\n");
  EXPECT_EQ(t.Snapshot(), before);

  // A conversion of an empty NEECHO.CFF stops before any target is opened.
  test::WriteFile(t.nemt + "/NEECHO.CFF", {});
  before = t.Snapshot();
  r = t.Run({"/U=FSPOC"});
  EXPECT_EQ(r.status, 100);
  EXPECT_EQ(r.out, kBanner);
  EXPECT_EQ(t.Snapshot(), before);
}

TEST_F(BatchRunTest, MissingNemainStopsTheRun) {
  std::remove((t.nemt + "/NEMAIN.CFF").c_str());
  RunResult r = t.Run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + "Error opening NEMAIN.CFF! Aborted...\n");
}

TEST_F(BatchRunTest, ConversionWithoutTargetsStillWalksEveryEcho) {
  t.NewAreas({});
  RunResult r = t.Run({"/U=X"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kBanner + "\n" +
                       "Echo: PC_UTIL - Group: PCFILES\n"
                       "Echo: AMI_GAMES - Group: AMIGA\n"
                       "Echo: PC_DOCS - Group: PCFILES\n");
  // The enabled targets did not get the areas: NE_AUTO.IFE stays for them.
  EXPECT_TRUE(test::Exists(t.autoFile()));
  // With no target enabled nothing waits for them.
  settings.updateTargets = 0;
  Rewrite();
  r = t.Run({"/U=X"});
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(test::Exists(t.autoFile()));
}

TEST_F(BatchRunTest, ReaderStopLeavesEveryTargetAsItWas) {
  // ZEP takes its areas from ProBoard, whose list is missing and not rebuilt.
  t.ZepCfg("BBSSYSTEM PB\r\n");
  std::remove((t.proboard + "/FILECFG.PRO").c_str());
  test::WriteFile(t.sbbs + "/zepearch.bbs", Bytes(SuperBbsAreaRecord::kSize, 7));
  auto before = t.Snapshot();
  RunResult r = t.Run({"/U=FSC"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner +
                       "\xE2\x96\xA0 Updating SuperBBS-Config...\n"
                       "\xE2\x96\xA0 Updating ZEPEARCH.CTL...\n"
                       "\aERROR: FILECFG.PRO not found!\n");
  // The stop is logged; nothing else changed and no temporary file is left.
  const std::string log = test::ReadText(t.zep + "/ZEP.LOG");
  EXPECT_NE(log.find("  ERROR: FILECFG.PRO not found!\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("  Fatal Error occured, Program down...\r\n"), std::string::npos) << log;
  auto after = t.Snapshot();
  after.erase(t.zep + "/ZEP.LOG");
  EXPECT_EQ(after, before);
}

TEST_F(BatchRunTest, FirstConversionReadsNoAreasFromTheTargetItBuilds) {
  std::remove((t.sbbs + "/zepearch.bbs").c_str());
  RunResult r = t.Run({"/U=FS"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Records<SuperBbsAreaRecord>(t.sbbs + "/zepearch.bbs").size(), 3u);
  // Without an old ZEPAREA.CFG leading block the new file starts with zeros.
  Bytes zep = test::ReadFile(t.zep + "/ZEPAREA.CFG");
  ASSERT_EQ(zep.size(), 20u + 3 * 92);
  EXPECT_EQ(Bytes(zep.begin(), zep.begin() + 20), Bytes(20, 0));

  // Without SuperBBS among the targets the missing list stops the run.
  std::remove((t.sbbs + "/zepearch.bbs").c_str());
  r = t.Run({"/U=F"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\aERROR: ZEPEARCH.BBS not found!\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// The conversion for ZEP keeps ZEP's own values of every area that the BBS
// program ZEP.CFG names still lists under the echo's tag; RA2 reads no list,
// so nothing is kept.
TEST_F(BatchRunTest, EveryBbsSystemCarriesZepValuesThroughItsOwnList) {
  struct Case {
    const char* system;
    bool carried;
  };
  Bytes oldZep;
  {
    ZepAreaRecord r;
    r.areaName.assign("PC_UTIL");
    r.carriedWord1 = 0x1234;
    r.carriedWord2 = 0x5678;
    oldZep.resize(ZepAreaRecord::kSize);
    r.encode(oldZep.data());
  }
  // SuperBBS and ProBoard lists, the control file in the working directory,
  // and RA's config.ra naming the directory of files.ra.
  SuperBbsAreaRecord s;
  s.name.assign("PC_UTIL");
  Bytes sbbs(SuperBbsAreaRecord::kSize);
  s.encode(sbbs.data());
  ProBoardAreaRecord p;
  p.name = "PC_UTIL";
  Bytes pb(ProBoardAreaRecord::kSize);
  p.encode(pb.data());
  const std::string ra = t.cwd + "/ra";
  test::MakeDirs(ra + "/files");
  Bytes config(3186, 0);
  const std::string filesDir = ra + "/files";
  config[1056] = static_cast<uint8_t>(filesDir.size());
  std::copy(filesDir.begin(), filesDir.end(), config.begin() + 1057);
  test::WriteFile(ra + "/config.ra", config);
  Bytes files(126, 0);
  files[0] = 7;
  std::copy_n("PC_UTIL", 7, files.begin() + 1);
  test::WriteFile(filesDir + "/files.ra", files);

  // The control file's underscores stand for blanks: its PC_UTIL reads back
  // as "PC UTIL", which is not the tag the rebuilt record is looked up by.
  for (const Case& c : {Case{"SBBS", true}, Case{"PB", true}, Case{"CTL", false},
                        Case{"NEMT", true}, Case{"RA1", true}, Case{"RA2", false}}) {
    test::WriteFile(t.sbbs + "/zepearch.bbs", sbbs);
    test::WriteFile(t.proboard + "/FILECFG.PRO", pb);
    test::WriteText(t.cwd + "/ZEPEARCH.CTL", "C:\\X 5 PC_UTIL\r\n");
    test::WriteFile(t.zep + "/ZEPAREA.CFG", oldZep);
    t.ZepCfg(std::string("BBSSYSTEM ") + c.system + "\r\nLOG N\r\n");
    test::RunOptions options;
    options.args = {"/U=F"};
    options.env = t.Env();
    options.env["RA"] = ra;
    options.cwd = t.cwd;
    RunResult r = test::RunProgram(options);
    ASSERT_EQ(r.status, 0) << c.system << ": " << r.out << r.err;
    auto zep = ZepRecords(t.zep + "/ZEPAREA.CFG", 20);
    ASSERT_EQ(zep.size(), 3u) << c.system;
    EXPECT_EQ(zep[0].carriedWord1, c.carried ? 0x1234 : 0) << c.system;
    EXPECT_EQ(zep[0].carriedWord2, c.carried ? 0x5678 : 0) << c.system;
  }
}

TEST_F(BatchRunTest, WriteFailureLeavesEveryTargetAsItWas) {
  // zepearch.bbs on a device that takes nothing, written in place: the
  // automatic run fails with a write error before any target is replaced.
  std::remove((t.sbbs + "/zepearch.bbs").c_str());
  ASSERT_EQ(symlink("/dev/full", (t.sbbs + "/zepearch.bbs").c_str()), 0);
  t.NewAreas({NewArea("A1", "", "", "E:\\A1"), NewArea("A2", "", "", "E:\\A2")});
  const auto before = t.Snapshot();
  RunResult r = t.Run();
  EXPECT_EQ(r.status, 101);
  EXPECT_EQ(r.err, "Runtime error 101: disk write error (" + t.sbbs +
                       "/zepearch.bbs: No space left on device)\n");
  EXPECT_EQ(t.Snapshot(), before);  // NE_AUTO.IFE included
}

TEST_F(BatchRunTest, ControlFileLinesCountWhereverTheyLie) {
  // The control file is looked through in blocks of 256 KiB: a line counts
  // the same across a block's end, after a long line, and not behind a 0x1A.
  settings.updateTargets = kUpdateCtl;
  Rewrite();
  constexpr std::size_t kBlock = 256 * 1024;
  const std::string held = "E:\\A1 0 A1\r\n";
  const auto filler = [](std::size_t size) {
    std::string text;
    while (text.size() + 20 <= size) text += "E:\\FILL 0 FILLER\r\n";
    return text + std::string(size - text.size() - 2, 'x') + "\r\n";
  };
  const struct {
    const char* name;
    std::string old;
    bool added;
  } cases[] = {
      {"within a block", held, false},
      {"across a block's end", filler(kBlock - 5) + held, false},
      {"from a block's start", filler(kBlock) + held, false},
      {"after a long line", std::string(300, 'y') + "\r\n" + held, false},
      {"a long line of its own", "E:\\A1 0 A1" + std::string(300, '_') + "\r\n", true},
      {"without a line end", "E:\\A1 0 A1", false},
      {"behind a 0x1A", filler(kBlock - 5) + "\x1A" + held, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteText(t.sbbs + "/ZEPEARCH.CTL", c.old);
    t.NewAreas({NewArea("A1", "", "", "E:\\A1")});
    RunResult r = t.Run();
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string now = test::ReadText(t.sbbs + "/ZEPEARCH.CTL");
    // The text ends at a 0x1A, and an appended line follows the text: behind
    // the 0x1A no reader would find it.
    const std::string text = c.old.substr(0, c.old.find('\x1A'));
    EXPECT_EQ(now.size() > text.size(), c.added);
    EXPECT_EQ(now.substr(0, text.size()), text);
    EXPECT_EQ(now.find('\x1A'), std::string::npos);
    EXPECT_EQ(r.out.find("Already in ZEPEARCH.CTL") == std::string::npos, c.added) << r.out;
  }
}

TEST_F(BatchRunTest, ListNumbersCountOnFromTheAreasThere) {
  // The number follows the areas the list holds, with at least three digits,
  // across every carry.
  settings.filesBbsMode = 1;
  settings.altDirectory.assign("L:\\");
  settings.updateTargets = kUpdateSuperBbs | kUpdateProBoard;
  Rewrite();
  const struct {
    std::size_t existing;
    const char* first;
    const char* second;
  } cases[] = {{0, "L:\\FILES001.BBS", "L:\\FILES002.BBS"},
               {8, "L:\\FILES009.BBS", "L:\\FILES010.BBS"},
               {98, "L:\\FILES099.BBS", "L:\\FILES100.BBS"},
               {998, "L:\\FILES999.BBS", "L:\\FILES1000.BBS"},
               {9998, "L:\\FILES9999.BBS", "L:\\FILES10000.BBS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.existing);
    test::WriteFile(t.sbbs + "/zepearch.bbs", Bytes(c.existing * SuperBbsAreaRecord::kSize, 0));
    test::WriteFile(t.proboard + "/FILECFG.PRO", Bytes(c.existing * ProBoardAreaRecord::kSize, 0));
    t.NewAreas({NewArea("A1", "", "", "E:\\A1"), NewArea("A2", "", "", "E:\\A2")});
    RunResult r = t.Run();
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes sbbs = test::ReadFile(t.sbbs + "/zepearch.bbs");
    const Bytes pb = test::ReadFile(t.proboard + "/FILECFG.PRO");
    ASSERT_EQ(sbbs.size(), (c.existing + 2) * SuperBbsAreaRecord::kSize);
    ASSERT_EQ(pb.size(), (c.existing + 2) * ProBoardAreaRecord::kSize);
    for (std::size_t k = 0; k < 2; ++k) {
      const char* expected = k == 0 ? c.first : c.second;
      EXPECT_EQ(
          SuperBbsAreaRecord::decode(sbbs.data() + (c.existing + k) * SuperBbsAreaRecord::kSize)
              .listPath.str(),
          expected);
      EXPECT_EQ(ProBoardAreaRecord::decode(pb.data() + (c.existing + k) * ProBoardAreaRecord::kSize)
                    .listPath,
                expected);
    }
  }
}

TEST_F(BatchRunTest, ListNumbersDoNotWrapAtSixteenBits) {
  settings.filesBbsMode = 1;
  settings.altDirectory.assign("L:\\");
  settings.updateTargets = kUpdateSuperBbs;
  Rewrite();
  test::WriteFile(t.sbbs + "/zepearch.bbs", Bytes(65536 * SuperBbsAreaRecord::kSize, 0));
  t.NewAreas({NewArea("A1", "", "", "E:\\A1")});
  RunResult r = t.Run();
  EXPECT_EQ(r.status, 0) << r.err;
  Bytes all = test::ReadFile(t.sbbs + "/zepearch.bbs");
  ASSERT_EQ(all.size(), 65537u * SuperBbsAreaRecord::kSize);
  EXPECT_EQ(
      SuperBbsAreaRecord::decode(all.data() + 65536 * SuperBbsAreaRecord::kSize).listPath.str(),
      "L:\\FILES65537.BBS");
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST_F(BatchRunTest, FirstConversionOfTheControlFileItReads) {
  // ZEP reads zepearch.ctl from the working directory; with SBBS naming that
  // same directory, a first conversion builds the file it would have read.
  t.ZepCfg("BBSSYSTEM CTL\r\nLOG N\r\n");
  test::RunOptions options;
  options.args = {"/U=FC"};
  options.env = t.Env();
  options.env["SBBS"] = ".";
  options.cwd = t.cwd;
  RunResult r = test::RunProgram(options);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(test::ReadText(t.cwd + "/ZEPEARCH.CTL").size(), 62u);

  // Elsewhere the missing control file stops the run.
  std::remove((t.cwd + "/ZEPEARCH.CTL").c_str());
  options.env["SBBS"] = t.sbbs;
  r = test::RunProgram(options);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\aERROR: ZEPEARCH.CTL not found!\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace orv
