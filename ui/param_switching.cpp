/*
 * Moves the dialog's controls from one group or echo to another. Both focus handlers first store
 * the controls into the entry being left through StoreInto, then load the entry reached. The order
 * matters because loading overwrites the controls, and with them any edits not yet stored.
 */
#include "ui/param_switching.h"

#include <utility>

#include "ui/group_echoes.h"
#include "ui/list_marks.h"
#include "ui/param_exchange.h"
#include "ui/param_lines.h"

namespace orv {

ParamSwitching::ParamSwitching(Configuration& config, ParamSet set, Store store, Load load)
    : config_(config), set_(set), store_(std::move(store)), load_(std::move(load)) {}

EchoNode* ParamSwitching::StoreInto(std::size_t group, std::size_t echoLine) {
  ParamsEntry entry = EntryAt(config_, group, echoLine);
  AreaParams* params = entry.params();
  // Without an entry at that position nothing is stored, and the caller sees the same null as for
  // a group.
  if (!params) return nullptr;
  store_(*params);
  // Must follow the store, since the flag comes from comparing the echo's new values with its
  // group's.
  if (entry.echo) UpdateOverrideFlag(set_, *entry.group, *entry.echo);
  return entry.echo;
}

std::shared_ptr<StringList> ParamSwitching::GroupFocused(std::size_t previous, std::size_t focused,
                                                         std::size_t echoLine) {
  if (focused == previous || focused >= config_.groupList.size()) return nullptr;
  StoreInto(previous, echoLine);
  const GroupNode& reached = config_.groupList[focused];
  load_(reached.params);
  return EchoLines(config_, reached, set_);
}

bool ParamSwitching::EchoFocused(std::size_t group, std::size_t previous, std::size_t focused,
                                 StringList& echoLines) {
  if (focused == previous || group >= config_.groupList.size()) return false;
  GroupNode& shown = config_.groupList[group];
  // Stored before loading also so that, on leaving the GLOBAL line, an echo that follows its group
  // shows the values just edited.
  EchoNode* left = StoreInto(group, previous);
  // An echo that follows its group shows the group's values.
  EchoNode* reached = NthEchoOfGroup(config_, shown, focused);
  if (reached && OverrideFlag(*reached, set_)) {
    load_(reached->params);
  } else {
    load_(shown.params);
  }
  // `left` is null when the GLOBAL line was left, and that line takes no override mark.
  if (left && previous < echoLines.Count()) {
    echoLines.Replace(previous,
                      WithOverrideMark(echoLines.At(previous), OverrideFlag(*left, set_) != 0));
  }
  return true;
}

}  // namespace orv
