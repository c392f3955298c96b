/*
 * Maps a parameter set to its override flag and to its equality test. Both OverrideFlag overloads
 * go through OverrideFlagMember, so the choice of flag is made in one place.
 */
#include "ui/param_set.h"

namespace orv {

uint8_t EchoNode::*OverrideFlagMember(ParamSet set) {
  switch (set) {
    case ParamSet::kZep:
      return &EchoNode::overrideZep;
    case ParamSet::kSbbs:
      return &EchoNode::overrideSbbs;
    case ParamSet::kPb:
      return &EchoNode::overridePb;
    case ParamSet::kPop:
      // Leaves the switch for the return below it, which gives the function a result on every
      // path.
      break;
  }
  return &EchoNode::overridePop;
}

uint8_t& OverrideFlag(EchoNode& echo, ParamSet set) {
  return echo.*OverrideFlagMember(set);
}

uint8_t OverrideFlag(const EchoNode& echo, ParamSet set) {
  // The cast only serves to reuse the overload above; the flag is read and returned by value, so
  // the echo is not changed.
  return OverrideFlag(const_cast<EchoNode&>(echo), set);
}

bool SameParams(ParamSet set, const AreaParams& group, const AreaParams& echo) {
  switch (set) {
    case ParamSet::kZep:
      return SameZepParams(group, echo);
    case ParamSet::kSbbs:
      return SameSbbsParams(group, echo);
    case ParamSet::kPb:
      return SamePbParams(group, echo);
    case ParamSet::kPop:
      break;
  }
  return SamePopParams(group, echo);
}

}  // namespace orv
