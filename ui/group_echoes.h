// The echoes of a group, as the parameter dialogs list and address them.
//
// An echo belongs to a group when its groupName equals the group's exactly
// (both are held upper-cased). Echo line k of a dialog (counted from 1, after
// the group's own line) stands for the k-th such echo in EchoList order.
#pragma once

#include <cstddef>
#include <vector>

#include "config/configuration.h"

namespace orv {

// Positions in EchoList of the group's echoes, in list order.
std::vector<std::size_t> EchoesOfGroup(const Configuration& config, const GroupNode& group);

// The k-th echo of the group (k counted from 1); null when there is none.
EchoNode* NthEchoOfGroup(Configuration& config, const GroupNode& group, std::size_t k);

// What the two list positions of a parameter dialog stand for: the group at
// groupIndex, and either that group itself (echoLine 0) or its echoLine-th
// echo. Null members when the positions name nothing.
struct ParamsEntry {
  GroupNode* group = nullptr;
  EchoNode* echo = nullptr;  // null: the group's own values

  AreaParams* params() const { return echo ? &echo->params : group ? &group->params : nullptr; }
};

ParamsEntry EntryAt(Configuration& config, std::size_t groupIndex, std::size_t echoLine);

}  // namespace orv
