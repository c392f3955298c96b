// make install: the programs, the editor's help file and the manual pages
// land below the prefix, and the manual pages render without a warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/run_orv.h"
#include "fixtures/temp_dir.h"

namespace orv::test {
namespace {

const std::vector<std::string> kInstalledFiles = {
    "bin/orv",
    "bin/orvdump",
    "share/orv/ORV.HLP",
    "share/man/man1/orv.1",
    "share/man/man1/orvdump.1",
};

TEST(Install, PutsAllFiveFilesBelowThePrefix) {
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
