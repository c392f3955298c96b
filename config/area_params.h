// AreaParams: what a file area gets in every target ORV writes.
//
// The record is stored byte for byte in ORV.CFF (one per group) and ORVEC.CFF
// (one per echo), so its layout is a file format. 212 bytes, little-endian:
//
//   offset width  field            offset width  field
//        0    41  groupName           151     6  pbMaxFiles
//       41    16  echoTag             157     6  pbMaxKb
//       57     6  sbbsSecurity        163     2  popNodeStatus
//       63     3  sbbsMinAge          165     2  popFreeArea
//       66     6  sbbsMinBps          167     4  popLevel
//       72     9  sbbsFlagsA          171    11  popPassword
//       81     9  sbbsFlagsB          182     9  popKeys
//       90     9  sbbsFlagsC          191     4  popTaskNumber
//       99     9  sbbsFlagsD          195     2  zepSwitches
//      108     2  sbbsOptions         197     2  zepSorting
//      110     6  pbAccessLevel       199     2  zepHeader
//      116    33  pbAccessFlags       201     2  zepAnnounce
//      149     2  pbOptions           203     9  zepSlist
//
// Texts are counted strings; numbers a user types are kept as the text typed
// and become numbers only when a target record is written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/record_layout.h"

namespace orv {

// sbbsOptions bits.
enum : uint16_t {
  kSbbsTemplate = 1 << 0,
  kSbbsDownload = 1 << 1,
  kSbbsUpload = 1 << 2,
  kSbbsVirusCheck = 1 << 3,
  kSbbsDupeScan = 1 << 4,
  kSbbsNewScan = 1 << 5,
};

// pbOptions bits.
enum : uint16_t {
  kPbCdRom = 1 << 0,
  kPbInTopFiles = 1 << 1,
  kPbFreeArea = 1 << 2,
};

// zepSwitches bits.
enum : uint16_t {
  kZepProcessArea = 1 << 0,
  kZepListInAllNew = 1 << 1,
  kZepPasswordFreq = 1 << 2,
  kZepNoTextDeletion = 1 << 3,
  kZepDeleteMissing = 1 << 4,
  kZepNoListHeader = 1 << 5,
};

// zepHeader value of the "Default" choice.
inline constexpr uint16_t kZepHeaderDefault = 10;

struct AreaParams : LaidOut<AreaParams> {
  static constexpr std::size_t kSize = 212;

