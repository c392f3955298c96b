/*
 * Checks how the record size of a ZEP area file is told from the file's length alone, and which
 * bytes a default area record encodes to.
 */
#include "zep/zep_area_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace orv {
namespace {

TEST(DetectZepAreaRecordSize, FromTheFileSize) {
  struct Case {
    const char* name;
    uint64_t size;
    std::size_t expected;
  };
  // A leading block is 20 bytes: 940 - 20 = 920 = 10 * 92, and 790 - 20 = 770 = 10 * 77. 7084 is
  // both 77 * 92 and 92 * 77, and there the old size wins. A length that fits neither size, such
  // as 132, gives 92.
  const Case cases[] = {
      {"empty file", 0, 92},
      {"ten current records", 920, 92},
      {"leading block and ten current records", 940, 92},
      {"ten old records", 770, 77},
      {"leading block and ten old records", 790, 77},
      {"77 current records are also 92 old ones", 7084, 77},
      {"one old record", 77, 77},
      {"leading block alone", 20, 77},
      {"one current record", 92, 92},
      {"leading block and one current record", 112, 92},
      {"shorter than the leading block", 19, 92},
      {"torn current record", 92 + 40, 92},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetectZepAreaRecordSize(c.size), c.expected) << c.name;
  }
}

TEST(DefaultZepAreaRecord, HasZepsDefaultsAndNothingElse) {
  std::array<uint8_t, ZepAreaRecord::kSize> bytes;
  // A nonzero fill exposes any byte that encode leaves unwritten, since the expected record is
  // zero outside the bytes set below.
  bytes.fill(0xAA);
  DefaultZepAreaRecord("Utilities").encode(bytes.data());

  std::array<uint8_t, ZepAreaRecord::kSize> expected{};
  const std::string name = "Utilities";
  // The name is stored as a length byte with its characters behind it, so 60 characters fill bytes
  // 0 to 60 and the next field starts at 61.
  expected[0] = static_cast<uint8_t>(name.size());
  std::copy(name.begin(), name.end(), expected.begin() + 1);
  expected[61] = 1;    // inAllNewLists
  expected[63] = 1;    // sortMode by name
  expected[64] = 1;    // text deletion allowed
  expected[65] = 255;  // ZEP's default header
  expected[66] = 1;    // processArea
  EXPECT_EQ(bytes, expected);
}

TEST(DefaultZepAreaRecord, NameIsCutToItsField) {
  const std::string longName(80, 'N');
  EXPECT_EQ(DefaultZepAreaRecord(longName).areaName.str(), std::string(60, 'N'));
  EXPECT_TRUE(DefaultZepAreaRecord("").areaName.empty());
}

}  // namespace
}  // namespace orv
