// The BBS programs' files: the area lists of SuperBBS, ProBoard and RA, and
// the Portal-of-Power OK file. FILES.BBS names and paths are shown as they
// are stored, DOS names and all.
#include "bbs/portal_ok_record.h"
#include "bbs/proboard_area_record.h"
#include "bbs/ra_records.h"
#include "bbs/superbbs_area_record.h"
#include "tools/orvdump/field_helpers.h"
#include "tools/orvdump/field_names.h"
#include "tools/orvdump/record_dumpers.h"

namespace orv::dump {

void DumpSuperBbsArea(const uint8_t* record, std::size_t, FieldSink& sink) {
  using R = SuperBbsAreaRecord;
  const R r = R::decode(record);
  CountedText(sink, "name", r.name, record, R::kNameOffset);
  CountedText(sink, "path", r.path, record, R::kPathOffset);
  sink.Number("security", r.security);
  static constexpr std::string_view kFlagNames[] = {"flagsA", "flagsB", "flagsC", "flagsD"};
  for (std::size_t i = 0; i < r.flags.size(); ++i)
    sink.Flags(kFlagNames[i], r.flags[i], kEightFlagNames);
  // A set bit turns its option off.
  sink.Flags("optionsOff", r.optionsOff, kSbbsOptionNames);
  sink.Number("minAge", r.minAge);
  CountedText(sink, "listPath", r.listPath, record, R::kListPathOffset);
}

void DumpProBoardArea(const uint8_t* record, std::size_t, FieldSink& sink) {
  // NUL-terminated texts have no length byte that could be wrong.
  const ProBoardAreaRecord r = ProBoardAreaRecord::decode(record);
  sink.Text("name", r.name);
  sink.Text("listPath", r.listPath);
  sink.Text("path", r.path);
  sink.Number("level", r.level);
  sink.Flags("flags", r.flags, kProBoardFlagNames);
  sink.Choice("cdRom", r.cdRom, CdRomName(r.cdRom));
  sink.Number("maxFiles", r.maxFiles);
  sink.Number("maxKb", r.maxKb);
  sink.Number("notInTopFiles", r.notInTopFiles);
  sink.Number("freeArea", r.freeArea);
}

void DumpPortalOk(const uint8_t* record, std::size_t, FieldSink& sink) {
  using R = PortalOkRecord;
  const R r = R::decode(record);
  sink.Choice("nodeStatus", r.nodeStatus, NodeStatusName(r.nodeStatus));
  CountedText(sink, "magicName", r.magicName, record, R::kMagicNameOffset);
  CountedText(sink, "path", r.path, record, R::kPathOffset);
  SecretText(sink, "password", r.password, record, R::kPasswordOffset);
  sink.Number("level", r.level);
  sink.Flags("keys", r.keys, kEightFlagNames);
  sink.Choice("freeArea", r.freeArea, PortalOkFreeAreaName(r.freeArea));
  sink.Number("taskNumber", r.taskNumber);
}

void DumpRaConfig(const uint8_t* record, std::size_t, FieldSink& sink) {
  using R = RaConfigRecord;
  const R r = R::decode(record);
  CountedText(sink, "directory", r.directory, record, R::kDirectoryOffset);
}

void DumpRaFiles(const uint8_t* record, std::size_t, FieldSink& sink) {
  using R = RaFilesRecord;
  const R r = R::decode(record);
  CountedText(sink, "name", r.name, record, R::kNameOffset);
}

}  // namespace orv::dump
