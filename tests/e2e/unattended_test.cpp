// Batch runs left alone, as NEMT's hook and cron start them: runs that
// repeat, overlap, meet a full disk or a file-size limit, find a target
// they cannot write, or wait for each other. Whatever happens, the next
// runs converge on every area of NE_AUTO.IFE exactly once in every enabled
// target, and nothing a run could not finish is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bbs/ctl_line.h"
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
using test::RunOptions;
using test::RunResult;

constexpr uid_t kNobody = 65534;

// What each record of a target file holds under `get`, in file order.
template <typename Record, typename Get>
std::vector<std::string> Each(const std::string& path, Get get) {
  std::vector<std::string> values;
  for (const Bytes& b : test::SplitRecords(test::ReadFile(path), Record::kSize))
    values.push_back(get(Record::decode(b.data())));
  return values;
}
std::vector<std::string> SuperBbsNames(const std::string& path) {
  return Each<SuperBbsAreaRecord>(path, [](const auto& r) { return r.name.str(); });
}
std::vector<std::string> ProBoardNames(const std::string& path) {
  return Each<ProBoardAreaRecord>(path, [](const auto& r) { return r.name; });
}
std::vector<std::string> PortalPaths(const std::string& path) {
  return Each<PortalOkRecord>(path, [](const auto& r) { return r.path.str(); });
}
std::vector<std::string> ZepNames(const std::string& path) {
  return Each<ZepAreaRecord>(path, [](const auto& r) { return r.areaName.str(); });
}
std::vector<std::string> CtlNames(const std::string& path) {
  std::vector<std::string> names;
  const std::string text = test::ReadText(path);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    names.push_back(ParseCtlLine(text.substr(at, end - at)).name);
    at = end + 2;
  }
  return names;
}

// Every enabled target present (empty), ZEP reading SuperBBS's areas, new
// areas in NE_AUTO.IFE that NEECHO.CFF lists too, as NEMT leaves them.
class UnattendedTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(t); }

  void Build(BbsTree& tree, int areas = 3) {
    tree.Groups({"PCFILES"});
    std::vector<test::EchoSpec> echoes;
    std::vector<NemtNewAreaRecord> fresh;
    for (int n = 0; n < areas; ++n) {
      const std::string tag = "AREA" + std::to_string(n);
      echoes.push_back({tag, "E:\\" + tag, "Area " + std::to_string(n), 0});
      fresh.push_back(NewArea(tag, "PCFILES", "Area " + std::to_string(n), "E:\\" + tag + "\\"));
    }
    tree.Echoes(echoes);
    settings.updateTargets = 31;
    settings.portalPath.assign(tree.portal);
    tree.Orv(settings, {test::GroupParams("PCFILES")});
    tree.OrvEchoes({});
    tree.Magics({});
    tree.Main();
    tree.NewAreas(fresh);
    tree.ZepCfg("BBSSYSTEM SBBS\r\nLOG N\r\n");
    test::WriteFile(tree.sbbs + "/sconfig.bbs", {});
    for (const std::string& target : Targets(tree)) test::WriteFile(target, {});
  }

  static std::vector<std::string> Targets(const BbsTree& tree) {
    return {tree.sbbs + "/zepearch.bbs", tree.proboard + "/FILECFG.PRO",
            tree.sbbs + "/ZEPEARCH.CTL", tree.portal + "/PORTAL.OKF", tree.zep + "/ZEPAREA.CFG"};
  }

  // Each of the tree's targets lists exactly these tags, once each.
  static void ExpectEveryTargetHolds(const BbsTree& tree, const std::vector<std::string>& tags,
                                     const std::string& when) {
    std::vector<std::string> paths;
    for (const std::string& tag : tags) paths.push_back("E:\\" + tag + "\\*.*");
    EXPECT_EQ(SuperBbsNames(tree.sbbs + "/zepearch.bbs"), tags) << when;
    EXPECT_EQ(ProBoardNames(tree.proboard + "/FILECFG.PRO"), tags) << when;
    EXPECT_EQ(CtlNames(tree.sbbs + "/ZEPEARCH.CTL"), tags) << when;
    EXPECT_EQ(PortalPaths(tree.portal + "/PORTAL.OKF"), paths) << when;
    EXPECT_EQ(ZepNames(tree.zep + "/ZEPAREA.CFG"), tags) << when;
  }

  // No temporary file and no lock file is left anywhere in the tree.
  static void ExpectNothingLeftBehind(const BbsTree& tree, const std::string& when) {
    for (const std::string& dir :
         {tree.nemt, tree.zep, tree.sbbs, tree.proboard, tree.portal, tree.cwd, tree.autoDir}) {
      for (const std::string& name : test::ListDir(dir)) {
        EXPECT_EQ(name.find(".orv-"), std::string::npos) << dir << "/" << name << " " << when;
        EXPECT_EQ(name.find(".LCK"), std::string::npos) << dir << "/" << name << " " << when;
      }
    }
  }

  RunOptions Options(const std::vector<std::string>& args = {}) const {
    RunOptions options;
    options.args = args;
    options.env = t.Env();
    options.cwd = t.cwd;
    return options;
  }

  BbsTree t;
  MainSettings settings;
  const std::vector<std::string> kTags = {"AREA0", "AREA1", "AREA2"};
};

