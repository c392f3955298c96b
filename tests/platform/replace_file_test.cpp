/*
 * Tests for replacing a file as a whole: the new content is written apart from the old, which
 * stays readable under its name until the commit. A typical test begins a replacement in its own
 * temporary directory, writes through the replacement's file, then commits, abandons or lets the
 * object go out of scope. Afterwards it compares the content and the directory listing, where a
 * leftover temporary file would show as a second name. The MoveIntoPlaceTest cases work one step
 * lower, with names and descriptors.
 */
#include "platform/replace_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/process_end.h"

namespace orv {
namespace {

using test::Exists;
using test::ListDir;
using test::MakeDirs;
using test::ReadText;
using test::TempDir;
using test::WriteText;

using Names = std::vector<std::string>;

// The span points into the text itself and copies nothing, so the text must outlive it; the string
// literals passed here do.
std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The mask drops the file type bits, so a regular file with st_mode 0100640 gives 0640. A failed
// stat is reported and then gives 0 from the zeroed struct.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(FileReplacementTest, CommitPutsTheNewContentInPlace) {
  TempDir tmp;
  WriteText(tmp / "ORV.CFF", "old");
  ASSERT_EQ(chmod((tmp / "ORV.CFF").c_str(), 0640), 0);
  {
    FileReplacement replacement;
    // The lower-case name must find ORV.CFF on disk; otherwise the commit would add a second file
    // and the listing below would hold two names.
    ASSERT_TRUE(replacement.Begin(tmp / "orv.cff"));
    EXPECT_EQ(replacement.TargetHostName(), tmp / "ORV.CFF");
    replacement.file().Write(AsBytes("new content"));
    EXPECT_EQ(ReadText(tmp / "ORV.CFF"), "old") << "the old file stays until the commit";
    replacement.Commit();
  }
  EXPECT_EQ(ReadText(tmp / "ORV.CFF"), "new content");
  EXPECT_EQ(ModeOf(tmp / "ORV.CFF"), 0640u);
  EXPECT_EQ(ListDir(tmp.path()), Names{"ORV.CFF"});
}

TEST(FileReplacementTest, NewTargetIsCreated) {
  TempDir tmp;
  FileReplacement replacement;
  ASSERT_TRUE(replacement.Begin(tmp / "ORVMG.CFF"));
  replacement.file().Write(AsBytes("x"));
  replacement.Commit();
  EXPECT_EQ(ReadText(tmp / "ORVMG.CFF"), "x");
  EXPECT_EQ(ListDir(tmp.path()), Names{"ORVMG.CFF"});
}

TEST(FileReplacementTest, AbandonedReplacementKeepsTheOldFile) {
  TempDir tmp;
  WriteText(tmp / "ORV.CFF", "old");
  {
    FileReplacement replacement;
    ASSERT_TRUE(replacement.Begin(tmp / "ORV.CFF"));
    // No commit follows: leaving the scope has to discard what was written.
    replacement.file().Write(AsBytes("half"));
  }
  EXPECT_EQ(ReadText(tmp / "ORV.CFF"), "old");
  EXPECT_EQ(ListDir(tmp.path()), Names{"ORV.CFF"});

  FileReplacement replacement;
  ASSERT_TRUE(replacement.Begin(tmp / "ORV.CFF"));
  replacement.Abandon();
  // Checked while the object still lives, so the cleaning up is Abandon's work and not the
  // destructor's.
  EXPECT_EQ(ListDir(tmp.path()), Names{"ORV.CFF"});
  EXPECT_EQ(ReadText(tmp / "ORV.CFF"), "old");
}

TEST(FileReplacementTest, BeginFailsWhereNoFileCanBe) {
  TempDir tmp;
  MakeDirs(tmp / "dir");
  FileReplacement replacement;
  // The first path lacks its parent directory, the second is itself a directory; neither attempt
  // may leave a temporary file behind.
  EXPECT_FALSE(replacement.Begin(tmp / "nodir/ORV.CFF"));
  EXPECT_FALSE(replacement.Begin(tmp / "dir"));
  EXPECT_EQ(ListDir(tmp.path()), Names{"dir"});
}

TEST(FileReplacementTest, LinkStaysALinkToTheNewContent) {
  TempDir tmp;
  MakeDirs(tmp / "real");
  WriteText(tmp / "real/ORV.CFF", "old");
  ASSERT_EQ(symlink((tmp / "real/ORV.CFF").c_str(), (tmp / "ORV.CFF").c_str()), 0);
  FileReplacement replacement;
  ASSERT_TRUE(replacement.Begin(tmp / "ORV.CFF"));
  replacement.file().Write(AsBytes("new"));
  replacement.Commit();
  struct stat st {};
  // lstat looks at the link itself; stat would follow it and S_ISLNK could not hold.
  ASSERT_EQ(lstat((tmp / "ORV.CFF").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadText(tmp / "real/ORV.CFF"), "new");
  EXPECT_EQ(ListDir(tmp / "real"), Names{"ORV.CFF"});
}

TEST(FileReplacementTest, FailedCommitLeavesNoTemporaryFile) {
  TempDir tmp;
  WriteText(tmp / "ORV.CFF", "old");
  FileReplacement replacement;
  ASSERT_TRUE(replacement.Begin(tmp / "ORV.CFF"));
  replacement.file().Write(AsBytes("new"));
  // Something else puts a directory where the file was: the rename fails.
  ASSERT_EQ(unlink((tmp / "ORV.CFF").c_str()), 0);
  MakeDirs(tmp / "ORV.CFF/inside");
  try {
    replacement.Commit();
    ADD_FAILURE() << "a file cannot replace a directory";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), kDiskWriteError);
    EXPECT_EQ(error.file(), tmp / "ORV.CFF");
  }
  // The replacement is still alive here, so the failed Commit itself must have removed the
  // temporary file.
  EXPECT_EQ(ListDir(tmp.path()), Names{"ORV.CFF"});
}

