#include "zep/zep_area_record.h"

namespace orv {

std::size_t DetectZepAreaRecordSize(uint64_t fileSize) {
  // An empty file is of the current form. Otherwise a size that 77-byte
  // records explain, with or without the leading block, marks the older
  // form. The size alone cannot tell the forms apart when both explain it:
  // 77 current records (7084 bytes) read as 92 old ones.
  if (fileSize == 0) return ZepAreaRecord::kSize;
  if (fileSize % ZepAreaRecord::kOldSize == 0) return ZepAreaRecord::kOldSize;
  if (fileSize >= ZepAreaRecord::kLeadingBlockSize &&
      (fileSize - ZepAreaRecord::kLeadingBlockSize) % ZepAreaRecord::kOldSize == 0)
    return ZepAreaRecord::kOldSize;
  return ZepAreaRecord::kSize;
}

ZepAreaRecord DefaultZepAreaRecord(std::string_view areaName) {
  ZepAreaRecord r;
  r.areaName.assign(areaName);
  r.inAllNewLists = 1;
  r.sortMode = 1;        // by name
  r.deleteFlags = 1;     // text deletion allowed, missing files deleted
  r.headerNumber = 255;  // ZEP's default header
  r.processArea = 1;
  return r;
}

}  // namespace orv
