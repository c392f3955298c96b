/*
 * Checks the 266-byte ProBoard area record that FillProBoardRecord builds from a file area, its
 * parameters and the path of its file list. Fill supplies a fixed area, so most tests vary only
 * the parameters and read the encoded bytes back at fixed offsets. Texts here end in a 0 byte
 * instead of starting with a length, and numbers are stored low byte first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "app/area_records.h"
#include "fixtures/nemt_files.h"

namespace orv {
namespace {

using Bytes266 = std::array<uint8_t, ProBoardAreaRecord::kSize>;

// Filled with 0xEE first, so that the zeros the tests expect must have been written by encode.
Bytes266 Encode(const ProBoardAreaRecord& r) {
  Bytes266 b;
  b.fill(0xEE);
  r.encode(b.data());
  return b;
}

// The characters at offset up to the first 0 byte, at most `width`.
std::string NulTextAt(const Bytes266& b, std::size_t offset, std::size_t width = 80) {
  std::string text;
  // The width keeps a text without its 0 byte from running on into the next field.
  for (std::size_t i = offset; i < offset + width && b[i] != 0; ++i)
    text += static_cast<char>(b[i]);
  return text;
}

uint32_t U32At(const Bytes266& b, std::size_t offset) {
  // Each byte is widened to unsigned before the shift; as a plain int, a high byte of 0x80 or more
  // would be shifted into the sign bit.
  return static_cast<uint32_t>(b[offset]) | (static_cast<uint32_t>(b[offset + 1]) << 8) |
         (static_cast<uint32_t>(b[offset + 2]) << 16) |
         (static_cast<uint32_t>(b[offset + 3]) << 24);
}

uint16_t U16At(const Bytes266& b, std::size_t offset) {
  return static_cast<uint16_t>(b[offset] | (b[offset + 1] << 8));
}

Bytes266 Fill(const AreaParams& params, bool appendDescription = true,
              const std::string& listPath = "D:\\FILES\\UTIL\\FILES.BBS") {
  const NemtNewAreaRecord area =
      test::NewArea("PC_UTIL", "PCFILES", "Utilities", "D:\\FILES\\UTIL");
  return Encode(FillProBoardRecord(area, params, appendDescription, listPath));
}

TEST(ProBoardWriterTest, TextsAreNulTerminatedAtTheirOffsets) {
  const Bytes266 b = Fill(MakeDefaultAreaParams(), false);
  EXPECT_EQ(NulTextAt(b, 0), "PC_UTIL");
  // PC_UTIL takes bytes 0 to 6, so its end mark is byte 7.
  EXPECT_EQ(b[7], 0);
  EXPECT_EQ(NulTextAt(b, 80), "D:\\FILES\\UTIL\\FILES.BBS");
  EXPECT_EQ(NulTextAt(b, 160), "D:\\FILES\\UTIL");

  EXPECT_EQ(NulTextAt(Fill(MakeDefaultAreaParams(), true), 0), "PC_UTIL - Utilities");
}

// The name comes to 15 + 3 + 60 = 78 characters and fits its 80 bytes with the end mark. The list
// path is 70 + 10 = 80 and leaves no room for one.
TEST(ProBoardWriterTest, LongestNamesFitTheirFields) {
  const std::string tag(15, 'T');
  const std::string description(60, 'd');
  const std::string path = "C:\\" + std::string(67, 'P');
  const std::string listPath = path + "\\FILES.BBS";
  // The cases below depend on exactly 80 characters, so the test stops here if the parts no longer
  // add up.
  ASSERT_EQ(listPath.size(), 80u);
  const NemtNewAreaRecord area = test::NewArea(tag, "G", description, path);
  const Bytes266 b = Encode(FillProBoardRecord(area, MakeDefaultAreaParams(), true, listPath));
  EXPECT_EQ(NulTextAt(b, 0), tag + " - " + description);
  // ProBoard needs the NUL behind the list name: one of 80 characters is
  // written empty (ProBoard then takes FILES.BBS in the area's directory);
  // 79 characters still fit.
  EXPECT_EQ(NulTextAt(b, 80), "");
  EXPECT_EQ(NulTextAt(b, 160), path);
  EXPECT_EQ(b[160 + path.size()], 0);
  const std::string shorter = listPath.substr(0, 79);
  const Bytes266 c = Encode(FillProBoardRecord(area, MakeDefaultAreaParams(), true, shorter));
  EXPECT_EQ(NulTextAt(c, 80), shorter);
  // Byte 159 is the last of the list name's field, which starts at 80.
  EXPECT_EQ(c[159], 0);
}

// Flags run down from the top bit: A is bit 31 and Z bit 6, then 1 is bit 5 and 6 is bit 0. Z16 is
// therefore 64 + 32 + 1 = 97. The 26 letters and 6 digits fill the 32 bits exactly, and the order
// in the text plays no part because each character sets its own bit.
TEST(ProBoardWriterTest, AccessFlagsFromLettersAndDigits) {
  struct Case {
    const char* name;
    const char* text;
    uint32_t flags;
  };
  const Case cases[] = {
      {"Empty", "", 0},
      {"A", "A", 0x80000000u},
      {"Z", "Z", 1u << 6},
      {"Z16", "Z16", 97},
      {"OrderDoesNotMatter", "61Z", 97},
      {"RepeatsCountOnce", "AAA", 0x80000000u},
      {"AB3", "AB3", 0xC0000000u | (1u << 3)},
      {"LowerCaseIgnored", "a", 0},
      {"OtherDigitsIgnored", "0789", 0},
      {"OtherCharactersIgnored", "-. *A", 0x80000000u},
      {"Everything", "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456", 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AreaParams params = MakeDefaultAreaParams();
    params.pbAccessFlags.assign(c.text);
    EXPECT_EQ(U32At(Fill(params), 242), c.flags);
  }
}

// The top files byte is the reverse of its option: it is 1 when kPbInTopFiles is absent. A set
// CD-ROM option is stored as 49, while the free area byte is a plain 1.
TEST(ProBoardWriterTest, OptionBytes) {
  struct Case {
    uint16_t options;
    uint8_t cdRom, notInTopFiles, freeArea;
  };
  const Case cases[] = {
      {kPbInTopFiles, 0, 0, 0},  // the default
      {kPbCdRom | kPbFreeArea, 49, 1, 1},
      {0, 0, 1, 0},
      {kPbCdRom | kPbInTopFiles | kPbFreeArea, 49, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    AreaParams params = MakeDefaultAreaParams();
    params.pbOptions = c.options;
    const Bytes266 b = Fill(params);
    EXPECT_EQ(b[246], c.cdRom);
    EXPECT_EQ(b[251], c.notInTopFiles);
    EXPECT_EQ(b[252], c.freeArea);
  }
}

// The fields lie without padding, so two of them start at the odd offsets 247 and 249. Larger
// numbers keep their low 16 bits: 70000 becomes 4464 and 65536 becomes 0.
TEST(ProBoardWriterTest, NumbersAreStoredIn16Bits) {
  AreaParams params = MakeDefaultAreaParams();
  params.pbAccessLevel.assign("300");
  params.pbMaxFiles.assign(" 25");
  params.pbMaxKb.assign("70000");
  Bytes266 b = Fill(params);
  EXPECT_EQ(U16At(b, 240), 300);
  EXPECT_EQ(U16At(b, 247), 25);
  EXPECT_EQ(U16At(b, 249), 70000 % 65536);
  // Bytes 253 to 265, behind the last option byte, must be written as zeros.
  for (std::size_t offset = 253; offset < b.size(); ++offset) {
    EXPECT_EQ(b[offset], 0) << "offset " << offset;
  }

  // Text that is no number counts as 0, and the value set earlier does not linger.
  params.pbAccessLevel.assign("x");
  params.pbMaxFiles.assign("");
  params.pbMaxKb.assign("65536");
  b = Fill(params);
  EXPECT_EQ(U16At(b, 240), 0);
  EXPECT_EQ(U16At(b, 247), 0);
  EXPECT_EQ(U16At(b, 249), 0);
}

}  // namespace
}  // namespace orv
