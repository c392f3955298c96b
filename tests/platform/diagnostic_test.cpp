#include "platform/diagnostic.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "fixtures/temp_dir.h"

namespace orv {
namespace {

using test::ReadText;
using test::ScopedEnv;
using test::TempDir;

// Standard error sent into a file while it lives, as systemd sends it into
// the journal's stream.
class StderrToFile {
 public:
  // Flushes first so that earlier output still goes to the old target. The duplicate in saved_
  // keeps that target open while descriptor 2 points to the file.
  explicit StderrToFile(const std::string& path) {
    std::fflush(stderr);
    saved_ = dup(2);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 2);
    close(fd);
  }
  ~StderrToFile() {
    // What stderr still holds belongs in the file, so it is flushed before descriptor 2 is put
    // back.
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
  }

 private:
  int saved_;
};

std::string DeviceInode(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

// What one line of each severity comes out as, with JOURNAL_STREAM as given
// ("=" stands for the device and inode of standard error itself).
std::string Written(const TempDir& dir, const char* journal_stream) {
  const std::string err = dir / "stderr";
  const std::string other = dir / "other";
  test::WriteText(other, "");
  std::string value;
  {
    // This comes first because it creates the file whose inode "=" needs. The block ends before
    // ReadText, so standard error is flushed and restored by then.
    StderrToFile redirect(err);
    if (journal_stream != nullptr) {
      value = journal_stream;
      if (value == "=") value = DeviceInode(err);
      if (value == "other") value = DeviceInode(other);
    }
    ScopedEnv env("JOURNAL_STREAM", journal_stream == nullptr ? nullptr : value.c_str());
    WriteDiagnostic(Severity::kError, "NEGROUP.CFF: no such file");
    WriteDiagnostic(Severity::kWarning, "ZEP.CFG: unknown keyword");
    WriteDiagnostic(Severity::kNotice, "waiting for the lock");
  }
  return ReadText(err);
}

TEST(WriteDiagnosticTest, PriorityPrefixOnlyWhenStandardErrorIsTheJournal) {
  const std::string plain =
      "NEGROUP.CFF: no such file\nZEP.CFG: unknown keyword\nwaiting for the lock\n";
  // The numbers are the syslog priorities 3 for error, 4 for warning and 5 for notice.
  const std::string prefixed =
      "<3>NEGROUP.CFF: no such file\n<4>ZEP.CFG: unknown keyword\n<5>waiting for the lock\n";
  struct Case {
    const char* name;
    const char* journal_stream;
    // A reference, so plain and prefixed have to outlive the table.
    const std::string& expected;
  };
  const Case cases[] = {
      {"names standard error", "=", prefixed},
      {"not set (a terminal, cron, a pipe)", nullptr, plain},
      {"names another file (inherited, stderr redirected)", "other", plain},
      {"empty", "", plain},
      {"no colon", "12345", plain},
      {"no inode", "12345:", plain},
      {"no device", ":12345", plain},
      {"not numbers", "dev:ino", plain},
      {"trailing text", "1:2:3", plain},
  };
  for (const Case& k : cases) {
    // A fresh directory for each case, so no output is left over from the one before.
    TempDir dir;
    EXPECT_EQ(Written(dir, k.journal_stream), k.expected) << k.name;
  }
}

// A line quotes host names and texts from files: it goes out as UTF-8 text
// that acts on no terminal and that the journal keeps as text.
TEST(WriteDiagnosticTest, ControlCodesAndBytesThatAreNotUtf8AreShown) {
  const struct {
    const char* name;
    std::string line;
    std::string shown;
  } cases[] = {
      {"plain UTF-8 unchanged", "orv: /srv/b\xC3\xBCro: gone", "orv: /srv/b\xC3\xBCro: gone"},
      {"escape sequences and BEL", "T\x1b]0;X\x07\x1b[2J",
       "T\xE2\x86\x90]0;X\xE2\x80\xA2\xE2\x86\x90[2J"},
      {"CR, BS, NUL and DEL", std::string("a\r\x08\0\x7f", 5),
       "a\xE2\x99\xAA\xE2\x97\x98 \xE2\x8C\x82"},
      {"a byte that is not UTF-8", "NE\xFF/\xC3", "NE\\xFF/\\xC3"},
      {"a C1 control in UTF-8",
       "x\xC2\x9B"
       "2J",
       "x\\xC2\\x9B2J"},
  };
  for (const auto& k : cases) {
    TempDir dir;
    const std::string err = dir / "stderr";
    {
      StderrToFile redirect(err);
      ScopedEnv env("JOURNAL_STREAM", nullptr);
      WriteDiagnostic(Severity::kError, k.line);
    }
    EXPECT_EQ(ReadText(err), k.shown + "\n") << k.name;
  }
}

}  // namespace
}  // namespace orv
