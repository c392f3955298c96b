// The BBS programs' files: the area lists of SuperBBS, ProBoard and RA, and
// the Portal-of-Power OK file. FILES.BBS names and paths are shown as they
// are stored, DOS names and all.
#include "bbs/portal_ok_record.h"
#include "bbs/proboard_area_record.h"
#include "bbs/ra_records.h"
#include "bbs/superbbs_area_record.h"
#include "tools/orvdump/field_names.h"
#include "tools/orvdump/layout_dump.h"
#include "tools/orvdump/record_dumpers.h"

namespace orv::dump {

void DumpSuperBbsArea(const uint8_t* record, std::size_t, FieldSink& sink) {
  // A set bit of optionsOff turns its option off.
  static const Shown kShown[] = {
      {"flagsA", Shown::How::kFlags, kEightFlagNames},
      {"flagsB", Shown::How::kFlags, kEightFlagNames},
      {"flagsC", Shown::How::kFlags, kEightFlagNames},
      {"flagsD", Shown::How::kFlags, kEightFlagNames},
      {"optionsOff", Shown::How::kFlags, kSbbsOptionNames},
  };
  static constexpr auto kFields = FieldsOf(kSuperBbsAreaLayout);
  DumpByLayout(kFields, record, sink, kShown);
}

void DumpProBoardArea(const uint8_t* record, std::size_t, FieldSink& sink) {
  // NUL-terminated texts have no length byte that could be wrong.
  static const Shown kShown[] = {
      {"flags", Shown::How::kFlags, kProBoardFlagNames},
      {"cdRom", Shown::How::kChoice, {}, CdRomName},
  };
  static constexpr auto kFields = FieldsOf(kProBoardAreaLayout);
  DumpByLayout(kFields, record, sink, kShown);
}

void DumpPortalOk(const uint8_t* record, std::size_t, FieldSink& sink) {
  static const Shown kShown[] = {
      {"nodeStatus", Shown::How::kChoice, {}, NodeStatusName},
      {"password", Shown::How::kSecret},
      {"keys", Shown::How::kFlags, kEightFlagNames},
      {"freeArea", Shown::How::kChoice, {}, PortalOkFreeAreaName},
  };
  static constexpr auto kFields = FieldsOf(kPortalOkLayout);
  DumpByLayout(kFields, record, sink, kShown);
}

void DumpRaConfig(const uint8_t* record, std::size_t, FieldSink& sink) {
  static constexpr auto kFields = FieldsOf(kRaConfigLayout);
  DumpByLayout(kFields, record, sink);
}

void DumpRaFiles(const uint8_t* record, std::size_t, FieldSink& sink) {
  static constexpr auto kFields = FieldsOf(kRaFilesLayout);
  DumpByLayout(kFields, record, sink);
}

}  // namespace orv::dump
