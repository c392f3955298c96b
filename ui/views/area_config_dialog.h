// The Area Configuration dialog: the main settings and the four buttons
// that open the target parameter dialogs.
//
//   #  control                         rectangle
//   1  framed static text              (3,2)-(46,15)
//   2  check box "Delete NE_AUTO.IFE"  (3,2)-(46,3)
//   3  five "Update" check boxes       (3,5)-(46,10), label (3,4)-(11,5)
//   5  two FILES.BBS radio buttons     (3,12)-(46,14), label (3,11)-(24,12)
//   7  the alternative directory       (12,14)-(46,15), label (7,14)-(12,15)
//   9  ZEP, Proboard, SuperBBS, Portal (56,2)-(78,6) ... (56,17)-(78,21)
//  13  OK                              (3,17)-(25,21)
//
// Tab follows this order, which is also the order of the data record.
#pragma once

#include <final/final.h>

#include "ui/area_config_record.h"
#include "ui/views/button.h"
#include "ui/views/centered_dialog.h"
#include "ui/views/cluster.h"
#include "ui/views/input_line.h"
#include "ui/views/label.h"
#include "ui/views/static_text.h"

namespace orv {

class AreaConfigDialog : public CenteredDialog {
 public:
  explicit AreaConfigDialog(finalcut::FWidget* desktop);

  void SetData(const AreaConfigRecord& record);
  AreaConfigRecord Data() const;

  void HandleBroadcast(uint16_t command, finalcut::FWidget* source) override;
  // On the way out its values are kept, as OK keeps them.
  bool EndForExit() override { return EndModal(cmOK); }

 private:
  StaticText frame_;
  CheckBoxes deleteAutoFile_;
  CheckBoxes updateTargets_;
  Label updateLabel_;
  RadioButtons filesBbsMode_;
  Label filesBbsLabel_;
  InputLine altDirectory_;
  Label altDirectoryLabel_;
  Button zep_;
  Button proboard_;
  Button superBbs_;
  Button portal_;
  Button ok_;
  // The record's directory as it came, so that its bytes behind the text
  // go back as they were.
  CountedString<67> altDirectoryField_;
};

}  // namespace orv
