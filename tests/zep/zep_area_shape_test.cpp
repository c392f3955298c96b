#include "zep/zep_area_shape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/record_bytes.h"
#include "fixtures/temp_dir.h"
#include "platform/record_file.h"

namespace orv {
namespace {

using test::Bytes;
using Verdict = ZepAreaShape::Verdict;

constexpr std::size_t kBlock = ZepAreaRecord::kLeadingBlockSize;

// Where the size alone tells the form, the bytes are never looked at.
TEST(ZepAreaShape, SizeAloneWhereOnlyOneFormFits) {
  struct Case {
    const char* name;
    std::size_t size;
    Verdict verdict;
    std::size_t recordSize;
    uint64_t headSize;
    uint64_t records;
  };
  const Case cases[] = {
      {"empty file", 0, Verdict::kWhole, 92, 0, 0},
      {"leading block alone", 20, Verdict::kWhole, 92, 20, 0},
      {"one current record", 92, Verdict::kWhole, 92, 0, 1},
      {"block and one current record", 112, Verdict::kWhole, 92, 20, 1},
      {"ten current records", 920, Verdict::kWhole, 92, 0, 10},
      {"block and ten current records", 940, Verdict::kWhole, 92, 20, 10},
      {"one old record", 77, Verdict::kWhole, 77, 0, 1},
      {"ten old records", 770, Verdict::kWhole, 77, 0, 10},
      {"block and ten old records", 790, Verdict::kWhole, 77, 20, 10},
      {"shorter than the block", 19, Verdict::kTorn, 92, 20, 0},
      {"block, a record and a torn one", 20 + 92 + 40, Verdict::kTorn, 92, 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bytes no record has: only the size may have decided.
    const ZepAreaShape shape = DetectZepAreaRecordSize(Bytes(c.size, 0xFF));
    EXPECT_EQ(shape.verdict, c.verdict);
    EXPECT_EQ(shape.recordSize, c.recordSize);
    EXPECT_EQ(shape.headSize, c.headSize);
    EXPECT_EQ(shape.records, c.records);
  }
}

// Every count of records up to 160, in both forms, with and without the
// leading block: among them the sizes that fit the other form too, where
// the records decide (current records: 27, 77, 104, 154 without the block,
// 50, 77, 127, 154 behind it; old ones: 60, 92, 152 and 32, 92, 124).
TEST(ZepAreaShape, EveryCountInEitherFormIsReadInItsOwn) {
  std::size_t ambiguous = 0;
  for (const std::size_t recordSize : {ZepAreaRecord::kSize, ZepAreaRecord::kOldSize}) {
    for (const bool withBlock : {false, true}) {
      for (std::size_t count = 1; count <= 160; ++count) {
        SCOPED_TRACE(std::to_string(count) + " records of " + std::to_string(recordSize) +
                     (withBlock ? " behind the block" : ""));
        const Bytes bytes = test::ZepAreaBytes(test::SampleZepAreas(count), recordSize,
                                               withBlock ? Bytes(kBlock, 0x5A) : Bytes{});
        const std::size_t other =
            recordSize == ZepAreaRecord::kSize ? ZepAreaRecord::kOldSize : ZepAreaRecord::kSize;
        if (bytes.size() % other == 0 || (bytes.size() - kBlock) % other == 0) ++ambiguous;
        const ZepAreaShape shape = DetectZepAreaRecordSize(bytes);
        ASSERT_EQ(shape.verdict, Verdict::kWhole);
        EXPECT_EQ(shape.recordSize, recordSize);
        EXPECT_EQ(shape.headSize, withBlock ? kBlock : 0u);
        EXPECT_EQ(shape.records, count);
      }
    }
  }
  EXPECT_EQ(ambiguous, 14u);  // the counts listed above
}

// Where both readings give records, or neither does, the form is not
// guessed.
TEST(ZepAreaShape, UntoldWhenTheRecordsFitBothReadingsOrNeither) {
  const std::size_t size = kBlock + 77 * ZepAreaRecord::kSize;  // also 20 + 92 * 77
  for (const uint8_t fill : {uint8_t{0}, uint8_t{0xFF}}) {
    SCOPED_TRACE(int{fill});
    const ZepAreaShape shape = DetectZepAreaRecordSize(Bytes(size, fill));
    EXPECT_EQ(shape.verdict, Verdict::kUntold);
    EXPECT_EQ(shape.records, 0u);
  }
}

TEST(ZepAreaShape, FileIsReadWhereItsSizeFitsBothAndKeepsItsPosition) {
  test::TempDir dir;
  const Bytes bytes = test::ZepAreaBytes(test::SampleZepAreas(60), ZepAreaRecord::kOldSize);
  test::WriteFile(dir / "ZEPAREA.CFG", bytes);  // also 50 current records behind the block
  RecordFile file;
  ASSERT_TRUE(file.OpenHost(dir / "ZEPAREA.CFG", RecordFile::Mode::kRead));
  file.Seek(5);
  const ZepAreaShape shape = DetectZepAreaRecordSize(file);
  EXPECT_EQ(shape.verdict, Verdict::kWhole);
  EXPECT_EQ(shape.recordSize, 77u);
  EXPECT_EQ(shape.headSize, 0u);
  EXPECT_EQ(shape.records, 60u);
  EXPECT_EQ(file.Position(), 5u);
}

}  // namespace
}  // namespace orv
