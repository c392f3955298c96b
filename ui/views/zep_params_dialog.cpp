/*
 * Builds the dialog for the ZEP values and carries them between a record, the controls and the
 * AreaParams of ParameterDialog. A run goes through SetData, Run and Data. Switches, sorting and
 * header are plain values that are copied to and fro, whereas the announce and SLIST lines live in
 * the lists and are changed there. The names for those lines are handed in at construction and
 * serve every later LoadParams.
 */
#include "ui/views/zep_params_dialog.h"

#include "ui/param_exchange.h"
#include "ui/views/desktop.h"
#include "ui/views/place.h"
#include "zep/slist_config.h"
#include "zep/zep_config.h"

namespace orv {

namespace {

// The edges on the right and below are exclusive, so {0, 0, 80, 23} takes columns 0 to 79 and rows
// 0 to 22.
constexpr ParameterDialogFrame kFrame{{0, 0, 80, 23},   "ZEP Parameter", {26, 2, 78, 19},
                                      {23, 2, 24, 9},   {2, 2, 23, 9},   {1, 1, 14, 2},
                                      {23, 10, 24, 19}, {2, 10, 23, 19}, {1, 9, 16, 10}};

}  // namespace

// Each scroll bar is declared before its list, and each list before its label, because the later
// one takes the address of the earlier.
ZepParamsDialog::ZepParamsDialog(finalcut::FWidget* desktop, Configuration& config,
                                 std::array<std::string, 16> announceNames,
                                 std::vector<std::string> slistNames)
    : ParameterDialog(desktop, kFrame, ParamSet::kZep, config),
      switches_(this, {26, 3, 53, 9},
                {"Process ~A~rea", "~L~ist in ALL-/NEWFILES", "~P~assword FRequest",
                 "No ~T~ext-Deletion", "Delete m~i~ssing Files", "N~o~ Header in Filelist"}),
      switchesLabel_(this, {26, 2, 47, 3}, "ZEP On/Off-Settings:", &switches_),
      sorting_(this, {26, 10, 53, 14},
               {"No Sorting", "Sorting for Name", "Sorting for Date (+)", "Sorting for Date (-)"}),
      sortingLabel_(this, {26, 9, 39, 10}, "ZEP-Sortin~g~:", &sorting_),
      header_(this, {26, 15, 53, 19},
              {"~0~", "~1~", "~2~", "~3~", "~4~", "~5~", "~6~", "~7~", "~8~", "~9~", "De~f~ault "}),
      headerLabel_(this, {26, 14, 38, 15}, "ZEP-Header:", &header_),
      announceBar_(this),
      announce_(this, {56, 3, 76, 9}, &announceBar_),
      announceLabel_(this, {56, 2, 68, 3}, "Announ~c~ing:", &announce_),
      slistBar_(this),
      slist_(this, {56, 10, 76, 19}, &slistBar_),
      slistLabel_(this, {56, 9, 71, 10}, "List in ~S~LIST:", &slist_),
      ok_(this, {1, 20, 78, 22}, "O~K~", cmOK, Button::kDefault),
      announceNames_(std::move(announceNames)),
      slistNames_(std::move(slistNames)) {
  SetHelpPart(kHelpZep);
  // The bars get no rectangle when they are built, so they are placed here, in the column where
  // their list ends: the list stops before 76 and the bar covers 76 alone.
  PlaceScrollBar(announceBar_, {76, 3, 77, 9});
  PlaceScrollBar(slistBar_, {76, 10, 77, 19});
}

void ZepParamsDialog::SetData(const ZepParamsRecord& record) {
  SetLists(record.groups, record.echoes);
  switches_.SetValue(record.zepSwitches);
  sorting_.SetValue(record.zepSorting);
  header_.SetValue(record.zepHeader);
  announce_.SetData(record.announce);
  slist_.SetData(record.slist);
}

ZepParamsRecord ZepParamsDialog::Data() const {
  // The record is built anew from the controls; unlike the SuperBBS dialog, this one keeps no copy
  // of the record it was given.
  ZepParamsRecord record;
  record.groups = GroupData();
  record.echoes = EchoData();
  record.zepSwitches = switches_.Value();
  record.zepSorting = sorting_.Value();
  record.zepHeader = header_.Value();
  record.announce = announce_.Data();
  record.slist = slist_.Data();
  return record;
}

void ZepParamsDialog::StoreParams(AreaParams& params) {
  StoreZepFields(Data(), params);
}

void ZepParamsDialog::LoadParams(const AreaParams& params) {
  // The lines are replaced inside the lists' own StringLists.
  ZepParamsRecord record = Data();
  LoadZepFields(params, announceNames_, slistNames_, record);
  switches_.SetValue(record.zepSwitches);
  sorting_.SetValue(record.zepSorting);
  header_.SetValue(record.zepHeader);
  // The lines have changed beneath the lists, so a redraw is enough; calling SetData on them is
  // not needed.
  announce_.redraw();
  slist_.redraw();
}

void RunZepParamsDialog(ZepParamsRecord& record) {
  // Both sets of names are fetched at each opening, so the dialog shows the configuration as it
  // stands then.
  ZepParamsDialog dialog(TheDesktop(), TheConfiguration(), AnnounceNames(TheZepConfig()),
                         SlistNames(TheSlistList()));
  dialog.SetData(record);
  dialog.Run();
  // As the result is taken from the controls, it holds the values on display when Run returned.
  record = dialog.Data();
}

}  // namespace orv
