// The previous version of every target a run replaces, kept beside it under
// its name with the last character turned into "~": after a conversion and
// after an automatic run, one generation, each one named on standard error,
// a copy where hard links are refused (with the old file's times), a backup
// that cannot be made (the older one then goes), one name whatever its case,
// a dry run that says what the run does, a target written in place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bbs/superbbs_area_record.h"
#include "fixtures/bbs_tree.h"
#include "fixtures/temp_dir.h"

namespace orv {
namespace {

using test::BbsTree;
using test::Bytes;
using test::NewArea;
using test::RunResult;

struct Target {
  std::string path;    // the target's host file
  std::string backup;  // its previous version
};

class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Groups({"PCFILES"});
    t.Echoes({{"PC_UTIL", "C:\\UTIL", "Utilities", 0}, {"PC_DOCS", "C:\\DOCS", "Docs", 0}});
    MainSettings settings;
    settings.updateTargets = 31;
    settings.portalPath.assign(t.portal);
    t.Orv(settings, {test::GroupParams("PCFILES")});
    t.Main();
    t.ZepCfg("BBSSYSTEM SBBS\r\nLOG N\r\n");
    test::WriteFile(t.sbbs + "/sconfig.bbs", {});
    targets = {{t.sbbs + "/zepearch.bbs", t.sbbs + "/zepearch.bb~"},
               {t.proboard + "/FILECFG.PRO", t.proboard + "/FILECFG.PR~"},
               {t.sbbs + "/ZEPEARCH.CTL", t.sbbs + "/ZEPEARCH.CT~"},
               {t.portal + "/PORTAL.OKF", t.portal + "/PORTAL.OK~"},
               {t.zep + "/ZEPAREA.CFG", t.zep + "/ZEPAREA.CF~"}};
    WriteTargets();
  }

  // A hand-made area in each target, that a conversion drops.
  void WriteTargets() const {
    SuperBbsAreaRecord local;
    local.name.assign("LOCAL_UPLOADS");
    Bytes sbbs(SuperBbsAreaRecord::kSize);
    local.encode(sbbs.data());
    test::WriteFile(targets[0].path, sbbs);
    test::WriteFile(targets[1].path, Bytes(1064, 'P'));
    test::WriteText(targets[2].path, "C:\\LOCAL 5 LOCAL_UPLOADS\r\n");
    test::WriteFile(targets[3].path, Bytes(128, 'O'));
    test::WriteFile(targets[4].path, Bytes(92, 'Z'));
  }

  std::vector<Bytes> Contents() const {
    std::vector<Bytes> contents;
    for (const Target& target : targets) contents.push_back(test::ReadFile(target.path));
    return contents;
  }

  // The lines a run that replaced every target writes on standard error.
  std::string KeptLines() const {
    std::string lines;
    for (const std::string& at :
         {targets[0].path, targets[2].path, targets[4].path, targets[1].path, targets[3].path}) {
      for (const Target& target : targets)
        if (target.path == at)
          lines += "orv: kept the previous " + at + " as " + target.backup + "\n";
    }
    return lines;
  }

  RunResult RunUnder(const std::vector<std::string>& strace, const std::vector<std::string>& args) {
    test::RunOptions options;
    options.env = t.Env();
    options.env["ASAN_OPTIONS"] = "detect_leaks=0";
    options.cwd = t.cwd;
    options.binary = "/usr/bin/strace";
    options.args = strace;
    options.args.push_back(ORV_BINARY);
    options.args.insert(options.args.end(), args.begin(), args.end());
    return test::RunProgram(options);
  }

  BbsTree t;
  std::vector<Target> targets;
};

