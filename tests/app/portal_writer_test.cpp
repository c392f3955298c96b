/*
 * Checks the 128-byte Portal records byte by byte. FillPortalAreaRecord builds one from a path and
 * area parameters, FillPortalMagicRecord one from a PortalMagic; both results go through Encode
 * and are read back at fixed offsets. The two kinds share one layout, so the key, node status and
 * free area tables run against both.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "app/area_records.h"

namespace orv {
namespace {

using Bytes128 = std::array<uint8_t, PortalOkRecord::kSize>;

// The buffer starts as 0xEE, so a byte that encode fails to write shows up as a difference instead
// of passing for a zero.
Bytes128 Encode(const PortalOkRecord& r) {
  Bytes128 b;
  b.fill(0xEE);
  r.encode(b.data());
  return b;
}

// Texts are stored with their length in the byte at offset and the characters right behind it.
std::string TextAt(const Bytes128& b, std::size_t offset) {
  return std::string(reinterpret_cast<const char*>(&b[offset + 1]), b[offset]);
}

TEST(PortalWriterTest, AreaPathGetsAWildcard) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // A root path already ends in a backslash and gets no second one.
  const Case cases[] = {
      {"D:\\FILES\\UTIL", "D:\\FILES\\UTIL\\*.*"},
      {"C:\\", "C:\\*.*"},
      {"FILES", "FILES\\*.*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Bytes128 b = Encode(FillPortalAreaRecord(c.path, MakeDefaultAreaParams()));
    EXPECT_EQ(TextAt(b, 22), c.expected);
  }
  // A longer path than the field holds is cut to 79.
  const std::string longPath = "C:\\" + std::string(80, 'P');
  EXPECT_EQ(TextAt(Encode(FillPortalAreaRecord(longPath, MakeDefaultAreaParams())), 22),
            longPath.substr(0, 79));
  // The wildcard is cut like any other part of the path.
  const std::string nearlyFull = "C:\\" + std::string(73, 'P');
  EXPECT_EQ(TextAt(Encode(FillPortalAreaRecord(nearlyFull, MakeDefaultAreaParams())), 22),
            nearlyFull + "\\*.");
}

TEST(PortalWriterTest, DefaultParametersGiveAPlainAreaRecord) {
  const Bytes128 b = Encode(FillPortalAreaRecord("D:\\FILES\\UTIL", MakeDefaultAreaParams()));
  Bytes128 expected{};
  const std::string path = "D:\\FILES\\UTIL\\*.*";
  // The length byte is 17 here, and the characters take bytes 23 to 39.
  expected[22] = static_cast<uint8_t>(path.size());
  std::copy(path.begin(), path.end(), expected.begin() + 23);
  expected[115] = 1;  // "If access"
  // nodeStatus, an empty magic name and password, level, keys, taskNumber
  // and the reserved tail are all 0.
  EXPECT_EQ(b, expected);
}

TEST(PortalWriterTest, AreaFieldsFromTheParameters) {
  AreaParams params = MakeDefaultAreaParams();
  params.popNodeStatus = 2;
  params.popPassword.assign("SECRET");
  params.popLevel.assign("300");
  params.popKeys.assign("10000001");
  params.popTaskNumber.assign(" 7");
  const Bytes128 b = Encode(FillPortalAreaRecord("C:\\A", params));
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 0);  // no magic name
  EXPECT_EQ(TextAt(b, 102), "SECRET");
  // The level has a single byte, so 300 wraps to 44.
  EXPECT_EQ(b[113], 300 % 256);
  // The ones in the first and eighth positions give 1 + 128.
  EXPECT_EQ(b[114], 129);
  EXPECT_EQ(b[116], 7);
}

// A '1' at position n, counted from 0 on the left, sets bit n, so the text reads in the opposite
// order to a binary number. Other characters set nothing but still take up a position: "x1Y10000"
// has ones at 1 and 3, which gives 2 + 8 = 10.
TEST(PortalWriterTest, KeyBitsFromOnesInTheirPositions) {
  struct Case {
    const char* keys;
    uint8_t bits;
  };
  const Case cases[] = {{"00000000", 0}, {"10000001", 129}, {"11111111", 255}, {"01000000", 2},
                        {"1", 1},        {"", 0},           {"x1Y10000", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    AreaParams params = MakeDefaultAreaParams();
    params.popKeys.assign(c.keys);
    EXPECT_EQ(Encode(FillPortalAreaRecord("C:\\A", params))[114], c.bits);

    PortalMagic magic;
    magic.keys.assign(c.keys);
    EXPECT_EQ(Encode(FillPortalMagicRecord(magic))[114], c.bits);
  }
}

TEST(PortalWriterTest, NodeStatusAndFreeAreaChoices) {
  struct Case {
    uint16_t choice;
    uint8_t nodeStatus, freeArea;
  };
  // freeArea: "If access" is 1, "Totally" 2, "No way!" 0; unknown values are 0.
  const Case cases[] = {{0, 0, 1}, {1, 1, 2}, {2, 2, 0}, {3, 0, 0}, {0x0100, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    AreaParams params = MakeDefaultAreaParams();
    params.popNodeStatus = c.choice;
    params.popFreeArea = c.choice;
    Bytes128 b = Encode(FillPortalAreaRecord("C:\\A", params));
    EXPECT_EQ(b[0], c.nodeStatus);
    EXPECT_EQ(b[115], c.freeArea);

    PortalMagic magic;
    magic.nodeStatus = c.choice;
    magic.freeArea = c.choice;
    b = Encode(FillPortalMagicRecord(magic));
    EXPECT_EQ(b[0], c.nodeStatus);
    EXPECT_EQ(b[115], c.freeArea);
  }
}

// Unlike an area's path, the magic's path names a file and gets no wildcard.
TEST(PortalWriterTest, MagicRecordTakesTheMagicsNameAndPathUnchanged) {
  PortalMagic magic;
  magic.magicName.assign("NODELIST");
  magic.magicPath.assign("D:\\NODELIST\\NODELIST.ZIP");
  magic.nodeStatus = 1;
  magic.freeArea = 1;
  magic.level.assign("20");
  magic.password.assign("PW");
  magic.keys.assign("00000011");
  magic.taskNumber.assign("3");
  const Bytes128 b = Encode(FillPortalMagicRecord(magic));
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(TextAt(b, 1), "NODELIST");
  EXPECT_EQ(TextAt(b, 22), "D:\\NODELIST\\NODELIST.ZIP");
  EXPECT_EQ(TextAt(b, 102), "PW");
  EXPECT_EQ(b[113], 20);
  // Ones at positions 6 and 7 give 64 + 128.
  EXPECT_EQ(b[114], 192);
  EXPECT_EQ(b[115], 2);
  EXPECT_EQ(b[116], 3);
}

// The first magic is long and full, the second short with several fields left at their defaults.
// Comparing the whole record shows anything carried over, including characters behind the shorter
// texts.
TEST(PortalWriterTest, EachMagicStartsFromZeroBytes) {
  PortalMagic first;
  first.magicName.assign("LONGMAGICNAME");
  first.magicPath.assign("D:\\A\\VERY\\LONG\\PATH");
  first.nodeStatus = 2;
  first.freeArea = 1;
  first.password.assign("PASSWORD");
  first.level.assign("255");
  first.keys.assign("11111111");
  first.taskNumber.assign("9");
  (void)FillPortalMagicRecord(first);

  PortalMagic second;
  second.magicName.assign("NEW");
  second.magicPath.assign("C:\\N");
  second.nodeStatus = 7;  // out of range: 0, not the earlier magic's 2
  second.freeArea = 9;    // likewise 0
  second.keys.assign("00000000");
  const Bytes128 b = Encode(FillPortalMagicRecord(second));

  Bytes128 expected{};
  // Writes the length byte and the characters; what lies behind them in the field stays 0 in the
  // expected record.
  auto put = [&](std::size_t offset, const std::string& text) {
    expected[offset] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), expected.begin() + offset + 1);
  };
  put(1, "NEW");
  put(22, "C:\\N");
  EXPECT_EQ(b, expected);
}

}  // namespace
}  // namespace orv
