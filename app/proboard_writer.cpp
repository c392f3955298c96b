// Fills one FILECFG.PRO record for the area at hand.
#include <algorithm>
#include <string>

#include "app/area_records.h"
#include "app/numeric_value.h"

namespace orv {
namespace {

constexpr std::size_t kNameLength = 79;
constexpr std::size_t kNameAt = OffsetOf(kProBoardAreaLayout, "name");
constexpr std::size_t kListPathAt = OffsetOf(kProBoardAreaLayout, "listPath");
constexpr std::size_t kPathAt = OffsetOf(kProBoardAreaLayout, "path");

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

void EncodeProBoardParams(const AreaParams& params, uint8_t* record) {
  ProBoardAreaRecord r;
  r.level = static_cast<uint16_t>(NumericValue(params.pbAccessLevel.view()));
  r.flags = AccessFlagBits(params.pbAccessFlags.view());
  r.cdRom = (params.pbOptions & kPbCdRom) ? uint8_t{'1'} : uint8_t{0};
  r.maxFiles = static_cast<uint16_t>(NumericValue(params.pbMaxFiles.view()));
  r.maxKb = static_cast<uint16_t>(NumericValue(params.pbMaxKb.view()));
  // ProBoard asks the opposite question: is the area left out of TOPFILES?
  r.notInTopFiles = (params.pbOptions & kPbInTopFiles) ? 0 : 1;
  r.freeArea = (params.pbOptions & kPbFreeArea) ? 1 : 0;
  r.encode(record);
}

void PutProBoardArea(std::string_view title, std::string_view areaPath, std::string_view listPath,
                     uint8_t* record) {
  // 79 characters leave room for the terminating 0.
  WriteNulText(record + kNameAt, title.substr(0, kNameLength));
  // ProBoard reads the list name up to its NUL, and takes FILES.BBS in the
  // area's directory when it is empty: a name that leaves no room for the
  // NUL would run into the next field, so it is left empty.
  if (listPath.size() < kProBoardTextSize) WriteNulText(record + kListPathAt, listPath);
  WriteNulText(record + kPathAt, areaPath);
}

ProBoardAreaRecord FillProBoardRecord(const NemtNewAreaRecord& area, const AreaParams& params,
                                      bool appendDescription, std::string_view listPath) {
  uint8_t bytes[ProBoardAreaRecord::kSize];
  EncodeProBoardParams(params, bytes);
  PutProBoardArea(AreaTitle(area, appendDescription).view(), area.areaPath.view(), listPath, bytes);
  return ProBoardAreaRecord::decode(bytes);
}

}  // namespace orv
