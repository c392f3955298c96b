// Fills one FILECFG.PRO record for the area at hand.
#include <algorithm>
#include <string>

#include "app/area_writers.h"
#include "app/numeric_value.h"

namespace orv {
namespace {

constexpr std::size_t kNameLength = 79;

// Letters A..Z are bits 31..6, digits 1..6 bits 5..0. Only upper-case letters
// count (the editor stores them so); anything else is ignored.
uint32_t AccessFlagBits(std::string_view text) {
  uint32_t bits = 0;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') bits |= uint32_t{1} << (31 - (c - 'A'));
    if (c >= '1' && c <= '6') bits |= uint32_t{1} << (6 - (c - '0'));
  }
  return bits;
}

}  // namespace

ProBoardAreaRecord FillProBoardRecord(const NemtNewAreaRecord& area, const AreaParams& params,
                                      bool appendDescription, std::string_view listPath) {
  ProBoardAreaRecord r;
  FillProBoardRecord(area, params, appendDescription, listPath, r);
  return r;
}

void FillProBoardRecord(const NemtNewAreaRecord& area, const AreaParams& params,
                        bool appendDescription, std::string_view listPath, ProBoardAreaRecord& r) {
  // 79 characters leave room for the terminating 0.
  r.name.assign(AreaTitle(area, appendDescription).view().substr(0, kNameLength));
  // ProBoard reads the list name up to its NUL, and takes FILES.BBS in the
  // area's directory when it is empty: a name that leaves no room for the
  // NUL would run into the next field, so it is left empty.
  if (listPath.size() < kProBoardTextSize) {
    r.listPath.assign(listPath);
  } else {
    r.listPath.clear();
  }
  r.path.assign(area.areaPath.view());
  r.level = static_cast<uint16_t>(NumericValue(params.pbAccessLevel.view()));
  r.flags = AccessFlagBits(params.pbAccessFlags.view());
  r.cdRom = (params.pbOptions & kPbCdRom) ? uint8_t{'1'} : uint8_t{0};
  r.maxFiles = static_cast<uint16_t>(NumericValue(params.pbMaxFiles.view()));
  r.maxKb = static_cast<uint16_t>(NumericValue(params.pbMaxKb.view()));
  // ProBoard asks the opposite question: is the area left out of TOPFILES?
  r.notInTopFiles = (params.pbOptions & kPbInTopFiles) ? 0 : 1;
  r.freeArea = (params.pbOptions & kPbFreeArea) ? 1 : 0;
}

}  // namespace orv