TEST(MoveIntoPlaceTest, FailureRemovesTheTemporaryFile) {
  TempDir tmp;
  MakeDirs(tmp / "target/inside");
  std::string temporary;
  int fd = CreateTemporaryBeside(tmp / "target", temporary);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_TRUE(Exists(temporary));
  EXPECT_FALSE(MoveIntoPlace(temporary, tmp / "target"));
  EXPECT_FALSE(Exists(temporary));
  EXPECT_EQ(ListDir(tmp.path()), Names{"target"});
}

TEST(MoveIntoPlaceTest, TemporaryNamesAreUnique) {
  TempDir tmp;
  std::string first, second;
  int a = CreateTemporaryBeside(tmp / "F", first);
  // The first file is still there when the second is made, so a fixed name would collide.
  int b = CreateTemporaryBeside(tmp / "F", second);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  close(a);
  close(b);
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(FileReplacementTest, UnfinishedReplacementHasNoNameInTheDirectory) {
  test::TempDir tmp;
  // O_TMPFILE opens a file without a directory entry, which some file systems do not support; the
  // probe skips the test there.
  int probe = ::open(tmp.path().c_str(), O_TMPFILE | O_RDWR, 0600);
  if (probe < 0) GTEST_SKIP() << "this file system has no unnamed files";
  ::close(probe);
  test::WriteText(tmp / "ORV.CFF", "old");
  FileReplacement replacement;
  ASSERT_TRUE(replacement.Begin(tmp / "ORV.CFF"));
  replacement.file().Write(std::vector<uint8_t>{'n', 'e', 'w'});
  // A process killed now would leave nothing behind.
  EXPECT_EQ(test::ListDir(tmp.path()), std::vector<std::string>{"ORV.CFF"});
  replacement.Commit();
  EXPECT_EQ(test::ReadText(tmp / "ORV.CFF"), "new");
  EXPECT_EQ(test::ListDir(tmp.path()), std::vector<std::string>{"ORV.CFF"});
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(FileReplacementTest, NewFileKeepsTheOldOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  test::TempDir tmp;
  test::WriteText(tmp / "zepearch.bbs", "old");
  // A file that root creates belongs to user 0, so 65534 shows whether the owner was carried over.
  ASSERT_EQ(chown((tmp / "zepearch.bbs").c_str(), 65534, 65534), 0);
  FileReplacement replacement;
  ASSERT_TRUE(replacement.Begin(tmp / "zepearch.bbs"));
  replacement.file().Write(std::vector<uint8_t>{'n', 'e', 'w'});
  replacement.Commit();
  struct stat st {};
  ASSERT_EQ(stat((tmp / "zepearch.bbs").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(test::ReadText(tmp / "zepearch.bbs"), "new");
}

}  // namespace
}  // namespace orv
