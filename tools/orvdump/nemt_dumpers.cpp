// NEMT's files: only the fields ORV reads are shown; the other bytes are
// NEMT's own.
#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "nemt/main_record.h"
#include "nemt/new_area_record.h"
#include "tools/orvdump/field_helpers.h"
#include "tools/orvdump/record_dumpers.h"

namespace orv::dump {

void DumpNemtMain(const uint8_t* record, std::size_t, FieldSink& sink) {
  using R = NemtMainRecord;
  const uint8_t* settings = record + R::kHeadSize + R::kSecondSize;
  const R r = R::decodeSettings(settings);
  sink.Text("newAreaDir", r.newAreaDir);
  CheckLength(sink, "newAreaDir", settings[R::kNewAreaDirOffset], R::kNewAreaDirCapacity);
}

void DumpNemtGroup(const uint8_t* record, std::size_t, FieldSink& sink) {
  using R = NemtGroupRecord;
  const R r = R::decode(record);
  CountedText(sink, "groupName", r.groupName, record, R::kGroupNameOffset);
}

void DumpNemtEcho(const uint8_t* record, std::size_t, FieldSink& sink) {
  using R = NemtEchoRecord;
  const R r = R::decode(record);
  CountedText(sink, "echoTag", r.echoTag, record, R::kEchoTagOffset);
  CountedText(sink, "areaPath", r.areaPath, record, R::kAreaPathOffset);
  CountedText(sink, "description", r.description, record, R::kDescriptionOffset);
  sink.Number("groupIndex", r.groupIndex);
  sink.Number("number", r.number);
}

void DumpNemtNewArea(const uint8_t* record, std::size_t, FieldSink& sink) {
  using R = NemtNewAreaRecord;
  const R r = R::decode(record);
  CountedText(sink, "echoTag", r.echoTag, record, R::kEchoTagOffset);
  CountedText(sink, "groupName", r.groupName, record, R::kGroupNameOffset);
  CountedText(sink, "description", r.description, record, R::kDescriptionOffset);
  CountedText(sink, "areaPath", r.areaPath, record, R::kAreaPathOffset);
}

}  // namespace orv::dump
