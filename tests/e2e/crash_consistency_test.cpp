// Runs that die half-way: orv killed with SIGKILL at moments spread over a
// run, or stopped by a write that fails under a file-size limit. Whatever
// the moment, the files must stay whole:
//
//   both runs   every target is either byte for byte as before the run or
//               complete as a full run makes it, and no temporary file is
//               left beside it; NE_AUTO.IFE is gone only when every target
//               is complete;
//   and then    the next automatic run completes every target, adding
//               nothing twice.
//
// The same holds where the file system has no unnamed files and every
// replacement is a named file from its start: the next run clears what a
// kill left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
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
using test::RunOptions;
using test::RunResult;

constexpr int kKilledStatus = 128 + 9;
constexpr int kWriteErrorStatus = 101;
// Each case must hold over at least this many runs that died half-way.
constexpr int kKillsWanted = 50;
// Give up after this many tries to land enough kills inside a run.
constexpr int kTriesAllowed = 400;

// Enough areas that a run takes a good many milliseconds, so that the kills
// land in every phase of it: reading, writing, putting the targets in place.
constexpr int kAreas = 40000;

std::string Tag(int n) {
  char tag[16];
  std::snprintf(tag, sizeof tag, "AREA%05d", n);
  return tag;
}

struct OutputFile {
  std::string path;
  std::size_t recordSize;  // 0: lines of text
};

class CrashConsistencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Groups({"PCFILES", "AMIGA"});
    MainSettings settings;
    settings.updateTargets = 31;
    settings.portalPath.assign(t.portal);
    t.Orv(settings, {test::GroupParams("PCFILES"), test::GroupParams("AMIGA")});
    t.OrvEchoes({});
    t.Magics({});
    t.Main();
    t.ZepCfg("BBSSYSTEM SBBS\r\nLOG N\r\n");
    test::WriteFile(t.sbbs + "/sconfig.bbs", {});
    targets = {{t.sbbs + "/zepearch.bbs", SuperBbsAreaRecord::kSize},
               {t.proboard + "/FILECFG.PRO", ProBoardAreaRecord::kSize},
               {t.sbbs + "/ZEPEARCH.CTL", 0},
               {t.portal + "/PORTAL.OKF", PortalOkRecord::kSize},
               {t.zep + "/ZEPAREA.CFG", ZepAreaRecord::kSize}};
  }

  // Old contents for every target: what an earlier conversion of a few
  // areas left.
  void OldTargets() {
    std::vector<test::EchoSpec> few;
    for (int n = 0; n < 5; ++n) few.push_back({Tag(n), "C:\\OLD\\" + Tag(n), "Old", 0});
    t.Echoes(few);
    for (const OutputFile& target : targets) test::WriteFile(target.path, {});
    ASSERT_EQ(t.Run({"/U=FPSCO"}).status, 0);
  }

  void ManyEchoes() {
    std::vector<test::EchoSpec> echoes;
    for (int n = 0; n < kAreas; ++n)
      echoes.push_back({Tag(n), "C:\\FILES\\" + Tag(n), "Area number " + std::to_string(n),
                        static_cast<uint16_t>(n % 3)});
    t.Echoes(echoes);
  }

  void ManyNewAreas() {
    std::vector<NemtNewAreaRecord> areas;
    for (int n = 0; n < kAreas; ++n)
      areas.push_back(test::NewArea(Tag(n), n % 2 ? "AMIGA" : "pcfiles", "New area",
                                    "D:\\NEW\\" + Tag(n) + "\\"));
    t.NewAreas(areas);
  }

  RunOptions Options(const std::vector<std::string>& args) const {
    RunOptions options;
    options.args = args;
    options.env = t.Env();
    // A file system without unnamed files (NFS, CIFS, FUSE): every
    // replacement is a named file from its start.
    if (namedTemporaries_) options.env["ORV_TEST_NO_TMPFILE"] = "1";
    options.cwd = t.cwd;
    return options;
  }

  // The run, timed.
  RunResult TimedRun(const RunOptions& options, int64_t& microseconds) const {
    const auto start = std::chrono::steady_clock::now();
    RunResult result = test::RunProgram(options);
    microseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now() - start)
                       .count();
    return result;
  }

  void Restore(const std::map<std::string, Bytes>& files) const {
    for (const auto& [path, bytes] : files) test::WriteFile(path, bytes);
  }

  // The temporary files of replacements in the tree's directories.
  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> found;
    for (const std::string& dir : {t.nemt, t.zep, t.sbbs, t.proboard, t.portal, t.cwd}) {
      for (const std::string& name : test::ListDir(dir))
        if (name.find(".orv-") != std::string::npos) found.push_back(dir + "/" + name);
    }
    return found;
  }

  void ExpectNoTemporaryFiles(const std::string& when) const {
    for (const std::string& path : TemporaryFiles()) ADD_FAILURE() << path << " left " << when;
  }

  // A kill can land between giving a finished temporary file its name and
  // renaming it over the target, a moment no process can close: the file
  // then holds the target's complete new content. It can also land between
  // linking the old target under a temporary name and renaming that over
  // its backup: the file then holds the target's old content. The next run
  // that replaces the target removes either. Anything else left behind is a
  // fault.
  void ExpectNoTemporaryFilesAfterAKill(const std::map<std::string, Bytes>& before,
                                        const std::map<std::string, Bytes>& after,
                                        const std::vector<std::string>& args,
                                        const std::string& when) const {
    const std::vector<std::string> left = TemporaryFiles();
    if (left.empty()) return;
    // Where replacements are named from their start, a kill leaves them
    // half-written: only the next run's clearing them counts.
    for (const std::string& path : namedTemporaries_ ? std::vector<std::string>() : left) {
      const std::string target = path.substr(0, path.find(".orv-"));
      ASSERT_TRUE(after.count(target) && before.count(target)) << path << " left " << when;
      const Bytes held = test::ReadFile(path);
      EXPECT_TRUE(held == after.at(target) || held == before.at(target))
          << path << " left " << when << " holds neither the new content nor the old ("
          << held.size() << " bytes)";
    }
    ASSERT_EQ(t.Run(args).status, 0);
    ExpectNoTemporaryFiles("after the run that followed a kill " + when);
  }

  void KillConversions();
  void KillAutomaticRuns();

  BbsTree t;
  std::vector<OutputFile> targets;
  bool namedTemporaries_ = false;
};

