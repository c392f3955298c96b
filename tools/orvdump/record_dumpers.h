// One dumper per record layout: it decodes the raw record with the record
// type that orv itself uses and hands every field to the sink, under the
// field's name in that type. `size` is the record's size in the file (only
// ZEPAREA.CFG has two).
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/orvdump/field_sink.h"

namespace orv::dump {

using RecordDumper = void (*)(const uint8_t* record, std::size_t size, FieldSink& sink);

// NEMT's files.
void DumpNemtMain(const uint8_t* record, std::size_t size, FieldSink& sink);
void DumpNemtGroup(const uint8_t* record, std::size_t size, FieldSink& sink);
void DumpNemtEcho(const uint8_t* record, std::size_t size, FieldSink& sink);
void DumpNemtNewArea(const uint8_t* record, std::size_t size, FieldSink& sink);

// ORV's own files.
void DumpMainSettings(const uint8_t* record, std::size_t size, FieldSink& sink);
void DumpGroupParams(const uint8_t* record, std::size_t size, FieldSink& sink);
void DumpOrvEchoEntry(const uint8_t* record, std::size_t size, FieldSink& sink);
void DumpPortalMagic(const uint8_t* record, std::size_t size, FieldSink& sink);

// The BBS programs' files.
void DumpSuperBbsArea(const uint8_t* record, std::size_t size, FieldSink& sink);
void DumpProBoardArea(const uint8_t* record, std::size_t size, FieldSink& sink);
void DumpPortalOk(const uint8_t* record, std::size_t size, FieldSink& sink);
void DumpRaConfig(const uint8_t* record, std::size_t size, FieldSink& sink);
void DumpRaFiles(const uint8_t* record, std::size_t size, FieldSink& sink);

// ZEP's files.
void DumpZepArea(const uint8_t* record, std::size_t size, FieldSink& sink);
void DumpSlistEntry(const uint8_t* record, std::size_t size, FieldSink& sink);

}  // namespace orv::dump
