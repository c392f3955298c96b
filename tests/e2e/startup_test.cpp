// The orv binary's start-up as a sysop sees it: banner, usage text, the
// loading messages and the exit statuses.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/nemt_files.h"
#include "fixtures/run_orv.h"
#include "fixtures/temp_dir.h"

namespace orv {
namespace {

using test::RunOptions;
using test::RunProgram;
using test::RunResult;

// What a run prints first: the version line and a blank line. ORV_VERSION_LINE has to be a string
// literal, as it is joined to the next one at compile time.
const std::string kBanner = ORV_VERSION_LINE "  14.03.94\n\n";

// The Greek letter in the Portal-of-Power version is the one character here outside ASCII, so its
// bytes depend on the console's encoding. The caller passes them: CE 93 for UTF-8, the single byte
// E2 for code page 437.
std::string UsageText(const std::string& gamma) {
  return "Usage: ORV <options>\n"
         "\n"
         "Options: /?        - This Text\n"
         "         /U=<PROG> - Convert NEMT-Config to <PROG>\n"
         "         /C        - Change Configuration\n"
         "\n"
         "Prog:    F - ZEP      (Version 1.52)\n"
         "         S - SuperBBS (Version 1.17)\n"
         "         P - ProBoard (Version 2.X)\n"
         "         O - Portal-of-Power (Version 0.62" +
         gamma +
         ")\n"
         "         C - ZEPEARCH.CTL\n"
         "\n"
         "Examples:\n"
         "ORV /U=FSPOC    - Convert NEMT-Config to all supported programs\n"
         "\n"
         "ORV /C          - Change Configuration of ORV\n";
}

TEST(StartupTest, UsageTextNeedsNoConfiguration) {
  test::TempDir empty;
  // Slash or dash, question mark or letter, and either case of the letter ask for the same text.
  for (const char* arg : {"/?", "-?", "/h", "-H"}) {
    RunOptions options;
    options.args = {arg};
    options.cwd = empty.path();
    RunResult r = RunProgram(options);
    EXPECT_EQ(r.status, 0) << arg;
    EXPECT_EQ(r.out, kBanner + UsageText("\xCE\x93")) << arg;  // Γ in UTF-8
    EXPECT_EQ(r.err, "") << arg;
  }
  // None of the four runs may leave a file behind, such as a configuration with default values.
  EXPECT_TRUE(test::ListDir(empty.path()).empty());
}

// --help is the usage text byte for byte, then the long options it lacks;
// after "--" the word is ORV's own argument again, and only the usage text.
TEST(StartupTest, HelpAddsTheLongOptionsToTheUsageText) {
  test::TempDir empty;
  RunOptions options;
  options.cwd = empty.path();
  // With the C locale the letter is expected as its single raw byte, here and in the second run,
  // which keeps this environment and directory.
  options.env = {{"LC_ALL", "C"}};
  options.args = {"--help"};
  RunResult r = RunProgram(options);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kBanner + UsageText("\xE2") +
                       "\n"
                       "Long:    --dry-run - Show what a batch run would do, change no file\n"
                       "         --check   - Tell what each target lacks (--check=<PROG>: those)\n"
                       "                     Status 0 in step, 1 not in step, 2 not all checked\n"
                       "         --json    - With --check: one JSON document for monitoring\n"
                       "         --version - Show the version line\n"
                       "         --help    - This Text\n"
                       "\n"
                       "Long options count wherever they stand; one argument of ORV's own.\n");
  EXPECT_EQ(r.err, "");

  // Only the arguments change. The exact comparison below shows that the section on long options
  // is gone.
  options.args = {"--", "--help"};
  r = RunProgram(options);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kBanner + UsageText("\xE2"));
  EXPECT_TRUE(test::ListDir(empty.path()).empty());
}

TEST(StartupTest, ConsoleBytesAreRawCodePage437OutsideUtf8) {
  test::TempDir empty;
  RunOptions options;
  options.args = {"/?"};
  options.cwd = empty.path();
  options.env = {{"LC_ALL", "C"}};
  RunResult r = RunProgram(options);
  EXPECT_EQ(r.out, kBanner + UsageText("\xE2"));
}

