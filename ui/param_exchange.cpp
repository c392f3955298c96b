/*
 * Carries values between the configuration and the records of the parameter dialogs. A Prepare
 * function fills a record from the first group, matching the list positions, which start at 0. A
 * Store function finds the group or echo that the record's two positions name, writes the fields
 * there in canonical form and, for an echo, sets its override flag anew. The field functions in
 * between touch one record and one set of parameters, without the lists of groups and echoes.
 */
#include "ui/param_exchange.h"

#include "ui/normalise.h"
#include "ui/param_lines.h"

namespace orv {

namespace {

// The two lists every parameter dialog starts with.
template <typename Record>
void PrepareLists(const Configuration& config, ParamSet set, Record& record) {
  record.groups.lines = GroupLines(config);
  // Needs at least one group, as front() of an empty list is undefined.
  record.echoes.lines = EchoLines(config, config.groupList.front(), set);
}

// The entry the record's two list positions name; after the target's fields
// were stored there, normalised, an echo's flag follows the equality test.
template <typename Record, typename StoreFields>
void StoreEntry(Configuration& config, ParamSet set, const Record& record, StoreFields store) {
  ParamsEntry entry = EntryAt(config, record.groups.focused, record.echoes.focused);
  AreaParams* params = entry.params();
  // Positions that name nothing store nothing.
  if (!params) return;
  // Must come before the flag: the comparison reads the values just stored, already normalised.
  store(record, *params);
  if (entry.echo) UpdateOverrideFlag(set, *entry.group, *entry.echo);
}

// Puts `line` at `index`, appending while the list is shorter.
void PutLine(StringList& lines, std::size_t index, std::string line) {
  // Any index past the end appends, so an empty list has to be filled in ascending order from 0.
  if (index < lines.Count()) {
    lines.Replace(index, std::move(line));
  } else {
    lines.Append(std::move(line));
  }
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
  // Entry n, counted from 1, ends up at position n - 1, which LoadZepFields relies on.
  for (const SlistEntry& entry : slist.entries) names.push_back(entry.Name());
  return names;
}

void UpdateOverrideFlag(ParamSet set, const GroupNode& group, EchoNode& echo) {
  // Works both ways: an echo set back to its group's values loses the flag again.
  OverrideFlag(echo, set) = SameParams(set, group.params, echo.params) ? 0 : 1;
}

void StoreZepFields(const ZepParamsRecord& record, AreaParams& params) {
  params.zepSwitches = record.zepSwitches;
  params.zepSorting = record.zepSorting;
  params.zepHeader = record.zepHeader;
  // A record without these lists leaves the stored bits as they were.
  if (record.announce.lines) params.zepAnnounce = AnnounceBits(*record.announce.lines);
  if (record.slist.lines) params.zepSlist = SlistBits(*record.slist.lines);
}

void LoadZepFields(const AreaParams& params, const std::array<std::string, 16>& announceNames,
                   const std::vector<std::string>& slistNames, ZepParamsRecord& record) {
  record.zepSwitches = params.zepSwitches;
  record.zepSorting = params.zepSorting;
  record.zepHeader = params.zepHeader;
  // A list is made only when there is none. One that exists gets its lines replaced in place, so
  // whoever shares it sees the new entry's marks.
  if (!record.announce.lines) record.announce.lines = std::make_shared<StringList>(kAnnounceLines);
  if (!record.slist.lines) record.slist.lines = std::make_shared<StringList>(kSlistLines);
  for (std::size_t i = 0; i < kAnnounceLines; ++i) {
    PutLine(*record.announce.lines, i, AnnounceLine(i, params.zepAnnounce, announceNames[i]));
  }
  for (std::size_t n = 1; n <= kSlistLines; ++n) {
    const std::string* name = n <= slistNames.size() ? &slistNames[n - 1] : nullptr;
    PutLine(*record.slist.lines, n - 1, SlistLine(n, params.zepSlist, name));
  }
}

void StoreSbbsFields(const SbbsParamsRecord& record, AreaParams& params) {
  CopySbbsFields(record, params);
  // Comes after the copy because it works on the stored values; the record keeps the text as it
  // was typed.
  NormaliseSbbs(params);
}

void LoadSbbsFields(const AreaParams& params, SbbsParamsRecord& record) {
  CopySbbsFields(params, record);
}

void StorePbFields(const PbParamsRecord& record, AreaParams& params) {
  CopyPbFields(record, params);
  // The flags must be in their fixed order before StoreEntry compares echo and group.
  NormalisePb(params);
}

void LoadPbFields(const AreaParams& params, PbParamsRecord& record) {
  CopyPbFields(params, record);
}

void StorePopFields(const PopParamsRecord& record, AreaParams& params) {
  CopyPopFields(record, params);
  // Pads the keys in the stored values only; the record is left alone.
  NormalisePop(params);
}

void LoadPopFields(const AreaParams& params, PopParamsRecord& record) {
  CopyPopFields(params, record);
}

ZepParamsRecord PrepareZepParams(const Configuration& config, const ZepConfig& zep,
                                 const SlistList& slist) {
  ZepParamsRecord record;
  PrepareLists(config, ParamSet::kZep, record);
  // The record's announce and SLIST lists are still null here, so this call creates them.
  LoadZepFields(config.groupList.front().params, AnnounceNames(zep), SlistNames(slist), record);
  return record;
}

SbbsParamsRecord PrepareSbbsParams(const Configuration& config) {
  SbbsParamsRecord record;
  PrepareLists(config, ParamSet::kSbbs, record);
  LoadSbbsFields(config.groupList.front().params, record);
  return record;
}

PbParamsRecord PreparePbParams(const Configuration& config) {
  PbParamsRecord record;
  PrepareLists(config, ParamSet::kPb, record);
  LoadPbFields(config.groupList.front().params, record);
  return record;
}

PopParamsRecord PreparePopParams(const Configuration& config) {
  PopParamsRecord record;
  PrepareLists(config, ParamSet::kPop, record);
  LoadPopFields(config.groupList.front().params, record);
  // Comes from the main settings, not from the group whose values are shown.
  record.portalPath = config.mainSettings.portalPath;
  return record;
}

void StoreZepParams(Configuration& config, const ZepParamsRecord& record) {
  StoreEntry(config, ParamSet::kZep, record, StoreZepFields);
}

void StoreSbbsParams(Configuration& config, const SbbsParamsRecord& record) {
  StoreEntry(config, ParamSet::kSbbs, record, StoreSbbsFields);
}

void StorePbParams(Configuration& config, const PbParamsRecord& record) {
  StoreEntry(config, ParamSet::kPb, record, StorePbFields);
}

void StorePopParams(Configuration& config, const PopParamsRecord& record) {
  // The path is global: it is taken at once, whatever entry the values go to.
  config.mainSettings.portalPath = record.portalPath;
  StoreEntry(config, ParamSet::kPop, record, StorePopFields);
  // Runs even when the positions name no entry, since StoreEntry's early return does not leave
  // this function.
  NormalisePortalPath(config.mainSettings);
}

}  // namespace orv
