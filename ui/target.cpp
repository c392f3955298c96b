/*
 * Maps a target to its override flag and to its equality test, so callers need no switch of their
 * own.
 */
#include "ui/target.h"

namespace orv {

uint8_t EchoNode::*OverrideFlagMember(Target target) {
  switch (target) {
    case Target::kZep:
      return &EchoNode::overrideZep;
    case Target::kSbbs:
      return &EchoNode::overrideSbbs;
    case Target::kPb:
      return &EchoNode::overridePb;
    case Target::kPop:
      break;
  }
  // kPop leaves the switch by its break, so this return serves it and any value outside the enum.
  return &EchoNode::overridePop;
}

uint8_t& OverrideFlag(EchoNode& echo, Target target) {
  return echo.*OverrideFlagMember(target);
}

uint8_t OverrideFlag(const EchoNode& echo, Target target) {
  // The cast only reuses the lookup above; the flag is read and returned by value.
  return OverrideFlag(const_cast<EchoNode&>(echo), target);
}

bool SameTargetParams(Target target, const AreaParams& group, const AreaParams& echo) {
  switch (target) {
    case Target::kZep:
      return SameZepParams(group, echo);
    case Target::kSbbs:
      return SameSbbsParams(group, echo);
    case Target::kPb:
      return SamePbParams(group, echo);
    case Target::kPop:
      break;
  }
  return SamePopParams(group, echo);
}

}  // namespace orv
