/*
 * Checks how DOS names become host paths, on real directories made under a temporary one. The
 * fixture clears the ORV_ drive variables, and each test then maps letters to roots of its own, so
 * results do not depend on the caller's environment. Files are created in one spelling and asked
 * for in another, so the path that comes back shows which entry was matched. Lookups through
 * DirectoryListings and HostDirectories, which are kept across many names, are held against fresh
 * lookups of the same names.
 */
#include "platform/dos_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"

namespace orv {
namespace {

using test::MakeDirs;
using test::ScopedEnv;
using test::TempDir;
using test::WriteText;

// Runs the test in a directory and goes back afterwards.
class ScopedCwd {
 public:
  // The old directory has to be read before the change. If it cannot be read, old_ stays empty and
  // the destructor leaves the working directory as it is.
  explicit ScopedCwd(const std::string& dir) {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer)) old_ = buffer;
    EXPECT_EQ(chdir(dir.c_str()), 0) << dir;
  }
  ~ScopedCwd() {
    if (!old_.empty()) {
      EXPECT_EQ(chdir(old_.c_str()), 0);
    }
  }

 private:
  std::string old_;
};

// No drive is mapped unless a test maps it.
class DosPathTest : public testing::Test {
 protected:
  // A null value stands for a variable that is not set. All 26 letters and the current drive are
  // covered, or a mapping in the developer's own shell could change a result.
  DosPathTest() {
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      env_.push_back(std::make_unique<ScopedEnv>(std::string("ORV_DRIVE_") + letter, nullptr));
    env_.push_back(std::make_unique<ScopedEnv>("ORV_CURRENT_DRIVE", nullptr));
  }

  // The setting lasts as long as the fixture, not the block it is made in. A second call for the
  // same letter puts its root in place of the first, and an empty root leaves the letter unmapped.
  void Map(char letter, const std::string& root) {
    env_.push_back(std::make_unique<ScopedEnv>(std::string("ORV_DRIVE_") + letter, root.c_str()));
  }
  void SetCurrent(const char* letter) {
    env_.push_back(std::make_unique<ScopedEnv>("ORV_CURRENT_DRIVE", letter));
  }

  TempDir tmp_;

 private:
  // Declared after tmp_ and so destroyed before it: the variables are put back while the mapped
  // directories are still there.
  std::vector<std::unique_ptr<ScopedEnv>> env_;
};

TEST_F(DosPathTest, NamesResolveToHostFiles) {
  const std::string c = tmp_ / "c";
  MakeDirs(c + "/Nemt");
  WriteText(c + "/Nemt/negroup.cff", "");
  WriteText(c + "/m\xC3\xBCller.txt", "");  // "müller.txt" in UTF-8
  Map('C', c);

  struct Case {
    const char* name;
    std::string dosName;
    std::string host;
  };
  // A component that matches an entry takes the entry's spelling; one that matches none keeps its
  // own, as do those below it. Runs of either separator shrink to one slash, "." and ".." are
  // passed on rather than worked out, and a drive without a root gives an empty path. In code page
  // 437, 0x81 is U+00FC, hence C3 BC in the host name.
  const Case cases[] = {
      {"drive with backslash", "C:\\NEMT\\NEGROUP.CFF", c + "/Nemt/negroup.cff"},
      {"drive without backslash", "C:NEMT\\NEGROUP.CFF", c + "/Nemt/negroup.cff"},
      {"lower-case drive letter", "c:\\nemt\\negroup.cff", c + "/Nemt/negroup.cff"},
      {"mixed separators and runs", "C:\\\\NEMT/\\/NEGROUP.CFF", c + "/Nemt/negroup.cff"},
      {"drive root", "C:\\", c + "/"},
      {"bare drive", "C:", c + "/"},
      {"new file keeps its spelling", "C:\\NEMT\\zepearch.bbs", c + "/Nemt/zepearch.bbs"},
      {"new directory keeps its spelling", "C:\\NewDir\\Sub\\FILE.TXT", c + "/NewDir/Sub/FILE.TXT"},
      {"dot components pass", "C:\\NEMT\\.\\..\\NEMT\\NEGROUP.CFF",
       c + "/Nemt/./../Nemt/negroup.cff"},
      {"trailing separator names a directory", "C:\\NEMT\\", c + "/Nemt/"},
      {"host absolute path", c + "/NEMT/NEGROUP.CFF", c + "/Nemt/negroup.cff"},
      {"code page 437 becomes UTF-8 before matching", "C:\\M\x81LLER.TXT",
       c + "/m\xC3\xBCller.txt"},
      {"code page 437 new name", "C:\\\xE2\xFE.TXT", c + "/\xCE\x93\xE2\x96\xA0.TXT"},
      {"unmapped drive", "D:\\NEMT\\NEGROUP.CFF", ""},
      {"bare unmapped drive", "D:", ""},
  };
  for (const Case& k : cases) EXPECT_EQ(HostPath(k.dosName), k.host) << k.name;
}

