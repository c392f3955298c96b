#include "config/area_params.h"

#include <cstring>

namespace orv {

AreaParams AreaParams::decode(const uint8_t* p) {
  AreaParams r;
  r.groupName.decode(p + 0);
  r.echoTag.decode(p + 41);
  r.sbbsSecurity.decode(p + 57);
  r.sbbsMinAge.decode(p + 63);
  r.sbbsMinBps.decode(p + 66);
  r.sbbsFlagsA.decode(p + 72);
  r.sbbsFlagsB.decode(p + 81);
  r.sbbsFlagsC.decode(p + 90);
  r.sbbsFlagsD.decode(p + 99);
  r.sbbsOptions = GetU16(p + 108);
  r.pbAccessLevel.decode(p + 110);
  r.pbAccessFlags.decode(p + 116);
  r.pbOptions = GetU16(p + 149);
  r.pbMaxFiles.decode(p + 151);
  r.pbMaxKb.decode(p + 157);
  r.popNodeStatus = GetU16(p + 163);
  r.popFreeArea = GetU16(p + 165);
  r.popLevel.decode(p + 167);
  r.popPassword.decode(p + 171);
  r.popKeys.decode(p + 182);
  r.popTaskNumber.decode(p + 191);
  r.zepSwitches = GetU16(p + 195);
  r.zepSorting = GetU16(p + 197);
  r.zepHeader = GetU16(p + 199);
  r.zepAnnounce = GetU16(p + 201);
  std::memcpy(r.zepSlist.data(), p + 203, r.zepSlist.size());
  return r;
}

void AreaParams::encode(uint8_t* p) const {
  groupName.encode(p + 0);
  echoTag.encode(p + 41);
  sbbsSecurity.encode(p + 57);
  sbbsMinAge.encode(p + 63);
  sbbsMinBps.encode(p + 66);
  sbbsFlagsA.encode(p + 72);
  sbbsFlagsB.encode(p + 81);
  sbbsFlagsC.encode(p + 90);
  sbbsFlagsD.encode(p + 99);
  PutU16(p + 108, sbbsOptions);
  pbAccessLevel.encode(p + 110);
  pbAccessFlags.encode(p + 116);
  PutU16(p + 149, pbOptions);
  pbMaxFiles.encode(p + 151);
  pbMaxKb.encode(p + 157);
  PutU16(p + 163, popNodeStatus);
  PutU16(p + 165, popFreeArea);
  popLevel.encode(p + 167);
  popPassword.encode(p + 171);
  popKeys.encode(p + 182);
  popTaskNumber.encode(p + 191);
  PutU16(p + 195, zepSwitches);
  PutU16(p + 197, zepSorting);
  PutU16(p + 199, zepHeader);
  PutU16(p + 201, zepAnnounce);
  std::memcpy(p + 203, zepSlist.data(), zepSlist.size());
  static_assert(203 + 9 == kSize);
}

AreaParams MakeDefaultAreaParams() {
  AreaParams r;  // every byte starts at 0
  r.sbbsSecurity.assign("0");
  r.sbbsMinAge.assign("0");
  r.sbbsMinBps.assign("300");
  r.sbbsFlagsA.assign("--------");
  r.sbbsFlagsB.assign("--------");
  r.sbbsFlagsC.assign("--------");
  r.sbbsFlagsD.assign("--------");
  r.sbbsOptions =
      kSbbsTemplate | kSbbsDownload | kSbbsUpload | kSbbsVirusCheck | kSbbsDupeScan | kSbbsNewScan;
  r.pbAccessLevel.assign("0");
  r.pbOptions = kPbInTopFiles;
  r.pbMaxFiles.assign("0");
  r.pbMaxKb.assign("0");
  r.popNodeStatus = 0;
  r.popFreeArea = 0;
  r.popLevel.assign("0");
  r.popKeys.assign("00000000");
  r.popTaskNumber.assign("0");
  r.zepSwitches = kZepProcessArea | kZepListInAllNew | kZepPasswordFreq | kZepDeleteMissing;
  r.zepSorting = 1;
  r.zepHeader = kZepHeaderDefault;
  r.zepAnnounce = 0;
  return r;
}

bool SameSbbsParams(const AreaParams& a, const AreaParams& b) {
  return a.sbbsSecurity.SameText(b.sbbsSecurity) && a.sbbsMinAge.SameText(b.sbbsMinAge) &&
         a.sbbsMinBps.SameText(b.sbbsMinBps) && a.sbbsFlagsA.SameText(b.sbbsFlagsA) &&
         a.sbbsFlagsB.SameText(b.sbbsFlagsB) && a.sbbsFlagsC.SameText(b.sbbsFlagsC) &&
         a.sbbsFlagsD.SameText(b.sbbsFlagsD) && a.sbbsOptions == b.sbbsOptions;
}

bool SamePbParams(const AreaParams& a, const AreaParams& b) {
  return a.pbAccessLevel.SameText(b.pbAccessLevel) && a.pbAccessFlags.SameText(b.pbAccessFlags) &&
         a.pbOptions == b.pbOptions && a.pbMaxFiles.SameText(b.pbMaxFiles) &&
         a.pbMaxKb.SameText(b.pbMaxKb);
}

bool SamePopParams(const AreaParams& a, const AreaParams& b) {
  return a.popNodeStatus == b.popNodeStatus && a.popFreeArea == b.popFreeArea &&
         a.popLevel.SameText(b.popLevel) && a.popPassword.SameText(b.popPassword) &&
         a.popKeys.SameText(b.popKeys) && a.popTaskNumber.SameText(b.popTaskNumber);
}

bool SameZepParams(const AreaParams& a, const AreaParams& b) {
  return a.zepSwitches == b.zepSwitches && a.zepSorting == b.zepSorting &&
         a.zepHeader == b.zepHeader && a.zepAnnounce == b.zepAnnounce && a.zepSlist == b.zepSlist;
}

void CopyZepParams(const AreaParams& from, AreaParams& to) {
  to.zepSwitches = from.zepSwitches;
  to.zepSorting = from.zepSorting;
  to.zepHeader = from.zepHeader;
  to.zepAnnounce = from.zepAnnounce;
  to.zepSlist = from.zepSlist;
}

}  // namespace orv
