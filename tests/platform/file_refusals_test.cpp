// Platform's file code on a disk that refuses what shares and FAT disks
// refuse (the fake disk): each refusal handled as on the real file system,
// in a few milliseconds and without mounts. The real file systems' own runs
// are tests/fs; the strace fault injection is tests/e2e.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/fake_disk.h"
#include "platform/process_end.h"
#include "platform/record_file.h"
#include "platform/replace_file.h"
#include "platform/replace_together.h"
#include "platform/text_file.h"

namespace orv {
namespace {

using test::FakeDisk;
using Call = FakeDisk::Call;
using Names = std::vector<std::string>;

std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// What is written on standard error while it lives.
class CapturedStderr {
 public:
  CapturedStderr() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~CapturedStderr() {
    Restore();
    std::fclose(file_);
  }
  std::string Text() {
    Restore();
    std::rewind(file_);
    std::string text;
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  std::FILE* file_;
  int saved_;
};

int LinesWith(const std::string& text, std::string_view part) {
  int lines = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
    ++lines;
  return lines;
}

// Sets an environment variable for as long as it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, before_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string before_;
  bool had_ = false;
};

// Replaces `path` on the disk with `content`, keeping a backup.
bool Replace(const std::string& path, std::string_view content, bool backup = true) {
  FileReplacement replacement;
  if (!replacement.Begin(path)) return false;
  if (backup) replacement.KeepBackup();
  replacement.file().Write(AsBytes(content));
  return replacement.Commit();
}

struct ShareCase {
  const char* name;
  std::function<void(FakeDisk&)> setUp;
};

class ReplacementOnShareTest : public testing::TestWithParam<ShareCase> {};

// Whatever the file system refuses, a replacement puts the new content in
// place under the target's name, keeps the old one as the backup with its
// time, and leaves nothing else beside them.
TEST_P(ReplacementOnShareTest, NewContentInPlaceOldKeptNothingLeft) {
  FakeDisk disk;
  GetParam().setUp(disk);
  disk.WriteFile(disk / "sbbs/zepearch.bbs", "old", 0640);
  disk.WriteFile(disk / "sbbs/zepearch.bb~", "older");
  struct stat old {};
  ASSERT_EQ(disk.Stat((disk / "sbbs/zepearch.bbs").c_str(), old), 0);
  ScopedDisk installed(disk);
  CapturedStderr err;

  ASSERT_TRUE(Replace(disk / "sbbs/ZEPEARCH.BBS", "new"));

  EXPECT_EQ(disk.List(disk / "sbbs"), (Names{"zepearch.bbs", "zepearch.bb~"}));
  EXPECT_EQ(disk.ReadFile(disk / "sbbs/zepearch.bbs"), "new");
  EXPECT_EQ(disk.ModeOf(disk / "sbbs/zepearch.bbs"), 0640u);
  EXPECT_EQ(disk.ReadFile(disk / "sbbs/zepearch.bb~"), "old");
  struct stat backup {};
  ASSERT_EQ(disk.Stat((disk / "sbbs/zepearch.bb~").c_str(), backup), 0);
  EXPECT_EQ(backup.st_mtim.tv_sec, old.st_mtim.tv_sec) << "the backup keeps the old file's time";
  EXPECT_EQ(err.Text(), "orv: kept the previous " + (disk / "sbbs/zepearch.bbs") + " as " +
                            (disk / "sbbs/zepearch.bb~") + "\n");
  EXPECT_EQ(disk.OpenCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shares, ReplacementOnShareTest,
    testing::Values(
        ShareCase{"LocalDisk", [](FakeDisk&) {}},
        ShareCase{"NoUnnamedFilesFuse", [](FakeDisk& d) { d.rules.unnamedFiles = EOPNOTSUPP; }},
        ShareCase{"NoUnnamedFilesOldKernel", [](FakeDisk& d) { d.rules.unnamedFiles = EISDIR; }},
        ShareCase{"NoHardLinks", [](FakeDisk& d) { d.rules.hardLinks = EPERM; }},
        ShareCase{"NoHardLinksNorUnnamedFiles",
                  [](FakeDisk& d) {
                    d.rules.hardLinks = EPERM;
                    d.rules.unnamedFiles = EOPNOTSUPP;
                  }},
        ShareCase{"FatLike",
                  [](FakeDisk& d) {
                    d.rules.hardLinks = EPERM;
                    d.rules.unnamedFiles = EOPNOTSUPP;
                    d.rules.foldCase = true;
                  }}),
    [](const testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

TEST(ReplacementOnShareTest, OlderBackupInAnotherCaseIsTheOneReplaced) {
  FakeDisk disk;
  disk.WriteFile(disk / "pb/FILECFG.PRO", "old");
  disk.WriteFile(disk / "pb/filecfg.pr~", "older");
  ScopedDisk installed(disk);
  CapturedStderr err;
  ASSERT_TRUE(Replace(disk / "PB/filecfg.pro", "new"));
  EXPECT_EQ(disk.List(disk / "pb"), (Names{"FILECFG.PRO", "filecfg.pr~"}));
  EXPECT_EQ(disk.ReadFile(disk / "pb/filecfg.pr~"), "old");
}

// A file system that keeps no modes says so once a run, however many
// files are replaced.
TEST(ReplacementOnShareTest, ModesRefusedAreToldOnce) {
  FakeDisk disk;
  disk.rules.modes = EPERM;
  disk.WriteFile(disk / "a/ONE", "1");
  disk.WriteFile(disk / "a/TWO", "2");
  ScopedDisk installed(disk);
  CapturedStderr err;
  ASSERT_TRUE(Replace(disk / "a/ONE", "new 1"));
  ASSERT_TRUE(Replace(disk / "a/TWO", "new 2"));
  const std::string text = err.Text();
  EXPECT_EQ(LinesWith(text, "keeps no owner or mode"), 1) << text;
  EXPECT_EQ(disk.ReadFile(disk / "a/TWO"), "new 2");
}

// A backup that cannot be made is told, the older one goes (it would pass
// for the version just replaced), and the new content still goes in place.
TEST(ReplacementOnShareTest, BackupThatCannotBeMadeRemovesTheOlderOne) {
  FakeDisk disk;
  disk.rules.hardLinks = EPERM;
  disk.WriteFile(disk / "p/PORTAL.OKF", "old");
  disk.WriteFile(disk / "p/PORTAL.OK~", "older");
  // The copy that stands in for a link cannot read the old file.
  disk.Fail(Call::kOpen, EACCES, 1, 1, "/PORTAL.OKF");
  ScopedDisk installed(disk);
  CapturedStderr err;
  FileReplacement replacement;
  ASSERT_TRUE(replacement.Begin(disk / "p/PORTAL.OKF"));
  replacement.KeepBackup();
  replacement.file().Write(AsBytes("new"));
  ASSERT_TRUE(replacement.Commit());
  EXPECT_TRUE(replacement.BackupMissed());
  EXPECT_EQ(disk.List(disk / "p"), Names{"PORTAL.OKF"});
  EXPECT_EQ(disk.ReadFile(disk / "p/PORTAL.OKF"), "new");
  EXPECT_EQ(err.Text(), "orv: " + (disk / "p/PORTAL.OK~") + ": Permission denied; no backup of " +
                            (disk / "p/PORTAL.OKF") + " kept, the older one removed\n");
}

// What a killed run left beside a target (named temporaries, where the file
// system has no unnamed files) goes before the next replacement makes its
// own; the names of other files stay.
TEST(ReplacementOnShareTest, LeftoversOfKilledRunsGoFirst) {
  FakeDisk disk;
  disk.rules.unnamedFiles = EOPNOTSUPP;
  disk.WriteFile(disk / "s/zepearch.bbs", "old");
  disk.WriteFile(disk / "s/zepearch.bbs.orv-Ab3xYz", "killed");
  disk.WriteFile(disk / "s/zepearch.bbs.orv-short", "not ours");
  disk.WriteFile(disk / "s/ZEPEARCH.CTL.orv-Ab3xYz", "another target's");
  ScopedDisk installed(disk);
  FileReplacement replacement;
  ASSERT_TRUE(replacement.Begin(disk / "s/zepearch.bbs", FileReplacement::Leftovers::kRemove));
  replacement.file().Write(AsBytes("new"));
  ASSERT_TRUE(replacement.Commit());
  EXPECT_EQ(disk.List(disk / "s"),
            (Names{"ZEPEARCH.CTL.orv-Ab3xYz", "zepearch.bbs", "zepearch.bbs.orv-short"}));
}

struct FailureCase {
  const char* name;
  Call call;
  int err;
  const char* pathEnd;  // "" for the new content's descriptor
  const char* reason;
};

class ReplacementFailureTest : public testing::TestWithParam<FailureCase> {};

// A disk that fails under the new content stops the run with runtime error
// 101 and the system's reason; the target stays as it was, with nothing
// beside it.
TEST_P(ReplacementFailureTest, TargetStaysOldNothingLeft) {
  for (const int links : {0, EPERM}) {
    for (const int unnamed : {0, EOPNOTSUPP}) {
      FakeDisk disk;
      disk.rules.hardLinks = links;
      disk.rules.unnamedFiles = unnamed;
      disk.WriteFile(disk / "z/ZEPAREA.CFG", "old");
      disk.Fail(GetParam().call, GetParam().err, 1, 1, GetParam().pathEnd);
      ScopedDisk installed(disk);
      try {
        Replace(disk / "z/ZEPAREA.CFG", "new", false);
        ADD_FAILURE() << "no runtime error, links " << links << ", unnamed " << unnamed;
      } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), kDiskWriteError);
        EXPECT_EQ(error.file(), disk / "z/ZEPAREA.CFG");
        EXPECT_EQ(error.reason(), GetParam().reason);
      }
      EXPECT_EQ(disk.List(disk / "z"), Names{"ZEPAREA.CFG"})
          << "links " << links << ", unnamed " << unnamed;
      EXPECT_EQ(disk.ReadFile(disk / "z/ZEPAREA.CFG"), "old");
      EXPECT_EQ(disk.OpenCount(), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReplacementFailureTest,
    testing::Values(FailureCase{"DiskFull", Call::kWrite, ENOSPC, "", "No space left on device"},
                    FailureCase{"SyncFails", Call::kFsync, EIO, "", "Input/output error"},
                    FailureCase{"OtherDevice", Call::kRename, EXDEV, "/ZEPAREA.CFG",
                                "Invalid cross-device link"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A target another program holds open, where the share refuses to replace
// an open file: tried again while it is busy, then left as it was.
TEST(BusyTargetTest, RenameIsTriedAgainWhileTheTargetIsBusy) {
  FakeDisk disk;
  disk.rules.renameOverOpen = EBUSY;
  disk.WriteFile(disk / "s/zepearch.bbs", "old");
  disk.Fail(Call::kRename, EBUSY, 1, 2, "/zepearch.bbs");
  ScopedEnv wait("ORV_BUSY_WAIT", "5");
  ScopedDisk installed(disk);
  CapturedStderr err;
  ASSERT_TRUE(Replace(disk / "s/zepearch.bbs", "new"));
  EXPECT_EQ(disk.ReadFile(disk / "s/zepearch.bbs"), "new");
  // The backup's rename and three tries of the target's.
  EXPECT_EQ(disk.Count(Call::kRename), 4);
}

TEST(BusyTargetTest, TargetHeldOpenStaysAsItWas) {
  for (const int busy : {EBUSY, ETXTBSY}) {
    FakeDisk disk;
    disk.rules.renameOverOpen = busy;
    disk.WriteFile(disk / "s/zepearch.bbs", "old");
    disk.HoldOpen(disk / "s/zepearch.bbs");
    ScopedEnv wait("ORV_BUSY_WAIT", "0");
    ScopedDisk installed(disk);
    FileReplacement replacement;
    ASSERT_TRUE(replacement.Begin(disk / "s/zepearch.bbs"));
    replacement.file().Write(AsBytes("new"));
    EXPECT_FALSE(replacement.Commit());
    EXPECT_EQ(replacement.BusyErrno(), busy);
    EXPECT_EQ(disk.ReadFile(disk / "s/zepearch.bbs"), "old");
    EXPECT_EQ(disk.List(disk / "s"), Names{"zepearch.bbs"});
  }
}

struct TogetherCase {
  const char* name;
  std::function<void(FakeDisk&)> setUp;
};

class ReplaceTogetherTest : public testing::TestWithParam<TogetherCase> {};

// Three targets that go in place together: the second one failing gives
// the first its old version back and leaves the third untouched, with
// nothing held left behind.
TEST_P(ReplaceTogetherTest, SecondFailingPutsTheFirstBack) {
  FakeDisk disk;
  disk.WriteFile(disk / "t/A", "old a");
  disk.WriteFile(disk / "t/C", "old c");  // B is new
  GetParam().setUp(disk);
  ScopedEnv wait("ORV_BUSY_WAIT", "0");
  ScopedDisk installed(disk);
  FileReplacement a, b, c;
  for (auto [r, name] : {std::pair{&a, "A"}, {&b, "B"}, {&c, "C"}}) {
    ASSERT_TRUE(r->Begin(disk / (std::string("t/") + name)));
    r->file().Write(AsBytes(std::string("new ") + name));
  }
  FileReplacement* const set[] = {&a, &b, &c};
  const TogetherFailure failure = CommitTogether(set);
  EXPECT_EQ(failure.index, 1u);
  EXPECT_EQ(failure.file, disk / "t/B");
  EXPECT_EQ(disk.List(disk / "t"), (Names{"A", "C"}));
  EXPECT_EQ(disk.ReadFile(disk / "t/A"), "old a");
  EXPECT_EQ(disk.ReadFile(disk / "t/C"), "old c");
  EXPECT_EQ(disk.OpenCount(), 0);
}

TEST(ReplaceTogetherTest, AllGoInPlace) {
  FakeDisk disk;
  disk.rules.hardLinks = EPERM;
  disk.WriteFile(disk / "t/A", "old a");
  ScopedDisk installed(disk);
  FileReplacement a, b;
  ASSERT_TRUE(a.Begin(disk / "t/A"));
  ASSERT_TRUE(b.Begin(disk / "t/B"));
  a.file().Write(AsBytes("new a"));
  b.file().Write(AsBytes("new b"));
  FileReplacement* const set[] = {&a, &b};
  EXPECT_FALSE(CommitTogether(set));
  EXPECT_EQ(disk.List(disk / "t"), (Names{"A", "B"}));
  EXPECT_EQ(disk.ReadFile(disk / "t/A"), "new a");
  EXPECT_EQ(disk.ReadFile(disk / "t/B"), "new b");
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ReplaceTogetherTest,
    testing::Values(TogetherCase{"RenameFails",
                                 [](FakeDisk& d) { d.Fail(Call::kRename, EIO, 1, 1, "/B"); }},
                    TogetherCase{"RenameFailsWithoutLinks",
                                 [](FakeDisk& d) {
                                   d.rules.hardLinks = EPERM;
                                   d.Fail(Call::kRename, EIO, 1, 1, "/B");
                                 }},
                    TogetherCase{"SyncFailsAfterRename",
                                 [](FakeDisk& d) {
                                   // The directory's sync after B's rename, after the
                                   // three files' and the one after A's rename.
                                   d.Fail(Call::kFsync, EIO, 5);
                                 }},
                    TogetherCase{"DiskFull", [](FakeDisk& d) { d.Fail(Call::kWrite, ENOSPC, 2); }}),
    [](const testing::TestParamInfo<TogetherCase>& info) { return std::string(info.param.name); });

struct OpenCase {
  const char* name;
  std::function<void(FakeDisk&)> setUp;
  const char* file;  // below the root
  int error;         // the runtime error
  const char* reason;
};

class OpenFailureTest : public testing::TestWithParam<OpenCase> {};

// Why a file could not be opened, as RecordFile and TextReader both tell
// it: the DOS runtime error and the reason.
TEST_P(OpenFailureTest, ReadersTellWhy) {
  FakeDisk disk;
  disk.MakeDirectory(disk / "n");
  GetParam().setUp(disk);
  ScopedDisk installed(disk);
  const std::string path = disk / GetParam().file;
  RecordFile records;
  EXPECT_FALSE(records.Open(path, RecordFile::Mode::kRead));
  EXPECT_EQ(records.OpenError(), GetParam().error);
  EXPECT_EQ(records.OpenFailureReason(), GetParam().reason);
  TextReader text;
  EXPECT_FALSE(text.Open(path));
  EXPECT_EQ(text.OpenFailureReason(), GetParam().reason);
  EXPECT_EQ(disk.OpenCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenFailureTest,
    testing::Values(OpenCase{"Missing", [](FakeDisk&) {}, "n/NEECHO.CFF", kFileNotFound,
                             "No such file or directory"},
                    OpenCase{"MissingDirectory", [](FakeDisk&) {}, "x/NEECHO.CFF", kPathNotFound,
                             "No such file or directory"},
                    OpenCase{"Directory", [](FakeDisk& d) { d.MakeDirectory(d / "n/NEECHO.CFF"); },
                             "n/NEECHO.CFF", kAccessDenied, "Is a directory"},
                    OpenCase{"Refused",
                             [](FakeDisk& d) {
                               d.WriteFile(d / "n/NEECHO.CFF", "x");
                               d.Fail(Call::kOpen, EACCES, 1, 2, "/NEECHO.CFF");
                             },
                             "n/NEECHO.CFF", kAccessDenied, "Permission denied"},
                    OpenCase{
                        "DanglingLink",
                        [](FakeDisk& d) { d.MakeSymlink(d / "n/NEECHO.CFF", "/gone/NEECHO.CFF"); },
                        "n/NEECHO.CFF", kFileNotFound,
                        "a symbolic link to /gone/NEECHO.CFF, which is not there"}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

std::vector<std::string> ReadLines(const std::string& path) {
  TextReader reader;
  EXPECT_TRUE(reader.Open(path)) << reader.OpenFailure();
  std::vector<std::string> lines;
  for (std::string line; reader.ReadLine(line);) lines.push_back(line);
  return lines;
}

TEST(TextReaderOnDiskTest, LinesUpToTheTextEnd) {
  struct Case {
    const char* name;
    std::string bytes;
    Names lines;
  } cases[] = {
      {"CrLf", "ONE\r\nTWO\r\n", {"ONE", "TWO"}},
      {"BareLf", "ONE\nTWO\n", {"ONE", "TWO"}},
      {"NoLastLineEnd", "ONE\r\nTWO", {"ONE", "TWO"}},
      {"TextEnd", "ONE\r\n\x1aTWO\r\n", {"ONE"}},
      {"TextEndInLine", "ONE\r\nTW\x1aO\r\n", {"ONE", "TW"}},
      {"Empty", "", {}},
  };
  for (const Case& c : cases) {
    FakeDisk disk;
    disk.rules.foldCase = true;
    disk.WriteFile(disk / "sbbs/zepearch.ctl", c.bytes);
    ScopedDisk installed(disk);
    EXPECT_EQ(ReadLines(disk / "SBBS/ZEPEARCH.CTL"), c.lines) << c.name;
    EXPECT_EQ(disk.OpenCount(), 0) << c.name;
  }
}

TEST(TextReaderOnDiskTest, ReadFailureIsRuntimeError100) {
  FakeDisk disk;
  disk.WriteFile(disk / "s/ZEPEARCH.CTL", "ONE\r\nTWO\r\n");
  disk.Fail(Call::kRead, EIO);
  ScopedDisk installed(disk);
  TextReader reader;
  ASSERT_TRUE(reader.Open(disk / "s/ZEPEARCH.CTL"));
  std::string line;
  try {
    reader.ReadLine(line);
    ADD_FAILURE() << "no runtime error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), kDiskReadError);
    EXPECT_EQ(error.file(), disk / "s/ZEPEARCH.CTL");
  }
}

TEST(RecordFileOnDiskTest, ReadsWhatWasWrittenAndFailsOnATornRecord) {
  FakeDisk disk;
  disk.WriteFile(disk / "n/NEECHO.CFF", "abcdefg");
  ScopedDisk installed(disk);
  RecordFile file;
  file.OpenOrFail(disk / "n/neecho.cff", RecordFile::Mode::kRead);
  EXPECT_EQ(file.Size(), 7u);
  uint8_t record[4];
  file.Read(record);
  EXPECT_EQ(std::string(record, record + 4), "abcd");
  try {
    file.Read(record);
    ADD_FAILURE() << "no runtime error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), kDiskReadError);
    EXPECT_EQ(error.reason(), kEndsInsideARecord);
  }
  uint8_t at[2];
  disk.Fail(Call::kRead, EIO);
  try {
    file.ReadAt(1, at);
    ADD_FAILURE() << "no runtime error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), kDiskReadError);
    EXPECT_EQ(error.reason(), "Input/output error");
  }
}

}  // namespace
}  // namespace orv
