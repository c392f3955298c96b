// Dumps one file in a single pass: its size fixes the head, the record size
// and the number of records before anything is read (a ZEPAREA.CFG whose
// size fits both of its forms has its records looked at first), then every
// record is read and handed to its dumper in turn, with one buffer for all
// of them.
#pragma once

#include <stdexcept>
#include <string>

#include "tools/orvdump/dump_output.h"
#include "tools/orvdump/file_kinds.h"
#include "zep/zep_area_shape.h"

namespace orv::dump {

// A file that cannot be read; the message names it and says why.
class DumpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the size of a file of that kind tells; for ZEPAREA.CFG, with the
// form its records tell where its size fits both.
FileFacts PlanFile(const FileKind& kind, uint64_t size, const ZepAreaShape& zepShape = {});

// Dumps the host file `path` as `kind`; returns the number of problems
// found. Throws DumpError when the file cannot be opened or read.
uint64_t DumpFile(const std::string& path, const FileKind& kind, DumpOutput& out);

}  // namespace orv::dump
