// ZEP's files: the per-area records of ZEPAREA.CFG and the entries of
// SLIST.CFG.
#include <algorithm>

#include "tools/orvdump/field_names.h"
#include "tools/orvdump/layout_dump.h"
#include "tools/orvdump/record_dumpers.h"
#include "zep/slist_config.h"
#include "zep/zep_area_record.h"

namespace orv::dump {

// A record of the older 77-byte form ends after slistSet.
void DumpZepArea(const uint8_t* record, std::size_t size, FieldSink& sink) {
  static const Shown kShown[] = {
      {"sortMode", Shown::How::kChoice, {}, SortingName},
      {"deleteFlags", Shown::How::kFlags, kDeleteFlagNames},
      {"headerNumber", Shown::How::kChoice, {}, HeaderNumberName},
      {"slistSet", Shown::How::kEntries},
      {"announceSet", Shown::How::kFlags, kAnnounceSlotNames},
      {"reserved", Shown::How::kHidden},
  };
  static constexpr auto kFields = FieldsOf(kZepAreaLayout);
  DumpByLayout(kFields, record, sink, kShown, size);
}

// The entry's name is all ORV reads of it.
void DumpSlistEntry(const uint8_t* record, std::size_t, FieldSink& sink) {
  static constexpr auto kFields = FieldsOf(kSlistEntryLayout);
  DumpByLayout(kFields, record, sink);
}

}  // namespace orv::dump
