// The target writers of the batch run: each fills one record (or line) for
// the area at hand from the working parameters.
#pragma once

#include <cstddef>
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
  AreaTitle(const NemtNewAreaRecord& area, bool appendDescription);
  std::string_view view() const { return std::string_view(chars_, size_); }

 private:
  static constexpr std::size_t kCapacity = decltype(NemtNewAreaRecord::echoTag)::kCapacity + 3 +
                                           decltype(NemtNewAreaRecord::description)::kCapacity;
  char chars_[kCapacity];
  std::size_t size_ = 0;
};

// SuperBBS: name (tag, or tag + " - " + description), the trimmed path, the
// security, flag bytes, options and the FILES.BBS list name.
SuperBbsAreaRecord FillSuperBbsRecord(const NemtNewAreaRecord& area, const AreaParams& params,
                                      bool appendDescription, std::string_view listPath);

ProBoardAreaRecord FillProBoardRecord(const NemtNewAreaRecord& area, const AreaParams& params,
                                      bool appendDescription, std::string_view listPath);
// The same into a record kept from area to area, whose texts keep their
// room.
void FillProBoardRecord(const NemtNewAreaRecord& area, const AreaParams& params,
                        bool appendDescription, std::string_view listPath, ProBoardAreaRecord& r);

// Portal-OK-File record of an area (its trimmed path).
PortalOkRecord FillPortalAreaRecord(std::string_view areaPath, const AreaParams& params);
// Portal-OK-File record of a magic; each starts from zero bytes.
PortalOkRecord FillPortalMagicRecord(const PortalMagic& magic);

// ZEPEARCH.CTL line, without its line end.
std::string MakeCtlLine(const NemtNewAreaRecord& area, const AreaParams& params,
                        bool appendDescription);
// The same line, put into `line` in place of what it held.
void MakeCtlLine(const NemtNewAreaRecord& area, const AreaParams& params, bool appendDescription,
                 std::string& line);

// ZEPAREA.CFG record of an area; carried is the area list's node of the same
// name in the conversion run (its carried words are kept), null otherwise.
ZepAreaRecord FillZepAreaRecord(std::string_view echoTag, const AreaParams& params,
                                const ZepAreaRecord* carried);

}  // namespace orv
