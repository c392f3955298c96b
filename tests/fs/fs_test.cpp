// What the golden cases do not cover on a mounted file system: the editor's
// save, and a target another program holds open while a run renames over
// it. Each runs once with its tree on ext4 and once on the mount named by
// ORV_FS_ROOT, and the two must give the same bytes. tests/fs/real_fs_test
// mounts the file system and runs these; without ORV_FS_ROOT they skip.
//
//   ORV_FS_ROOT        a directory on the mounted file system
//   ORV_FS_HOLD_OPEN   1 where a file held open cannot be renamed over
//                      (SMB, as Windows does): the held-open case runs
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bbs/proboard_area_record.h"
#include "bbs/superbbs_area_record.h"
#include "fixtures/bbs_tree.h"
#include "fixtures/nemt_files.h"
#include "fixtures/record_bytes.h"
#include "fixtures/run_orv.h"
#include "fixtures/temp_dir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::RunResult;

std::string MountRoot() {
  const char* root = std::getenv("ORV_FS_ROOT");
  return root && *root ? root : "";
}

// A tree on the mount: its temporary directory is made there.
struct MountedTree {
  MountedTree() : env("TMPDIR", MountRoot().c_str()) {}
  test::ScopedEnv env;
  test::BbsTree t;
};

// Standard error on the mount may hold one line more than on ext4: the
// notice of a file system that keeps no owner or mode.
void ExpectSameErr(const std::string& ext4, const std::string& mounted) {
  if (ext4 == mounted) return;
  for (std::size_t begin = 0; begin < mounted.size();) {
    const std::size_t end = std::min(mounted.find('\n', begin), mounted.size() - 1) + 1;
    if (mounted.substr(0, begin) + mounted.substr(end) == ext4) return;
    begin = end;
  }
  ADD_FAILURE() << "standard error on ext4:\n" << ext4 << "on the mount:\n" << mounted;
}

// Every file of a directory, by name.
std::map<std::string, Bytes> FilesOf(const std::string& dir) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = test::ReadFile(entry.path().string());
  return files;
}

class MountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (MountRoot().empty()) GTEST_SKIP() << "ORV_FS_ROOT names no mounted file system";
  }
};

// ORV's own files of a tree: two groups, an echo's override, a magic.
void Configuration(test::BbsTree& t) {
  t.Groups({"PCFILES", "AMIGA"});
  t.Echoes({{"PC_UTIL", "C:\\UTIL", "Utilities", 0}, {"AMI_GAMES", "D:\\AMI", "Games", 1}});
  MainSettings settings;
  settings.updateTargets = kUpdateProBoard | kUpdateSuperBbs | kUpdateCtl;
  t.Orv(settings, {test::GroupParams("PCFILES"), test::GroupParams("AMIGA")});
  test::OrvEchoEntry util{test::GroupParams("PCFILES", "PC_UTIL")};
  util.params.sbbsSecurity.assign("50");
  util.overrideSbbs = 1;
  t.OrvEchoes({util});
  PortalMagic magic;
  magic.magicName.assign("NODELIST");
  magic.magicPath.assign("C:\\NODELIST");
  t.Magics({magic});
  t.Main();
  t.ZepCfg("BBSSYSTEM SBBS\r\nLOG N\r\n");
  test::WriteFile(t.sbbs + "/sconfig.bbs", {});
}

// The editor's save replaces ORV.CFF, ORVEC.CFF and ORVMG.CFF: twice, so
// that the second replaces what the first wrote, and leaves nothing else.
TEST_F(MountTest, TheEditorsSaveWritesWhatItWritesOnExt4) {
  test::BbsTree ext4;
  MountedTree mounted;
  for (test::BbsTree* t : {&ext4, &mounted.t}) Configuration(*t);
  for (int save = 1; save <= 2; ++save) {
    test::RunOptions options;
    options.binary = CONFIG_SAVE_DRIVER;
    options.args = {ext4.nemt + "/"};
    const RunResult onExt4 = test::RunProgram(options);
    options.args = {mounted.t.nemt + "/"};
    const RunResult onMount = test::RunProgram(options);
    ASSERT_EQ(onExt4.status, 0) << onExt4.err;
    EXPECT_EQ(onMount.status, 0) << "save " << save << ": " << onMount.err;
    EXPECT_EQ(onMount.out, onExt4.out);
    ExpectSameErr(onExt4.err, onMount.err);
    const auto want = FilesOf(ext4.nemt);
    const auto got = FilesOf(mounted.t.nemt);
    for (const auto& [name, bytes] : want) {
      if (name == "NEMAIN.CFF") continue;  // names the tree's own directory
      EXPECT_TRUE(got.count(name) && got.at(name) == bytes)
          << "save " << save << ": " << name << " differs or is missing";
    }
    for (const auto& [name, bytes] : got)
      EXPECT_TRUE(want.count(name)) << "save " << save << ": " << name << " left on the mount";
  }
}