TEST_F(BackupTest, EachRunKeepsWhatItReplacedOneGenerationDeep) {
  struct Run {
    const char* name;
    std::vector<std::string> args;
  };
  for (const Run& run : {Run{"conversion", {"/U=FSPOC"}}, Run{"automatic run", {}}}) {
    SCOPED_TRACE(run.name);
    t.NewAreas({NewArea("PC_NEW", "PCFILES", "New", "C:\\NEW")});
    const std::vector<Bytes> first = Contents();
    std::vector<ino_t> inodes;
    for (const Target& target : targets) {
      struct stat st;
      ASSERT_EQ(stat(target.path.c_str(), &st), 0);
      inodes.push_back(st.st_ino);
    }
    RunResult r = t.Run(run.args);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Each backup kept is named, in the order the targets go in place.
    EXPECT_EQ(r.err, KeptLines());
    const std::vector<Bytes> second = Contents();
    for (std::size_t i = 0; i < targets.size(); ++i) {
      EXPECT_NE(second[i], first[i]) << targets[i].path;
      EXPECT_EQ(test::ReadFile(targets[i].backup), first[i]) << targets[i].backup;
      // The old file itself, not a copy of it.
      struct stat st;
      ASSERT_EQ(stat(targets[i].backup.c_str(), &st), 0);
      EXPECT_EQ(st.st_ino, inodes[i]) << targets[i].backup;
    }
    // The next run that replaces a target keeps the version before it.
    t.NewAreas({NewArea("PC_NEXT", "PCFILES", "Next", "C:\\NEXT")});
    r = t.Run(run.args);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (std::size_t i = 0; i < targets.size(); ++i)
      EXPECT_EQ(test::ReadFile(targets[i].backup), second[i]) << targets[i].backup;
  }
}

TEST_F(BackupTest, AnAutomaticRunThatAddsNothingKeepsTheBackups) {
  t.NewAreas({NewArea("PC_NEW", "PCFILES", "New", "C:\\NEW")});
  const std::vector<Bytes> first = Contents();
  ASSERT_EQ(t.Run().status, 0);
  // Every target holds PC_NEW now: nothing is replaced, nothing is kept anew.
  t.NewAreas({NewArea("PC_NEW", "PCFILES", "New", "C:\\NEW")});
  const RunResult r = t.Run();
  ASSERT_EQ(r.status, 0) << r.out;
  for (std::size_t i = 0; i < targets.size(); ++i)
    EXPECT_EQ(test::ReadFile(targets[i].backup), first[i]) << targets[i].backup;
}

