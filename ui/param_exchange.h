// What a target parameter button of the Area Configuration dialog hands to
// its dialog, and how it stores what the dialog ends with.
//
// Prepare builds the lists (group lines, the first group's echo lines, for
// ZEP the announce and SLIST lines) and fills the record from the first
// group. Store takes the record back: the values go into the group at the
// group list's position, or into the echo at the echo list's position, are
// normalised, and an echo's override flag becomes 1 exactly when its values
// now differ from its group's. Both expect at least one group.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "ui/group_echoes.h"
#include "ui/param_records.h"
#include "ui/param_set.h"
#include "zep/slist_config.h"
#include "zep/zep_config.h"

namespace orv {

ZepParamsRecord PrepareZepParams(const Configuration& config, const ZepConfig& zep,
                                 const SlistList& slist);
SbbsParamsRecord PrepareSbbsParams(const Configuration& config);
PbParamsRecord PreparePbParams(const Configuration& config);
PopParamsRecord PreparePopParams(const Configuration& config);

void StoreZepParams(Configuration& config, const ZepParamsRecord& record);
void StoreSbbsParams(Configuration& config, const SbbsParamsRecord& record);
void StorePbParams(Configuration& config, const PbParamsRecord& record);
// Also takes the POP path into MainSettings.
void StorePopParams(Configuration& config, const PopParamsRecord& record);

// The bindings of each dialog's target controls: Store*Fields takes the
// record's target values into the parameters and normalises them; Load*Fields
// puts the parameters' target values into the record. For ZEP the load
// rebuilds the announce and SLIST lines in place, so that the lists keep
// their objects and lengths.
void StoreZepFields(const ZepParamsRecord& record, AreaParams& params);
void LoadZepFields(const AreaParams& params, const std::array<std::string, 16>& announceNames,
                   const std::vector<std::string>& slistNames, ZepParamsRecord& record);
void StoreSbbsFields(const SbbsParamsRecord& record, AreaParams& params);
void LoadSbbsFields(const AreaParams& params, SbbsParamsRecord& record);
void StorePbFields(const PbParamsRecord& record, AreaParams& params);
void LoadPbFields(const AreaParams& params, PbParamsRecord& record);
// The POP path is not among them: it is exchanged on opening and closing.
void StorePopFields(const PopParamsRecord& record, AreaParams& params);
void LoadPopFields(const AreaParams& params, PopParamsRecord& record);

// After the target part of an echo was stored: its override flag for the
// target becomes 0 when it equals its group's, else 1.
void UpdateOverrideFlag(ParamSet set, const GroupNode& group, EchoNode& echo);

// The names the ZEP lists show: ZEP.CFG's 16 announce echoes, SLIST.CFG's
// entries in file order.
std::array<std::string, 16> AnnounceNames(const ZepConfig& zep);
std::vector<std::string> SlistNames(const SlistList& slist);

}  // namespace orv
