// NEMT's files: only the fields ORV reads are shown; the other bytes are
// NEMT's own.
#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "nemt/main_record.h"
#include "nemt/new_area_record.h"
#include "tools/orvdump/layout_dump.h"
#include "tools/orvdump/record_dumpers.h"

namespace orv::dump {

// The record's size is not passed on, so the default SIZE_MAX leaves no field out and the record
// has to be complete.
void DumpNemtMain(const uint8_t* record, std::size_t, FieldSink& sink) {
  // Computed at compile time, so a file of many records does not build the table again for each.
  static constexpr auto kFields = FieldsOf(kNemtMainLayout);
  // Without a `shown` table the kind alone decides: numbers appear without names for their bits,
  // texts unmasked.
  DumpByLayout(kFields, record, sink);
}

void DumpNemtGroup(const uint8_t* record, std::size_t, FieldSink& sink) {
  static constexpr auto kFields = FieldsOf(kNemtGroupLayout);
  DumpByLayout(kFields, record, sink);
}

void DumpNemtEcho(const uint8_t* record, std::size_t, FieldSink& sink) {
  static constexpr auto kFields = FieldsOf(kNemtEchoLayout);
  DumpByLayout(kFields, record, sink);
}

void DumpNemtNewArea(const uint8_t* record, std::size_t, FieldSink& sink) {
  static constexpr auto kFields = FieldsOf(kNemtNewAreaLayout);
  DumpByLayout(kFields, record, sink);
}

}  // namespace orv::dump
