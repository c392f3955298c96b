/*
 * Finds a group's echoes by name on each call, so the positions follow the configuration as it
 * stands.
 */
#include "ui/group_echoes.h"

namespace orv {

std::vector<std::size_t> EchoesOfGroup(const Configuration& config, const GroupNode& group) {
  return config.EchoesNamed(group.params.groupName.view());
}

EchoNode* NthEchoOfGroup(Configuration& config, const GroupNode& group, std::size_t k) {
  const std::vector<std::size_t>& echoes = config.EchoesNamed(group.params.groupName.view());
  // Counted from 1: with three echoes, k of 1 to 3 gives positions 0 to 2.
  if (k == 0 || k > echoes.size()) return nullptr;
  return &config.echoList[echoes[k - 1]];
}

ParamsEntry EntryAt(Configuration& config, std::size_t groupIndex, std::size_t echoLine) {
  ParamsEntry entry;
  if (groupIndex >= config.groupList.size()) return entry;
  GroupNode& group = config.groupList[groupIndex];
  if (echoLine == 0) {
    entry.group = &group;
    return entry;
  }
  // A line past the last echo leaves both members null, not the group.
  if (EchoNode* echo = NthEchoOfGroup(config, group, echoLine)) {
    entry.group = &group;
    entry.echo = echo;
  }
  return entry;
}

}  // namespace orv
