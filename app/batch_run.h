// The batch update: the automatic run (NE_AUTO.IFE) and the conversion run
// (every echo of NEECHO.CFF into the chosen targets).
#pragma once

#include <cstdint>

namespace orv {

void RunBatchUpdate(bool conversion, uint16_t targets);

}  // namespace orv
