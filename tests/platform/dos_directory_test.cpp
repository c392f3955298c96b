#include "platform/dos_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orv {
namespace {

// One row per name, with what each rule makes of it. The names are those
// where the rules part: empty, a lone separator, a drive, its root, a name
// closed by one, two or no backslashes, and by a slash.
struct Row {
  std::string_view name;
  std::string_view withBackslash;
  std::string_view prefix;
  std::string_view envPrefix;
  std::string_view below;  // "F.BBS" below it
  std::string_view withoutBackslash;
  std::string_view belowDrive;
  std::string_view withoutBackslashes;
  std::string_view withoutSeparator;
  std::string_view hostWithoutSeparator;
  std::string_view hostWithoutSeparators;
};

// clang-format off
const Row kRows[] = {
  // name       with     prefix   env      below            without  drive    all      sep      host     hosts
  {"",          "\\",    "",      "",      "\\F.BBS",       "",      "",      "",      "",      "",      ""},
  {"\\",        "\\",    "\\",    "\\",    "\\F.BBS",       "",      "",      "",      "",      "\\",    "\\"},
  {"/",         "/\\",   "/\\",   "/",     "/\\F.BBS",      "/",     "/",     "/",     "",      "/",     "/"},
  {"C:",        "C:\\",  "C:\\",  "C:\\",  "C:\\F.BBS",     "C:",    "C:",    "C:",    "C:",    "C:",    "C:"},
  {"C:\\",      "C:\\",  "C:\\",  "C:\\",  "C:\\F.BBS",     "C:",    "C:\\",  "C:",    "C:",    "C:",    "C:"},
  {"AB:\\",     "AB:\\", "AB:\\", "AB:\\", "AB:\\F.BBS",    "AB:",   "AB:\\", "AB:",   "AB:",   "AB:",   "AB:"},
  {"C:\\X",     "C:\\X\\", "C:\\X\\", "C:\\X\\", "C:\\X\\F.BBS", "C:\\X", "C:\\X", "C:\\X", "C:\\X", "C:\\X", "C:\\X"},
  {"C:\\X\\",   "C:\\X\\", "C:\\X\\", "C:\\X\\", "C:\\X\\F.BBS", "C:\\X", "C:\\X", "C:\\X", "C:\\X", "C:\\X", "C:\\X"},
  {"X\\\\",     "X\\\\", "X\\\\", "X\\\\", "X\\\\F.BBS",    "X\\",   "X\\",   "X",     "X\\",   "X\\",   "X"},
  {"/srv/a/",   "/srv/a/\\", "/srv/a/\\", "/srv/a/", "/srv/a/\\F.BBS", "/srv/a/", "/srv/a/", "/srv/a/", "/srv/a", "/srv/a", "/srv/a"},
  {"/srv/a//",  "/srv/a//\\", "/srv/a//\\", "/srv/a//", "/srv/a//\\F.BBS", "/srv/a//", "/srv/a//", "/srv/a//", "/srv/a/", "/srv/a/", "/srv/a"},
  {"/srv/a\\/", "/srv/a\\/\\", "/srv/a\\/\\", "/srv/a\\/", "/srv/a\\/\\F.BBS", "/srv/a\\/", "/srv/a\\/", "/srv/a\\/", "/srv/a\\", "/srv/a\\", "/srv/a"},
};
// clang-format on

TEST(DosDirectoryTest, EachRuleOverTheNamesWhereTheyPart) {
  for (const Row& row : kRows) {
    const DosDirectory d(row.name);
    SCOPED_TRACE(std::string("name \"") + std::string(row.name) + "\"");
    EXPECT_EQ(d.WithBackslash(), row.withBackslash);
    EXPECT_EQ(d.Prefix(), row.prefix);
    EXPECT_EQ(d.EnvPrefix(), row.envPrefix);
    EXPECT_EQ(d.Below("F.BBS"), row.below);
    EXPECT_EQ(d.WithoutBackslash(), row.withoutBackslash);
    EXPECT_EQ(d.WithoutBackslashBelowDrive(), row.belowDrive);
    EXPECT_EQ(d.WithoutBackslashes(), row.withoutBackslashes);
    EXPECT_EQ(d.WithoutSeparator(), row.withoutSeparator);
    EXPECT_EQ(d.HostWithoutSeparator(), row.hostWithoutSeparator);
    EXPECT_EQ(d.HostWithoutSeparators(), row.hostWithoutSeparators);
  }
}

// A field's capacity bounds the prefix rules: the backslash is left off a
// full name, and a longer name from the environment is cut.
TEST(DosDirectoryTest, PrefixesKeepToTheirCapacity) {
  struct Case {
    std::string_view name;
    std::size_t capacity;
    std::string_view withBackslash, prefix, envPrefix;
  };
  const Case cases[] = {
      {"ABC", 4, "ABC\\", "ABC\\", "ABC\\"},
      {"ABCD", 4, "ABCD", "ABCD", "ABCD"},
      {"ABCDE", 4, "ABCDE", "ABCDE", "ABCD"},
      {"AB\\", 3, "AB\\", "AB\\", "AB\\"},
      {"", 0, "", "", ""},
      {"", 1, "\\", "", ""},
  };
  for (const Case& c : cases) {
    const DosDirectory d(c.name);
    SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.capacity));
    EXPECT_EQ(d.WithBackslash(c.capacity), c.withBackslash);
    EXPECT_EQ(d.Prefix(c.capacity), c.prefix);
    EXPECT_EQ(d.EnvPrefix(c.capacity), c.envPrefix);
  }
}

TEST(DosDirectoryTest, DriveRoots) {
  struct Case {
    std::string_view name;
    bool isRoot;
    std::string_view asRoot;
  };
  const Case cases[] = {
      {"C:\\", true, "C:\\"}, {"C:", false, "C:\\"},     {"C:\\X", false, "C:\\X"},
      {"\\", false, "\\"},    {"AB:\\", false, "AB:\\"}, {"", false, ""},
  };
  for (const Case& c : cases) {
    const DosDirectory d(c.name);
    EXPECT_EQ(d.IsDriveRoot(), c.isRoot) << c.name;
    EXPECT_EQ(d.BareDriveAsRoot(), c.asRoot) << c.name;
  }
}

}  // namespace
}  // namespace orv
