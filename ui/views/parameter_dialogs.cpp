/*
 * Fills the table of dialog functions, one for each of the four targets, so that its user needs
 * none of the dialog classes.
 */
#include "ui/views/parameter_dialogs.h"

#include "ui/views/pb_params_dialog.h"
#include "ui/views/pop_params_dialog.h"
#include "ui/views/sbbs_params_dialog.h"
#include "ui/views/zep_params_dialog.h"

namespace orv {

ParameterDialogs EditorParameterDialogs() {
  ParameterDialogs dialogs;
  dialogs.sbbs = RunSbbsParamsDialog;
  dialogs.pb = RunPbParamsDialog;
  dialogs.zep = RunZepParamsDialog;
  dialogs.pop = RunPopParamsDialog;
  return dialogs;
}

}  // namespace orv
