/*
 * Checks the text line that MakeCtlLine builds for a file area. Each row puts its path and
 * description into an area record and its security into otherwise default parameters, then
 * compares the whole line.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/area_records.h"
#include "fixtures/nemt_files.h"

namespace orv {
namespace {

struct Case {
  const char* name;
  std::string path;
  std::string description;
  std::string security;
  bool appendDescription;
  std::string line;
};

// The line is path, security and tag with one blank between them; on request "_-_" and the
// description follow. Blanks turn into underscores one for one in the description, so two in a row
// give two, but stay as they are in the path and the security.
TEST(CtlWriterTest, PathSecurityAndNameWithUnderscores) {
  // 3 + 67 gives a path of 70 characters, which has to come through uncut.
  const std::string longPath = "C:\\" + std::string(67, 'P');
  const std::string longDescription(60, 'd');
  const Case cases[] = {
      {"WithDescription", "D:\\FILES\\UTIL", "Utilities", "10", true,
       "D:\\FILES\\UTIL 10 PC_UTIL_-_Utilities"},
      {"TagOnly", "D:\\FILES\\UTIL", "Utilities", "10", false, "D:\\FILES\\UTIL 10 PC_UTIL"},
      {"EmptySecurity", "D:\\FILES\\UTIL", "Utilities", "", false, "D:\\FILES\\UTIL  PC_UTIL"},
      {"SecurityAsStored", "D:\\FILES\\UTIL", "", " 5x", false, "D:\\FILES\\UTIL  5x PC_UTIL"},
      {"EveryBlankOfTheName", "C:\\A", "Disk  Tools ", "0", true, "C:\\A 0 PC_UTIL_-_Disk__Tools_"},
      {"EmptyDescription", "C:\\A", "", "0", true, "C:\\A 0 PC_UTIL_-_"},
      {"PathKeepsItsBlanks", "C:\\MY FILES", "", "0", false, "C:\\MY FILES 0 PC_UTIL"},
      {"NothingIsCut", longPath, longDescription, "32000", true,
       longPath + " 32000 PC_UTIL_-_" + longDescription},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NemtNewAreaRecord area = test::NewArea("PC_UTIL", "PCFILES", c.description, c.path);
    AreaParams params = MakeDefaultAreaParams();
    params.sbbsSecurity.assign(c.security);
    EXPECT_EQ(MakeCtlLine(area, params, c.appendDescription), c.line);
  }
}

}  // namespace
}  // namespace orv
