/*
 * Pins the byte layout of an encoded ZEP area record, from the tag at offset 0 through the
 * switches and list sets to the reserved tail. The tests adjust default parameters, and Fill turns
 * them into a record for one fixed tag and encodes it. The carried words take a separate path:
 * they come from an optional argument and not from the parameters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "app/area_records.h"

namespace orv {
namespace {

using Bytes92 = std::array<uint8_t, ZepAreaRecord::kSize>;

// Bytes that encode() skipped would keep 0xEE and fail the checks for 0, the reserved tail's
// included.
Bytes92 Encode(const ZepAreaRecord& r) {
  Bytes92 b;
  b.fill(0xEE);
  r.encode(b.data());
  return b;
}

// A null carried means there are no earlier words to take over; offsets 79 to 82 are then 0.
Bytes92 Fill(const AreaParams& params, const ZepCarriedWords* carried = nullptr) {
  return Encode(FillZepAreaRecord("PC_UTIL", params, carried));
}

TEST(ZepAreaWriterTest, DefaultParameters) {
  const Bytes92 b = Fill(MakeDefaultAreaParams());
  Bytes92 expected{};
  const std::string tag = "PC_UTIL";
  expected[0] = static_cast<uint8_t>(tag.size());
  std::copy(tag.begin(), tag.end(), expected.begin() + 1);
  expected[61] = 1;    // inAllNewLists
  expected[62] = 1;    // passwordFreq
  expected[63] = 1;    // sortMode by name
  expected[64] = 1;    // deleteFlags: text deletion allowed
  expected[65] = 255;  // ZEP's default header
  expected[66] = 1;    // processArea
  // noListHeader, slistSet, announceSet, the carried words and the reserved
  // tail stay 0.
  EXPECT_EQ(b, expected);
}

TEST(ZepAreaWriterTest, SwitchBytes) {
  struct Case {
    const char* name;
    uint16_t switches;
    uint8_t inAllNew, passwordFreq, deleteFlags, process, noListHeader;
  };
  // The deletion switches work by clearing bits of 3: kZepNoTextDeletion clears 1 and
  // kZepDeleteMissing clears 2, so both together give 0. The other switches each give a plain 0 or
  // 1, even with every bit set.
  const Case cases[] = {
      {"None", 0, 0, 0, 3, 0, 0},
      {"NoTextDeletionOnly", kZepNoTextDeletion, 0, 0, 2, 0, 0},
      {"DeleteMissingOnly", kZepDeleteMissing, 0, 0, 1, 0, 0},
      {"BothDeletionSwitches", kZepNoTextDeletion | kZepDeleteMissing, 0, 0, 0, 0, 0},
      {"ProcessArea", kZepProcessArea, 0, 0, 3, 1, 0},
      {"ListInAllNew", kZepListInAllNew, 1, 0, 3, 0, 0},
      {"PasswordFreq", kZepPasswordFreq, 0, 1, 3, 0, 0},
      {"NoListHeader", kZepNoListHeader, 0, 0, 3, 0, 1},
      {"AllAndHigherBits", 0xFFFF, 1, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AreaParams params = MakeDefaultAreaParams();
    // Assigned rather than combined, so switches that are on by default don't leak into a case.
    params.zepSwitches = c.switches;
    const Bytes92 b = Fill(params);
    EXPECT_EQ(b[61], c.inAllNew);
    EXPECT_EQ(b[62], c.passwordFreq);
    EXPECT_EQ(b[64], c.deleteFlags);
    EXPECT_EQ(b[66], c.process);
    EXPECT_EQ(b[67], c.noListHeader);
  }
}

TEST(ZepAreaWriterTest, SortModeAndHeaderNumber) {
  struct Case {
    uint16_t value;
    uint8_t sortMode, headerNumber;
  };
  // One value feeds both fields because their rules differ: 4 is beyond the sort modes and falls
  // back to 0, yet stays 4 as a header number.
  const Case cases[] = {
      {0, 0, 0},     {3, 3, 3},      {4, 0, 4}, {10, 0, 255},  // header "Default"
      {255, 0, 255}, {0x0105, 0, 5},                           // only the low byte of the header
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    AreaParams params = MakeDefaultAreaParams();
    params.zepSorting = c.value;
    params.zepHeader = c.value;
    const Bytes92 b = Fill(params);
    EXPECT_EQ(b[63], c.sortMode);
    EXPECT_EQ(b[65], c.headerNumber);
  }
}

TEST(ZepAreaWriterTest, ListSetsAreCopied) {
  AreaParams params = MakeDefaultAreaParams();
  // Nine different values, so a shifted or swapped byte would show.
  params.zepSlist = {1, 2, 3, 4, 5, 6, 7, 8, 0x80};
  params.zepAnnounce = 0x1234;
  const Bytes92 b = Fill(params);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ((std::array<uint8_t, 9>{b[68], b[69], b[70], b[71], b[72], b[73], b[74], b[75], b[76]}),
            params.zepSlist);
  EXPECT_EQ(b[77], 0x34);
  EXPECT_EQ(b[78], 0x12);
}

TEST(ZepAreaWriterTest, CarriedWordsComeFromTheKnownAreaOnly) {
  // All four bytes differ, so swapped words or a wrong byte order would be caught.
  const ZepCarriedWords known{0x1234, 0xABCD};

  const Bytes92 b = Fill(MakeDefaultAreaParams(), &known);
  EXPECT_EQ(b[79], 0x34);
  EXPECT_EQ(b[80], 0x12);
  EXPECT_EQ(b[81], 0xCD);
  EXPECT_EQ(b[82], 0xAB);
  // Everything else is this area's own.
  EXPECT_EQ(b[0], 7);
  EXPECT_EQ(b[63], 1);
  EXPECT_EQ(b[65], 255);
  for (std::size_t offset = 83; offset < b.size(); ++offset) {
    EXPECT_EQ(b[offset], 0) << "offset " << offset;
  }

  const Bytes92 fresh = Fill(MakeDefaultAreaParams(), nullptr);
  for (std::size_t offset = 79; offset < 83; ++offset) EXPECT_EQ(fresh[offset], 0);
}

TEST(ZepAreaWriterTest, AreaNameIsTheTagCutTo60) {
  const std::string tag(70, 'T');
  const Bytes92 b = Encode(FillZepAreaRecord(tag, MakeDefaultAreaParams(), nullptr));
  EXPECT_EQ(b[0], 60);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 61), tag.substr(0, 60));
  // A length byte and 60 characters fill offsets 0 to 60; a longer copy would leave a 'T' here
  // instead of the default 1.
  EXPECT_EQ(b[61], 1);  // the switches follow right behind the name
}

}  // namespace
}  // namespace orv
