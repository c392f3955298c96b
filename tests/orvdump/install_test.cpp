// make install: the programs, the editor's module and help file and the
// manual pages land below the prefix, the installed orv finds its editor
// there, and the manual pages render without a warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/bbs_tree.h"
#include "fixtures/run_orv.h"
#include "fixtures/temp_dir.h"

namespace orv::test {
namespace {

const std::vector<std::string> kInstalledFiles = {
    "bin/orv",           "bin/orvdump",          "lib/orv/orv-editor.so",
    "share/orv/ORV.HLP", "share/man/man1/orv.1", "share/man/man1/orvdump.1",
};

TEST(Install, PutsAllSixFilesBelowThePrefix) {
  TempDir prefix;
  RunOptions install;
  install.binary = ORV_CMAKE_COMMAND;
  install.args = {"--install", ORV_BUILD_DIR, "--prefix", prefix.path()};
  const RunResult run = RunProgram(install);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  for (const std::string& file : kInstalledFiles)
    EXPECT_TRUE(Exists(prefix / file)) << file << " missing after:\n" << run.out;

  EXPECT_EQ(ReadFile(prefix / "share/man/man1/orvdump.1"),
            ReadFile(std::string(ORV_SOURCE_DIR) + "/doc/orvdump.1"));
  RunOptions installed;
  installed.binary = prefix / "bin/orvdump";
  installed.args = {"--list-kinds"};
  EXPECT_EQ(RunProgram(installed).status, 0);

  // The installed orv /C loads its editor, which then finds no terminal.
  BbsTree t;
  t.Groups({"PCFILES"});
  t.Echoes({{"PC_UTIL", "C:\\FILES\\UTIL", "Utilities", 0}});
  RunOptions editor;
  editor.binary = prefix / "bin/orv";
  editor.args = {"/C"};
  editor.env = t.Env();
  editor.cwd = t.cwd;
  const RunResult r = RunProgram(editor);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "orv: the configuration editor needs a terminal; standard input is not one\n");
}

// groff is part of every system with man; where it is missing the check is
// skipped rather than failed.
constexpr int kNoGroff = 77;

TEST(ManualPages, RenderWithoutWarnings) {
  for (const char* page : {"orv.1", "orvdump.1"}) {
    RunOptions render;
    render.binary = "/bin/sh";
    render.args = {"-c",
                   "command -v groff >/dev/null || exit 77; groff -man -t -ww -z -Tutf8 \"$1\"",
                   "render", std::string(ORV_SOURCE_DIR) + "/doc/" + page};
    const RunResult run = RunProgram(render);
    if (run.status == kNoGroff) GTEST_SKIP() << "groff is not installed";
    EXPECT_EQ(run.status, 0) << page << "\n" << run.err;
    EXPECT_EQ(run.err, "") << page;
  }
}

}  // namespace
}  // namespace orv::test
