#include "ui/group_echoes.h"

namespace orv {

namespace {

bool BelongsTo(const EchoNode& echo, const GroupNode& group) {
  return echo.params.groupName.view() == group.params.groupName.view();
}

}  // namespace

std::vector<std::size_t> EchoesOfGroup(const Configuration& config, const GroupNode& group) {
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < config.echoList.size(); ++i) {
    if (BelongsTo(config.echoList[i], group)) positions.push_back(i);
  }
  return positions;
}

EchoNode* NthEchoOfGroup(Configuration& config, const GroupNode& group, std::size_t k) {
  if (k == 0) return nullptr;
  for (EchoNode& echo : config.echoList) {
    if (BelongsTo(echo, group) && --k == 0) return &echo;
  }
  return nullptr;
}

ParamsEntry EntryAt(Configuration& config, std::size_t groupIndex, std::size_t echoLine) {
  ParamsEntry entry;
  if (groupIndex >= config.groupList.size()) return entry;
  GroupNode& group = config.groupList[groupIndex];
  if (echoLine == 0) {
    entry.group = &group;
    return entry;
  }
  if (EchoNode* echo = NthEchoOfGroup(config, group, echoLine)) {
    entry.group = &group;
    entry.echo = echo;
  }
  return entry;
}

}  // namespace orv
