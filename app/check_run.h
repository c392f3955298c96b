// orv --check: whether each BBS program's area list is in step with NEMT.
//
// Read-only: it changes no file. For every target it looks at (the
// context's: those of `updateTargets`, or the letters of --check=FSPOC) it names the echoes of
// NEECHO.CFF the target does not hold (by the rule by which the automatic
// run adds nothing twice), the areas NE_AUTO.IFE still waits to deliver to
// it, the areas it holds more than once, and its entries whose directory is
// not there on the host; then a summary of the target. As text in the
// console's style, or as one JSON document for monitoring.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/run_context.h"

namespace orv {

// The exit status, as diff(1) has it: 0 when every target looked at is in
// step, 1 when something was found, 2 when the check could not look at all
// it was asked to (a target not there or unreadable, a target named by its
// letter that is not installed, no target at all); the reason is on
// standard error. `named`: the targets are those of --check=FSPOC. The
// errors that stop a batch run throw as they do there.
int RunCheck(const RunContext& context, bool named, bool json);

// With --json, the document of a check that could not be made (an error
// stop, a runtime error): "inStep" null and the reason.
void WriteCheckNotMade(std::string_view reason);

}  // namespace orv
