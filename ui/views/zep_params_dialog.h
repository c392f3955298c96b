// The "ZEP Parameter" dialog: the six switches, sort mode, header, announce
// targets and SLIST lists of every group and echo. It fills the whole
// 80 by 23 desktop.
//
//   #  view                      rectangle
//   1  framed box                (26,2)-(78,19)
//   3  group list, scroll bar    (2,2)-(23,9), (23,2)-(24,9)
//   6  echo list, scroll bar     (2,10)-(23,19), (23,10)-(24,19)
//   8  six switches              (26,3)-(53,9)
//  10  sort mode                 (26,10)-(53,14)
//  12  header 0 to 9, Default    (26,15)-(53,19)
//  15  announce list, bar        (56,3)-(76,9), (76,3)-(77,9)
//  18  SLIST list, bar           (56,10)-(76,19), (76,10)-(77,19)
//  20  OK                        (1,20)-(78,22)
//
// Every Load rebuilds the 16 announce and 72 SLIST lines in place: the two
// lists keep their objects, lengths and focused lines.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/param_records.h"
#include "ui/views/button.h"
#include "ui/views/cluster.h"
#include "ui/views/list_boxes.h"
#include "ui/views/parameter_dialog.h"

namespace orv {

class ZepParamsDialog : public ParameterDialog {
 public:
  ZepParamsDialog(finalcut::FWidget* desktop, Configuration& config,
                  std::array<std::string, 16> announceNames, std::vector<std::string> slistNames);

  void SetData(const ZepParamsRecord& record);
  ZepParamsRecord Data() const;

 protected:
  void StoreParams(AreaParams& params) override;
  void LoadParams(const AreaParams& params) override;

 private:
  CheckBoxes switches_;
  Label switchesLabel_;
  RadioButtons sorting_;
  Label sortingLabel_;
  RadioButtons header_;
  Label headerLabel_;
  ListScrollBar announceBar_;
  ToggleListBox announce_;
  Label announceLabel_;
  ListScrollBar slistBar_;
  ToggleListBox slist_;
  Label slistLabel_;
  Button ok_;
  std::array<std::string, 16> announceNames_;
  std::vector<std::string> slistNames_;
};

void RunZepParamsDialog(ZepParamsRecord& record);

}  // namespace orv
