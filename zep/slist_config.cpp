// SLIST.CFG read into its entries, a torn last record dropped.
#include "zep/slist_config.h"

#include <span>

#include "platform/bytes.h"
#include "platform/record_file.h"
#include "platform/report_error.h"
#include "zep/utilities.h"

namespace orv {

std::string SlistEntry::Name() const {
  return DecodeRecord<SlistName, kSlistEntryLayout>(record.data()).name;
}

SlistList& TheSlistList() {
  static SlistList list;
  return list;
}

void ReadSlistConfig() {
  SlistList& list = TheSlistList();
  list.entries.clear();
  RecordFile file;
  list.present = file.Open(ZepUnit().zepDirectory + "slist.cfg", RecordFile::Mode::kRead);
  if (!list.present) {
    if (!file.OpenFoundNoFile()) StopUnreadable("SLIST.CFG", file.OpenFailure());
    return;
  }
  SlistEntry entry;
  // A short count, 0 at the end or 1 to 388 in a torn tail, ends the loop before the entry is
  // stored.
  while (file.ReadSome(std::span<uint8_t>(entry.record)) == SlistEntry::kSize) {
    list.entries.push_back(entry);
  }
  file.CloseQuietly();
}

void ReleaseSlistList() {
  SlistList& list = TheSlistList();
  list.entries.clear();
  list.entries.shrink_to_fit();
}

}  // namespace orv
