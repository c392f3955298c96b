/*
 * Pins the encoded bytes of a default record and the cutting of long names.
 */
#include "zep/zep_area_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace orv {
namespace {

TEST(DefaultZepAreaRecord, HasZepsDefaultsAndNothingElse) {
  std::array<uint8_t, ZepAreaRecord::kSize> bytes;
  // A byte that encode skips keeps 0xAA and fails against the expected zero.
  bytes.fill(0xAA);
  DefaultZepAreaRecord("Utilities").encode(bytes.data());

  std::array<uint8_t, ZepAreaRecord::kSize> expected{};
  const std::string name = "Utilities";
  // The name is a length byte and its characters: 9 at offset 0, the text at 1 to 9, zeros behind
  // it.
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
