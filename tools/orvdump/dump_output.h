// The two forms of a dump: text for people (the default) and one JSON
// document per file for scripts. Both get the same calls in the same order:
//
//   BeginFile, [BeginHead fields EndBlock], {BeginRecord fields EndBlock},
//   EndFile
//
// with Trouble inside a block and FileTrouble outside one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tools/orvdump/field_sink.h"
#include "tools/orvdump/file_kinds.h"
#include "tools/orvdump/out_buffer.h"

namespace orv::dump {

// What the size of a file tells before any record is read.
struct FileFacts {
  std::string_view path;
  const FileKind* kind = nullptr;
  uint64_t size = 0;
  std::size_t headSize = 0;    // bytes before the records (0: none)
  std::size_t recordSize = 0;  // as found: ZEPAREA.CFG has two forms
  uint64_t recordCount = 0;    // whole records
  uint64_t partialBytes = 0;   // bytes of a partial last record
  uint64_t bytesBehind = 0;    // behind a single record, not read
  bool formUntold = false;     // ZEPAREA.CFG of either form: no record is shown
};

class DumpOutput : public FieldSink {
 public:
  virtual void BeginFile(const FileFacts& facts) = 0;
  virtual void BeginHead(std::string_view name, std::size_t size) = 0;
  // number counts from 1; offset is the record's in the file.
  virtual void BeginRecord(uint64_t number, uint64_t offset) = 0;
  virtual void EndBlock() = 0;
  // Trouble outside a block; record is the number of the record it is in,
  // 0 for none.
  virtual void FileTrouble(uint64_t record, uint64_t offset, std::string_view problem,
                           std::string_view message) = 0;
  // Ends the file's dump; troubleCount() then tells what it found (BeginFile
  // starts the count again).
  virtual void EndFile() = 0;

  uint64_t troubleCount() const { return troubleCount_; }

 protected:
  uint64_t troubleCount_ = 0;
};

std::unique_ptr<DumpOutput> MakeTextOutput(OutBuffer& out);
std::unique_ptr<DumpOutput> MakeJsonOutput(OutBuffer& out);

}  // namespace orv::dump
