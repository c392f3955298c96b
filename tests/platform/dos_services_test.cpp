/*
 * Checks three services a DOS program expects, against the host's own answers: environment values
 * with their length limits, the path of the running program, and the local date.
 */
#include "platform/dos_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "fixtures/temp_dir.h"

namespace orv {
namespace {

using test::ScopedEnv;

TEST(DosServicesTest, EnvironmentValueUpperCasesTheNameAndCutsTheValue) {
  ScopedEnv zep("ORVTESTZEP", "C:\\ZEP");
  ScopedEnv lower("orvtestlower", "hidden");
  ScopedEnv longValue("ORVTESTLONG", std::string(300, 'v').c_str());
  // Seven letters and 24 more make 31, the longest name that is looked up. The lookup below adds
  // IGNORED, which is cut off again, and so finds this variable.
  const std::string name31 = "ORVTEST" + std::string(24, 'N');
  ScopedEnv longName(name31, "found");

  EXPECT_EQ(EnvironmentValue("orvtestzep"), "C:\\ZEP");
  EXPECT_EQ(EnvironmentValue("OrvTestZep"), "C:\\ZEP");
  EXPECT_EQ(EnvironmentValue("orvtestlower"), "") << "the name looked for is upper case";
  // Of the 300 characters set, the first 255 come back; the rest is dropped without an error.
  EXPECT_EQ(EnvironmentValue("ORVTESTLONG"), std::string(255, 'v'));
  EXPECT_EQ(EnvironmentValue(name31 + "IGNORED"), "found");
  EXPECT_EQ(EnvironmentValue("ORVTESTUNSET"), "");
}

TEST(DosServicesTest, ProgramPathIsThisProgram) {
  std::string path = ProgramPath();
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // Ties the test to its executable: the path must contain platform_tests, so renaming the binary
  // breaks this check.
  EXPECT_NE(path.find("platform_tests"), std::string::npos) << path;
}

TEST(DosServicesTest, TodayIsTheLocalDate) {
  char expected[16];
  std::time_t now = std::time(nullptr);
  std::strftime(expected, sizeof expected, "%Y-%m-%d", std::localtime(&now));
  DosDate date = Today();
  char got[32];
  std::snprintf(got, sizeof got, "%04u-%02u-%02u", date.year, date.month, date.day);
  EXPECT_STREQ(got, expected);  // fails only when run across midnight
}

}  // namespace
}  // namespace orv