TEST_F(DosPathTest, ExactMatchWinsElseFirstInByteOrder) {
  const std::string c = tmp_ / "c";
  MakeDirs(c);
  // Four files that differ only in case need a host file system that tells case apart.
  for (const char* name : {"data.txt", "Data.txt", "DATA.TXT", "dAtA.txt"})
    WriteText(c + "/" + name, "");
  Map('C', c);

  EXPECT_EQ(HostPath("C:\\data.txt"), c + "/data.txt");
  EXPECT_EQ(HostPath("C:\\dAtA.txt"), c + "/dAtA.txt");
  // "DATA.TXT" < "Data.txt" < "dAtA.txt" < "data.txt" in byte order.
  EXPECT_EQ(HostPath("C:\\DaTa.TxT"), c + "/DATA.TXT");
  // Closeness does not count: "data.txt" shares more letters with this name, but no entry is equal
  // to it, so byte order decides.
  EXPECT_EQ(HostPath("C:\\data.TXT"), c + "/DATA.TXT");
}

// Directories listed once find every name as a lookup of its own does.
TEST_F(DosPathTest, DirectoryListingsFindWhatEachLookupFinds) {
  const std::string c = tmp_ / "c";
  // Two directories differ only in case, one of them without files. "C:\FILES" equals neither, so
  // both kinds of lookup must settle on the same one.
  MakeDirs(c + "/files/pc_util");
  MakeDirs(c + "/Files");
  for (const char* name : {"data.txt", "Data.txt", "DATA.TXT", "dAtA.txt"})
    WriteText(c + "/files/" + name, "");
  Map('C', c);
  // Shared by all the names below, so later ones are answered from directories already listed for
  // earlier ones.
  DirectoryListings listings;
  for (const char* name : {"C:\\files\\data.txt", "C:\\FILES\\dAtA.txt", "C:\\Files\\DaTa.TxT",
                           "C:\\files\\PC_UTIL", "C:\\FILES\\PC_UTIL\\", "C:\\FILES\\NOPE\\deeper",
                           "C:\\nothing", "C:\\", "C:\\files\\data.txt\\below"}) {
    SCOPED_TRACE(name);
    const HostLookup alone = LookUpHostPath(name);
    const HostLookup listed = LookUpHostPath(name, listings);
    EXPECT_EQ(listed.path, alone.path);
    EXPECT_EQ(listed.error, alone.error);
  }
}

