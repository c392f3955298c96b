// Fills one ZEPAREA.CFG record for the area at hand from its ZEP parameters.
#include "app/area_records.h"

namespace orv {
namespace {

constexpr std::size_t kAreaNameAt = OffsetOf(kZepAreaLayout, "areaName");

}  // namespace

void EncodeZepParams(const AreaParams& params, uint8_t* record) {
  ZepAreaRecord r;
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
  r.encode(record);
}

void PutZepArea(std::string_view echoTag, const ZepCarriedWords* carried, uint8_t* record) {
  // The tag alone, cut to 60.
  WriteCountedText(record + kAreaNameAt, decltype(ZepAreaRecord::areaName)::kCapacity, echoTag);
  // ZEP's own two words survive a rebuild for an area it already knew.
  if (carried != nullptr) carried->PutInto(record);
}

ZepAreaRecord FillZepAreaRecord(std::string_view echoTag, const AreaParams& params,
                                const ZepCarriedWords* carried) {
  uint8_t bytes[ZepAreaRecord::kSize];
  EncodeZepParams(params, bytes);
  PutZepArea(echoTag, carried, bytes);
  return ZepAreaRecord::decode(bytes);
}

}  // namespace orv
