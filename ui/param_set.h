// The four parameter sets of an area parameter record that the editor edits
// per group and echo: ZEP, SuperBBS, ProBoard and Portal-OK-File, each the
// part of the record that one BBS program's output is filled from.
#pragma once

#include <cstdint>

#include "config/area_params.h"
#include "config/configuration.h"

namespace orv {

enum class ParamSet { kZep, kSbbs, kPb, kPop };

// The echo's override flag for the set: 1 = the echo's own values for that
// set replace its group's.
uint8_t& OverrideFlag(EchoNode& echo, ParamSet set);
uint8_t OverrideFlag(const EchoNode& echo, ParamSet set);
// The same flag as a member, for walking many echoes.
uint8_t EchoNode::*OverrideFlagMember(ParamSet set);

// The set's equality test of the two records.
bool SameParams(ParamSet set, const AreaParams& group, const AreaParams& echo);

}  // namespace orv
