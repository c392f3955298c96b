/*
 * Exercises RecordFile on real files in a temporary directory that each test makes for itself.
 * Read, ReadSome, Write and Seek share one stream position, which ReadAt leaves alone; the tests
 * follow it through buffered writes, short reads and appending. The rest covers how a failed open
 * is told, by number, by reason and by whether the file was simply missing, and the free functions
 * that look up, make and delete directory entries.
 */
#include "platform/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/dos_path.h"
#include "platform/process_end.h"
#include "platform/text_file.h"

namespace orv {
namespace {

using test::Bytes;
using test::Exists;
using test::MakeDirs;
using test::ReadFile;
using test::ScopedEnv;
using test::TempDir;
using test::WriteFile;
using test::WriteText;

using Mode = RecordFile::Mode;

std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(RecordFileTest, CreateWriteAndReadBack) {
  TempDir tmp;
  RecordFile out;
  ASSERT_TRUE(out.Open(tmp / "AREA.BBS", Mode::kCreate));
  out.Write(AsBytes("abcdef"));
  // Bytes still in the buffer count for the size and the position.
  EXPECT_EQ(out.Size(), 6u);
  EXPECT_EQ(out.Position(), 6u);
  out.Close();
  EXPECT_FALSE(out.IsOpen());

  RecordFile in;
  ASSERT_TRUE(in.Open(tmp / "area.bbs", Mode::kRead)) << "names match without regard to case";
  EXPECT_EQ(in.HostName(), tmp / "AREA.BBS");
  EXPECT_EQ(in.Size(), 6u);
  std::array<uint8_t, 4> block{};
  in.Read(block);
  EXPECT_EQ(std::string(block.begin(), block.end()), "abcd");
  EXPECT_FALSE(in.AtEnd());
  // Two of the six bytes are left: ReadSome takes them and returns the count, where Read would
  // throw a runtime error for the same block.
  EXPECT_EQ(in.ReadSome(block), 2u);
  EXPECT_TRUE(in.AtEnd());
  in.Seek(1);
  in.Read(std::span(block).first(2));
  EXPECT_EQ(block[0], 'b');
  EXPECT_EQ(block[1], 'c');
}

TEST(RecordFileTest, ShortReadIsDiskReadErrorNamingTheFile) {
  TempDir tmp;
  WriteText(tmp / "NEECHO.CFF", "12345");
  RecordFile file;
  ASSERT_TRUE(file.Open(tmp / "NEECHO.CFF", Mode::kRead));
  std::array<uint8_t, 4> block{};
  file.Read(block);
  // Five bytes hold one block of four; the second read finds a single byte, and part of a record
  // is an error, not a short result.
  try {
    file.Read(block);
    FAIL() << "a cut record must not read";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), kDiskReadError);
    EXPECT_EQ(error.file(), tmp / "NEECHO.CFF");
    EXPECT_EQ(std::string(error.what()), "Runtime error 100: disk read error (" +
                                             tmp / "NEECHO.CFF" +
                                             ": the file ends inside a record)");
  }
}

TEST(RecordFileTest, ReadAtLeavesTheStreamAndComesShortOnlyAtTheEnd) {
  TempDir tmp;
  WriteText(tmp / "f", "abcdef");
  RecordFile file;
  ASSERT_TRUE(file.Open(tmp / "f", Mode::kRead));
  std::array<uint8_t, 2> two{};
  file.Read(two);
  std::array<uint8_t, 4> block{};
  // From offset 3 only "def" is left for the four bytes asked, so the count is 3; at offset 6, the
  // end, it is 0 and no error.
  EXPECT_EQ(file.ReadAt(3, block), 3u);
  EXPECT_EQ(std::string(block.begin(), block.begin() + 3), "def");
  EXPECT_EQ(file.ReadAt(6, block), 0u);
  EXPECT_EQ(file.Position(), 2u);
  file.Read(two);
  EXPECT_EQ(std::string(two.begin(), two.end()), "cd") << "the stream goes on where it was";
}

TEST(RecordFileTest, ReadWriteAtEndAppendsAndCreateTruncates) {
  TempDir tmp;
  WriteText(tmp / "f", "abc");
  {
    RecordFile file;
    ASSERT_TRUE(file.Open(tmp / "f", Mode::kReadWriteAtEnd));
    EXPECT_EQ(file.Position(), 3u);
    file.Write(AsBytes("de"));
    // The two new bytes may still be in the buffer, and the read after the seek must see them all
    // the same.
    file.Seek(0);
    std::array<uint8_t, 5> all{};
    file.Read(all);
    EXPECT_EQ(std::string(all.begin(), all.end()), "abcde");
  }
  EXPECT_EQ(test::ReadText(tmp / "f"), "abcde");

  RecordFile missing;
  EXPECT_FALSE(missing.Open(tmp / "g", Mode::kReadWriteAtEnd));
  EXPECT_EQ(missing.OpenError(), kFileNotFound);
  EXPECT_FALSE(Exists(tmp / "g")) << "only an existing file opens for appending";

  RecordFile create;
  ASSERT_TRUE(create.Open(tmp / "f", Mode::kCreate));
  create.Close();
  EXPECT_TRUE(ReadFile(tmp / "f").empty());
}

