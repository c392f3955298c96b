/*
 * Pins the byte layout of a SuperBBS area record built from a new NEMT area and a set of area
 * parameters. The tests start from the default parameters, change the ones they are about, and
 * mostly go through Fill, which builds the record and encodes it. They then read the result by
 * absolute offset, so a field that moves or changes its width fails here. Two-byte numbers are
 * expected low byte first, and texts as a length byte followed by the characters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "app/area_records.h"
#include "fixtures/nemt_files.h"

namespace orv {
namespace {

using Bytes253 = std::array<uint8_t, SuperBbsAreaRecord::kSize>;

// The buffer is filled with 0xEE first, so a byte that encode() leaves unwritten can't pass for a
// stored 0.
Bytes253 Encode(const SuperBbsAreaRecord& r) {
  Bytes253 b;
  b.fill(0xEE);
  r.encode(b.data());
  return b;
}

// Takes the length byte as it stands, so a text that was not cut to its field comes back too long
// and fails the comparison.
std::string TextAt(const Bytes253& b, std::size_t offset) {
  return std::string(reinterpret_cast<const char*>(&b[offset + 1]), b[offset]);
}

Bytes253 Fill(const AreaParams& params, bool appendDescription = true,
              const std::string& listPath = "D:\\FILES\\UTIL\\FILES.BBS") {
  const NemtNewAreaRecord area =
      test::NewArea("PC_UTIL", "PCFILES", "Utilities", "D:\\FILES\\UTIL");
  return Encode(FillSuperBbsRecord(area, params, appendDescription, listPath));
}

TEST(SuperBbsWriterTest, DefaultParametersGiveAPlainRecord) {
  const Bytes253 b = Fill(MakeDefaultAreaParams());
  EXPECT_EQ(TextAt(b, 0), "PC_UTIL - Utilities");
  EXPECT_EQ(TextAt(b, 61), "D:\\FILES\\UTIL");
  EXPECT_EQ(TextAt(b, 155), "D:\\FILES\\UTIL\\FILES.BBS");
  // security 0, no flags, every option on (none off), minAge 0; every byte
  // that holds no text is 0, the bytes behind each length too.
  Bytes253 expected{};
  // The texts were checked above, so copying them from the result leaves the comparison to test
  // the remaining bytes.
  for (std::size_t offset : {0, 61, 155}) {
    const std::string text = TextAt(b, offset);
    expected[offset] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), expected.begin() + offset + 1);
  }
  EXPECT_EQ(b, expected);
}

TEST(SuperBbsWriterTest, NameIsTagWithOrWithoutDescriptionCutTo60) {
  EXPECT_EQ(TextAt(Fill(MakeDefaultAreaParams(), false), 0), "PC_UTIL");

  const std::string tag(15, 'T');
  const std::string description(60, 'd');
  const NemtNewAreaRecord area = test::NewArea(tag, "G", description, "C:\\A");
  const Bytes253 b = Encode(FillSuperBbsRecord(area, MakeDefaultAreaParams(), true, "L"));
  // Uncut, the name has 15 + 3 + 60 = 78 characters; the cut keeps the tag, the separator and 42
  // of the description's.
  EXPECT_EQ(TextAt(b, 0), (tag + " - " + description).substr(0, 60));
  EXPECT_EQ(TextAt(b, 61), "C:\\A");  // the path starts right behind the full name field
}

TEST(SuperBbsWriterTest, ListNameIsCutTo67) {
  // A 70-character path with "\FILES.BBS" makes an 80-character list name.
  const std::string listPath = "C:\\" + std::string(67, 'P') + "\\FILES.BBS";
  ASSERT_EQ(listPath.size(), 80u);
  const Bytes253 b = Fill(MakeDefaultAreaParams(), true, listPath);
  EXPECT_EQ(TextAt(b, 155), listPath.substr(0, 67));
  // The length byte at 155 and 67 characters end at offset 222, so the cut tail must not show from
  // 223 on.
  for (std::size_t offset = 223; offset < b.size(); ++offset) {
    EXPECT_EQ(b[offset], 0) << "offset " << offset;
  }
}

TEST(SuperBbsWriterTest, NumbersAreStoredInTheirFieldWidth) {
  struct Case {
    const char* name;
    const char* security;
    const char* minAge;
    uint16_t securityValue;
    uint8_t minAgeValue;
  };
  // Text that is not a plain number gives 0, and a security above 65535 keeps its low 16 bits:
  // 70000 becomes 4464.
  const Case cases[] = {
      {"Plain", "100", "18", 100, 18},
      {"LeadingBlanks", " 300", " 9", 300, 9},
      {"Empty", "", "", 0, 0},
      {"NotANumber", "10a", "-1", 0, 0},
      {"Wraps", "70000", "99", 70000 % 65536, 99},
      {"Exactly65536", "65536", "0", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AreaParams params = MakeDefaultAreaParams();
    params.sbbsSecurity.assign(c.security);
    params.sbbsMinAge.assign(c.minAge);
    const Bytes253 b = Fill(params);
    EXPECT_EQ(b[141] | (b[142] << 8), c.securityValue);
    EXPECT_EQ(b[154], c.minAgeValue);
  }
}

TEST(SuperBbsWriterTest, FlagBitIsSetForEachPositionThatIsNotADash) {
  struct Case {
    const char* name;
    const char* text;
    uint8_t bits;
  };
  // Position n sets bit n - 1, so "X-Y-----" gives 1 + 4 = 5. A blank sets its bit too, while a
  // position past the end of the text does not.
  const Case cases[] = {
      {"AllDashes", "--------", 0},
      {"Position1", "A-------", 1},
      {"Positions1And3", "X-Y-----", 5},
      {"Position8", "-------8", 128},
      {"AnyCharacterCounts", "ab 1*?Zz", 255},
      {"ShortTextLeavesTheRestUnset", "ABC", 7},
      {"Empty", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AreaParams params = MakeDefaultAreaParams();
    params.sbbsFlagsB.assign(c.text);
    const Bytes253 b = Fill(params);
    EXPECT_EQ(b[144], c.bits);
    EXPECT_EQ(b[143], 0);
    EXPECT_EQ(b[145], 0);
  }
}

// Each text sets a different bit, so two swapped bytes would be noticed.
TEST(SuperBbsWriterTest, EachFlagTextHasItsOwnByte) {
  AreaParams params = MakeDefaultAreaParams();
  params.sbbsFlagsA.assign("A-------");
  params.sbbsFlagsB.assign("-B------");
  params.sbbsFlagsC.assign("--C-----");
  params.sbbsFlagsD.assign("---D----");
  const Bytes253 b = Fill(params);
  EXPECT_EQ(b[143], 1);
  EXPECT_EQ(b[144], 2);
  EXPECT_EQ(b[145], 4);
  EXPECT_EQ(b[146], 8);
  for (std::size_t offset = 147; offset < 153; ++offset) {
    EXPECT_EQ(b[offset], 0) << "offset " << offset;
  }
}

TEST(SuperBbsWriterTest, OptionsAreStoredInverted) {
  struct Case {
    uint16_t options;
    uint8_t off;
  };
  // The low six bits are flipped and bits 6 and 7 pass through: 23 gives 63 - 23 = 40, and 0xFFC0
  // gives 0xC0 + 0x3F = 0xFF.
  const Case cases[] = {{63, 0}, {23, 40}, {0, 63}, {kSbbsNewScan, 31}, {0xFFC0, 0xFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    AreaParams params = MakeDefaultAreaParams();
    params.sbbsOptions = c.options;
    EXPECT_EQ(Fill(params)[153], c.off);
  }
}

}  // namespace
}  // namespace orv
