/*
 * Exercises the buffered log: lines collect in memory, a flush appends them to the log file as one
 * block, and a fatal stop prints to the console, logs and ends by throwing. The fixture points the
 * unit state at a ZEP directory inside a temporary one and starts with an empty buffer, so buffer,
 * file and directory listing can be checked apart. Unit state and buffer are globals that outlive
 * a test, hence the copies taken before and put back after each one.
 */
#include "zep/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/captured_stdout.h"
#include "fixtures/temp_dir.h"
#include "platform/console.h"
#include "platform/process_end.h"
#include "zep/utilities.h"

namespace orv {
namespace {

using test::Exists;
using test::ListDir;
using test::MakeDirs;
using test::ReadText;
using test::ScopedEnv;
using test::TempDir;
using test::WriteText;

// The time in log lines varies: its digits become '#'.
std::string MaskDigits(std::string text) {
  for (char& c : text) {
    if (c >= '0' && c <= '9') c = '#';
  }
  return text;
}

using test::CapturedStdout;

// The log writes into a ZEP directory of its own; unit state and buffer are
// restored afterwards.
class LogTest : public testing::Test {
 protected:
  LogTest() : saved_(ZepUnit()), savedBuffer_(TheLogBuffer()) {
    TheLogBuffer() = LogBuffer{};
    MakeDirs(tmp_ / "zep");
    ZepUnit().zepDirectory = tmp_.prefix() + "zep/";
    ZepUnit().logEnabled = true;
    ZepUnit().logFileName = "ZEP.LOG";
  }
  ~LogTest() override {
    ZepUnit() = saved_;
    TheLogBuffer() = savedBuffer_;
  }

  TempDir tmp_;

