/*
 * Shows and edits the Proboard values of one group or echo at a time. The base class handles the
 * two lists and calls StoreParams for the entry left and LoadParams for the one reached; both go
 * through a PbParamsRecord. RunPbParamsDialog fills the dialog from the caller's record and hands
 * the final state back in it.
 */
#include "ui/views/pb_params_dialog.h"

#include "ui/param_exchange.h"
#include "ui/range_check.h"
#include "ui/views/desktop.h"
#include "ui/views/message_box.h"

namespace orv {

namespace {

constexpr ParameterDialogFrame kFrame{{1, 1, 53, 22},  "Proboard Parameter", {3, 11, 49, 17},
                                      {24, 2, 25, 10}, {3, 2, 24, 10},       {2, 1, 15, 2},
                                      {48, 2, 49, 10}, {27, 2, 48, 10},      {26, 1, 41, 2}};

constexpr int64_t kMaxAccessLevel = 65535;

}  // namespace

PbParamsDialog::PbParamsDialog(finalcut::FWidget* desktop, Configuration& config)
    : ParameterDialog(desktop, kFrame, ParamSet::kPb, config),
      accessLevel_(this, {17, 11, 24, 12}, 5),
      accessLevelLabel_(this, {3, 11, 17, 12}, "~A~ccess Level:", &accessLevel_),
      accessFlags_(this, {17, 12, 49, 13}, 32),
      accessFlagsLabel_(this, {3, 12, 17, 13}, "Access ~F~lags:", &accessFlags_),
      options_(this, {3, 14, 24, 17}, {"~C~D-ROM Area", "In ~T~OPFILES", "F~r~ee Area"}),
      maxFiles_(this, {42, 14, 49, 15}, 5),
      maxFilesLabel_(this, {31, 14, 42, 15}, "Ma~x~ Files:", &maxFiles_),
      maxKb_(this, {42, 15, 49, 16}, 5),
      maxKbLabel_(this, {31, 15, 39, 16}, "~M~ax KB:", &maxKb_),
      ok_(this, {2, 18, 50, 20}, "O~K~", cmOK, Button::kDefault) {
  SetHelpPart(kHelpPb);
  // A level is a number: digits and a leading plus sign only.
  accessLevel_.SetAllowedCharacters(L"+0123456789");
  // A refused level brings up the range message and returns false: "65535" passes, "65536" does
  // not.
  accessLevel_.SetValidator([](const std::string& text) {
    if (InRange(text, 0, kMaxAccessLevel)) return true;
    MessageBox(RangeMessage(0, kMaxAccessLevel), kMessageError | kOKButton);
    return false;
  });
  accessFlags_.SetAllowedCharacters(L"123456ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

// Leaves the lists untouched, so LoadParams can call it in the middle of a focus move.
void PbParamsDialog::SetFields(const PbParamsRecord& record) {
  fields_ = record;
  accessLevel_.SetData(record.pbAccessLevel.view());
  accessFlags_.SetData(record.pbAccessFlags.view());
  options_.SetValue(record.pbOptions);
  maxFiles_.SetData(record.pbMaxFiles.view());
  maxKb_.SetData(record.pbMaxKb.view());
}

void PbParamsDialog::SetData(const PbParamsRecord& record) {
  SetLists(record.groups, record.echoes);
  SetFields(record);
}

// Starts from fields_ to keep what the controls do not carry, then overwrites the lists and every
// value that has a control.
PbParamsRecord PbParamsDialog::Data() const {
  PbParamsRecord record = fields_;
  record.groups = GroupData();
  record.echoes = EchoData();
  record.pbAccessLevel.assign(accessLevel_.Data());
  record.pbAccessFlags.assign(accessFlags_.Data());
  record.pbOptions = options_.Value();
  record.pbMaxFiles.assign(maxFiles_.Data());
  record.pbMaxKb.assign(maxKb_.Data());
  return record;
}

void PbParamsDialog::StoreParams(AreaParams& params) {
  StorePbFields(Data(), params);
}

void PbParamsDialog::LoadParams(const AreaParams& params) {
  // The copy supplies whatever LoadPbFields does not set; SetFields then makes the result the new
  // fields_.
  PbParamsRecord record = fields_;
  LoadPbFields(params, record);
  SetFields(record);
}

void RunPbParamsDialog(PbParamsRecord& record) {
  PbParamsDialog dialog(TheDesktop(), TheConfiguration());
  dialog.SetData(record);
  dialog.Run();
  // The record is replaced whatever Run returned, so it also carries the values of the entry last
  // shown.
  record = dialog.Data();
}

}  // namespace orv
