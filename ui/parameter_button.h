// What a parameter button of the Area Configuration dialog does: prepare
// the target's record, run the target's dialog on it, store what it ends
// with and mark the configuration as modified.
//
// The values are taken back however the dialog was closed (OK, F10 or Esc):
// while it runs it stores the values of every entry the user leaves, and
// what comes back are the values still shown. A target without a dialog,
// and an empty group list, leave the button doing nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "config/configuration.h"
#include "ui/editor_state.h"
#include "ui/param_records.h"
#include "zep/slist_config.h"
#include "zep/zep_config.h"

namespace orv {

// Each runs its target's dialog (help context 32768) modally on the record:
// the record goes in, the values shown at the end come back into it.
struct ParameterDialogs {
  std::function<void(ZepParamsRecord&)> zep;
  std::function<void(SbbsParamsRecord&)> sbbs;
  std::function<void(PbParamsRecord&)> pb;
  std::function<void(PopParamsRecord&)> pop;
};

// Handles cmZepParams, cmSbbsParams, cmPbParams and cmPopParams; other
// commands do nothing. Returns whether a dialog ran.
bool RunParameterButton(uint16_t command, const ParameterDialogs& dialogs, Configuration& config,
                        const ZepConfig& zep, const SlistList& slist, EditorState& state);

}  // namespace orv
