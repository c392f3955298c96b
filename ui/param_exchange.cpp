#include "ui/param_exchange.h"

#include "ui/normalise.h"
#include "ui/param_lines.h"

namespace orv {

namespace {

// The two lists every parameter dialog starts with.
template <typename Record>
void PrepareLists(const Configuration& config, Target target, Record& record) {
  record.groups.lines = GroupLines(config);
  record.echoes.lines = EchoLines(config, config.groupList.front(), target);
}

// The entry the record's two list positions name; after the target's fields
// were stored there, normalised, an echo's flag follows the equality test.
template <typename Record, typename StoreFields>
void StoreEntry(Configuration& config, Target target, const Record& record, StoreFields store) {
  ParamsEntry entry = EntryAt(config, record.groups.focused, record.echoes.focused);
  AreaParams* params = entry.params();
  if (!params) return;
  store(*params);
  if (entry.echo) UpdateOverrideFlag(target, *entry.group, *entry.echo);
}

}  // namespace

std::array<std::string, 16> AnnounceNames(const ZepConfig& zep) {
  std::array<std::string, 16> names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = zep.announce[i].announceEcho;
  return names;
}

std::vector<std::string> SlistNames(const SlistList& slist) {
  std::vector<std::string> names;
  names.reserve(slist.entries.size());
  for (const SlistEntry& entry : slist.entries) names.push_back(entry.Name());
  return names;
}

void UpdateOverrideFlag(Target target, const GroupNode& group, EchoNode& echo) {
  OverrideFlag(echo, target) = SameTargetParams(target, group.params, echo.params) ? 0 : 1;
}

ZepParamsRecord PrepareZepParams(const Configuration& config, const ZepConfig& zep,
                                 const SlistList& slist) {
  ZepParamsRecord record;
  PrepareLists(config, Target::kZep, record);
  const AreaParams& first = config.groupList.front().params;
  record.zepSwitches = first.zepSwitches;
  record.zepSorting = first.zepSorting;
  record.zepHeader = first.zepHeader;
  record.announce.lines = AnnounceLines(first.zepAnnounce, AnnounceNames(zep));
  record.slist.lines = SlistLines(first.zepSlist, SlistNames(slist));
  return record;
}

SbbsParamsRecord PrepareSbbsParams(const Configuration& config) {
  SbbsParamsRecord record;
  PrepareLists(config, Target::kSbbs, record);
  const AreaParams& first = config.groupList.front().params;
  record.sbbsSecurity = first.sbbsSecurity;
  record.sbbsMinAge = first.sbbsMinAge;
  record.sbbsMinBps = first.sbbsMinBps;
  record.sbbsFlagsA = first.sbbsFlagsA;
  record.sbbsFlagsB = first.sbbsFlagsB;
  record.sbbsFlagsC = first.sbbsFlagsC;
  record.sbbsFlagsD = first.sbbsFlagsD;
  record.sbbsOptions = first.sbbsOptions;
  return record;
}

PbParamsRecord PreparePbParams(const Configuration& config) {
  PbParamsRecord record;
  PrepareLists(config, Target::kPb, record);
  const AreaParams& first = config.groupList.front().params;
  record.pbAccessLevel = first.pbAccessLevel;
  record.pbAccessFlags = first.pbAccessFlags;
  record.pbOptions = first.pbOptions;
  record.pbMaxFiles = first.pbMaxFiles;
  record.pbMaxKb = first.pbMaxKb;
  return record;
}

PopParamsRecord PreparePopParams(const Configuration& config) {
  PopParamsRecord record;
  PrepareLists(config, Target::kPop, record);
  const AreaParams& first = config.groupList.front().params;
  record.popNodeStatus = first.popNodeStatus;
  record.popFreeArea = first.popFreeArea;
  record.popLevel = first.popLevel;
  record.popPassword = first.popPassword;
  record.popKeys = first.popKeys;
  record.popTaskNumber = first.popTaskNumber;
  record.portalPath = config.mainSettings.portalPath;
  return record;
}

void StoreZepParams(Configuration& config, const ZepParamsRecord& record) {
  StoreEntry(config, Target::kZep, record, [&](AreaParams& params) {
    params.zepSwitches = record.zepSwitches;
    params.zepSorting = record.zepSorting;
    params.zepHeader = record.zepHeader;
    if (record.announce.lines) params.zepAnnounce = AnnounceBits(*record.announce.lines);
    if (record.slist.lines) params.zepSlist = SlistBits(*record.slist.lines);
  });
}

void StoreSbbsParams(Configuration& config, const SbbsParamsRecord& record) {
  StoreEntry(config, Target::kSbbs, record, [&](AreaParams& params) {
    params.sbbsSecurity = record.sbbsSecurity;
    params.sbbsMinAge = record.sbbsMinAge;
    params.sbbsMinBps = record.sbbsMinBps;
    params.sbbsFlagsA = record.sbbsFlagsA;
    params.sbbsFlagsB = record.sbbsFlagsB;
    params.sbbsFlagsC = record.sbbsFlagsC;
    params.sbbsFlagsD = record.sbbsFlagsD;
    params.sbbsOptions = record.sbbsOptions;
    NormaliseSbbs(params);
  });
}

void StorePbParams(Configuration& config, const PbParamsRecord& record) {
  StoreEntry(config, Target::kPb, record, [&](AreaParams& params) {
    params.pbAccessLevel = record.pbAccessLevel;
    params.pbAccessFlags = record.pbAccessFlags;
    params.pbOptions = record.pbOptions;
    params.pbMaxFiles = record.pbMaxFiles;
    params.pbMaxKb = record.pbMaxKb;
    NormalisePb(params);
  });
}

void StorePopParams(Configuration& config, const PopParamsRecord& record) {
  // The path is global: it is taken at once, whatever entry the values go to.
  config.mainSettings.portalPath = record.portalPath;
  StoreEntry(config, Target::kPop, record, [&](AreaParams& params) {
    params.popNodeStatus = record.popNodeStatus;
    params.popFreeArea = record.popFreeArea;
    params.popLevel = record.popLevel;
    params.popPassword = record.popPassword;
    params.popKeys = record.popKeys;
    params.popTaskNumber = record.popTaskNumber;
    NormalisePop(params);
  });
  NormalisePortalPath(config.mainSettings);
}

}  // namespace orv
