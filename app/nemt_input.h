// The input every run reads from NEMT: NEMAIN.CFF (where NE_AUTO.IFE lies),
// NE_AUTO.IFE (the areas NEMT made on its own) and NEECHO.CFF (every echo).
// The batch runs and orv --check read them here, with one rule for each
// file's shape (beside its record in nemt/) and one set of messages. Each
// run reads them in its own order; what stops a run throws as a stop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "nemt/main_record.h"
#include "nemt/new_area_record.h"
#include "platform/record_file.h"

namespace orv {

// Where a run says what stopped it: the console, or standard error when
// standard output holds a JSON document.
using SayLine = std::function<void(std::string_view)>;

class NemtInput {
 public:
  NemtInput(const std::string& nemtDirectory, SayLine say)
      : nemtDirectory_(nemtDirectory), say_(std::move(say)) {}

  // NEMAIN.CFF, or the stop "Error opening NEMAIN.CFF! Aborted...".
  const NemtMainRecord& ReadMain();
  const NemtMainRecord& Main() const { return main_; }

  // NE_AUTO.IFE in the directory NEMAIN.CFF names (ReadMain first): false
  // when there is none, which means there is nothing to deliver; a list
  // that is there but does not open stops the run.
  bool OpenAutoList(RecordFile& file);
  std::string AutoListDosName() const { return main_.newAreaDir + "NE_AUTO.IFE"; }
  // Every area of an open NE_AUTO.IFE of that size, read at once: what NEMT
  // appends meanwhile is the next run's. A cut list is read not at all.
  static std::vector<NemtNewAreaRecord> ReadNewAreas(RecordFile& file, uint64_t size);

  // NEECHO.CFF, opened and found whole, at its first echo; or the stop
  // "ERROR: Could not open NEECHO.CFF!", or the runtime error of a cut list.
  void OpenEchoList(RecordFile& file);

 private:
  const std::string& nemtDirectory_;
  SayLine say_;
  NemtMainRecord main_;
};

}  // namespace orv
