// The reading of NEMT's files every run shares (nemt_input.h).
#include "app/nemt_input.h"

#include <array>
#include <utility>

#include "nemt/echo_record.h"
#include "platform/process_end.h"
#include "platform/record_reader.h"
#include "zep/utilities.h"

namespace orv {

const NemtMainRecord& NemtInput::ReadMain() {
  if (!ReadNemtMain(nemtDirectory_, main_)) {
    say_("Error opening NEMAIN.CFF! Aborted...");
    RecordFile probe;
    probe.Open(nemtDirectory_ + "NEMAIN.CFF", RecordFile::Mode::kRead);
    throw ProgramStop(kErrorStopStatus, "cannot open " + probe.OpenFailure());
  }
  return main_;
}

bool NemtInput::OpenAutoList(RecordFile& file) {
  if (file.Open(AutoListDosName(), RecordFile::Mode::kRead)) return true;
  // Only a list that is not there means there is nothing to do.
  if (file.OpenFoundNoFile()) return false;
  say_("Error opening NE_AUTO.IFE! Aborted...");
  throw ProgramStop(kErrorStopStatus, "cannot open " + file.OpenFailure());
}

std::vector<NemtNewAreaRecord> NemtInput::ReadNewAreas(RecordFile& file, uint64_t size) {
  const RecordShape shape = NemtNewAreaShapeOf(size);
  if (!shape.Whole()) throw RuntimeError(kDiskReadError, file.HostName(), kEndsInsideARecord);
  std::vector<NemtNewAreaRecord> areas;
  areas.reserve(static_cast<std::size_t>(shape.records));
  RecordReader records(file, NemtNewAreaRecord::kSize);
  for (uint64_t n = 0; n < shape.records; ++n) {
    const uint8_t* bytes = records.Next();
    if (!bytes) throw RuntimeError(kDiskReadError, file.HostName(), kEndsInsideARecord);
    areas.push_back(NemtNewAreaRecord::decode(bytes));
  }
  return areas;
}

void NemtInput::OpenEchoList(RecordFile& file) {
  if (!OpenFileChecked(file, nemtDirectory_ + "NEECHO.CFF")) {
    say_("ERROR: Could not open NEECHO.CFF!");
    throw ProgramStop(kErrorStopStatus, "cannot open " + file.OpenFailure());
  }
  // Only a whole list is read: a head and whole records, or nothing is
  // touched.
  if (!NemtEchoShapeOf(file.Size()).Whole())
    throw RuntimeError(kDiskReadError, file.HostName(), kEndsInsideARecord);
  std::array<uint8_t, kNemtHeadSize> head;
  file.Read(head);
}

}  // namespace orv