TEST_F(UnattendedTest, RepeatedRunsAddNothingTwice) {
  settings.deleteAutoFile = 0;
  t.Orv(settings, {test::GroupParams("PCFILES")});
  // An area listed twice, and once more under another case.
  Bytes twice = test::ReadFile(t.autoFile());
  const Bytes again = test::NewAreasBytes({NewArea("area1", "PCFILES", "Again", "E:\\OTHER")});
  twice.insert(twice.end(), again.begin(), again.end());
  test::WriteFile(t.autoFile(), twice);
  settings.filesBbsMode = 1;
  settings.altDirectory.assign("L:\\");
  t.Orv(settings, {test::GroupParams("PCFILES")});

  RunResult r = t.Run();
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // Portal matches areas by directory: E:\OTHER is a place of its own.
  EXPECT_NE(r.out.find("Found new Area: area1 - Group: PCFILES\n"
                       "Already in SuperBBS-Config, ZEPEARCH.CTL, ZEP-Config, Proboard-Config: "
                       "not added again\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(SuperBbsNames(t.sbbs + "/zepearch.bbs"), kTags);
  EXPECT_EQ(PortalPaths(t.portal + "/PORTAL.OKF").size(), 4u);
  // A skipped area takes no list number.
  const Bytes sbbs = test::ReadFile(t.sbbs + "/zepearch.bbs");
  EXPECT_EQ(SuperBbsAreaRecord::decode(sbbs.data() + 2 * SuperBbsAreaRecord::kSize).listPath.str(),
            "L:\\FILES003.BBS");

  const auto written = t.Snapshot();
  for (int run = 0; run < 3; ++run) {
    r = t.Run();
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Found new Area: AREA0 - Group: PCFILES\n"
                         "Already in SuperBBS-Config, ZEPEARCH.CTL, ZEP-Config, Portal-OK-File, "
                         "Proboard-Config: not added again\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(t.Snapshot(), written) << "run " << run;
  }
}

TEST_F(UnattendedTest, EntriesThatHoldTheAreaAlready) {
  // Names with a description behind the tag, in other cases, and a Portal
  // entry by directory: every target already holds AREA0 and AREA1.
  auto superBbs = [](const std::string& name) {
    SuperBbsAreaRecord r;
    r.name.assign(name);
    Bytes b(SuperBbsAreaRecord::kSize);
    r.encode(b.data());
    return b;
  };
  Bytes sbbs = superBbs("area0 - Old description");
  const Bytes second = superBbs("AREA1");
  sbbs.insert(sbbs.end(), second.begin(), second.end());
  const Bytes near = superBbs("AREA2X - not AREA2");
  sbbs.insert(sbbs.end(), near.begin(), near.end());
  test::WriteFile(t.sbbs + "/zepearch.bbs", sbbs);
  ProBoardAreaRecord pb;
  pb.name = "Area0 - x";
  Bytes pbBytes(2 * ProBoardAreaRecord::kSize);
  pb.encode(pbBytes.data());
  pb.name = "AREA1";
  pb.encode(pbBytes.data() + ProBoardAreaRecord::kSize);
  test::WriteFile(t.proboard + "/FILECFG.PRO", pbBytes);
  test::WriteText(t.sbbs + "/ZEPEARCH.CTL", "E:\\A 5 AREA0_-_Old\r\nE:\\B  area1\r\n");
  PortalOkRecord portal;
  portal.path.assign("e:\\area0\\*.*");
  Bytes portalBytes(PortalOkRecord::kSize);
  portal.encode(portalBytes.data());
  test::WriteFile(t.portal + "/PORTAL.OKF", portalBytes);
  ZepAreaRecord zep;
  zep.areaName.assign("AREA1");
  Bytes zepBytes(ZepAreaRecord::kSize);
  zep.encode(zepBytes.data());
  test::WriteFile(t.zep + "/ZEPAREA.CFG", zepBytes);

  const RunResult r = t.Run();
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(SuperBbsNames(t.sbbs + "/zepearch.bbs"),
            (std::vector<std::string>{"area0 - Old description", "AREA1", "AREA2X - not AREA2",
                                      "AREA2"}));
  EXPECT_EQ(ProBoardNames(t.proboard + "/FILECFG.PRO"),
            (std::vector<std::string>{"Area0 - x", "AREA1", "AREA2"}));
  EXPECT_EQ(CtlNames(t.sbbs + "/ZEPEARCH.CTL"),
            (std::vector<std::string>{"AREA0 - Old", "area1", "AREA2"}));
  EXPECT_EQ(PortalPaths(t.portal + "/PORTAL.OKF"),
            (std::vector<std::string>{"e:\\area0\\*.*", "E:\\AREA1\\*.*", "E:\\AREA2\\*.*"}));
  EXPECT_EQ(ZepNames(t.zep + "/ZEPAREA.CFG"),
            (std::vector<std::string>{"AREA1", "AREA0", "AREA2"}));
  EXPECT_NE(r.out.find("Found new Area: AREA0 - Group: PCFILES\n"
                       "Already in SuperBBS-Config, ZEPEARCH.CTL, Portal-OK-File, Proboard-Config: "
                       "not added again\n"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(test::Exists(t.autoFile()));
}

// Each way a target can be left out: the run says where and why, writes the
// other targets and keeps NE_AUTO.IFE; once the target is mended the next
// run brings it the areas and adds nothing twice elsewhere.
TEST_F(UnattendedTest, LeftOutTargetGetsItsAreasOnceMended) {
  struct Case {
    const char* name;
    std::function<void(const std::string&file)> spoil, mend;
    std::string why;
    bool asNobody = false;
    bool unmapped = false;  // PROBOARD on a drive no variable maps
  };
  const std::vector<Case> cases = {
      {"Missing", [](const std::string& f) { std::remove(f.c_str()); },
       [](const std::string& f) { test::WriteFile(f, {}); }, "No such file or directory"},
      {"PartialRecord", [](const std::string& f) { test::WriteFile(f, Bytes(100, 0)); },
       [](const std::string& f) { test::WriteFile(f, {}); }, "ends in a partial record"},
      {"Unreadable", [](const std::string& f) { chmod(f.c_str(), 0); },
       [](const std::string& f) { chmod(f.c_str(), 0644); }, "Permission denied", true},
      {"NotWritable", [](const std::string& f) { chmod(f.c_str(), 0444); },
       [](const std::string& f) { chmod(f.c_str(), 0644); }, "Permission denied", true},
      {"UnmappedDrive", [](const std::string&) {}, [](const std::string&) {},
       "drive P: is not mapped (ORV_DRIVE_P is not set)", false, true},
  };
  for (const Case& c : cases) {
    BbsTree tree;
    Build(tree);
    const std::string file = tree.proboard + "/FILECFG.PRO";
    RunOptions options;
    options.env = tree.Env();
    options.cwd = tree.cwd;
    if (c.unmapped) options.env["PROBOARD"] = "P:\\PB";
    if (c.asNobody) {
      const std::string root = std::filesystem::path(tree.nemt).parent_path().string();
      options.binary = root + "/orv";
      std::filesystem::copy_file(ORV_BINARY, options.binary);
      for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
      ASSERT_EQ(lchown(root.c_str(), kNobody, kNobody), 0);
      options.userId = kNobody;
    }
    c.spoil(file);
    const Bytes autoBefore = test::ReadFile(tree.autoFile());
    RunResult r = test::RunProgram(options);
    const std::string where = c.unmapped ? "P:\\PB\\FILECFG.PRO" : file;
    EXPECT_EQ(r.status, 1) << c.name << r.out << r.err;
    EXPECT_NE(r.out.find("ERROR: FILECFG.PRO not updated (" + where + ": " + c.why + ")\n"),
              std::string::npos)
        << c.name << r.out;
    EXPECT_NE(r.err.find("orv: " + where + ": " + c.why + "; FILECFG.PRO not updated\n"),
              std::string::npos)
        << c.name << r.err;
    if (c.unmapped) {
      EXPECT_NE(r.err.find("orv: drive P: is not mapped; set ORV_DRIVE_P to its host directory\n"),
                std::string::npos)
          << r.err;
    }
    EXPECT_EQ(test::ReadFile(tree.autoFile()), autoBefore) << c.name;
    EXPECT_EQ(SuperBbsNames(tree.sbbs + "/zepearch.bbs"), kTags) << c.name;

    if (c.unmapped) {
      options.env["ORV_DRIVE_P"] = tree.proboard.substr(0, tree.proboard.rfind('/'));
      options.env["PROBOARD"] = "P:\\pb";
    }
    c.mend(file);
    r = test::RunProgram(options);
    EXPECT_EQ(r.status, 0) << c.name << r.out << r.err;
    EXPECT_EQ(test::WithoutKeptBackups(r.err), "") << c.name;
    ExpectEveryTargetHolds(tree, kTags, c.name);
    EXPECT_FALSE(test::Exists(tree.autoFile())) << c.name;
    ExpectNothingLeftBehind(tree, c.name);
  }
}

TEST_F(UnattendedTest, ConversionOfSomeTargetsKeepsTheNewAreasForTheOthers) {
  RunResult r = t.Run({"/U=S"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(test::Exists(t.autoFile()));
  // Without ZEP among its targets the conversion names the areas with their
  // descriptions; the automatic run knows them by their tags all the same.
  const std::vector<std::string> described = {"AREA0 - Area 0", "AREA1 - Area 1", "AREA2 - Area 2"};
  EXPECT_EQ(SuperBbsNames(t.sbbs + "/zepearch.bbs"), described);
  r = t.Run();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Already in SuperBBS-Config: not added again\n"), std::string::npos)
      << r.out;
  EXPECT_EQ(SuperBbsNames(t.sbbs + "/zepearch.bbs"), described);
  EXPECT_EQ(ProBoardNames(t.proboard + "/FILECFG.PRO"), kTags);
  EXPECT_EQ(ZepNames(t.zep + "/ZEPAREA.CFG"), kTags);
  EXPECT_FALSE(test::Exists(t.autoFile()));

  // A conversion of every enabled target takes NE_AUTO.IFE with it; ZEP
  // without ZEP.CFG is not installed and needs nothing.
  t.NewAreas({NewArea("AREA0", "PCFILES", "", "E:\\AREA0")});
  std::remove((t.zep + "/ZEP.CFG").c_str());
  r = t.Run({"/U=SPCO"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(test::Exists(t.autoFile()));
}

// The conversion and the automatic run on a file system that fills up, at
// free sizes from none to nearly enough: runtime error 101 naming the file
// and the system's reason, every target byte for byte as it was, and
// NE_AUTO.IFE kept; with room, the next run completes.
TEST_F(UnattendedTest, FullDiskChangesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system takes root";
  for (const int areas : {3, 400}) {
    for (const bool conversion : {false, true}) {
      // The tree on a file system of its own, filled to leave each size
      // free; what the runs print is kept elsewhere.
      test::TempDir mountPoint;
      ASSERT_EQ(mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, "size=4m"), 0);
      struct Unmount {
        std::string path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
      } unmount{mountPoint.path()};
      std::optional<BbsTree> tree;
      {
        test::ScopedEnv tmp("TMPDIR", mountPoint.path().c_str());
        tree.emplace();
      }
      Build(*tree, areas);
      const std::vector<std::string> args =
          conversion ? std::vector<std::string>{"/U=FSPOC"} : std::vector<std::string>{};
      // About what a complete run writes.
      const uint64_t needed = static_cast<uint64_t>(areas) * (253 + 266 + 128 + 92 + 40) + 20;
      const auto before = tree->Snapshot();
      const std::string filler = mountPoint.path() + "/filler";
      for (const uint64_t free : {uint64_t{0}, needed / 4, needed / 2, needed - 1}) {
        const std::string name = (conversion ? "conversion, " : "automatic run, ") +
                                 std::to_string(areas) + " areas, " + std::to_string(free) +
                                 " bytes free";
        {
          std::remove(filler.c_str());
          FILE* f = std::fopen(filler.c_str(), "wb");
          ASSERT_NE(f, nullptr);
          std::vector<char> block(4096, 'f');
          while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
          }
          std::fclose(f);
          const uint64_t size = std::filesystem::file_size(filler);
          std::filesystem::resize_file(filler, size > free ? size - free : 0);
        }
        const RunResult r = tree->Run(args);
        // The pages a file takes can make "nearly enough" enough.
        if (r.status == 0 && free > 0) break;
        EXPECT_EQ(r.status, 101) << name << "\n" << r.out << r.err;
        EXPECT_TRUE(r.err.starts_with("Runtime error 101: disk write error (")) << name << r.err;
        EXPECT_NE(r.err.find(": No space left on device)\n"), std::string::npos) << name << r.err;
        EXPECT_EQ(tree->Snapshot(), before) << name;
        ExpectNothingLeftBehind(*tree, name);
        if (HasFailure()) return;
      }
      std::remove(filler.c_str());
      const RunResult r = tree->Run(args);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_FALSE(test::Exists(tree->autoFile()));
    }
  }
}

// A file-size limit that cuts a write inside a record: EFBIG, runtime error
// 101, nothing changed.
TEST_F(UnattendedTest, FileSizeLimitInsideARecordChangesNothing) {
  BbsTree tree;
  Build(tree, 2000);
  for (const bool conversion : {false, true}) {
    const auto before = tree.Snapshot();
    RunOptions options;
    options.args = conversion ? std::vector<std::string>{"/U=FSPOC"} : std::vector<std::string>{};
    options.env = tree.Env();
    options.cwd = tree.cwd;
    options.fileSizeLimit = 1000 * SuperBbsAreaRecord::kSize + 100;
    const RunResult r = test::RunProgram(options);
    EXPECT_EQ(r.status, 101) << r.out << r.err;
    EXPECT_NE(r.err.find(": File too large)\n"), std::string::npos) << r.err;
    EXPECT_EQ(tree.Snapshot(), before);
    ExpectNothingLeftBehind(tree, conversion ? "conversion" : "automatic run");
  }
}

// Twenty automatic runs started at once, with NE_AUTO.IFE kept and removed;
// six conversions at once give the bytes of one.
TEST_F(UnattendedTest, RunsAtOnceTakeTurns) {
  for (const uint16_t keep : {uint16_t{0}, uint16_t{1}}) {
    BbsTree tree;
    Build(tree);
    settings.deleteAutoFile = keep ? 0 : 1;
    tree.Orv(settings, {test::GroupParams("PCFILES")});
    std::vector<RunResult> results(20);
    std::vector<std::thread> runs;
    for (RunResult& result : results) runs.emplace_back([&tree, &result] { result = tree.Run(); });
    for (std::thread& run : runs) run.join();
    for (const RunResult& r : results) EXPECT_EQ(r.status, 0) << r.out << r.err;
    ExpectEveryTargetHolds(tree, kTags, keep ? "NE_AUTO.IFE kept" : "NE_AUTO.IFE removed");
    EXPECT_EQ(test::Exists(tree.autoFile()), keep != 0);
    ExpectNothingLeftBehind(tree, "after 20 runs at once");
  }

  settings.deleteAutoFile = 1;
  BbsTree tree;
  Build(tree, 300);
  ASSERT_EQ(tree.Run({"/U=FSPOC"}).status, 0);
  const auto alone = tree.Snapshot();
  tree.NewAreas({});
  std::vector<RunResult> results(6);
  std::vector<std::thread> runs;
  for (RunResult& result : results)
    runs.emplace_back([&tree, &result] { result = tree.Run({"/U=FSPOC"}); });
  for (std::thread& run : runs) run.join();
  for (const RunResult& r : results) EXPECT_EQ(r.status, 0) << r.err;
  auto together = tree.Snapshot();
  auto expected = alone;
  expected.erase(tree.autoFile());
  EXPECT_EQ(together, expected);
  ExpectNothingLeftBehind(tree, "after 6 conversions at once");
}

// A lock held on the NEMT directory, as another batch run holds it.
class HeldLock {
 public:
  explicit HeldLock(const std::string& directory)
      : fd_(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_EQ(flock(fd_, LOCK_EX), 0);
  }
  ~HeldLock() { Release(); }
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

TEST_F(UnattendedTest, RunWaitsForTheLockAndGivesUpAfterItsTime) {
  const auto before = t.Snapshot();
  {
    HeldLock held(t.nemt);
    RunOptions options = Options();
    options.env["ORV_LOCK_WAIT"] = "1";
    const RunResult r = test::RunProgram(options);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "orv: another batch run works on " + t.nemt +
                         "; waiting up to 1 seconds\n"
                         "orv: " +
                         t.nemt + ": still locked by another batch run after 1 seconds\n");
    EXPECT_EQ(t.Snapshot(), before);
  }
  // A run that waits goes on once the lock is free; a dry run waits too.
  for (const bool dry : {true, false}) {
    HeldLock held(t.nemt);
    RunResult r;
    std::thread run([&] {
      r = test::RunProgram(
          Options(dry ? std::vector<std::string>{"--dry-run"} : std::vector<std::string>{}));
    });
    // Long enough for the run to start and find the lock taken, even on a
    // busy machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(t.Snapshot(), before);
    held.Release();
    run.join();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::WithoutKeptBackups(r.err),
              "orv: another batch run works on " + t.nemt + "; waiting up to 60 seconds\n");
  }
  ExpectEveryTargetHolds(t, kTags, "after the wait");
  ExpectNothingLeftBehind(t, "after the wait");
}

TEST_F(UnattendedTest, SecondEditorIsRefused) {
  const std::string lockFile = t.nemt + "/ORVEDIT.LCK";
  const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  const RunResult r = test::RunProgram(Options({"/C"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Another ORV /C runs on this NEMT directory! Aborting...\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.err, "orv: " + lockFile + ": locked by another editor\n");
  // Batch runs do not wait for an editor.
  const RunResult batch = t.Run();
  EXPECT_EQ(batch.status, 0) << batch.err;
  close(fd);
}

// NEMT appends to NE_AUTO.IFE while the run works: the file stays, and the
// next run takes the new record and finds the others already there. The
// run is held up at its end by a Portal-OK-File that is a pipe, written in
// place, which the test reads only once it has added the record.
TEST_F(UnattendedTest, RecordAddedDuringTheRunIsKept) {
  BbsTree tree;
  Build(tree, 600);  // more Portal bytes than a pipe holds
  const std::string pipe = tree.portal + "/PORTAL.OKF";
  std::remove(pipe.c_str());
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  RunResult r;
  std::thread run([&] { r = tree.Run(); });
  pollfd ready{reader, POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 20000), 1);  // the run is writing its last target
  Bytes list = test::ReadFile(tree.autoFile());
  const Bytes added = test::NewAreasBytes({NewArea("LATE", "PCFILES", "", "E:\\LATE")});
  list.insert(list.end(), added.begin(), added.end());
  test::WriteFile(tree.autoFile(), list);
  std::vector<char> buffer(65536);
  while (true) {
    const ssize_t n = read(reader, buffer.data(), buffer.size());
    if (n > 0) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd more{reader, POLLIN, 0};
      if (poll(&more, 1, 2000) == 1) continue;
    }
    break;
  }
  run.join();
  close(reader);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(test::Exists(tree.autoFile()));

  std::remove(pipe.c_str());
  test::WriteFile(pipe, {});
  r = tree.Run();
  EXPECT_EQ(r.status, 0) << r.err;
  const auto names = SuperBbsNames(tree.sbbs + "/zepearch.bbs");
  ASSERT_EQ(names.size(), 601u);
  EXPECT_EQ(names.back(), "LATE");
  EXPECT_FALSE(test::Exists(tree.autoFile()));
}

// A numbered list name that leaves ProBoard no room for its NUL is written
// empty, and the run says which area it was.
TEST_F(UnattendedTest, ProBoardListNameTooLongIsLeftEmpty) {
  settings.filesBbsMode = 1;
  settings.altDirectory.assign(std::string("L:\\") + std::string(64, 'D'));
  t.Orv(settings, {test::GroupParams("PCFILES")});
  test::WriteFile(t.proboard + "/FILECFG.PRO", Bytes(999 * ProBoardAreaRecord::kSize, 0));
  t.NewAreas({NewArea("AREA0", "PCFILES", "", "E:\\AREA0")});
  const RunResult r = t.Run();
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string name = std::string("L:\\") + std::string(64, 'D') + "FILES1000.BBS";
  EXPECT_NE(r.out.find("Warning: list " + name +
                       " of AREA0 is too long for ProBoard; FILES.BBS of its directory is used\n"),
            std::string::npos)
      << r.out;
  const Bytes pb = test::ReadFile(t.proboard + "/FILECFG.PRO");
  ASSERT_EQ(pb.size(), 1000u * ProBoardAreaRecord::kSize);
  EXPECT_EQ(ProBoardAreaRecord::decode(pb.data() + 999 * ProBoardAreaRecord::kSize).listPath, "");
}

// Runs on file systems unlike this one, as NFS, SMB, FUSE mounts and FAT
// are: strace refuses what they refuse (rename over a file another program
// holds open, locks), and the replacements' own switch takes the named way
// where unnamed files are refused.
class FileSystemTest : public UnattendedTest {
 protected:
  // orv under strace with these options.
  RunResult RunUnder(const std::vector<std::string>& strace,
                     const std::map<std::string, std::string>& env = {}) const {
    RunOptions options = Options();
    options.env.insert(env.begin(), env.end());
    options.env["ASAN_OPTIONS"] = "detect_leaks=0";
    options.binary = "/usr/bin/strace";
    options.args = strace;
    options.args.push_back(ORV_BINARY);
    return test::RunProgram(options);
  }

  // A temporary file a killed run left beside each target, and the
  // listing that shows whether the run removed it.
  std::vector<std::string> LeaveLeftovers() const {
    std::vector<std::string> left;
    for (const std::string& target : Targets(t)) {
      left.push_back(target + ".orv-KILLED");
      test::WriteText(left.back(), "half");
    }
    return left;
  }
};

// Without unnamed files every replacement is a named file from its start;
// the leftovers of a killed run go before this run makes its own, never
// after it (which took this run's live files for them).
TEST_F(FileSystemTest, RunsWithoutUnnamedFilesClearOnlyWhatKilledRunsLeft) {
  const std::vector<std::string> left = LeaveLeftovers();
  RunOptions options = Options();
  options.env["ORV_TEST_NO_TMPFILE"] = "1";
  const RunResult r = test::RunProgram(options);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(test::WithoutKeptBackups(r.err), "");
  ExpectEveryTargetHolds(t, kTags, "without unnamed files");
  EXPECT_FALSE(test::Exists(t.autoFile()));
  ExpectNothingLeftBehind(t, "without unnamed files");
}

// Where locks are refused another run may be at work: what looks left over
// may be its live file, and stays.
TEST_F(FileSystemTest, RunsWithoutTheLockClearNothing) {
  const std::vector<std::string> left = LeaveLeftovers();
  const RunResult r =
      RunUnder({"-qq", "-o", "/dev/null", "-e", "trace=flock", "-e", "inject=flock:error=ENOLCK"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.err.find("orv: warning: cannot lock " + t.nemt), std::string::npos) << r.err;
  ExpectEveryTargetHolds(t, kTags, "without the lock");
  for (const std::string& path : left) EXPECT_TRUE(test::Exists(path)) << path;
}

// A target another program holds open on a share that refuses to replace
// an open file: tried again for ORV_BUSY_WAIT seconds, then left out with
// the reason while the others go in place; NE_AUTO.IFE stays, and the next
// run brings it the areas, nothing twice.
TEST_F(FileSystemTest, ATargetHeldOpenElsewhereIsLeftOutUntilTheNextRun) {
  // Without Portal, FILECFG.PRO goes in place last: its backup is the
  // seventh rename, the target itself the eighth, and every rename from
  // there on is refused.
  settings.updateTargets = 31 & ~kUpdatePortal;
  t.Orv(settings, {test::GroupParams("PCFILES")});
  const std::string held = t.proboard + "/FILECFG.PRO";
  const auto start = std::chrono::steady_clock::now();
  const RunResult r = RunUnder(
      {"-qq", "-o", "/dev/null", "-e", "trace=rename", "-e", "inject=rename:error=EBUSY:when=8+"},
      {{"ORV_BUSY_WAIT", "1"}});
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  ASSERT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("orv: " + held + ": Device or resource busy; FILECFG.PRO not updated\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("ERROR: FILECFG.PRO not updated (" + held + ": Device or resource busy)"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.err.find("kept the previous " + held), std::string::npos) << r.err;
  EXPECT_EQ(test::ReadFile(held), Bytes{});
  EXPECT_EQ(SuperBbsNames(t.sbbs + "/zepearch.bbs"), kTags);
  EXPECT_EQ(ZepNames(t.zep + "/ZEPAREA.CFG"), kTags);
  EXPECT_TRUE(test::Exists(t.autoFile()));
  ExpectNothingLeftBehind(t, "after the busy run");
  const RunResult next = test::RunProgram(Options());
  ASSERT_EQ(next.status, 0) << next.out << next.err;
  EXPECT_EQ(ProBoardNames(held), kTags);
  EXPECT_EQ(SuperBbsNames(t.sbbs + "/zepearch.bbs"), kTags);
  EXPECT_EQ(CtlNames(t.sbbs + "/ZEPEARCH.CTL"), kTags);
  EXPECT_EQ(ZepNames(t.zep + "/ZEPAREA.CFG"), kTags);
  EXPECT_FALSE(test::Exists(t.autoFile()));
}

// ORV never renames over, or removes, a file it holds open itself: a share
// refuses it, NFS leaves a .nfsXXXX file in its place.
TEST_F(FileSystemTest, NoFileIsRenamedOverOrRemovedWhileTheRunHoldsItOpen) {
  test::TempDir logDir;
  const std::string log = logDir / "trace";
  const RunResult r =
      RunUnder({"-qq", "-y", "-o", log, "-e",
                "trace=open,openat,close,rename,renameat,renameat2,unlink,unlinkat"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  ExpectEveryTargetHolds(t, kTags, "traced");
  std::map<std::string, std::string> open;  // descriptor: the file it holds
  std::ifstream in(log);
  int replaced = 0;
  for (std::string line; std::getline(in, line);) {
    const auto quoted = [&](std::size_t n) {
      std::size_t at = 0;
      for (std::size_t i = 0; i < n; ++i) at = line.find('"', line.find('"', at) + 1) + 1;
      const std::size_t from = line.find('"', at);
      return from == std::string::npos ? std::string()
                                       : line.substr(from + 1, line.find('"', from + 1) - from - 1);
    };
    if (line.starts_with("open")) {
      const std::size_t eq = line.rfind("= ");
      const std::size_t angle = line.find('<', eq);
      if (eq == std::string::npos || angle == std::string::npos) continue;
      open[line.substr(eq + 2, angle - eq - 2)] =
          line.substr(angle + 1, line.rfind('>') - angle - 1);
    } else if (line.starts_with("close(")) {
      open.erase(line.substr(6, line.find('<') - 6));
    } else if (line.starts_with("rename") || line.starts_with("unlink")) {
      const std::string named = line.starts_with("rename") ? quoted(1) : quoted(0);
      if (named.empty()) continue;
      for (const auto& [fd, path] : open)
        EXPECT_NE(path, named) << "held open as " << fd << ": " << line;
      ++replaced;
    }
  }
  EXPECT_GT(replaced, 5);
}

}  // namespace
}  // namespace orv