// Whether a name is a directory there, as a lookup and a stat of its host
// path tell it: whatever the listings hold, and when asked again.
TEST_F(DosPathTest, HostDirectoriesAnswerAsALookupAndAStat) {
  const std::string c = tmp_ / "c";
  MakeDirs(c + "/files/pc_util");
  MakeDirs(c + "/files/PC_Util");
  MakeDirs(c + "/files/m\xC3\xBCller");  // "müller" in UTF-8
  MakeDirs(c + "/files/locked/below");
  WriteText(c + "/files/data.txt", "");
  // "DOCS" < "Docs" < "docs": a name that is neither finds the file.
  WriteText(c + "/files/Docs", "");
  MakeDirs(c + "/files/docs");
  // stat follows links: the first counts as a directory, the second as a file, and the third fails
  // because its target does not exist.
  ASSERT_EQ(symlink("pc_util", (c + "/files/linked").c_str()), 0);
  ASSERT_EQ(symlink("data.txt", (c + "/files/to_file").c_str()), 0);
  ASSERT_EQ(symlink("gone", (c + "/files/dangling").c_str()), 0);
  // Listed but not searched (for whoever the permissions bind).
  ASSERT_EQ(chmod((c + "/files/locked").c_str(), 0644), 0);
  Map('C', c);
  // Gives the names without a drive a known start: "FILES\PC_UTIL" is looked up from here, and the
  // leading backslash of the last name means the root of C, the drive that holds this directory.
  ScopedCwd cwd(c);

  const std::vector<std::string> names = {"C:\\FILES\\PC_UTIL",
                                          "C:\\files\\pc_util\\",
                                          "C:\\FILES\\PC_Util",
                                          "c:files\\pc_util",
                                          "C:\\\\FILES//PC_UTIL",
                                          "C:\\FILES\\M\x81LLER",
                                          "C:\\FILES\\LINKED",
                                          "C:\\FILES\\TO_FILE",
                                          "C:\\FILES\\DANGLING",
                                          "C:\\FILES\\DATA.TXT",
                                          "C:\\FILES\\DATA.TXT\\BELOW",
                                          "C:\\FILES\\NOPE",
                                          "C:\\FILES\\DOCS",
                                          "C:\\FILES\\docs",
                                          "C:\\NOPE\\DEEPER",
                                          "C:\\",
                                          "C:\\FILES\\.\\PC_UTIL",
                                          "C:\\FILES\\LOCKED",
                                          "C:\\FILES\\LOCKED\\BELOW",
                                          "D:\\FILES",
                                          "FILES\\PC_UTIL",
                                          c + "/FILES/PC_UTIL",
                                          "\\no-such-orv-dir"};
  HostDirectories directories;
  // Asked again in the other order, the answers are the ones given before.
  const std::vector<std::string> again(names.rbegin(), names.rend());
  // One object answers all three rounds. A name first met after its parent is met before it in the
  // reversed round, and the last round repeats questions already answered.
  for (const std::vector<std::string>* round : {&names, &again, &names}) {
    for (const std::string& name : *round) {
      SCOPED_TRACE(name);
      const HostLookup host = LookUpHostPath(name);
      struct stat st;
      // The expected answer is worked out, not written down, because it can vary with the user:
      // root may search the locked directory where others get an error. A lookup error comes
      // first; stat is asked only when there is a path.
      int error = host.error;
      bool isDirectory = false;
      if (error == 0 && !host.path.empty()) {
        if (stat(host.path.c_str(), &st) != 0) {
          error = errno;
        } else {
          isDirectory = S_ISDIR(st.st_mode);
        }
      }
      const HostDirectories::Answer answer = directories.Look(name);
      EXPECT_EQ(answer.isDirectory, isDirectory);
      // Not there may come as "no such entry" from a listing, where the
      // stat would have said so.
      const auto absent = [](int e) { return e == 0 || e == ENOENT || e == ENOTDIR; };
      // Zero is in this group too, so for a name that is found it is the isDirectory check above
      // that tells it from a missing one. Other errors, such as a refused permission, must match
      // exactly.
      if (absent(error)) {
        EXPECT_TRUE(absent(answer.error)) << answer.error;
      } else {
        EXPECT_EQ(answer.error, error);
        EXPECT_FALSE(answer.failedAt.empty());
      }
    }
  }
  // Without search permission an ordinary user could not remove "below" during cleanup. The loop
  // uses only EXPECT checks, so a failed one does not skip this line.
  chmod((c + "/files/locked").c_str(), 0755);
}

