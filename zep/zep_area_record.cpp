// The record ZEP gives an area it has no record for.
#include "zep/zep_area_record.h"

namespace orv {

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
