// The four targets whose parameters the editor edits per group and echo.
#pragma once

#include <cstdint>

#include "config/area_params.h"
#include "config/configuration.h"

namespace orv {

enum class Target { kZep, kSbbs, kPb, kPop };

// The echo's override flag for the target: 1 = the echo's own values for
// that target replace its group's.
uint8_t& OverrideFlag(EchoNode& echo, Target target);
uint8_t OverrideFlag(const EchoNode& echo, Target target);
// The same flag as a member, for walking many echoes.
uint8_t EchoNode::*OverrideFlagMember(Target target);

// The target's equality test of the two records.
bool SameTargetParams(Target target, const AreaParams& group, const AreaParams& echo);

}  // namespace orv
