// NEMT's records decoded from bytes laid out by hand at their offsets, so
// that a shifted field cannot hide behind a writer that shares the mistake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "nemt/main_record.h"
#include "nemt/new_area_record.h"
#include "platform/process_end.h"

namespace orv {
namespace {

// Each test builds a raw record image, places counted texts and numbers at literal offsets, and
// checks what decode or ReadNemtMain makes of it. PutText writes a length byte at the offset and
// the characters behind it, so a text may have at most 255 characters and must fit in the buffer.
// The filler stays in place behind each text, so a decoder that ignored the length byte would show
// it. The two NEMAIN.CFF tests go through a file in a temporary directory instead of calling
// decode themselves.
void PutText(std::vector<uint8_t>& bytes, std::size_t offset, const std::string& text) {
  bytes[offset] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), bytes.begin() + offset + 1);
}

TEST(NemtRecordsTest, EchoRecordFieldsAtTheirOffsets) {
  std::vector<uint8_t> b(NemtEchoRecord::kSize, 0xEE);
  PutText(b, 0, "PC_UTIL");
  PutText(b, 16, "C:\\FILES\\UTIL\\");
  PutText(b, 87, "Utilities");
  // Numbers are stored low byte first: 0x02 at 174 and 0x01 at 175 give 0x0102. The two bytes
  // differ, so a swapped order would show.
  b[174] = 0x02;
  b[175] = 0x01;
  b[420] = 0x34;
  b[421] = 0x12;
  NemtEchoRecord r = NemtEchoRecord::decode(b.data());
  EXPECT_EQ(r.echoTag.str(), "PC_UTIL");
  EXPECT_EQ(r.areaPath.str(), "C:\\FILES\\UTIL\\");
  EXPECT_EQ(r.description.str(), "Utilities");
  EXPECT_EQ(r.groupIndex, 0x0102);
  EXPECT_EQ(r.number, 0x1234);
}

TEST(NemtRecordsTest, NewAreaRecordFieldsAtTheirOffsets) {
  std::vector<uint8_t> b(NemtNewAreaRecord::kSize, 0xEE);
  PutText(b, 0, "PC_UTIL");
  PutText(b, 16, "PcFiles");
  PutText(b, 57, "Utilities");
  PutText(b, 126, "D:\\UTIL");
  NemtNewAreaRecord r = NemtNewAreaRecord::decode(b.data());
  EXPECT_EQ(r.echoTag.str(), "PC_UTIL");
  EXPECT_EQ(r.groupName.str(), "PcFiles");
  EXPECT_EQ(r.description.str(), "Utilities");
  EXPECT_EQ(r.areaPath.str(), "D:\\UTIL");
}

TEST(NemtRecordsTest, LengthBytesBeyondTheCapacityAreCut) {
  std::vector<uint8_t> b(NemtNewAreaRecord::kSize, 'x');
  for (std::size_t offset : {0, 16, 57, 126}) b[offset] = 255;
  NemtNewAreaRecord r = NemtNewAreaRecord::decode(b.data());
  EXPECT_EQ(r.echoTag.length, 15);
  EXPECT_EQ(r.groupName.length, 40);
  EXPECT_EQ(r.description.length, 60);
  EXPECT_EQ(r.areaPath.length, 70);
}

TEST(NemtRecordsTest, MainRecordGivesTheNewAreaDirectory) {
  test::TempDir dir;
  std::vector<uint8_t> b(NemtMainRecord::kSize, 0);
  PutText(b, 512, "C:\\NEMT\\AUTO\\");
  test::WriteFile(dir / "NEMAIN.CFF", b);
  NemtMainRecord r;
  ASSERT_TRUE(ReadNemtMain(dir.prefix(), r));
  EXPECT_EQ(r.newAreaDir, "C:\\NEMT\\AUTO\\");

  b[512] = 255;  // cut to the 233 characters the block leaves
  // A file longer than the record must still be read, without the extra bytes counting towards the
  // text.
  b.resize(b.size() + 10, 'y');
  test::WriteFile(dir / "NEMAIN.CFF", b);
  ASSERT_TRUE(ReadNemtMain(dir.prefix(), r));
  EXPECT_EQ(r.newAreaDir.size(), 233u);
}

TEST(NemtRecordsTest, MainRecordMissingOrShort) {
  test::TempDir dir;
  NemtMainRecord r;
  EXPECT_FALSE(ReadNemtMain(dir.prefix(), r));
  // A whole record takes 512 + 1 + 233 = 746 bytes, so this file is one byte short. That throws,
  // while a missing file just returns false.
  test::WriteFile(dir / "NEMAIN.CFF", std::vector<uint8_t>(745, 0));
  try {
    ReadNemtMain(dir.prefix(), r);
    ADD_FAILURE() << "a 745-byte NEMAIN.CFF was accepted";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 100);
  }
}

}  // namespace
}  // namespace orv
