// The target writers of the batch run: each fills one record (or line) for
// the area at hand from the working parameters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bbs/portal_ok_record.h"
#include "bbs/proboard_area_record.h"
#include "bbs/superbbs_area_record.h"
#include "config/area_params.h"
#include "config/portal_magic.h"
#include "nemt/new_area_record.h"
#include "zep/zep_area_record.h"

namespace orv {

// The name an area gets in the BBS lists: its echo tag, or with
// appendDescription the tag, " - " and the description. Held in place,
// since every target of every area asks for it.
class AreaTitle {
 public:
  AreaTitle() = default;
  AreaTitle(const NemtNewAreaRecord& area, bool appendDescription);
  std::string_view view() const { return std::string_view(chars_, size_); }

 private:
  static constexpr std::size_t kCapacity = decltype(NemtNewAreaRecord::echoTag)::kCapacity + 3 +
                                           decltype(NemtNewAreaRecord::description)::kCapacity;
  char chars_[kCapacity];
  std::size_t size_ = 0;
};

// Each target's record is made in two steps: first what an area takes from
// its working parameters, the same for every area of a group and so encoded
// once per group and run (the area's own fields empty), then the area's own
// fields into a copy of those bytes. The Fill functions give both steps'
// record at once.

// SuperBBS: name (tag, or tag + " - " + description), the trimmed path, the
// security, flag bytes, options and the FILES.BBS list name.
void EncodeSuperBbsParams(const AreaParams& params, uint8_t* record);
void PutSuperBbsArea(std::string_view title, std::string_view areaPath, std::string_view listPath,
                     uint8_t* record);
SuperBbsAreaRecord FillSuperBbsRecord(const NemtNewAreaRecord& area, const AreaParams& params,
                                      bool appendDescription, std::string_view listPath);

// ProBoard: the same texts (a list name with no room for its NUL left
// empty), the access level and flags, limits and switches.
void EncodeProBoardParams(const AreaParams& params, uint8_t* record);
void PutProBoardArea(std::string_view title, std::string_view areaPath, std::string_view listPath,
                     uint8_t* record);
ProBoardAreaRecord FillProBoardRecord(const NemtNewAreaRecord& area, const AreaParams& params,
                                      bool appendDescription, std::string_view listPath);

// Portal-OK-File record of an area: its trimmed path as a pattern.
void EncodePortalParams(const AreaParams& params, uint8_t* record);
void PutPortalArea(std::string_view areaPath, uint8_t* record);
PortalOkRecord FillPortalAreaRecord(std::string_view areaPath, const AreaParams& params);
// Portal-OK-File record of a magic; each starts from zero bytes.
PortalOkRecord FillPortalMagicRecord(const PortalMagic& magic);

// ZEPEARCH.CTL line, without its line end.
std::string MakeCtlLine(const NemtNewAreaRecord& area, const AreaParams& params,
                        bool appendDescription);

// ZEPAREA.CFG record of an area, all 92 bytes (an older file takes the
// first 77); carried are the words of the area list's record of the same
// name in the conversion run, null otherwise.
void EncodeZepParams(const AreaParams& params, uint8_t* record);
void PutZepArea(std::string_view echoTag, const ZepCarriedWords* carried, uint8_t* record);
ZepAreaRecord FillZepAreaRecord(std::string_view echoTag, const AreaParams& params,
                                const ZepCarriedWords* carried);

}  // namespace orv
