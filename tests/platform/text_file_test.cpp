/*
 * Checks how lines are read from and written to text files. ReadLines runs a whole file through a
 * TextReader, and a table of contents sets out where a line and the text end; the writer tests
 * compare the raw bytes after closing. Files are found without regard to letter case, and a failed
 * opening is told by the return value.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/process_end.h"

namespace orv {
namespace {

using test::Exists;
using test::MakeDirs;
using test::ReadText;
using test::TempDir;
using test::WriteText;

// A failed Open is recorded but does not stop the helper. The extra read after the loop checks
// that a reader at its end does not start again.
std::vector<std::string> ReadLines(const std::string& path) {
  TextReader reader;
  EXPECT_TRUE(reader.Open(path));
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  EXPECT_FALSE(reader.ReadLine(line)) << "the end stays the end";
  return lines;
}

TEST(TextReaderTest, LineEndsTextEndAndLongLines) {
  using Lines = std::vector<std::string>;
  const std::string x255(255, 'x');
  struct Case {
    const char* name;
    std::string content;
    Lines lines;
  };
  // A line keeps 255 characters: of 300, the last 45 are dropped up to the line end. The literals
  // with \x1A are split because the b after it would count as a further hex digit.
  const Case cases[] = {
      {"CR LF", "BBSSYSTEM 1\r\nLOG ON\r\n", {"BBSSYSTEM 1", "LOG ON"}},
      {"LF", "BBSSYSTEM 1\nLOG ON\n", {"BBSSYSTEM 1", "LOG ON"}},
      {"last line without line end", "a\r\nb", {"a", "b"}},
      {"empty lines count", "\r\n\n\r\n", {"", "", ""}},
      {"empty file", "", {}},
      {"0x1A ends the text",
       "a\r\n\x1A"
       "b\r\n",
       {"a"}},
      {"0x1A inside a line",
       "a\x1A"
       "b\r\nc\r\n",
       {"a"}},
      {"0x1A alone", "\x1A", {}},
      {"long line is cut, the next one kept", std::string(300, 'x') + "\r\nnext", {x255, "next"}},
      {"255 characters stay whole", x255 + "\r\n", {x255}},
      {"254 characters keep no CR", std::string(254, 'y') + "\r\n", {std::string(254, 'y')}},
      {"code page 437 bytes pass", "\xFE\x81\r\n", {"\xFE\x81"}},
  };
  for (const Case& k : cases) {
    TempDir tmp;
    WriteText(tmp / "ZEP.CFG", k.content);
    EXPECT_EQ(ReadLines(tmp / "ZEP.CFG"), k.lines) << k.name;
  }
}

TEST(TextReaderTest, OpensOnlyExistingFiles) {
  TempDir tmp;
  MakeDirs(tmp / "dir");
  WriteText(tmp / "zep.cfg", "x\n");
  TextReader reader;
  EXPECT_FALSE(reader.Open(tmp / "missing"));
  EXPECT_FALSE(reader.Open(tmp / "dir"));
  EXPECT_FALSE(reader.IsOpen());
  ASSERT_TRUE(reader.Open(tmp / "ZEP.CFG"));
  EXPECT_EQ(reader.HostName(), tmp / "zep.cfg");
}

TEST(TextWriterTest, LinesEndInCrLf) {
  TempDir tmp;
  // The old 21 bytes outnumber the 14 new ones, so old content that was not cut off would show at
  // the end.
  WriteText(tmp / "ZEPEARCH.CTL", "old content that goes");
  TextWriter writer;
  ASSERT_TRUE(writer.Create(tmp / "ZEPEARCH.CTL"));
  writer.WriteLine("PC_UTIL");
  writer.WriteLine("");
  writer.WriteLine("\xFE");
  writer.Close();
  EXPECT_EQ(ReadText(tmp / "ZEPEARCH.CTL"), "PC_UTIL\r\n\r\n\xFE\r\n");
}

TEST(TextWriterTest, AppendOnlyToAnExistingFile) {
  TempDir tmp;
  WriteText(tmp / "ZEP.LOG", "first\r\n");
  MakeDirs(tmp / "dir");
  TextWriter writer;
  ASSERT_TRUE(writer.Append(tmp / "zep.log"));
  writer.WriteLine("second");
  writer.Close();
  EXPECT_EQ(ReadText(tmp / "ZEP.LOG"), "first\r\nsecond\r\n");

  EXPECT_FALSE(writer.Append(tmp / "NEW.LOG"));
  EXPECT_FALSE(Exists(tmp / "NEW.LOG"));
  EXPECT_FALSE(writer.Append(tmp / "dir"));
  EXPECT_FALSE(writer.Create(tmp / "dir"));
  EXPECT_FALSE(writer.Create(tmp / "nodir/NEW.LOG"));
  // After the failed calls the writer has no file, and writing must throw rather than lose the
  // line.
  EXPECT_THROW(writer.WriteLine("nowhere"), RuntimeError);
}

}  // namespace
}  // namespace orv