// Each target of a conversion that died is as before or as after.
void ExpectBeforeOrAfter(const std::vector<OutputFile>& targets,
                         const std::map<std::string, Bytes>& before,
                         const std::map<std::string, Bytes>& after, const std::string& when) {
  for (const OutputFile& target : targets) {
    const Bytes now = test::ReadFile(target.path);
    EXPECT_TRUE(now == before.at(target.path) || now == after.at(target.path))
        << target.path << " is neither old nor new " << when << " (" << now.size() << " bytes)";
  }
}

std::map<std::string, Bytes> Contents(const std::vector<OutputFile>& targets) {
  std::map<std::string, Bytes> files;
  for (const OutputFile& target : targets) files[target.path] = test::ReadFile(target.path);
  return files;
}

TEST_F(CrashConsistencyTest, KilledConversionLeavesEveryTargetOldOrNew) {
  KillConversions();
}

TEST_F(CrashConsistencyTest, KilledConversionWithoutUnnamedFilesLeavesEveryTargetOldOrNew) {
  namedTemporaries_ = true;
  KillConversions();
}

void CrashConsistencyTest::KillConversions() {
  OldTargets();
  ManyEchoes();
  const auto before = Contents(targets);
  int64_t duration = 0;
  const RunResult full = TimedRun(Options({"/U=FPSCO"}), duration);
  ASSERT_EQ(full.status, 0) << full.err;
  const auto after = Contents(targets);
  for (const OutputFile& target : targets) ASSERT_NE(before.at(target.path), after.at(target.path));

  int kills = 0;
  for (int i = 0; kills < kKillsWanted && i < kTriesAllowed; ++i) {
    Restore(before);
    RunOptions options = Options({"/U=FPSCO"});
    // Moments spread evenly over the run, each round shifted a little.
    options.killAfterMicroseconds =
        1 + duration * ((i % kKillsWanted) * 16 + (i / kKillsWanted) % 16) / (kKillsWanted * 16);
    const RunResult r = test::RunProgram(options);
    const std::string when = "after " + std::to_string(options.killAfterMicroseconds) + " us";
    ASSERT_TRUE(r.status == kKilledStatus || r.status == 0) << r.status << " " << when;
    if (r.status == kKilledStatus) ++kills;
    ExpectBeforeOrAfter(targets, before, after, when);
    ExpectNoTemporaryFilesAfterAKill(before, after, {"/U=FPSCO"}, when);
    if (HasFailure()) return;
  }
  EXPECT_GE(kills, kKillsWanted);
  RecordProperty("kills", kills);
  std::printf("conversion killed %d times in a run of %lld us\n", kills,
              static_cast<long long>(duration));
}