  // Identity part: only used to match records.
  CountedString<40> groupName;
  CountedString<15> echoTag;
  // SuperBBS part.
  CountedString<5> sbbsSecurity;
  CountedString<2> sbbsMinAge;
  CountedString<5> sbbsMinBps;
  CountedString<8> sbbsFlagsA;
  CountedString<8> sbbsFlagsB;
  CountedString<8> sbbsFlagsC;
  CountedString<8> sbbsFlagsD;
  uint16_t sbbsOptions = 0;
  // ProBoard part.
  CountedString<5> pbAccessLevel;
  CountedString<32> pbAccessFlags;
  uint16_t pbOptions = 0;
  CountedString<5> pbMaxFiles;
  CountedString<5> pbMaxKb;
  // Portal part.
  uint16_t popNodeStatus = 0;
  uint16_t popFreeArea = 0;
  CountedString<3> popLevel;
  CountedString<10> popPassword;
  CountedString<8> popKeys;
  CountedString<3> popTaskNumber;
  // ZEP part.
  uint16_t zepSwitches = 0;
  uint16_t zepSorting = 0;
  uint16_t zepHeader = 0;
  uint16_t zepAnnounce = 0;
  std::array<uint8_t, 9> zepSlist{};
};

// ORV.CFF's group records, and the parameters of an ORVEC.CFF entry.
template <>
struct LayoutOf<AreaParams> {
  static constexpr auto kFields = MakeLayout<AreaParams>(
      Counted<&AreaParams::groupName>("groupName"), Counted<&AreaParams::echoTag>("echoTag"),
      Counted<&AreaParams::sbbsSecurity>("sbbsSecurity"),
      Counted<&AreaParams::sbbsMinAge>("sbbsMinAge"),
      Counted<&AreaParams::sbbsMinBps>("sbbsMinBps"),
      Counted<&AreaParams::sbbsFlagsA>("sbbsFlagsA"),
      Counted<&AreaParams::sbbsFlagsB>("sbbsFlagsB"),
      Counted<&AreaParams::sbbsFlagsC>("sbbsFlagsC"),
      Counted<&AreaParams::sbbsFlagsD>("sbbsFlagsD"), U16<&AreaParams::sbbsOptions>("sbbsOptions"),
      Counted<&AreaParams::pbAccessLevel>("pbAccessLevel"),
      Counted<&AreaParams::pbAccessFlags>("pbAccessFlags"),
      U16<&AreaParams::pbOptions>("pbOptions"), Counted<&AreaParams::pbMaxFiles>("pbMaxFiles"),
      Counted<&AreaParams::pbMaxKb>("pbMaxKb"), U16<&AreaParams::popNodeStatus>("popNodeStatus"),
      U16<&AreaParams::popFreeArea>("popFreeArea"), Counted<&AreaParams::popLevel>("popLevel"),
      Counted<&AreaParams::popPassword>("popPassword"), Counted<&AreaParams::popKeys>("popKeys"),
      Counted<&AreaParams::popTaskNumber>("popTaskNumber"),
      U16<&AreaParams::zepSwitches>("zepSwitches"), U16<&AreaParams::zepSorting>("zepSorting"),
      U16<&AreaParams::zepHeader>("zepHeader"), U16<&AreaParams::zepAnnounce>("zepAnnounce"),
      ByteArray<&AreaParams::zepSlist>("zepSlist"));
};
inline constexpr const auto& kAreaParamsLayout = LayoutOf<AreaParams>::kFields;
static_assert(LayoutSize(kAreaParamsLayout) == AreaParams::kSize);

// The built-in default record: every field at its default, every other byte 0.
AreaParams MakeDefaultAreaParams();

bool SameSbbsParams(const AreaParams& group, const AreaParams& echo);
bool SamePbParams(const AreaParams& group, const AreaParams& echo);
bool SamePopParams(const AreaParams& group, const AreaParams& echo);
bool SameZepParams(const AreaParams& group, const AreaParams& echo);

// The fields of one target part, copied between any two records that hold
// them under their AreaParams names: AreaParams itself (an echo's override)
// and the parameter dialogs' data records.
template <typename From, typename To>
void CopySbbsFields(const From& from, To& to) {
  to.sbbsSecurity = from.sbbsSecurity;
  to.sbbsMinAge = from.sbbsMinAge;
  to.sbbsMinBps = from.sbbsMinBps;
  to.sbbsFlagsA = from.sbbsFlagsA;
  to.sbbsFlagsB = from.sbbsFlagsB;
  to.sbbsFlagsC = from.sbbsFlagsC;
  to.sbbsFlagsD = from.sbbsFlagsD;
  to.sbbsOptions = from.sbbsOptions;
}

template <typename From, typename To>
void CopyPbFields(const From& from, To& to) {
  to.pbAccessLevel = from.pbAccessLevel;
  to.pbAccessFlags = from.pbAccessFlags;
  to.pbOptions = from.pbOptions;
  to.pbMaxFiles = from.pbMaxFiles;
  to.pbMaxKb = from.pbMaxKb;
}

template <typename From, typename To>
void CopyPopFields(const From& from, To& to) {
  to.popNodeStatus = from.popNodeStatus;
  to.popFreeArea = from.popFreeArea;
  to.popLevel = from.popLevel;
  to.popPassword = from.popPassword;
  to.popKeys = from.popKeys;
  to.popTaskNumber = from.popTaskNumber;
}

// Copy one target part from one record into another (an echo's override).
inline void CopySbbsParams(const AreaParams& from, AreaParams& to) {
  CopySbbsFields(from, to);
}
inline void CopyPbParams(const AreaParams& from, AreaParams& to) {
  CopyPbFields(from, to);
}
inline void CopyPopParams(const AreaParams& from, AreaParams& to) {
  CopyPopFields(from, to);
}
void CopyZepParams(const AreaParams& from, AreaParams& to);

}  // namespace orv
