#include "platform/record_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/process_end.h"

namespace orv {
namespace {

using test::Bytes;
using test::TempDir;
using test::WriteFile;

using Mode = RecordFile::Mode;

// count records of `size` bytes, record i filled with the byte i, behind a
// head of `head` bytes 0xEE and followed by `tail` bytes 0xDD.
Bytes Records(std::size_t head, std::size_t size, std::size_t count, std::size_t tail = 0) {
  Bytes bytes(head, 0xEE);
  for (std::size_t i = 0; i < count; ++i) bytes.insert(bytes.end(), size, static_cast<uint8_t>(i));
  bytes.insert(bytes.end(), tail, 0xDD);
  return bytes;
}

TEST(RecordReaderTest, HandsOutWholeRecordsFromThePositionAndLeavesThePosition) {
  TempDir tmp;
  WriteFile(tmp / "f", Records(3, 5, 4));
  RecordFile file;
  ASSERT_TRUE(file.Open(tmp / "f", Mode::kRead));
  std::array<uint8_t, 3> head{};
  file.Read(head);  // through the stream, which now holds the whole file
  RecordReader reader(file, 5);
  EXPECT_EQ(reader.RecordsLeft(), 4u);
  std::vector<int> firsts;
  while (const uint8_t* record = reader.Next()) {
    EXPECT_EQ(record[4], record[0]) << "a record is handed out whole";
    firsts.push_back(record[0]);
  }
  EXPECT_EQ(firsts, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(reader.RecordsLeft(), 0u);
  // The stream goes on where the reader found it.
  EXPECT_EQ(file.Position(), 3u);
  std::array<uint8_t, 2> next{};
  file.Read(next);
  EXPECT_EQ(next[0], 0);
}

TEST(RecordReaderTest, ACutLastRecordFailsOrIsPassedOver) {
  // Records across several blocks, so that the cut one comes after a refill.
  constexpr std::size_t kSize = 1000, kCount = 200;
  struct Case {
    RecordReader::Tail tail;
    std::size_t cut;  // bytes of a last record
    bool fails;
  };
  for (const Case& c :
       {Case{RecordReader::Tail::kFails, 0, false}, Case{RecordReader::Tail::kFails, 999, true},
        Case{RecordReader::Tail::kFails, 1, true},
        Case{RecordReader::Tail::kIgnored, 999, false}}) {
    SCOPED_TRACE(testing::Message() << "cut " << c.cut << " fails " << c.fails);
    TempDir tmp;
    WriteFile(tmp / "f", Records(0, kSize, kCount, c.cut));
    RecordFile file;
    ASSERT_TRUE(file.Open(tmp / "f", Mode::kRead));
    RecordReader reader(file, kSize, c.tail);
    std::size_t count = 0;
    try {
      while (const uint8_t* record = reader.Next()) {
        EXPECT_EQ(record[0], static_cast<uint8_t>(count));
        ++count;
      }
      EXPECT_FALSE(c.fails) << "a cut record must not pass";
    } catch (const RuntimeError& error) {
      EXPECT_TRUE(c.fails);
      EXPECT_EQ(error.code(), kDiskReadError);
      EXPECT_EQ(error.file(), tmp / "f");
      EXPECT_EQ(error.reason(), kEndsInsideARecord);
    }
    EXPECT_EQ(count, kCount) << "the whole records come first";
  }
}

TEST(RecordReaderTest, AFileThatShrinksWhileReadIsCutNotWhole) {
  constexpr std::size_t kSize = 100, kCount = 3000;  // several blocks
  for (const RecordReader::Tail tail : {RecordReader::Tail::kFails, RecordReader::Tail::kIgnored}) {
    for (const off_t left : {off_t{0}, off_t{kSize * kCount / 2 + 50}}) {
      SCOPED_TRACE(left);
      TempDir tmp;
      WriteFile(tmp / "f", Records(0, kSize, kCount));
      RecordFile file;
      ASSERT_TRUE(file.Open(tmp / "f", Mode::kRead));
      RecordReader reader(file, kSize, tail);
      ASSERT_NE(reader.Next(), nullptr);
      ASSERT_EQ(truncate((tmp / "f").c_str(), left), 0);
      std::size_t count = 1;
      try {
        while (reader.Next()) ++count;
        FAIL() << "a shrunk file read as whole, " << count << " records";
      } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), kDiskReadError);
        EXPECT_EQ(error.reason(), kEndsInsideARecord);
      }
      // Only what was read before the cut, and what is left, came.
      EXPECT_LE(count * kSize, static_cast<std::size_t>(left) + 64 * 1024);
    }
  }
}

}  // namespace
}  // namespace orv
