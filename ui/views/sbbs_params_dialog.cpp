/*
 * Builds the dialog for the SuperBBS values and carries them between a record and the controls. A
 * run fills the lists and fields with SetData, lets the user work in Run, and collects the result
 * with Data. StoreParams and LoadParams, the hooks of ParameterDialog, exchange the same fields
 * with an AreaParams and leave the lists alone. The controls hold what the user sees, while
 * fields_ holds the record last shown, on which Data and LoadParams build.
 */
#include "ui/views/sbbs_params_dialog.h"

#include "ui/param_exchange.h"
#include "ui/views/desktop.h"

namespace orv {

namespace {

// The right and bottom edges are exclusive: {1, 1, 52, 22} is 51 columns by 21 rows, and the bar
// {26, 2, 27, 10} is one column wide.
constexpr ParameterDialogFrame kFrame{{1, 1, 52, 22},   "SuperBBS Parameter", {29, 2, 48, 17},
                                      {26, 2, 27, 10},  {3, 2, 26, 10},       {2, 1, 15, 2},
                                      {26, 11, 27, 17}, {3, 11, 26, 17},      {2, 10, 17, 11}};

// A SuperBBS flag set holds only dashes and X.
constexpr wchar_t kFlagCharacters[] = L"-Xx";

}  // namespace

// Members are built in the order of their declaration, so each control exists before the label
// that takes its address. An input line is two columns wider than its limit: 39 to 46 gives seven
// columns for five characters.
SbbsParamsDialog::SbbsParamsDialog(finalcut::FWidget* desktop, Configuration& config)
    : ParameterDialog(desktop, kFrame, ParamSet::kSbbs, config),
      security_(this, {39, 2, 46, 3}, 5),
      securityLabel_(this, {29, 2, 39, 3}, "~S~ecurity:", &security_),
      minAge_(this, {39, 3, 43, 4}, 2),
      minAgeLabel_(this, {29, 3, 39, 4}, "~M~in. Age:", &minAge_),
      minBps_(this, {39, 4, 46, 5}, 5),
      minBpsLabel_(this, {29, 4, 39, 5}, "Min. B~P~S:", &minBps_),
      flagsA_(this, {38, 6, 48, 7}, 8),
      flagsALabel_(this, {29, 6, 38, 7}, "Flags ~A~:", &flagsA_),
      flagsB_(this, {38, 7, 48, 8}, 8),
      flagsBLabel_(this, {29, 7, 38, 8}, "Flags ~B~:", &flagsB_),
      flagsC_(this, {38, 8, 48, 9}, 8),
      flagsCLabel_(this, {29, 8, 38, 9}, "Flags ~C~:", &flagsC_),
      flagsD_(this, {38, 9, 48, 10}, 8),
      flagsDLabel_(this, {29, 9, 38, 10}, "Flags ~D~:", &flagsD_),
      options_(
          this, {29, 11, 48, 17},
          {"~T~emplate", "Do~w~nload", "Upl~o~ad", "~V~irus Check", "Dupe Sca~n~", "N~e~w Scan"}),
      ok_(this, {2, 18, 49, 20}, "O~K~", cmOK, Button::kDefault) {
  SetHelpPart(kHelpSbbs);
  for (InputLine* flags : {&flagsA_, &flagsB_, &flagsC_, &flagsD_}) {
    flags->SetAllowedCharacters(kFlagCharacters);
  }
}

// Keeps the whole record before showing it, because Data starts from that copy. The lists are not
// touched, so the groups and echoes inside fields_ may be older than those on the screen.
void SbbsParamsDialog::SetFields(const SbbsParamsRecord& record) {
  fields_ = record;
  security_.SetData(record.sbbsSecurity.view());
  minAge_.SetData(record.sbbsMinAge.view());
  minBps_.SetData(record.sbbsMinBps.view());
  flagsA_.SetData(record.sbbsFlagsA.view());
  flagsB_.SetData(record.sbbsFlagsB.view());
  flagsC_.SetData(record.sbbsFlagsC.view());
  flagsD_.SetData(record.sbbsFlagsD.view());
  options_.SetValue(record.sbbsOptions);
}

void SbbsParamsDialog::SetData(const SbbsParamsRecord& record) {
  SetLists(record.groups, record.echoes);
  SetFields(record);
}

SbbsParamsRecord SbbsParamsDialog::Data() const {
  // Starting from the kept record preserves what the controls do not show; the lists must then
  // come from GroupData and EchoData, not from the copy.
  SbbsParamsRecord record = fields_;
  record.groups = GroupData();
  record.echoes = EchoData();
  record.sbbsSecurity.assign(security_.Data());
  record.sbbsMinAge.assign(minAge_.Data());
  record.sbbsMinBps.assign(minBps_.Data());
  record.sbbsFlagsA.assign(flagsA_.Data());
  record.sbbsFlagsB.assign(flagsB_.Data());
  record.sbbsFlagsC.assign(flagsC_.Data());
  record.sbbsFlagsD.assign(flagsD_.Data());
  record.sbbsOptions = options_.Value();
  return record;
}

void SbbsParamsDialog::StoreParams(AreaParams& params) {
  StoreSbbsFields(Data(), params);
}

void SbbsParamsDialog::LoadParams(const AreaParams& params) {
  // Fields that LoadSbbsFields does not write keep their last values. SetData would be wrong here,
  // as it would also set the lists again.
  SbbsParamsRecord record = fields_;
  LoadSbbsFields(params, record);
  SetFields(record);
}

void RunSbbsParamsDialog(SbbsParamsRecord& record) {
  SbbsParamsDialog dialog(TheDesktop(), TheConfiguration());
  dialog.SetData(record);
  dialog.Run();
  // The record is replaced after Run returns, with no test of how the dialog was closed.
  record = dialog.Data();
}

}  // namespace orv
