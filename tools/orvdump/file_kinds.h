// The kinds of file orvdump knows: each is named by the file name it has
// on a BBS (matched without regard to case) and tells how the file is laid
// out around its records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "tools/orvdump/record_dumpers.h"

namespace orv::dump {

enum class Shape {
  kRecords,         // records from the first byte on
  kHeadAndRecords,  // a head of headSize bytes (when the file is not empty), then records
  kSingleRecord,    // one record; bytes behind it are not read
  kZepArea,         // ZEPAREA.CFG: 92- or 77-byte records, maybe behind a leading block
};

struct FileKind {
  std::string_view name;  // the file's name on the BBS, which is the kind's name
  std::string_view what;  // one line on what the file is
  Shape shape;
  std::size_t recordSize;  // kZepArea: the current form's
  RecordDumper record;
  std::size_t headSize = 0;
  // The head's fields; none: the head is shown as bytes.
  RecordDumper head = nullptr;
  std::string_view headName = "head";
};

std::span<const FileKind> FileKinds();

// The kind of that name, without regard to case; null when there is none.
const FileKind* FindKind(std::string_view name);

// The kind of a file by its name: the last component of the path.
const FileKind* KindOfPath(std::string_view path);

}  // namespace orv::dump
