// The batch update: the automatic run (NE_AUTO.IFE) and the conversion run
// (every echo of NEECHO.CFF into the chosen targets).
#pragma once

#include <cstdint>
#include <string>

#include "app/run_context.h"
#include "platform/run_lock.h"

namespace orv {

// The batch runs' lock on the NEMT directory (orv --check takes it shared):
// waits ORV_LOCK_WAIT seconds for another run, then stops.
void LockNemtDirectory(const std::string& nemtDirectory, RunLock& lock, bool shared = false);

// With dryRun, everything is read and checked and every console line is
// written, but no file changes; a summary of what each target would have
// got ends the run.
// The run's targets are those of the context's update set.
void RunBatchUpdate(const RunContext& context, bool conversion);

}  // namespace orv