TEST(StartupTest, MissingGroupFileStopsWithStatusOne) {
  // The directory exists but is empty, so the run stops at the first file it loads.
  test::TempDir nemt;
  RunOptions options;
  options.env = {{"NEMT", nemt.path()}};
  RunResult r = RunProgram(options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + "ERROR: NEGROUP.CFF not found! Aborting...\n");
  // The sysop's message on standard output names just the file; the full path and the system's
  // reason go to standard error.
  EXPECT_EQ(r.err, "orv: cannot open " + nemt.path() + "/NEGROUP.CFF: No such file or directory\n");
  EXPECT_TRUE(test::ListDir(nemt.path()).empty());
}

TEST(StartupTest, LoadsFromTheCurrentDirectoryWhenNemtIsUnset) {
  test::TempDir cwd;
  // The name is in lower case on purpose, while the program's messages have it in capitals. NEMT
  // is not set here, so the file can only be found through the current directory.
  test::WriteFile(cwd / "negroup.cff", test::NemtGroupsBytes({"A"}));
  RunOptions options;
  options.cwd = cwd.path();
  RunResult r = RunProgram(options);
  // The group list is read, the missing ORV.CFF is only warned about, and the missing list of
  // echoes ends the run. The order of the two messages shows the order of loading.
  EXPECT_EQ(r.status, 1);
  // NEGROUP.CFF is found whatever its case; NEECHO.CFF is missing.
  EXPECT_EQ(r.out, kBanner + "ERROR: Warning: ORV.CFF not found! Using defaults...\n" +
                       "ERROR: NEECHO.CFF not found! Aborting...\n");
}

TEST(StartupTest, WarningsForOptionalFilesComeInLoadingOrder) {
  test::TempDir nemt;
  test::WriteFile(nemt / "NEGROUP.CFF", test::NemtGroupsBytes({"A"}));
  test::WriteFile(nemt / "NEECHO.CFF", test::NemtEchoesBytes({{"E", "C:\\E", "", 0}}));
  RunOptions options;
  // A path with a slash at its end has to work as well as the bare one used in the other tests.
  options.env = {{"NEMT", nemt.path() + "/"}};
  options.args = {"/U=F"};
  RunResult r = RunProgram(options);
  // Only the start is compared, because the conversion goes on after the warnings and what it
  // prints then is not the matter of this test.
  EXPECT_TRUE(r.out.starts_with(kBanner + "ERROR: Warning: ORV.CFF not found! Using defaults...\n" +
                                "ERROR: Warning: ORVEC.CFF not found! Using defaults...\n" +
                                "ERROR: Warning: ORVMG.CFF not found...\n"))
      << r.out;
  // Falling back on defaults must not write them: the directory still holds just the two files put
  // there.
  EXPECT_EQ(test::ListDir(nemt.path()), (std::vector<std::string>{"NEECHO.CFF", "NEGROUP.CFF"}));
}

TEST(StartupTest, CutRecordEndsWithRuntimeErrorNamingTheFile) {
  test::TempDir nemt;
  test::Bytes groups = test::NemtGroupsBytes({"A", "B"});
  // One byte less leaves the last record incomplete, so the file can be opened but not read to its
  // end.
  groups.pop_back();
  test::WriteFile(nemt / "NEGROUP.CFF", groups);
  RunOptions options;
  options.env = {{"NEMT", nemt.path()}};
  RunResult r = RunProgram(options);
  // The exit status is the number of the runtime error, unlike the 1 for a file that is missing.
  EXPECT_EQ(r.status, 100);
  // Nothing but the banner is on standard output: a damaged file is reported on standard error
  // alone.
  EXPECT_EQ(r.out, kBanner);
  EXPECT_EQ(r.err, "Runtime error 100: disk read error (" + nemt.path() +
                       "/NEGROUP.CFF: the file ends inside a record)\n");
}

}  // namespace
}  // namespace orv
