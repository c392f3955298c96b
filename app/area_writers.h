// The target writers of the batch run: each fills one record (or line) for
// the area at hand from the working parameters.
#pragma once

#include <string>
#include <string_view>

#include "app/portal_ok_record.h"
#include "app/proboard_area_record.h"
#include "app/superbbs_area_record.h"
#include "config/area_params.h"
#include "config/portal_magic.h"
#include "nemt/new_area_record.h"
#include "zep/zep_area_record.h"

namespace orv {

// SuperBBS: name (tag, or tag + " - " + description), the trimmed path, the
// security, flag bytes, options and the FILES.BBS list name.
SuperBbsAreaRecord FillSuperBbsRecord(const NemtNewAreaRecord& area, const AreaParams& params,
                                      bool appendDescription, std::string_view listPath);

ProBoardAreaRecord FillProBoardRecord(const NemtNewAreaRecord& area, const AreaParams& params,
                                      bool appendDescription, std::string_view listPath);

// Portal-OK-File record of an area (its trimmed path).
PortalOkRecord FillPortalAreaRecord(std::string_view areaPath, const AreaParams& params);
// Portal-OK-File record of a magic; each starts from zero bytes.
PortalOkRecord FillPortalMagicRecord(const PortalMagic& magic);

// ZEPEARCH.CTL line, without its line end.
std::string MakeCtlLine(const NemtNewAreaRecord& area, const AreaParams& params,
                        bool appendDescription);

// ZEPAREA.CFG record of an area; carried is the area list's node of the same
// name in the conversion run (its carried words are kept), null otherwise.
ZepAreaRecord FillZepAreaRecord(std::string_view echoTag, const AreaParams& params,
                                const ZepAreaRecord* carried);

}  // namespace orv
