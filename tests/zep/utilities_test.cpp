/*
 * Checks the ZEP helper routines: making a path prefix from an environment variable, uppercasing
 * in code page 437, number and time texts, month lengths and the guarded opening of files. The
 * fixture copies the shared ZEP unit state before a test and puts it back afterwards, so a test
 * may change the directory or the sharing flag at will. Larger sets of inputs sit in local tables,
 * with the row's name or values added to a failure message.
 */
#include "zep/utilities.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/temp_dir.h"
#include "platform/cp437.h"
#include "platform/dos_path.h"

namespace orv {
namespace {

using test::MakeDirs;
using test::ScopedEnv;
using test::TempDir;
using test::WriteText;

// Every test leaves the unit state as it found it.
class ZepUtilitiesTest : public testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the copy is taken before the body
  // runs, and the destructor restores it even when an ASSERT ends the body early.
  ZepUtilitiesTest() : saved_(ZepUnit()) {}
  ~ZepUtilitiesTest() override { ZepUnit() = saved_; }

 private:
  ZepUnitState saved_;
};

TEST_F(ZepUtilitiesTest, EnvDirectoryGivesAPrefix) {
  // 300 characters overrun the 255 limit. The expected text is 255 letters with no backslash
  // behind them, so the limit counts for the finished prefix.
  const std::string longValue(300, 'z');
  struct Case {
    const char* name;
    const char* value;  // null: unset
    std::string directory;
  };
  const Case cases[] = {
      {"trailing blanks go, one backslash comes", "C:\\ZEP   ", "C:\\ZEP\\"},
      {"backslash kept single", "C:\\ZEP\\", "C:\\ZEP\\"},
      {"host directory ends in slash", "/srv/bbs/zep/", "/srv/bbs/zep/"},
      {"host directory without slash", "/srv/bbs/zep", "/srv/bbs/zep\\"},
      {"unset", nullptr, ""},
      {"empty", "", ""},
      {"only blanks", "   ", ""},
      {"bytes kept as they are", "D:\\\xC3\xBC", "D:\\\xC3\xBC\\"},
      {"cut to 255", longValue.c_str(), std::string(255, 'z')},
  };
  for (const Case& k : cases) {
    // Declared inside the loop so that one row's value ends before the next row sets its own.
    ScopedEnv env("ORVTESTDIR", k.value);
    EXPECT_EQ(EnvDirectory("ORVTESTDIR"), k.directory) << k.name;
  }
}

TEST_F(ZepUtilitiesTest, UnitInitReadsZepAndToday) {
  ScopedEnv zep("ZEP", "C:\\ZEP");
  // Cleared first, so the directory checked below can come from nowhere but ZepUnitInit.
  ZepUnit().zepDirectory.clear();
  ZepUnitInit();
  EXPECT_EQ(ZepUnit().zepDirectory, "C:\\ZEP\\");
  EXPECT_FALSE(ZepUnit().sharingInstalled);
  // The day is not compared, so a midnight between the two clock reads matters at the end of a
  // month only.
  DosDate today = Today();
  EXPECT_EQ(ZepUnit().today.year, today.year);
  EXPECT_EQ(ZepUnit().today.month, today.month);

  // The refresh has to replace the prefix read above with an empty text, not keep the old one.
  ScopedEnv unset("ZEP", nullptr);
  ZepDirectoryRefresh();
  EXPECT_EQ(ZepUnit().zepDirectory, "");
}

TEST_F(ZepUtilitiesTest, UpcaseKnowsTheNationalLetters) {
  struct Case {
    const char* name;
    std::string text;
    std::string upper;
  };
  // The neighbours row holds the characters just outside a-z and A-Z, where a range check off by
  // one would show. The last row passes its length because a plain literal would end at the zero
  // byte.
  const Case cases[] = {
      {"müller", "m\x81ller", "M\x9ALLER"},
      {"é has its capital", "\x82", "\x90"},
      {"â takes the ASCII capital", "\x83", "A"},
      {"ñ, ç, æ, å", "\xA4\x87\x91\x86", "\xA5\x80\x92\x8F"},
      {"ASCII letters", "pc_util az", "PC_UTIL AZ"},
      {"neighbours of the letters stay", "`{~@[", "`{~@["},
      {"ß and graphics stay", "\xE1\xFE\xC9\x9A", "\xE1\xFE\xC9\x9A"},
      {"length kept", std::string("a\0b", 3), std::string("A\0B", 3)},
  };
  for (const Case& k : cases) EXPECT_EQ(UpcaseText(k.text), k.upper) << k.name;

  // Exactly the 24 national letters change above ASCII.
  int changed = 0;
  // Compared as int: 0x81 becomes 0x9A, so 154 differs from 129 and adds one.
  for (int c = 0x80; c < 0x100; ++c) changed += UpcaseChar(static_cast<uint8_t>(c)) != c;
  EXPECT_EQ(changed, 24);
}

TEST_F(ZepUtilitiesTest, NumberAndTimeTexts) {
  EXPECT_EQ(NumberText(0), "0");
  EXPECT_EQ(NumberText(7), "7");
  EXPECT_EQ(NumberText(65535), "65535");

  EXPECT_EQ(TimeText(DosTime{9, 5, 3}), "09:05:03");
  EXPECT_EQ(TimeText(DosTime{23, 59, 59}), "23:59:59");
  EXPECT_EQ(TimeText(DosTime{0, 0, 0}), "00:00:00");
  std::string now = TimeText();
  // ASSERT, not EXPECT, because the indexing below needs the full eight characters.
  ASSERT_EQ(now.size(), 8u);
  EXPECT_EQ(now[2], ':');
  EXPECT_EQ(now[5], ':');
}

TEST_F(ZepUtilitiesTest, Calendar) {
  struct Case {
    int month;
    uint16_t year;
    int days;
  };
  // 1900 divides by 100 but not by 400 and gets 28 days, while 2000 divides by 400 and gets 29.
  const Case cases[] = {
      {2, 1996, 29}, {2, 1900, 28}, {2, 2000, 29},  {2, 1997, 28}, {4, 1996, 30},
      {4, 1997, 30}, {1, 1997, 31}, {12, 2000, 31}, {9, 1900, 30},
  };
  for (const Case& k : cases)
    EXPECT_EQ(DaysInMonth(k.month, k.year), k.days) << k.month << "/" << k.year;
  // A leap February does not stay behind in the table.
  EXPECT_EQ(DaysInMonth(2, 1996), 29);
  EXPECT_EQ(DaysInMonth(2, 1995), 28);
}

TEST_F(ZepUtilitiesTest, GuardedOpenOfExistingFiles) {
  TempDir tmp;
  // Written in lower case and opened in upper case below, so the open has to match names without
  // regard to case.
  WriteText(tmp / "zeparea.cfg", "x\r\n");
  MakeDirs(tmp / "dir");
  // The results must be the same with and without sharing, and a directory is refused just like a
  // missing file.
  for (bool sharing : {false, true}) {
    ZepUnit().sharingInstalled = sharing;
    RecordFile records;
    EXPECT_TRUE(OpenFileChecked(records, tmp / "ZEPAREA.CFG")) << sharing;
    EXPECT_FALSE(OpenFileChecked(records, tmp / "MISSING.CFG")) << sharing;
    EXPECT_FALSE(OpenFileChecked(records, tmp / "dir")) << sharing;
    TextReader text;
    EXPECT_TRUE(OpenTextChecked(text, tmp / "ZEPAREA.CFG")) << sharing;
    EXPECT_FALSE(OpenTextChecked(text, tmp / "MISSING.CFG")) << sharing;
    EXPECT_FALSE(OpenTextChecked(text, tmp / "dir")) << sharing;
  }
}

}  // namespace
}  // namespace orv
