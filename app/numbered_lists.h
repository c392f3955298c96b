// The numbered FILES.BBS lists (FILESnnn.BBS in altDirectory) of SuperBBS's
// and ProBoard's areas.
//
// A new area's list takes a number above the highest one the target's areas
// already use, so that two areas never share one list, even after the
// sysop removed an area that had a lower one.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/target_holdings.h"

namespace orv {

// The number of the list `listPath` names when it is `prefix` (altDirectory
// and "FILES"), decimal digits and ".BBS", without regard to ASCII case as
// DOS names go; 0 when it is no such list.
uint64_t ListNumberOf(std::string_view listPath, std::string_view prefix);

// The list name of a SuperBBS or a ProBoard record; empty for the others.
std::string_view ListPathOf(Target target, const uint8_t* record);

}  // namespace orv
