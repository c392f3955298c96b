/*
 * Lays out the controls for one set of Portal values beside the base dialog's two lists and moves
 * values between them and a record. When a list's focus moves, the base calls StoreParams for the
 * entry left and LoadParams for the one reached, and both work through a PopParamsRecord. The last
 * record shown stays in fields_ and is the starting copy for the next one.
 */
#include "ui/views/pop_params_dialog.h"

#include "ui/param_exchange.h"
#include "ui/views/desktop.h"
#include "ui/views/magics_dialog.h"
#include "ui/views/path_line.h"

namespace orv {

namespace {

constexpr ParameterDialogFrame kFrame{
    {1, 1, 59, 21}, "Portal-OK-File Parameter", {23, 5, 56, 14}, {20, 2, 21, 10}, {2, 2, 20, 10},
    {1, 1, 14, 2},  {20, 11, 21, 16},           {2, 11, 20, 16}, {1, 10, 16, 11}};

}  // namespace

PopParamsDialog::PopParamsDialog(finalcut::FWidget* desktop, Configuration& config)
    : ParameterDialog(desktop, kFrame, ParamSet::kPop, config),
      config_(config),
      magics_(this, {21, 2, 57, 4}, "~M~agics", cmMagics, Button::kBroadcast),
      nodeStatus_(this, {24, 6, 37, 9}, {"All", "Kwn", "Pwd"}),
      nodeStatusLabel_(this, {24, 5, 37, 6}, "~N~ode Status:", &nodeStatus_),
      freeArea_(this, {40, 6, 55, 9}, {"If access", "Totally", "No way!"}),
      freeAreaLabel_(this, {40, 5, 51, 6}, "~F~ree Area:", &freeArea_),
      level_(this, {40, 10, 45, 11}, 3),
      levelLabel_(this, {23, 10, 30, 11}, "~L~evel:", &level_),
      password_(this, {40, 11, 52, 12}, 10),
      passwordLabel_(this, {23, 11, 33, 12}, "~P~assword:", &password_),
      keys_(this, {40, 12, 50, 13}, 8),
      keysLabel_(this, {23, 12, 29, 13}, "K~e~ys:", &keys_),
      taskNumber_(this, {40, 13, 45, 14}, 3),
      taskNumberLabel_(this, {23, 13, 35, 14}, "~T~asknumber:", &taskNumber_),
      portalPath_(this, {33, 15, 56, 16}, 67),
      portalPathLabel_(this, {22, 15, 32, 16}, "POP-P~a~th:", &portalPath_),
      ok_(this, {1, 17, 57, 19}, "O~K~", cmOK, Button::kDefault) {
  SetHelpPart(kHelpPop);
  keys_.SetAllowedCharacters(L"01");
  // ORV itself writes PORTAL.OKF there; the magics' paths are Portal's.
  AttachPathValidator(portalPath_, true, true);
}

// Shared by SetData and LoadParams. The path control is left out on purpose: a change of group or
// echo comes through here too and must not replace what was typed there.
void PopParamsDialog::SetFields(const PopParamsRecord& record) {
  fields_ = record;
  nodeStatus_.SetValue(record.popNodeStatus);
  freeArea_.SetValue(record.popFreeArea);
  level_.SetData(record.popLevel.view());
  password_.SetData(record.popPassword.view());
  keys_.SetData(record.popKeys.view());
  taskNumber_.SetData(record.popTaskNumber.view());
}

void PopParamsDialog::SetData(const PopParamsRecord& record) {
  SetLists(record.groups, record.echoes);
  SetFields(record);
  portalPath_.SetData(record.portalPath.view());
}

// Starts from fields_ and overwrites what the lists and controls hold, so whatever no control
// shows is carried over from the last record.
PopParamsRecord PopParamsDialog::Data() const {
  PopParamsRecord record = fields_;
  record.groups = GroupData();
  record.echoes = EchoData();
  record.popNodeStatus = nodeStatus_.Value();
  record.popFreeArea = freeArea_.Value();
  record.popLevel.assign(level_.Data());
  record.popPassword.assign(password_.Data());
  record.popKeys.assign(keys_.Data());
  record.popTaskNumber.assign(taskNumber_.Data());
  record.portalPath.assign(portalPath_.Data());
  return record;
}

void PopParamsDialog::StoreParams(AreaParams& params) {
  StorePopFields(Data(), params);
}

// The copy of fields_ supplies the parts of the record that LoadPopFields does not set, since
// SetFields then replaces fields_ as a whole.
void PopParamsDialog::LoadParams(const AreaParams& params) {
  PopParamsRecord record = fields_;
  LoadPopFields(params, record);
  SetFields(record);
}

// Commands other than cmMagics must reach the base, or moving in the lists would no longer switch
// the values.
void PopParamsDialog::HandleBroadcast(uint16_t command, finalcut::FWidget* source) {
  if (command != cmMagics) {
    ParameterDialog::HandleBroadcast(command, source);
    return;
  }
  // The group and echo values are neither stored nor loaded for this.
  RunMagicsDialog(config_);
  redraw();
}

void RunPopParamsDialog(PopParamsRecord& record) {
  PopParamsDialog dialog(TheDesktop(), TheConfiguration());
  dialog.SetData(record);
  dialog.Run();
  // The record is overwritten once Run returns, however the dialog was closed.
  record = dialog.Data();
}

}  // namespace orv