// Where the file system refuses hard links the backup is a copy; where it
// cannot be made at all, a line on standard error says so, the run still
// puts every target in place and removes NE_AUTO.IFE, and its status is 1.
TEST_F(BackupTest, ACopyWhereLinksAreRefusedAndAWordWhereNothingCanBeMade) {
  struct Case {
    const char* name;
    const char* inject;
    bool kept;
    int status;
  };
  for (const Case& c : {Case{"links refused", "link:error=EPERM", true, 0},
                        Case{"links fail", "link:error=EIO", false, 1}}) {
    SCOPED_TRACE(c.name);
    // An older backup, from a run before: it must not pass for the version
    // this run replaces.
    for (const Target& target : targets) test::WriteText(target.backup, "older");
    WriteTargets();
    // The old files are from long ago; a copy shows when they were written.
    const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    for (const Target& target : targets)
      ASSERT_EQ(utimensat(AT_FDCWD, target.path.c_str(), old, 0), 0);
    t.NewAreas({NewArea("PC_NEW", "PCFILES", "New", "C:\\NEW")});
    const std::vector<Bytes> before = Contents();
    const RunResult r = RunUnder(
        {"-qq", "-o", "/dev/null", "-e", "trace=link", "-e", std::string("inject=") + c.inject},
        {"/U=FSPOC"});
    ASSERT_EQ(r.status, c.status) << r.out << r.err;
    EXPECT_FALSE(test::Exists(t.autoFile())) << "NE_AUTO.IFE";
    for (std::size_t i = 0; i < targets.size(); ++i) {
      EXPECT_NE(test::ReadFile(targets[i].path), before[i]) << targets[i].path;
      EXPECT_EQ(test::Exists(targets[i].backup), c.kept) << targets[i].backup;
      if (c.kept) {
        EXPECT_EQ(test::ReadFile(targets[i].backup), before[i]) << targets[i].backup;
        struct stat st;
        ASSERT_EQ(stat(targets[i].backup.c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, old[1].tv_sec) << targets[i].backup;
      } else {
        EXPECT_NE(r.err.find("orv: " + targets[i].backup + ": Input/output error; no backup of " +
                             targets[i].path + " kept, the older one removed\n"),
                  std::string::npos)
            << r.err;
      }
    }
    EXPECT_EQ(r.err.find("kept the previous") != std::string::npos, c.kept) << r.err;
    for (const std::string& dir : {t.sbbs, t.proboard, t.portal, t.zep}) {
      for (const std::string& name : test::ListDir(dir))
        EXPECT_EQ(name.find(".orv-"), std::string::npos) << dir << "/" << name;
    }
  }
}

// With an older backup spelt in capitals (a sysop's copy, a DOS tool's),
// the run replaces that one, as DOS would, and keeps no second beside it.
TEST_F(BackupTest, TheBackupsNameIsLookedUpWhateverItsCase) {
  const std::string upper = t.sbbs + "/ZEPEARCH.BB~";
  test::WriteText(upper, "older");
  t.NewAreas({NewArea("PC_NEW", "PCFILES", "New", "C:\\NEW")});
  const Bytes before = test::ReadFile(targets[0].path);
  const RunResult r = t.Run({"/U=S"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(test::ReadFile(upper), before);
  EXPECT_FALSE(test::Exists(targets[0].backup));
  EXPECT_EQ(r.err, "orv: kept the previous " + targets[0].path + " as " + upper + "\n");
}

TEST_F(BackupTest, DryRunNamesTheBackupsItWouldKeep) {
  t.NewAreas({NewArea("PC_NEW", "PCFILES", "New", "C:\\NEW")});
  const RunResult r = t.Run({"--dry-run", "/U=FSPOC"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  for (const Target& target : targets) {
    const std::string file = target.path.substr(target.path.rfind('/') + 1);
    EXPECT_NE(r.out.find("  " + target.backup + ": would keep the old " + file + "\n"),
              std::string::npos)
        << r.out;
    EXPECT_FALSE(test::Exists(target.backup));
  }
}

// The dry run says of each backup what the run does: none for a target
// written in place, a failure where a directory holds the backup's name,
// and the place beside the file a linked target leads to.
TEST_F(BackupTest, DryRunSaysWhatTheRunDoesWithEachBackup) {
  test::TempDir elsewhere;
  const std::string linked = elsewhere / "zepearch.bbs";
  std::rename(targets[0].path.c_str(), linked.c_str());
  ASSERT_EQ(symlink(linked.c_str(), targets[0].path.c_str()), 0);
  std::remove(targets[1].path.c_str());
  ASSERT_EQ(symlink("/dev/null", targets[1].path.c_str()), 0);
  ASSERT_EQ(mkdir(targets[3].backup.c_str(), 0755), 0);
  t.NewAreas({NewArea("PC_NEW", "PCFILES", "New", "C:\\NEW")});
  const RunResult dry = t.Run({"--dry-run", "/U=FSPOC"});
  ASSERT_EQ(dry.status, 0) << dry.out << dry.err;
  struct Line {
    std::string text;
    bool shown;
  };
  for (const Line& line : {
           Line{linked.substr(0, linked.size() - 1) + "~: would keep the old zepearch.bbs", true},
           Line{targets[0].backup + ":", false},
           Line{targets[1].backup + ":", false},
           Line{"/dev/nul~", false},
           Line{targets[3].backup + ": would fail to keep the old PORTAL.OKF (Is a directory)",
                true},
           Line{targets[2].backup + ": would keep the old ZEPEARCH.CTL", true},
       }) {
    EXPECT_EQ(dry.out.find("  " + line.text) != std::string::npos, line.shown) << line.text << "\n"
                                                                               << dry.out;
  }
  // And the run does so.
  const RunResult r = t.Run({"/U=FSPOC"});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_TRUE(test::Exists(linked.substr(0, linked.size() - 1) + "~"));
  EXPECT_FALSE(test::Exists(targets[0].backup));
  EXPECT_FALSE(test::Exists(targets[1].backup));
  EXPECT_NE(r.err.find("orv: " + targets[3].backup + ": Is a directory; no backup of " +
                       targets[3].path + " kept\n"),
            std::string::npos)
      << r.err;
}

// A target ORV writes in place (a device, here) is not replaced, and has no
// previous version to keep.
TEST_F(BackupTest, ATargetWrittenInPlaceGetsNone) {
  std::remove(targets[1].path.c_str());
  ASSERT_EQ(symlink("/dev/null", targets[1].path.c_str()), 0);
  t.NewAreas({NewArea("PC_NEW", "PCFILES", "New", "C:\\NEW")});
  const RunResult r = t.Run({"/U=FSPOC"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_FALSE(test::Exists(targets[1].backup));
  EXPECT_FALSE(test::Exists("/dev/nul~"));
  EXPECT_TRUE(test::Exists(targets[0].backup));
}

}  // namespace
}  // namespace orv