// An automatic run's tree: SuperBBS's and ProBoard's lists, two new areas.
void AutomaticTree(test::BbsTree& t) {
  Configuration(t);
  SuperBbsAreaRecord sbbs;
  sbbs.name.assign("OLD_SBBS");
  test::WriteFile(t.sbbs + "/zepearch.bbs", test::RecordBytes(std::vector{sbbs}));
  ProBoardAreaRecord pb;
  pb.name = "OLD_PB";
  test::WriteFile(t.proboard + "/FILECFG.PRO", test::RecordBytes(std::vector{pb}));
  test::WriteText(t.sbbs + "/ZEPEARCH.CTL", "C:\\OLD 5 OLD_CTL\r\n");
  t.NewAreas({test::NewArea("PC_NEW", "PCFILES", "New", "E:\\NEW"),
              test::NewArea("AMI_NEW", "AMIGA", "", "E:\\AMI")});
}

std::map<std::string, Bytes> Targets(const test::BbsTree& t) {
  return {{"zepearch.bbs", test::ReadFile(t.sbbs + "/zepearch.bbs")},
          {"ZEPEARCH.CTL", test::ReadFile(t.sbbs + "/ZEPEARCH.CTL")},
          {"FILECFG.PRO", test::ReadFile(t.proboard + "/FILECFG.PRO")}};
}

RunResult RunAutomatic(const test::BbsTree& t, const std::string& busyWait) {
  test::RunOptions options;
  options.env = t.Env();
  options.env["ORV_BUSY_WAIT"] = busyWait;
  options.cwd = t.cwd;
  return test::RunProgram(options);
}

// A BBS node holds FILECFG.PRO open on the share while the run replaces it:
// the share refuses the rename, the run waits ORV_BUSY_WAIT seconds, leaves
// that target out with status 1 and keeps NE_AUTO.IFE; once the node lets
// go, the next run brings every target to what one run writes on ext4.
TEST_F(MountTest, ATargetHeldOpenElsewhereIsLeftOutAndTheNextRunConverges) {
  const char* holds = std::getenv("ORV_FS_HOLD_OPEN");
  if (!holds || std::string(holds) != "1")
    GTEST_SKIP() << "this file system renames over a file held open";
  test::BbsTree ext4;
  MountedTree mounted;
  for (test::BbsTree* t : {&ext4, &mounted.t}) AutomaticTree(*t);
  const RunResult reference = RunAutomatic(ext4, "1");
  ASSERT_EQ(reference.status, 0) << reference.err;
  const auto want = Targets(ext4);

  const std::string held = mounted.t.proboard + "/FILECFG.PRO";
  const Bytes old = test::ReadFile(held);
  const int fd = open(held.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  const RunResult busy = RunAutomatic(mounted.t, "1");
  close(fd);
  EXPECT_EQ(busy.status, 1) << busy.out << busy.err;
  EXPECT_NE(busy.err.find("FILECFG.PRO"), std::string::npos) << busy.err;
  EXPECT_TRUE(test::Exists(mounted.t.autoFile())) << "NE_AUTO.IFE went with a target left out";
  EXPECT_EQ(test::ReadFile(held), old) << "the target held open is not the old one";

  const RunResult again = RunAutomatic(mounted.t, "1");
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_FALSE(test::Exists(mounted.t.autoFile()));
  EXPECT_EQ(Targets(mounted.t), want) << "the targets are not those of one run on ext4";
  for (const std::string& dir : {mounted.t.sbbs, mounted.t.proboard})
    for (const std::string& name : test::ListDir(dir))
      EXPECT_EQ(name.find(".orv-"), std::string::npos) << dir << "/" << name << " left behind";
}

}  // namespace
}  // namespace orv
