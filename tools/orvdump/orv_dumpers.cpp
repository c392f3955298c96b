// ORV's own files: MainSettings, the parameter records of groups and echoes,
// the Portal magics.
#include "config/area_params.h"
#include "config/configuration.h"
#include "config/main_settings.h"
#include "config/portal_magic.h"
#include "tools/orvdump/field_names.h"
#include "tools/orvdump/layout_dump.h"
#include "tools/orvdump/record_dumpers.h"

namespace orv::dump {
namespace {

// Shared by group records and echo entries. `record` has to point at the first byte of the
// parameters, which in an echo entry is not the start of the entry.
void DumpAreaParams(const uint8_t* record, FieldSink& sink) {
  // Each name has to equal the layout's field name exactly. An entry that matches nothing has no
  // effect, and its field is then shown by kind alone, a password unmasked.
  static const Shown kShown[] = {
      {"sbbsOptions", Shown::How::kFlags, kSbbsOptionNames},
      {"pbOptions", Shown::How::kFlags, kPbOptionNames},
      {"popNodeStatus", Shown::How::kChoice, {}, NodeStatusName},
      {"popFreeArea", Shown::How::kChoice, {}, FreeAreaName},
      {"popPassword", Shown::How::kSecret},
      {"zepSwitches", Shown::How::kFlags, kZepSwitchNames},
      {"zepSorting", Shown::How::kChoice, {}, SortingName},
      {"zepHeader", Shown::How::kChoice, {}, ZepHeaderName},
      {"zepAnnounce", Shown::How::kFlags, kAnnounceSlotNames},
      {"zepSlist", Shown::How::kEntries},
  };
  static constexpr auto kFields = FieldsOf(kAreaParamsLayout);
  DumpByLayout(kFields, record, sink, kShown);
}

}  // namespace

void DumpMainSettings(const uint8_t* record, std::size_t, FieldSink& sink) {
  // The empty braces stand for `bits`, so that the function lands in `choice`, the member after
  // it.
  static const Shown kShown[] = {
      {"deleteAutoFile", Shown::How::kChoice, {}, YesNoName},
      {"updateTargets", Shown::How::kFlags, kTargetNames},
      {"filesBbsMode", Shown::How::kChoice, {}, FilesBbsModeName},
  };
  static constexpr auto kFields = FieldsOf(kMainSettingsLayout);
  DumpByLayout(kFields, record, sink, kShown);
}

void DumpGroupParams(const uint8_t* record, std::size_t, FieldSink& sink) {
  DumpAreaParams(record, sink);
}

// The entry's parameters, then its own fields (the override flags).
void DumpOrvEchoEntry(const uint8_t* record, std::size_t, FieldSink& sink) {
  // Offsets in kAreaParamsLayout count from the start of the parameters, so the pointer is moved
  // there first.
  DumpAreaParams(record + OffsetOf(kOrvEchoEntryLayout, "params"), sink);
  static constexpr auto kFields = FieldsOf(kOrvEchoEntryLayout);
  // DumpByLayout passes over fields of kind kRecord, so a nested record is shown only through a
  // call of its own, like the one above.
  DumpByLayout(kFields, record, sink);
}

void DumpPortalMagic(const uint8_t* record, std::size_t, FieldSink& sink) {
  static const Shown kShown[] = {
      {"nodeStatus", Shown::How::kChoice, {}, NodeStatusName},
      {"freeArea", Shown::How::kChoice, {}, FreeAreaName},
      {"password", Shown::How::kSecret},
  };
  static constexpr auto kFields = FieldsOf(kPortalMagicLayout);
  DumpByLayout(kFields, record, sink, kShown);
}

}  // namespace orv::dump