TEST(RecordFileTest, OpenErrorsTellTheRuntimeErrorNumber) {
  TempDir tmp;
  MakeDirs(tmp / "dir");
  WriteText(tmp / "plain", "x");
  // A link that points at itself, which the system gives up on with ELOOP.
  ASSERT_EQ(symlink((tmp / "loop").c_str(), (tmp / "loop").c_str()), 0);
  ScopedEnv unmapped("ORV_DRIVE_Q", nullptr);

  // Only a file that is not there (ENOENT) is missing; every other failure
  // is an error the caller must not take for one.
  struct Case {
    const char* name;
    std::string dosName;
    Mode mode;
    int error;
    bool missing;
  };
  // The number alone does not tell whether the file is missing: nodir/file and plain/file both
  // give kPathNotFound, but the first fails with ENOENT and the second with ENOTDIR, so only the
  // first counts as missing. The 300 letters exceed the 255 bytes that common Linux file systems
  // allow for a name.
  const Case cases[] = {
      {"missing file", tmp / "missing", Mode::kRead, kFileNotFound, true},
      {"missing directory", tmp / "nodir/file", Mode::kRead, kPathNotFound, true},
      {"create in missing directory", tmp / "nodir/file", Mode::kCreate, kPathNotFound, true},
      {"file used as directory", tmp / "plain/file", Mode::kRead, kPathNotFound, false},
      {"loop of links", tmp / "loop", Mode::kRead, kPathNotFound, false},
      {"name too long", tmp / std::string(300, 'N'), Mode::kRead, kPathNotFound, false},
      {"unmapped drive", "Q:\\NEMT\\NEMAIN.CFF", Mode::kRead, kPathNotFound, false},
      {"directory for reading", tmp / "dir", Mode::kRead, kAccessDenied, false},
      {"directory for appending", tmp / "dir", Mode::kReadWriteAtEnd, kAccessDenied, false},
      {"directory for creating", tmp / "dir", Mode::kCreate, kAccessDenied, false},
  };
  for (const Case& k : cases) {
    RecordFile file;
    EXPECT_FALSE(file.Open(k.dosName, k.mode)) << k.name;
    EXPECT_FALSE(file.IsOpen()) << k.name;
    EXPECT_EQ(file.OpenError(), k.error) << k.name;
    EXPECT_EQ(file.OpenFoundNoFile(), k.missing) << k.name;
    TextReader text;
    EXPECT_FALSE(text.Open(k.dosName)) << k.name;
    // TextReader takes no mode, so its answer is compared just where the case reads too.
    if (k.mode == Mode::kRead) {
      EXPECT_EQ(text.OpenFoundNoFile(), k.missing) << k.name;
    }
    // The same object is opened again after its failed Open, and the exception must carry the
    // number OpenError gave.
    try {
      file.OpenOrFail(k.dosName, k.mode);
      ADD_FAILURE() << k.name << " opened";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), k.error) << k.name;
    }
  }
}

// Root reads every file: as root the open is tried by a child that has
// become the user nobody.
TEST(RecordFileTest, UnreadableFileIsAccessDenied) {
  TempDir tmp;
  WriteText(tmp / "locked", "x");
  ASSERT_EQ(chmod((tmp / "locked").c_str(), 0), 0);
  // A directory that may be passed through but not read: its files open
  // under their own spelling, but another case cannot be looked up there.
  ASSERT_EQ(chmod(tmp.path().c_str(), 0755), 0);
  MakeDirs(tmp / "closed");
  WriteText(tmp / "closed/FILE", "x");
  ASSERT_EQ(chmod((tmp / "closed").c_str(), 0111), 0);
  // A process that gives up root this way cannot take it back, so a child does it. Test assertions
  // made in the child would not count in the parent, so each failing step has its own exit code,
  // from 1 to 5. _exit runs no destructors, which leaves tmp to the parent.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because once the user is no longer root the process may not change its
    // group. Without root nothing needs changing, as mode 0 keeps out the owner too.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    RecordFile file;
    const bool opened = file.Open(tmp / "locked", Mode::kRead);
    if (opened || file.OpenError() != kAccessDenied ||
        file.OpenFailureReason() != "Permission denied" || file.OpenFoundNoFile())
      _exit(1);
    if (!file.Open(tmp / "closed/FILE", Mode::kRead)) _exit(3);
    // Finding FILE for file means listing the directory, which mode 0111 forbids. That must come
    // out as a refusal, or a caller could take an existing file for a missing one.
    if (file.Open(tmp / "closed/file", Mode::kRead) || file.OpenFoundNoFile() ||
        file.OpenFailure() != tmp / "closed/file: Permission denied")
      _exit(4);
    const HostLookup lookup = LookUpHostPath(tmp / "closed/file");
    _exit(lookup.error == EACCES ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal fails here as well; after a normal exit the number printed tells
  // which step failed.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
}

TEST(RecordFileTest, DirectoryServices) {
  TempDir tmp;
  MakeDirs(tmp / "Dir");
  WriteText(tmp / "File.Txt", "x");

  EXPECT_TRUE(FileExists(tmp / "FILE.TXT"));
  EXPECT_FALSE(FileExists(tmp / "DIR"));
  // Directories count only when the second argument is true; a missing name stays false even then.
  EXPECT_TRUE(FileExists(tmp / "DIR", true));
  EXPECT_FALSE(FileExists(tmp / "NONE", true));
  EXPECT_TRUE(IsDirectory(tmp / "dir"));
  EXPECT_FALSE(IsDirectory(tmp / "file.txt"));

  EXPECT_TRUE(MakeDirectory(tmp / "NEW"));
  EXPECT_TRUE(IsDirectory(tmp / "NEW"));
  EXPECT_FALSE(MakeDirectory(tmp / "NEW"));

  EXPECT_TRUE(DeleteFile(tmp / "file.txt"));
  EXPECT_FALSE(Exists(tmp / "File.Txt"));
  EXPECT_FALSE(DeleteFile(tmp / "file.txt"));
  EXPECT_FALSE(DeleteFile(tmp / "Dir"));
}

}  // namespace
}  // namespace orv
