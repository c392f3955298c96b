// The names under which the bits and choices of the layouts are shown: the
// editor's labels where the editor has one, else the meaning in a few words.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tools/orvdump/field_sink.h"

namespace orv::dump {

// Bit sets.
extern const std::span<const BitName> kSbbsOptionNames;    // sbbsOptions, optionsOff
extern const std::span<const BitName> kPbOptionNames;      // pbOptions
extern const std::span<const BitName> kZepSwitchNames;     // zepSwitches
extern const std::span<const BitName> kTargetNames;        // updateTargets
extern const std::span<const BitName> kEightFlagNames;     // SuperBBS flags, Portal keys: 1..8
extern const std::span<const BitName> kAnnounceSlotNames;  // zepAnnounce, announceSet: 0..F
extern const std::span<const BitName> kProBoardFlagNames;  // ProBoard flags: A..Z, 1..6
extern const std::span<const BitName> kDeleteFlagNames;    // ZEPAREA.CFG deleteFlags

// Choices: the name of a value, or empty when the value is none of them.
std::string_view NodeStatusName(uint64_t value);        // 0 All, 1 Kwn, 2 Pwd
std::string_view FreeAreaName(uint64_t value);          // 0 If access, 1 Totally, 2 No way!
std::string_view PortalOkFreeAreaName(uint64_t value);  // 1 If access, 2 Totally, 0 No way!
std::string_view SortingName(uint64_t value);           // zepSorting, sortMode
std::string_view ZepHeaderName(uint64_t value);         // 0..9 HPATHn, 10 Default
std::string_view HeaderNumberName(uint64_t value);      // 0..9 HPATHn, 255 Default
std::string_view FilesBbsModeName(uint64_t value);
std::string_view YesNoName(uint64_t value);  // only 1 is yes
std::string_view CdRomName(uint64_t value);  // '1' yes, 0 no

}  // namespace orv::dump
