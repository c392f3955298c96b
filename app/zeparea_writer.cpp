// Fills one ZEPAREA.CFG record for the area at hand from its ZEP parameters.
#include "app/area_writers.h"

namespace orv {

ZepAreaRecord FillZepAreaRecord(std::string_view echoTag, const AreaParams& params,
                                const ZepAreaRecord* carried) {
  ZepAreaRecord r;
  r.areaName.assign(echoTag);  // the tag alone, cut to 60
  const uint16_t sw = params.zepSwitches;
  r.processArea = (sw & kZepProcessArea) ? 1 : 0;
  r.inAllNewLists = (sw & kZepListInAllNew) ? 1 : 0;
  r.passwordFreq = (sw & kZepPasswordFreq) ? 1 : 0;
  r.noListHeader = (sw & kZepNoListHeader) ? 1 : 0;
  // ZEP keeps permissions where the editor offers prohibitions: bit 0 allows
  // text deletion, bit 1 keeps files that are missing.
  r.deleteFlags = static_cast<uint8_t>(((sw & kZepNoTextDeletion) ? 0 : 1) |
                                       ((sw & kZepDeleteMissing) ? 0 : 2));
  r.sortMode = params.zepSorting <= 3 ? static_cast<uint8_t>(params.zepSorting) : uint8_t{0};
  // The editor's "Default" choice is ZEP's 255.
  r.headerNumber = params.zepHeader == kZepHeaderDefault
                       ? uint8_t{255}
                       : static_cast<uint8_t>(params.zepHeader & 0xFF);
  r.slistSet = params.zepSlist;
  r.announceSet = params.zepAnnounce;
  // ZEP's own two words survive a rebuild for an area it already knew.
  if (carried != nullptr) {
    r.carriedWord1 = carried->carriedWord1;
    r.carriedWord2 = carried->carriedWord2;
  }
  return r;
}

}  // namespace orv
