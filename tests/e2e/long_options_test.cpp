// Long options wherever they stand: --dry-run, --help, --version, the
// refusal of unknown ones and of arguments that make no sense together, and
// standard output that cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // The framework calls this once per test, and the test on unwritable output calls it again
  // before each of its cases. It therefore has to work on a tree that earlier runs have changed:
  // it writes the list of new areas and each target again, so a second call brings back the
  // starting state.
  void SetUp() override {
    t.Groups({"PCFILES"});
    t.Echoes({{"PC_UTIL", "C:\\UTIL", "Utilities", 0}, {"PC_DOCS", "C:\\DOCS", "Docs", 0}});
    MainSettings settings;
    // 31 is 1 + 2 + 4 + 8 + 16, five bits for the five targets whose files are laid down below.
    settings.updateTargets = 31;
    settings.portalPath.assign(t.portal);
    t.Orv(settings, {});
    t.Main();
    // With this BBS system ZEP takes its area list from FILECFG.PRO, which the dry run stop test
    // removes to make the conversion fail.
    t.ZepCfg("BBSSYSTEM PB\r\n");  // LOG on
    t.NewAreas({NewArea("A1", "PCFILES", "", "E:\\A1"), NewArea("A2", "", "", "E:\\A2")});
    // The one target that does not start empty: it tells a count of appended records from a count
    // of all the file would hold.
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
  // A2 has no group, so nothing follows "Group: ". It is also the last new area, which pins the
  // heading of the dry run right behind the list of areas, after one blank line.
  EXPECT_NE(r.out.find("Found new Area: A2 - Group: \n\nDry run, no file was changed:\n"),
            std::string::npos)
      << r.out;
  // Two new areas give 2 for each of the five targets, whatever the file holds already. The last
  // line is for the list of new areas, which a real run uses up.
  for (const std::string& line : {"  " + t.sbbs + "/zepearch.bbs: 2 records would be appended\n",
                                  "  " + t.proboard + "/FILECFG.PRO: 2 records would be appended\n",
                                  "  " + t.sbbs + "/ZEPEARCH.CTL: 2 lines would be appended\n",
                                  "  " + t.portal + "/PORTAL.OKF: 2 records would be appended\n",
                                  "  " + t.zep + "/ZEPAREA.CFG: 2 records would be appended\n",
                                  "  " + t.autoFile() + ": would be removed\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
  EXPECT_EQ(t.Snapshot(), before);

  // The same tree serves again, as the check above has just shown it unchanged.
  r = t.Run({"--dry-run", "/U=FSPOC"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Echo: PC_DOCS - Group: PCFILES\nDry run, no file was changed:\n"),
            std::string::npos)
      << r.out;
  // A conversion writes the file anew from the two echoes, so it reports 2 in all and the old 253
  // bytes add nothing to the count.
  EXPECT_NE(r.out.find("  " + t.sbbs + "/zepearch.bbs: would hold 2 records\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("  " + t.zep + "/ZEPAREA.CFG: would hold 2 records\n"), std::string::npos);
  EXPECT_EQ(t.Snapshot(), before);
}

TEST_F(LongOptionsTest, DryRunStopShowsItsMessageButWritesNoLog) {
  // This must come before the snapshot, or the missing file would count as a change made by the
  // run.
  std::remove((t.proboard + "/FILECFG.PRO").c_str());  // ZEP's area list
  const auto before = t.Snapshot();
  RunResult r = t.Run({"--dry-run", "/U=F"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\aERROR: FILECFG.PRO not found!\n"), std::string::npos) << r.out;
  // The snapshot holds names and contents, so a log file that was created or had grown would show
  // here.
  EXPECT_EQ(t.Snapshot(), before);
}

TEST_F(LongOptionsTest, HelpVersionAndUnknownOptions) {
  const auto before = t.Snapshot();
  RunResult r = t.Run({"--version"});
  EXPECT_EQ(r.status, 0);
  // The whole output is one line, without the blank line that follows it in the other modes.
  EXPECT_EQ(r.out, ORV_VERSION_LINE "  14.03.94\n");

  r = t.Run({"--help", "/U=F"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: ORV <options>\n"), std::string::npos);

  // An unknown option never falls through to an automatic run.
  r = t.Run({"--dryrun"});
  // New areas are waiting in the tree, so a run that ignored the word would append them and the
  // snapshot below would differ.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "orv: unknown option --dryrun\n");
  EXPECT_NE(r.out.find("Usage: ORV <options>\n"), std::string::npos);
  r = t.Run({"--dry-run", "/C"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(t.Snapshot(), before);

  // After "--" ORV's own argument follows, as before.
  r = t.Run({"--", "/?"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: ORV <options>\n"), std::string::npos);
}

TEST_F(LongOptionsTest, LongOptionsCountWhereverTheyStand) {
  const auto before = t.Snapshot();
  // The reverse order of the first test: the preview holds even when the option comes after the
  // conversion it applies to.
  RunResult r = t.Run({"/U=FSPOC", "--dry-run"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Dry run, no file was changed:\n"), std::string::npos) << r.out;
  EXPECT_EQ(t.Snapshot(), before);

  // A request for help wins over a check or a conversion, whether it is spelled --help or /?, and
  // status 0 shows that the rest of the line is not refused.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--check", "--help"},
                                               {"/U=S", "--help"},
                                               {"--json", "--check", "/?"}}) {
    r = t.Run(args);
    EXPECT_EQ(r.status, 0) << args[0] << r.err;
    EXPECT_NE(r.out.find("Usage: ORV <options>\n"), std::string::npos) << args[0] << r.out;
    EXPECT_EQ(r.out.find("Checking"), std::string::npos) << r.out;
  }
  r = t.Run({"/U=S", "--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, ORV_VERSION_LINE "  14.03.94\n");
  EXPECT_EQ(t.Snapshot(), before);
}

TEST_F(LongOptionsTest, SenselessCommandLinesAreRefusedBeforeAnyFileIsRead) {
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  // Where several reasons apply, the rows fix which one is told. Two arguments of ORV's own are
  // refused first, even with --help, and the second one is named: "/X --dry-run /U=F" complains of
  // /U=F, not of the unknown /X. "-u=f" counts as /U= like the usual spelling.
  const Case cases[] = {
      {{"/U=S", "--check"},
       "--check changes nothing and takes no /U=; name the targets as --check=FSPOC"},
      {{"--check=S", "-u=f"},
       "--check changes nothing and takes no /U=; name the targets as --check=FSPOC"},
      {{"/C", "--check"}, "--check does not go with /C"},
      {{"--check", "/X"}, "--check takes no other argument; name the targets as --check=FSPOC"},
      {{"/c", "--dry-run"}, "--dry-run previews the batch runs only"},
      {{"/U=F", "--json"}, "--json goes with --check"},
      {{"/U=F", "/U=S"}, "only one argument besides the long options: /U=S is one too many"},
      {{"/X", "--dry-run", "/U=F"},
       "only one argument besides the long options: /U=F is one too many"},
      // After "--" every argument is ORV's own.
      {{"--", "/U=F", "--dry-run"},
       "only one argument besides the long options: --dry-run is one too many"},
      {{"--check", "--help", "/U=F", "/C"},
       "only one argument besides the long options: /C is one too many"},
  };
  // Without NEMT's files a run that read any would stop on them.
  std::remove((t.nemt + "/NEGROUP.CFF").c_str());
  const auto before = t.Snapshot();
  for (const Case& c : cases) {
    const RunResult r = t.Run(c.args);
    // Each row needs at least two arguments, since the message reads args[1].
    EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.err, "orv: " + c.reason +
                         "\norv: usage: orv [--dry-run] [/U=<PROG> | /C | /?], orv "
                         "--check[=<PROG>] [--json], orv --help, orv --version\n");
    // The version line still goes to standard output, but the usage text does not: the reason and
    // the short usage line are on standard error alone.
    EXPECT_EQ(r.out, ORV_VERSION_LINE "  14.03.94\n\n") << c.args[0];
  }
  EXPECT_EQ(t.Snapshot(), before);
}

// Standard output that cannot be written fails every mode; a batch run
// whose targets are in place says so.
TEST_F(LongOptionsTest, StandardOutputThatCannotBeWrittenFailsEveryMode) {
  struct Case {
    std::vector<std::string> args;
    // A check fails with 2, not 1, because its status 1 already means that a target is not in
    // step.
    int status;
    bool changes;  // the run's changes are in place
  };
  const Case cases[] = {
      {{"--version"}, 1, false}, {{"--help"}, 1, false},  {{"/?"}, 1, false},
      {{"--dry-run"}, 1, false}, {{"--check"}, 2, false}, {{"--check", "--json"}, 2, false},
      {{"/U=S"}, 1, true},       {{}, 1, true},
  };
  // The end of the line is the system's text for ENOSPC, the error that each write to /dev/full
  // gives.
  const std::string line = "orv: cannot write standard output: No space left on device";
  for (const Case& c : cases) {
    const std::string shown = c.args.empty() ? "(automatic run)" : c.args[0];
    // Each case needs fresh files: the conversion before the automatic run, for one, uses up the
    // list of new areas, and the automatic run would then have nothing to append.
    SetUp();
    const auto before = t.Snapshot();
    test::RunOptions options;
    options.args = c.args;
    options.env = t.Env();
    options.cwd = t.cwd;
    options.stdoutPath = "/dev/full";
    const RunResult r = test::RunProgram(options);
    EXPECT_EQ(r.status, c.status) << shown << "\n" << r.err;
    const std::string expected =
        line + (c.changes ? "; the run's changes are in place all the same\n" : "\n");
    // Only the end is compared, so a run may put other messages on standard error first, but this
    // one has to be the last.
    EXPECT_TRUE(r.err.ends_with(expected)) << shown << "\n" << r.err;
    // Checks both ways: the modes that only show something leave the tree alone, and the two batch
    // runs must really have changed it, or their message would be untrue.
    EXPECT_EQ(t.Snapshot() != before, c.changes) << shown;
  }
}

}  // namespace
}  // namespace orv
