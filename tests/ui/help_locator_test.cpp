/*
 * Checks the search for the help file. FindHelpFile tries the directories in the order given and
 * returns the path in the first that holds the file, or an empty string; HelpDirectories supplies
 * the order to search.
 */
#include "ui/help_locator.h"

#include <gtest/gtest.h>

#include "fixtures/temp_dir.h"
#include "platform/dos_services.h"

namespace orv {
namespace {

TEST(HelpLocatorTest, TheFirstDirectoryHoldingTheFileWins) {
  test::TempDir first, second, third;
  test::WriteText(second / "ORV.HLP", "");
  test::WriteText(third / "orv.hlp", "");
  const std::vector<std::string> dirs = {first.prefix(), second.prefix(), third.prefix()};
  EXPECT_EQ(FindHelpFile(dirs), second.prefix() + "ORV.HLP");
  test::WriteText(first / "ORV.HLP", "");
  EXPECT_EQ(FindHelpFile(dirs), first.prefix() + "ORV.HLP");
  // The file here is named orv.hlp, yet the result ends in ORV.HLP: the match ignores case.
  EXPECT_EQ(FindHelpFile({third.prefix()}), third.prefix() + "ORV.HLP");
  EXPECT_EQ(FindHelpFile({second.prefix() + "missing/"}), "");
}

TEST(HelpLocatorTest, SearchesTheCurrentDirectoryThenTheProgramsThenTheDataDirectory) {
  const std::vector<std::string> dirs = HelpDirectories();
  ASSERT_EQ(dirs.size(), 3u);
  EXPECT_EQ(dirs[0], "");
  const std::string program = ProgramPath();
  EXPECT_EQ(dirs[1], program.substr(0, program.rfind('/') + 1));
  // 11 is the length of "/share/orv/".
  EXPECT_EQ(dirs[2].substr(dirs[2].size() - 11), "/share/orv/");
}

}  // namespace
}  // namespace orv