TEST_F(DosPathTest, RelativeNamesStayRelative) {
  const std::string w = tmp_ / "work";
  MakeDirs(w + "/Sub");
  WriteText(w + "/NeGroup.Cff", "");
  ScopedCwd cwd(w);

  // The match is made in the working directory, yet the result is not made absolute: "sub\new.txt"
  // takes the spelling of "Sub" and keeps "new.txt", which does not exist.
  EXPECT_EQ(HostPath("NEGROUP.CFF"), "NeGroup.Cff");
  EXPECT_EQ(HostPath("sub\\new.txt"), "Sub/new.txt");
  EXPECT_EQ(HostPath("MISSING.CFF"), "MISSING.CFF");
  EXPECT_EQ(HostPath(".\\negroup.cff"), "./NeGroup.Cff");
}

TEST_F(DosPathTest, BackslashStartsAtTheCurrentDriveRoot) {
  const std::string c = tmp_ / "c";
  MakeDirs(c + "/Zep");
  // A mapping alone does not make C current: no current drive is set, and the working directory is
  // not below this root.
  Map('C', c);

  // Without a current drive it is the host root.
  EXPECT_EQ(HostPath("\\no-such-orv-dir\\ZEP.CFG"), "/no-such-orv-dir/ZEP.CFG");

  SetCurrent("c");
  EXPECT_EQ(HostPath("\\ZEP\\ZEP.CFG"), c + "/Zep/ZEP.CFG");
}

TEST_F(DosPathTest, CurrentDriveChoice) {
  const std::string c = tmp_ / "c";
  // D's root lies inside C's, so a directory below D is below both. "cx" merely begins with the
  // same letters as "c", which a plain comparison of prefixes would take for a match.
  const std::string d = tmp_ / "c/deep";
  const std::string e = tmp_ / "cx";
  MakeDirs(d + "/work");
  MakeDirs(e);
  Map('C', c);
  Map('D', d);

  {
    ScopedCwd cwd(c);
    EXPECT_EQ(CurrentDrive(), 'C');
  }
  {
    ScopedCwd cwd(d + "/work");
    EXPECT_EQ(CurrentDrive(), 'D') << "the longest root wins";
  }
  {
    ScopedCwd cwd(e);
    EXPECT_EQ(CurrentDrive(), std::nullopt) << "a root holds only paths below it";
    // Set explicitly, the drive counts even though the working directory lies outside its root;
    // lower case will do.
    SetCurrent("d");
    EXPECT_EQ(CurrentDrive(), 'D');
    SetCurrent("Q");
    EXPECT_EQ(CurrentDrive(), std::nullopt) << "an unmapped current drive does not count";
  }
  {
    // A root named through a symbolic link still holds the directory.
    const std::string link = tmp_ / "link-to-c";
    ASSERT_EQ(symlink(c.c_str(), link.c_str()), 0);
    Map('C', link);
    // D's root would otherwise be the longest one holding this directory. The current drive is
    // still "Q" from the block above, so an unmapped setting leaves the choice to the working
    // directory.
    Map('D', "");
    ScopedCwd cwd(d);
    EXPECT_EQ(CurrentDrive(), 'C');
  }
}

// Covers the ways a letter can fail: its root is a file, is missing, is empty, or was never
// mapped.
TEST_F(DosPathTest, DriveExistsOnlyForAMappedDirectory) {
  MakeDirs(tmp_ / "c");
  WriteText(tmp_ / "file", "");
  Map('C', tmp_ / "c");
  Map('F', tmp_ / "file");
  Map('M', tmp_ / "missing");
  Map('E', "");

  EXPECT_TRUE(DriveExists('C'));
  EXPECT_TRUE(DriveExists('c'));
  EXPECT_FALSE(DriveExists('F'));
  EXPECT_FALSE(DriveExists('M'));
  EXPECT_FALSE(DriveExists('E'));
  EXPECT_FALSE(DriveExists('Z'));
  EXPECT_EQ(DriveRoot('c'), tmp_ / "c");
  EXPECT_EQ(DriveRoot('E'), "");
}

}  // namespace
}  // namespace orv
