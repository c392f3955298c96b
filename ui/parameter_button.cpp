/*
 * Runs the dialog that belongs to a button command and stores its result. RunParameterButton picks
 * the target, and Run carries one record through prepare, dialog and store in that order.
 */
#include "ui/parameter_button.h"

#include "ui/commands.h"
#include "ui/param_exchange.h"

namespace orv {

namespace {

template <typename Record, typename Prepare, typename Store>
bool Run(const std::function<void(Record&)>& dialog, Configuration& config, Prepare prepare,
         Store store) {
  // Tested before preparing, so a target without a dialog leaves the configuration untouched.
  if (!dialog) return false;
  Record record = prepare();
  dialog(record);
  // Runs unconditionally because the dialog returns no result that could tell a cancel from an OK.
  store(config, record);
  return true;
}

}  // namespace

bool RunParameterButton(uint16_t command, const ParameterDialogs& dialogs, Configuration& config,
                        const ZepConfig& zep, const SlistList& slist, EditorState& state) {
  // Every step starts from the first group's values; without a group there
  // is nothing to show.
  if (config.groupList.empty()) return false;
  bool ran = false;
  switch (command) {
    case cmZepParams:
      ran = Run(
          dialogs.zep, config, [&] { return PrepareZepParams(config, zep, slist); },
          StoreZepParams);
      break;
    case cmSbbsParams:
      ran = Run(
          dialogs.sbbs, config, [&] { return PrepareSbbsParams(config); }, StoreSbbsParams);
      break;
    case cmPbParams:
      ran = Run(
          dialogs.pb, config, [&] { return PreparePbParams(config); }, StorePbParams);
      break;
    case cmPopParams:
      ran = Run(
          dialogs.pop, config, [&] { return PreparePopParams(config); }, StorePopParams);
      break;
    default:
      break;
  }
  // Set after any dialog that ran, even if no value changed; it is never cleared here.
  if (ran) state.configModified = true;
  return ran;
}

}  // namespace orv
