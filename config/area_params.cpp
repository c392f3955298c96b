// The default parameter record: what an area gets where neither its group
// nor its echo has a record of its own.
#include "config/area_params.h"

#include <cstring>

namespace orv {

AreaParams MakeDefaultAreaParams() {
  // groupName, echoTag, pbAccessFlags, popPassword and zepSlist are not set below, so they keep
  // this empty state.
  AreaParams r;  // every byte starts at 0
  r.sbbsSecurity.assign("0");
  r.sbbsMinAge.assign("0");
  r.sbbsMinBps.assign("300");
  r.sbbsFlagsA.assign("--------");
  r.sbbsFlagsB.assign("--------");
  r.sbbsFlagsC.assign("--------");
  r.sbbsFlagsD.assign("--------");
  // All six option bits are set, giving 63.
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
  // Bits 0, 1, 2 and 4 give 1 + 2 + 4 + 16 = 23; kZepNoTextDeletion and kZepNoListHeader stay off.
  r.zepSwitches = kZepProcessArea | kZepListInAllNew | kZepPasswordFreq | kZepDeleteMissing;
  r.zepSorting = 1;
  r.zepHeader = kZepHeaderDefault;
  r.zepAnnounce = 0;
  return r;
}

// A field added to this part must also go into CopySbbsFields, or a copied part could still
// compare as different.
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

// zepSlist is compared over all nine bytes, so a single differing bit makes the parts unequal.
bool SameZepParams(const AreaParams& a, const AreaParams& b) {
  return a.zepSwitches == b.zepSwitches && a.zepSorting == b.zepSorting &&
         a.zepHeader == b.zepHeader && a.zepAnnounce == b.zepAnnounce && a.zepSlist == b.zepSlist;
}

// The override flags live in EchoNode, outside this record, so copying values does not switch an
// override on or off.
void CopyZepParams(const AreaParams& from, AreaParams& to) {
  to.zepSwitches = from.zepSwitches;
  to.zepSorting = from.zepSorting;
  to.zepHeader = from.zepHeader;
  to.zepAnnounce = from.zepAnnounce;
  to.zepSlist = from.zepSlist;
}

}  // namespace orv