TEST_F(CrashConsistencyTest, ConversionStoppedByAFailingWriteLeavesEveryTargetOldOrNew) {
  OldTargets();
  ManyEchoes();
  const auto before = Contents(targets);
  ASSERT_EQ(t.Run({"/U=FPSCO"}).status, 0);
  const auto after = Contents(targets);
  std::size_t largest = 0;
  for (const auto& [path, bytes] : after) largest = std::max(largest, bytes.size());

  // Limits spread from a few bytes to just below the largest target: every
  // run meets a write that fails, in a different target or at a different
  // place of one.
  int failures = 0;
  for (int i = 0; i < kKillsWanted + 10; ++i) {
    Restore(before);
    RunOptions options = Options({"/U=FPSCO"});
    options.fileSizeLimit = 1 + (largest - 1) * static_cast<uint64_t>(i) / (kKillsWanted + 10);
    const RunResult r = test::RunProgram(options);
    const std::string when = "under a limit of " + std::to_string(options.fileSizeLimit);
    ASSERT_EQ(r.status, kWriteErrorStatus) << when << "\n" << r.err;
    // Under the smallest limits even the message is cut short.
    if (options.fileSizeLimit >= 4096) {
      EXPECT_TRUE(r.err.starts_with("Runtime error 101: disk write error (")) << r.err;
    }
    ++failures;
    ExpectBeforeOrAfter(targets, before, after, when);
    ExpectNoTemporaryFiles(when);
    if (HasFailure()) return;
  }
  EXPECT_GE(failures, kKillsWanted);
  RecordProperty("failures", failures);
  std::printf("conversion stopped by a failing write %d times\n", failures);
}

TEST_F(CrashConsistencyTest, KilledAutomaticRunLeavesEveryTargetOldOrComplete) {
  KillAutomaticRuns();
}

TEST_F(CrashConsistencyTest, KilledAutomaticRunWithoutUnnamedFilesLeavesEveryTargetOldOrComplete) {
  namedTemporaries_ = true;
  KillAutomaticRuns();
}

void CrashConsistencyTest::KillAutomaticRuns() {
  OldTargets();
  ManyNewAreas();
  auto before = Contents(targets);
  const Bytes newAreas = test::ReadFile(t.autoFile());
  int64_t duration = 0;
  const RunResult full = TimedRun(Options({}), duration);
  ASSERT_EQ(full.status, 0) << full.err;
  const auto after = Contents(targets);

  int kills = 0;
  for (int i = 0; kills < kKillsWanted && i < kTriesAllowed; ++i) {
    Restore(before);
    test::WriteFile(t.autoFile(), newAreas);
    RunOptions options = Options({});
    options.killAfterMicroseconds =
        1 + duration * ((i % kKillsWanted) * 16 + (i / kKillsWanted) % 16) / (kKillsWanted * 16);
    const RunResult r = test::RunProgram(options);
    const std::string when = "after " + std::to_string(options.killAfterMicroseconds) + " us";
    ASSERT_TRUE(r.status == kKilledStatus || r.status == 0) << r.status << " " << when;
    if (r.status == kKilledStatus) ++kills;
    ExpectBeforeOrAfter(targets, before, after, when);
    if (!test::Exists(t.autoFile())) {
      for (const OutputFile& target : targets)
        EXPECT_EQ(test::ReadFile(target.path), after.at(target.path))
            << target.path << ": NE_AUTO.IFE went before it was complete " << when;
    }
    // Every few kills, the run that follows finishes the work.
    if (kills % 5 == 0) {
      ExpectNoTemporaryFilesAfterAKill(before, after, {}, when);
      const RunResult next = test::RunProgram(Options({}));
      ASSERT_EQ(next.status, 0) << next.err;
      EXPECT_EQ(Contents(targets), after) << "the run after a kill " << when;
      EXPECT_FALSE(test::Exists(t.autoFile())) << when;
    }
    if (HasFailure()) return;
  }
  EXPECT_GE(kills, kKillsWanted);
  RecordProperty("kills", kills);
  std::printf("automatic run killed %d times in a run of %lld us\n", kills,
              static_cast<long long>(duration));
}

}  // namespace
}  // namespace orv
