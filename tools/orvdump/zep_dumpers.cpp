// ZEP's files: the per-area records of ZEPAREA.CFG and the entries of
// SLIST.CFG.
#include <algorithm>

#include "tools/orvdump/field_helpers.h"
#include "tools/orvdump/field_names.h"
#include "tools/orvdump/record_dumpers.h"
#include "zep/slist_config.h"
#include "zep/zep_area_record.h"

namespace orv::dump {

void DumpZepArea(const uint8_t* record, std::size_t size, FieldSink& sink) {
  using R = ZepAreaRecord;
  const R r = R::decode(record, size);
  CountedText(sink, "areaName", r.areaName, record, R::kAreaNameOffset);
  sink.Number("inAllNewLists", r.inAllNewLists);
  sink.Number("passwordFreq", r.passwordFreq);
  sink.Choice("sortMode", r.sortMode, SortingName(r.sortMode));
  sink.Flags("deleteFlags", r.deleteFlags, kDeleteFlagNames);
  sink.Choice("headerNumber", r.headerNumber, HeaderNumberName(r.headerNumber));
  sink.Number("processArea", r.processArea);
  sink.Number("noListHeader", r.noListHeader);
  sink.Entries("slistSet", r.slistSet);
  // The older 77-byte form ends after slistSet.
  if (size < R::kSize) return;
  sink.Flags("announceSet", r.announceSet, kAnnounceSlotNames);
  sink.Number("carriedWord1", r.carriedWord1);
  sink.Number("carriedWord2", r.carriedWord2);
}

void DumpSlistEntry(const uint8_t* record, std::size_t, FieldSink& sink) {
  // The entry's name is all ORV reads of it; its capacity is the rest of the
  // record, more than any length byte can claim.
  SlistEntry entry;
  std::copy(record, record + SlistEntry::kSize, entry.record.begin());
  sink.Text("name", entry.Name());
}

}  // namespace orv::dump
