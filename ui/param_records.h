// The data records of the four target parameter dialogs.
//
// Each dialog exchanges one of these with its controls, in the order of its
// fields: the group list and the echo list first, then the target's values
// as the first group holds them.
#pragma once

#include <cstdint>

#include "platform/bytes.h"
#include "ui/list_record.h"

namespace orv {

struct ZepParamsRecord {
  ListRecord groups;
  ListRecord echoes;
  uint16_t zepSwitches = 0;
  uint16_t zepSorting = 0;
  uint16_t zepHeader = 0;
  ListRecord announce;
  ListRecord slist;
};

struct SbbsParamsRecord {
  ListRecord groups;
  ListRecord echoes;
  CountedString<5> sbbsSecurity;
  CountedString<2> sbbsMinAge;
  CountedString<5> sbbsMinBps;
  CountedString<8> sbbsFlagsA;
  CountedString<8> sbbsFlagsB;
  CountedString<8> sbbsFlagsC;
  CountedString<8> sbbsFlagsD;
  uint16_t sbbsOptions = 0;
};

struct PbParamsRecord {
  ListRecord groups;
  ListRecord echoes;
  CountedString<5> pbAccessLevel;
  CountedString<32> pbAccessFlags;
  uint16_t pbOptions = 0;
  CountedString<5> pbMaxFiles;
  CountedString<5> pbMaxKb;
};

struct PopParamsRecord {
  ListRecord groups;
  ListRecord echoes;
  uint16_t popNodeStatus = 0;
  uint16_t popFreeArea = 0;
  CountedString<3> popLevel;
  CountedString<10> popPassword;
  CountedString<8> popKeys;
  CountedString<3> popTaskNumber;
  CountedString<67> portalPath;  // MainSettings', not a per-group value
};

}  // namespace orv
