/*
 * Checks the fixed-size parameter record that groups and echoes share, and the functions that
 * compare or copy its SuperBBS, ProBoard, Portal and ZEP parts. The first tests go through encode
 * and decode and fix the default bytes, the round trip and the limit on length bytes. The later
 * ones change single fields and make sure that a comparison or a copy reacts to its own part and
 * leaves the other three alone.
 */
#include "config/area_params.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numeric>
#include <string>

namespace orv {
namespace {

using Record = std::array<uint8_t, AreaParams::kSize>;

Record Encode(const AreaParams& a) {
  Record r{};
  a.encode(r.data());
  return r;
}

std::string TextAt(const Record& r, std::size_t offset) {
  return std::string(reinterpret_cast<const char*>(&r[offset + 1]), r[offset]);
}

TEST(AreaParamsTest, DefaultRecordBytes) {
  const Record r = Encode(MakeDefaultAreaParams());
  Record expected{};
  // Writes a text as the record stores it, with the length byte at offset and the characters
  // behind it; the rest of the field stays 0.
  auto put = [&](std::size_t offset, const std::string& text) {
    expected[offset] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), expected.begin() + offset + 1);
  };
  put(57, "0");
  put(63, "0");
  put(66, "300");
  for (std::size_t offset : {72, 81, 90, 99}) put(offset, "--------");
  expected[108] = 63;
  put(110, "0");
  expected[149] = 2;
  put(151, "0");
  put(157, "0");
  put(167, "0");
  put(182, "00000000");
  put(191, "0");
  expected[195] = 23;
  expected[197] = 1;
  expected[199] = 10;
  EXPECT_EQ(r, expected);
  EXPECT_EQ(TextAt(r, 66), "300");
}

TEST(AreaParamsTest, RoundTripKeepsBytesBehindTheLengths) {
  Record original;
  // Gives neighbouring bytes different values, so that a field that is moved, swapped or dropped
  // changes the result. The characters behind a length of 1 are leftovers, and they must survive
  // decoding and encoding too.
  std::iota(original.begin(), original.end(), uint8_t{0});
  // Lengths within their capacities, so that nothing is cut.
  for (std::size_t offset :
       {0, 41, 57, 63, 66, 72, 81, 90, 99, 110, 116, 151, 157, 167, 171, 182, 191})
    original[offset] = 1;
  EXPECT_EQ(Encode(AreaParams::decode(original.data())), original);
}

TEST(AreaParamsTest, OversizedLengthBytesAreCutToTheirCapacity) {
  Record r{};
  // The group name has 40 characters behind its length byte, and the next text starts at offset
  // 41. A length of 255 taken as it stands would reach far into the following fields.
  r[0] = 255;    // groupName, capacity 40
  r[116] = 255;  // pbAccessFlags, capacity 32
  r[182] = 9;    // popKeys, capacity 8
  AreaParams a = AreaParams::decode(r.data());
  EXPECT_EQ(a.groupName.length, 40);
  EXPECT_EQ(a.pbAccessFlags.length, 32);
  EXPECT_EQ(a.popKeys.length, 8);
  // The cut length is also what gets written back, so the bad length byte does not survive a save.
  EXPECT_EQ(Encode(a)[0], 40);
}

struct SameCase {
  const char* name;
  // Applied to a copy of the default record; the flags below then tell which of the four
  // comparisons must still find the two records equal.
  std::function<void(AreaParams&)> change;
  bool sbbs, pb, pop, zep;  // expected results of the four tests
};

TEST(AreaParamsTest, EqualityTestsCompareExactlyTheirPart) {
  const SameCase cases[] = {
      {"bytes behind a length",
       [](AreaParams& a) {
         // The default security text is "0" with length 1, so index 3 lies behind its end. Such
         // leftovers survive a round trip but must not make two parts count as different.
         a.sbbsSecurity.chars[3] = 'x';
         a.pbMaxKb.chars[4] = 'y';
         a.popLevel.chars[2] = 'z';
       },
       true, true, true, true},
      {"identity part", [](AreaParams& a) { a.groupName.assign("OTHER"); }, true, true, true, true},
      {"security text", [](AreaParams& a) { a.sbbsSecurity.assign("10"); }, false, true, true,
       true},
      {"flag case", [](AreaParams& a) { a.sbbsFlagsD.assign("-------x"); }, false, true, true,
       true},
      {"sbbs options", [](AreaParams& a) { a.sbbsOptions = 1; }, false, true, true, true},
      {"access flags", [](AreaParams& a) { a.pbAccessFlags.assign("A"); }, true, false, true, true},
      {"pb options", [](AreaParams& a) { a.pbOptions = 0; }, true, false, true, true},
      {"node status", [](AreaParams& a) { a.popNodeStatus = 2; }, true, true, false, true},
      {"password", [](AreaParams& a) { a.popPassword.assign("SECRET"); }, true, true, false, true},
      {"zep header", [](AreaParams& a) { a.zepHeader = 3; }, true, true, true, false},
      {"slist bit 71", [](AreaParams& a) { a.zepSlist[8] = 0x80; }, true, true, true, false},
  };
  const AreaParams group = MakeDefaultAreaParams();
  for (const SameCase& c : cases) {
    // A fresh copy for each case keeps an earlier change from affecting the later ones.
    AreaParams echo = group;
    c.change(echo);
    EXPECT_EQ(SameSbbsParams(group, echo), c.sbbs) << c.name;
    EXPECT_EQ(SamePbParams(group, echo), c.pb) << c.name;
    EXPECT_EQ(SamePopParams(group, echo), c.pop) << c.name;
    EXPECT_EQ(SameZepParams(group, echo), c.zep) << c.name;
  }
}

TEST(AreaParamsTest, CopyingAPartMakesItEqualAndLeavesTheOthers) {
  AreaParams echo = MakeDefaultAreaParams();
  // One field in each of the four parts is changed, so no part is equal before it has been copied.
  echo.sbbsSecurity.assign("20");
  echo.pbAccessLevel.assign("100");
  echo.popKeys.assign("10000001");
  echo.zepAnnounce = 5;
  AreaParams working = MakeDefaultAreaParams();
  // The source comes first and the target second; swapped arguments would overwrite the edited
  // record with the defaults.
  CopyPbParams(echo, working);
  EXPECT_TRUE(SamePbParams(working, echo));
  // Still different, which shows that copying the ProBoard part did not take the SuperBBS fields
  // along.
  EXPECT_FALSE(SameSbbsParams(working, echo));
  CopySbbsParams(echo, working);
  CopyPopParams(echo, working);
  CopyZepParams(echo, working);
  EXPECT_TRUE(SameSbbsParams(working, echo));
  EXPECT_TRUE(SamePopParams(working, echo));
  EXPECT_TRUE(SameZepParams(working, echo));
}

}  // namespace
}  // namespace orv
