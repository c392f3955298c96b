// orv --check: whether each BBS program's area list is in step with NEMT.
//
// Read-only: it changes no file. For every target it looks at (those of
// `updateTargets`, or the letters of --check=FSPOC) it names the echoes of
// NEECHO.CFF the target does not hold (by the rule by which the automatic
// run adds nothing twice), the areas NE_AUTO.IFE still waits to deliver to
// it, the areas it holds more than once, and its entries whose directory is
// not there on the host; then a summary of the target. As text in the
// console's style, or as one JSON document for monitoring.
#pragma once

#include <cstdint>

namespace orv {

// The exit status: 0 when every target looked at is in step, 1 when
// something was found. Errors stop it as they stop a batch run.
int RunCheck(uint16_t targets, bool json);

}  // namespace orv
