// Targets: the five target files of a batch run, opened as the run's kind
// needs them.
//
// conversion   each target is begun anew: a replacement beside it (or, where
//              it cannot be replaced, the file itself, written in place);
// automatic    each existing target is copied into its replacement and, on
//              the way, looked through for the new areas it holds already
//              (the "nothing twice" rule of target_holdings.h); with no new
//              area it is only opened, and stays as it is.
//
// A target that cannot be opened, read or begun is left out: one line on the
// console, one on standard error, and the run ends with an error status
// after it wrote the others (NE_AUTO.IFE stays). No room for a replacement
// stops the whole run before any target is touched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/output_file.h"
#include "app/target_holdings.h"
#include "nemt/new_area_record.h"
#include "platform/console.h"
#include "platform/record_file.h"
#include "zep/target.h"
#include "zep/zep_area_record.h"

namespace orv {

class TargetFiles {
 public:
  // The automatic run's new areas and their keys outlive the targets.
  TargetFiles(bool conversion, bool dryRun, Console& console,
              const std::vector<NemtNewAreaRecord>& newAreas, const AreaKeys& keys)
      : conversion_(conversion),
        dryRun_(dryRun),
        console_(console),
        newAreas_(newAreas),
        keys_(keys) {}

  OutputFile& Of(Target target) { return outputs_[IndexOf(target)]; }
  const OutputFile& Of(Target target) const { return outputs_[IndexOf(target)]; }
  std::span<OutputFile, kTargetCount> All() { return outputs_; }

  // The target's file of that DOS name, rebuilt or appended to; "Updating"
  // says which are open. ZEPAREA.CFG opens last: the conversion first
  // reads the areas ZEP takes its list from, with the old file's values.
  void Open(Target target, const std::string& name);
  // ZEPAREA.CFG's record size: 92, or 77 in an existing file of the older
  // form.
  std::size_t ZepRecordSize() const { return zepRecordSize_; }

  // Automatic run: the records an open target held before the run (none
  // for a device).
  uint64_t OldRecords(Target target) const { return oldRecords_[IndexOf(target)]; }
  // Automatic run with numbered lists: the name of those lists ahead of
  // their number, set before the targets are opened; then the highest
  // number an area of SuperBBS's or ProBoard's list held before the run
  // (0 for none).
  void SetListPrefix(std::string prefix) { listPrefix_ = std::move(prefix); }
  uint64_t HighestListNumber(Target target) const { return highestList_[IndexOf(target)]; }

  // Automatic run: per key of the target's kind (AreaKeys::KeyCount), the
  // entries of the target that hold its area, this run's own included;
  // empty for a target that could not be looked through (a device).
  std::vector<uint32_t>& Holds(Target target) { return holds_[IndexOf(target)]; }

  bool AnyLeftOut() const { return leftOut_; }

  // Whether the run holds the lock every writer of the targets takes: only
  // then are the temporary files killed runs left beside them cleared.
  void SweepLeftovers(bool sweep) { sweepLeftovers_ = sweep; }

  // The target could not be put in place at the end (another program held
  // it open): left out as a target that cannot be opened is.
  void LeaveOutAtCommit(Target target, int err);

 private:
  RecordFile& FileOf(Target target) { return files_[IndexOf(target)]; }

  // Automatic run: the existing file, copied into its replacement and
  // looked through for the new areas it holds already.
  void OpenToAppend(Target target, const std::string& name);
  void OpenZepToAppend(const std::string& name);
  // The same, or the target left out when it cannot be read.
  void OpenToAppendOrLeaveOut(Target target, const std::string& name);
  // Conversion: the file begun anew.
  void OpenToRebuild(Target target, const std::string& name);
  void OpenZepToRebuild(const std::string& name);
  // The ways to write a file that could be opened; false when it cannot be
  // written at all (the target is then left out).
  bool BeginReplacement(Target target, const std::string& name, bool appending);
  void CopyAndLookThrough(Target target, uint64_t head, std::size_t recordSize);
  void LeaveOut(Target target, const std::string& where, const std::string& why);
  // Whether ZEP's area list of that host file is one this run rebuilds.
  bool RebuiltByRun(const std::string& hostPath) const;

  const bool conversion_;
  const bool dryRun_;
  Console& console_;
  const std::vector<NemtNewAreaRecord>& newAreas_;
  const AreaKeys& keys_;

  std::array<OutputFile, kTargetCount> outputs_;
  std::array<RecordFile, kTargetCount> files_;  // the existing files, while the run needs them
  std::array<std::string, kTargetCount>
      rebuiltHost_;  // conversion: the files rebuilt, as absolute host paths
  std::array<uint64_t, kTargetCount> oldRecords_{};
  std::array<std::vector<uint32_t>, kTargetCount> holds_;
  std::string listPrefix_;
  std::array<uint64_t, kTargetCount> highestList_{};
  bool leftOut_ = false;
  bool sweepLeftovers_ = false;
  std::size_t zepRecordSize_ = ZepAreaRecord::kSize;
};

}  // namespace orv