 private:
  ZepUnitState saved_;
  LogBuffer savedBuffer_;
};

TEST_F(LogTest, LinesKeepTheirOrder) {
  LogLine("first");
  LogLine("second");
  // 300 characters go in and 255 come back. The first line is held in firstLine, so lines starts
  // with the second.
  LogLine(std::string(300, 'x'));
  EXPECT_EQ(TheLogBuffer().firstLine, "first");
  EXPECT_EQ(TheLogBuffer().lines, (std::vector<std::string>{"second", std::string(255, 'x')}));

  ReleaseLogBuffer();
  EXPECT_TRUE(TheLogBuffer().lines.empty());
}

TEST_F(LogTest, EmptyBufferWritesNoFile) {
  EXPECT_TRUE(LogFlush());
  EXPECT_TRUE(ListDir(tmp_ / "zep").empty());
  // Even with nothing to write, the flush turns the bare file name into a full path and stores it
  // in the unit state.
  EXPECT_EQ(ZepUnit().logFileName, tmp_.prefix() + "zep/ZEP.LOG");
}

TEST_F(LogTest, EachFlushAppendsABlock) {
  LogLine("? 10:00:00  one");
  LogLine("? 10:00:01  two");
  ASSERT_TRUE(LogFlush());
  // A flush leaves the buffer filled, so the second one appends the same block again.
  ASSERT_TRUE(LogFlush());
  const std::string block = "\r\n? 10:00:00  one\r\n? 10:00:01  two\r\n";
  EXPECT_EQ(ReadText(tmp_ / "zep/ZEP.LOG"), block + block);
}

TEST_F(LogTest, LogFileNameWithoutDirectoryGoesToTheZepDirectory) {
  MakeDirs(tmp_ / "c");
  MakeDirs(tmp_ / "LOGS");
  ScopedEnv drive("ORV_DRIVE_C", (tmp_ / "c").c_str());
  struct Case {
    std::string name;
    std::string host;
  };
  const Case cases[] = {
      {"ERR.LOG", tmp_ / "zep/ERR.LOG"},
      {"C:ERR.LOG", tmp_ / "c/ERR.LOG"},
      {"C:\\ERR.LOG", tmp_ / "c/ERR.LOG"},
      {tmp_.prefix() + "LOGS\\ERR.LOG", tmp_ / "LOGS/ERR.LOG"},
  };
  for (const Case& k : cases) {
    // Both resets are needed each round: the flush keeps the buffered lines and can rewrite
    // logFileName.
    TheLogBuffer() = LogBuffer{};
    LogLine("line");
    ZepUnit().logFileName = k.name;
    ASSERT_TRUE(LogFlush()) << k.name;
    EXPECT_EQ(ReadText(k.host), "\r\nline\r\n") << k.name;
    // Two cases share c/ERR.LOG, and a flush appends, so a file left behind would show the line
    // twice.
    ASSERT_EQ(unlink(k.host.c_str()), 0);
  }
}

TEST_F(LogTest, RelativeLogDirectoryIsUsedUnchanged) {
  MakeDirs(tmp_ / "work/LOGS");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir((tmp_ / "work").c_str()), 0);
  LogLine("line");
  ZepUnit().logFileName = "LOGS\\ERR.LOG";
  bool written = LogFlush();
  // The working directory belongs to the whole process, so it is put back before the checks on the
  // result.
  ASSERT_EQ(chdir(old), 0);
  EXPECT_TRUE(written);
  EXPECT_EQ(ZepUnit().logFileName, "LOGS\\ERR.LOG");
  EXPECT_EQ(ReadText(tmp_ / "work/LOGS/ERR.LOG"), "\r\nline\r\n");
  EXPECT_TRUE(ListDir(tmp_ / "zep").empty());
}

TEST_F(LogTest, UnwritableLogFileFails) {
  LogLine("line");
  ZepUnit().logFileName = tmp_.prefix() + "missing/ZEP.LOG";
  EXPECT_FALSE(LogFlush());
}

TEST_F(LogTest, WarningOnlyWithLogEnabled) {
  ZepUnit().logEnabled = false;
  LogWarning("  SCONFIG.BBS not found");
  EXPECT_TRUE(TheLogBuffer().firstLine.empty());

  ZepUnit().logEnabled = true;
  LogWarning("  SCONFIG.BBS not found");
  // The two blanks after the time are the ones the message itself begins with.
  EXPECT_EQ(MaskDigits(TheLogBuffer().firstLine), "? ##:##:##  SCONFIG.BBS not found");
  EXPECT_TRUE(ListDir(tmp_ / "zep").empty()) << "a warning is not flushed";
}

// Turns the ProgramStop thrown by FatalStop into its status; -1 is reached only when FatalStop
// returns without throwing.
int StopStatus(std::string_view consoleText, std::string_view logText) {
  try {
    FatalStop(consoleText, logText);
  } catch (const ProgramStop& stop) {
    return stop.status();
  }
  return -1;
}

TEST_F(LogTest, FatalStopWithoutLogTouchesNoFile) {
  ZepUnit().logEnabled = false;
  CapturedStdout out;
  EXPECT_EQ(StopStatus("Error reading FILECFG.PRO!", "  Error reading FILECFG.PRO"),
            kErrorStopStatus);
  // The bell is a literal of its own because a hex escape takes in every hex digit that follows:
  // joined to "Error", it would read as \x07E.
  EXPECT_EQ(out.Text(),
            "\x07"
            "Error reading FILECFG.PRO!\n");
  EXPECT_TRUE(ListDir(tmp_ / "zep").empty());
  EXPECT_TRUE(TheLogBuffer().firstLine.empty());
}

TEST_F(LogTest, FatalStopWritesTheLog) {
  LogWarning("  a warning before");
  CapturedStdout out;
  EXPECT_EQ(StopStatus("Error reading FILECFG.PRO!", "  Error reading FILECFG.PRO"),
            kErrorStopStatus);
  EXPECT_EQ(out.Text(),
            "\x07"
            "Error reading FILECFG.PRO!\n");
  // The stop flushes the whole buffer, so the earlier warning comes first in the block, ahead of
  // the two lines of the stop.
  EXPECT_EQ(MaskDigits(ReadText(tmp_ / "zep/ZEP.LOG")),
            "\r\n"
            "? ##:##:##  a warning before\r\n"
            "! ##:##:##  Error reading FILECFG.PRO\r\n"
            "+ ##:##:##  Fatal Error occured, Program down...\r\n");
}

TEST_F(LogTest, FatalStopReportsAnUnwritableLog) {
  ZepUnit().logFileName = tmp_.prefix() + "missing/ZEP.LOG";
  CapturedStdout out;
  EXPECT_EQ(StopStatus("Error reading FILECFG.PRO!", "  Error"), kErrorStopStatus);
  // The failed flush adds a second bell and message, while the status stays that of the original
  // error.
  EXPECT_EQ(out.Text(),
            "\x07"
            "Error reading FILECFG.PRO!\n\x07"
            "File Error writing LOGFILE: " +
                tmp_.prefix() + "missing/ZEP.LOG\n");
}

}  // namespace
}  // namespace orv
