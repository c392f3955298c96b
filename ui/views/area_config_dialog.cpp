/*
 * Builds the controls of the Area Configuration dialog and moves an AreaConfigRecord into them and
 * out again. SetData must come before Data, because the directory field it sets aside is the base
 * of the record Data returns. The four parameter buttons broadcast and so leave the dialog
 * running, while OK goes through HandleCommand and can end it.
 */
#include "ui/views/area_config_dialog.h"

#include "config/configuration.h"
#include "ui/commands.h"
#include "ui/editor_state.h"
#include "ui/parameter_button.h"
#include "ui/views/parameter_dialogs.h"
#include "zep/slist_config.h"
#include "zep/zep_config.h"

namespace orv {

// Members are built in the order the class declares them, so each labelled control exists before
// the label that points to it.
AreaConfigDialog::AreaConfigDialog(finalcut::FWidget* desktop)
    : CenteredDialog(desktop, {0, 0, 80, 23}, "Area Configuration"),
      frame_(this, {3, 2, 46, 15}, "", true),
      deleteAutoFile_(this, {3, 2, 46, 3}, {"~D~elete NE_AUTO.IFE"}),
      updateTargets_(
          this, {3, 5, 46, 10},
          {"Update ZEP-Config      (Version 1.52)", "Update Proboard-Config (Version 2.x)",
           "Update SuperBBS-Config (Version 1.17)", "Update ZEPEARCH.CTL",
           "Update Portal-OK-File  (Version 0.6x)"}),
      updateLabel_(this, {3, 4, 11, 5}, "~U~pdate:", &updateTargets_),
      filesBbsMode_(this, {3, 12, 46, 14},
                    {"Same Di~r~ectory (FILES.BBS):", "Alternative D~i~rectory (FILESXXX.BBS):"}),
      filesBbsLabel_(this, {3, 11, 24, 12}, "FILES.BBS Parameter:", &filesBbsMode_),
      altDirectory_(this, {12, 14, 46, 15}, 67),
      altDirectoryLabel_(this, {7, 14, 12, 15}, "Dir:", &altDirectory_),
      zep_(this, {56, 2, 78, 6}, "~Z~EP Parameter", cmZepParams, Button::kBroadcast),
      proboard_(this, {56, 7, 78, 11}, "~P~roboard Parameter", cmPbParams, Button::kBroadcast),
      superBbs_(this, {56, 12, 78, 16}, "~S~uperBBS Parameter", cmSbbsParams, Button::kBroadcast),
      portal_(this, {56, 17, 78, 21}, "Po~r~tal Parameter", cmPopParams, Button::kBroadcast),
      ok_(this, {3, 17, 25, 21}, "O~K~", cmOK, Button::kDefault) {
  SetHelpContext(hcConfigDialogs);
  // Run keeps a focus that already lies inside the dialog; without one it would focus the first
  // child.
  deleteAutoFile_.setFocus();
}

void AreaConfigDialog::SetData(const AreaConfigRecord& record) {
  deleteAutoFile_.SetValue(record.deleteAutoFile);
  updateTargets_.SetValue(record.updateTargets);
  filesBbsMode_.SetValue(record.filesBbsMode);
  altDirectoryField_ = record.altDirectory;
  altDirectory_.SetData(record.altDirectory.view());
}

AreaConfigRecord AreaConfigDialog::Data() const {
  AreaConfigRecord record;
  record.deleteAutoFile = deleteAutoFile_.Value();
  record.updateTargets = updateTargets_.Value();
  record.filesBbsMode = filesBbsMode_.Value();
  // The stored field goes in first and the edited text over it; in the reverse order the edit
  // would be lost.
  record.altDirectory = altDirectoryField_;
  record.altDirectory.assign(altDirectory_.Data());
  return record;
}

void AreaConfigDialog::HandleBroadcast(uint16_t command, finalcut::FWidget*) {
  // None of the values in this dialog's controls are passed on, so edits made here but not yet
  // read by Data play no part.
  RunParameterButton(command, EditorParameterDialogs(), TheConfiguration(), TheZepConfig(),
                     TheSlistList(), TheEditorState());
}

}  // namespace orv
