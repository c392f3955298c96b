// Long options before ORV's own argument: --dry-run, --help, --version and
// the refusal of unknown ones.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/bbs_tree.h"
#include "fixtures/temp_dir.h"

namespace orv {
namespace {

using test::BbsTree;
using test::NewArea;
using test::RunResult;

// A tree with every target present and two new areas.
class LongOptionsTest : public ::testing::Test {
 protected:
  // Every target file must exist beforehand, because the first dry run is expected to report
  // appends to all five and the stop test gets its case by deleting one of them.
  void SetUp() override {
    t.Groups({"PCFILES"});
    t.Echoes({{"PC_UTIL", "C:\\UTIL", "Utilities", 0}, {"PC_DOCS", "C:\\DOCS", "Docs", 0}});
    MainSettings settings;
    // 31 is 1+2+4+8+16, so all five low bits are set, matching the five target files created
    // below.
    settings.updateTargets = 31;
    settings.portalPath.assign(t.portal);
    t.Orv(settings, {});
    t.Main();
    // With PB as the system, ZEP's area list comes from FILECFG.PRO, which is why removing that
    // file stops a ZEP conversion in the stop test.
    t.ZepCfg("BBSSYSTEM PB\r\n");  // LOG on
    // A2 has no group, so its line in the report ends right after "Group: ".
    t.NewAreas({NewArea("A1", "PCFILES", "", "E:\\A1"), NewArea("A2", "", "", "E:\\A2")});
    test::WriteFile(t.sbbs + "/zepearch.bbs", test::Bytes(253, 0));
    test::WriteFile(t.proboard + "/FILECFG.PRO", {});
    test::WriteFile(t.sbbs + "/ZEPEARCH.CTL", {});
    test::WriteFile(t.portal + "/PORTAL.OKF", {});
    test::WriteFile(t.zep + "/ZEPAREA.CFG", {});
  }
  BbsTree t;
};

TEST_F(LongOptionsTest, DryRunsChangeNothingAndCountWhatTheyWouldWrite) {
  const auto before = t.Snapshot();
  RunResult r = t.Run({"--dry-run"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Found new Area: A2 - Group: \n\nDry run, no file was changed:\n"),
            std::string::npos)
      << r.out;
  // Each line is searched for on its own, so the order of the targets is not checked. Every count
  // is 2 for the two areas A1 and A2, even for zepearch.bbs, which already has content.
  for (const std::string& line : {"  " + t.sbbs + "/zepearch.bbs: 2 records would be appended\n",
                                  "  " + t.proboard + "/FILECFG.PRO: 2 records would be appended\n",
                                  "  " + t.sbbs + "/ZEPEARCH.CTL: 2 lines would be appended\n",
                                  "  " + t.portal + "/PORTAL.OKF: 2 records would be appended\n",
                                  "  " + t.zep + "/ZEPAREA.CFG: 2 records would be appended\n",
                                  "  " + t.autoFile() + ": would be removed\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
  EXPECT_EQ(t.Snapshot(), before);

  // The first dry run left the tree as it was, so the same snapshot serves here. A conversion
  // reports what a target would hold in total instead of what would be appended.
  r = t.Run({"--dry-run", "/U=FSPOC"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Echo: PC_DOCS - Group: PCFILES\nDry run, no file was changed:\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("  " + t.sbbs + "/zepearch.bbs: would hold 2 records\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("  " + t.zep + "/ZEPAREA.CFG: would hold 2 records\n"), std::string::npos);
  EXPECT_EQ(t.Snapshot(), before);
}

TEST_F(LongOptionsTest, DryRunStopShowsItsMessageButWritesNoLog) {
  // The file goes before the snapshot is taken, so its absence counts as part of the starting
  // state.
  std::remove((t.proboard + "/FILECFG.PRO").c_str());  // ZEP's area list
  const auto before = t.Snapshot();
  RunResult r = t.Run({"--dry-run", "/U=F"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\aERROR: FILECFG.PRO not found!\n"), std::string::npos) << r.out;
  EXPECT_EQ(t.Snapshot(), before);
}

TEST_F(LongOptionsTest, HelpVersionAndUnknownOptions) {
  const auto before = t.Snapshot();
  RunResult r = t.Run({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ORV 0.24  14.03.94\n");

  // --help wins over the conversion asked for after it: the usage text appears and the status is
  // 0.
  r = t.Run({"--help", "/U=F"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: ORV <options>\n"), std::string::npos);

  // An unknown option never falls through to an automatic run.
  r = t.Run({"--dryrun"});
  // Status 2 marks a refused command line, apart from the 1 of a run that stops on a missing file.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "orv: unknown option --dryrun\n");
  EXPECT_NE(r.out.find("Usage: ORV <options>\n"), std::string::npos);
  // A dry run covers batch runs only, so combining it with the editor's /C is refused as well.
  r = t.Run({"--dry-run", "/C"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(t.Snapshot(), before);

  // After "--" ORV's own argument follows, as before.
  r = t.Run({"--", "/?"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: ORV <options>\n"), std::string::npos);
}

}  // namespace
}  // namespace orv
