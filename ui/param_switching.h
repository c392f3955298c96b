// Walking through the groups and echoes inside one parameter dialog.
//
// The dialog shows one entry at a time: the group of the group list's
// focused line, or, when the echo list stands on line k > 0, that group's
// k-th echo. When either list's focus moves, the values shown are stored
// into the entry left (an echo's override flag follows the target's equality
// test) and the entry reached is shown. An echo that follows its group shows
// the group's values, so that editing it there makes it an override once it
// is left. Changing a group never recomputes its echoes' flags.
//
// The dialog supplies its controls' two bindings: Store (controls into the
// parameters, normalised) and Load (parameters into the controls).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "config/configuration.h"
#include "ui/param_set.h"
#include "ui/string_list.h"

namespace orv {

class ParamSwitching {
 public:
  using Store = std::function<void(AreaParams&)>;
  using Load = std::function<void(const AreaParams&)>;

  ParamSwitching(Configuration& config, ParamSet set, Store store, Load load);

  // The group list moved from line `previous` to `focused` while the echo
  // list stood on `echoLine`. Returns the echo lines of the group reached
  // (its "■ GLOBAL" line focused), or null when the focus did not move.
  std::shared_ptr<StringList> GroupFocused(std::size_t previous, std::size_t focused,
                                           std::size_t echoLine);

  // The echo list of the group at `group` moved from `previous` to
  // `focused`; the left echo's line in `echoLines` gets its override mark.
  // Returns whether the focus moved.
  bool EchoFocused(std::size_t group, std::size_t previous, std::size_t focused,
                   StringList& echoLines);

 private:
  // Stores the controls into the entry and returns its echo (null for the
  // group itself).
  EchoNode* StoreInto(std::size_t group, std::size_t echoLine);

  Configuration& config_;
  ParamSet set_;
  Store store_;
  Load load_;
};

}  // namespace orv
