// The readers of the BBS programs' own area lists. Each builds BbsAreaList
// from an empty list, closes its file and ends with MergeZepArea. A list that
// cannot be found stops the run through FatalStop, unless it is a target that
// the running conversion rebuilds and that did not exist before (a first
// conversion): then it has no areas.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orv {

// Tells whether a host file is a target the running conversion rebuilds.
using RebuiltByThisRun = std::function<bool(const std::string& hostPath)>;

void ReadSuperBbsAreas(const RebuiltByThisRun& rebuilt = {});
// What ReadSuperBbsAreas says of SCONFIG.BBS first: a warning when it is
// missing, a stop when it is there but cannot be read.
void CheckSuperBbsConfig();
void ReadRaAreas();
void ReadCtlAreas(const RebuiltByThisRun& rebuilt = {});
void ReadNemtAreas();
void ReadProBoardAreas(const RebuiltByThisRun& rebuilt = {});

// The reader for ZEP's BBS system code (0 SuperBBS, 2 RA1, 4 CTL, 5 NEMT,
// 6 ProBoard); RA2 (3) and unknown codes read nothing and leave the list
// empty.
void ReadBbsAreas(uint8_t bbsSystem, const RebuiltByThisRun& rebuilt = {});

}  // namespace orv
