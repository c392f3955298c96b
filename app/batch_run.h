// The batch update: the automatic run (NE_AUTO.IFE) and the conversion run
// (every echo of NEECHO.CFF into the chosen targets).
#pragma once

#include <cstdint>

#include "platform/run_lock.h"

namespace orv {

// The batch runs' lock on the NEMT directory (orv --check takes it shared):
// waits ORV_LOCK_WAIT seconds for another run, then stops.
void LockNemtDirectory(RunLock& lock, bool shared = false);

// With dryRun, everything is read and checked and every console line is
// written, but no file changes; a summary of what each target would have
// got ends the run.
void RunBatchUpdate(bool conversion, uint16_t updateSet, bool dryRun = false);

}  // namespace orv
