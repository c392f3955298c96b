// The "SuperBBS Parameter" dialog: security, minimum age and speed, four
// flag sets and six switches of every group and echo.
//
//   #  view                      rectangle
//   1  framed box                (29,2)-(48,17)
//   3  group list, scroll bar    (3,2)-(26,10), (26,2)-(27,10)
//   6  echo list, scroll bar     (3,11)-(26,17), (26,11)-(27,17)
//   8  Security (5)              (39,2)-(46,3)
//  10  Min. Age (2)              (39,3)-(43,4)
//  12  Min. BPS (5)              (39,4)-(46,5)
//  14  Flags A to D (8 each)     (38,6)-(48,7) ... (38,9)-(48,10)
//  22  six switches              (29,11)-(48,17)
//  23  OK                        (2,18)-(49,20)
#pragma once

#include "ui/param_records.h"
#include "ui/views/button.h"
#include "ui/views/cluster.h"
#include "ui/views/input_line.h"
#include "ui/views/parameter_dialog.h"

namespace orv {

class SbbsParamsDialog : public ParameterDialog {
 public:
  SbbsParamsDialog(finalcut::FWidget* desktop, Configuration& config);

  void SetData(const SbbsParamsRecord& record);
  SbbsParamsRecord Data() const;

 protected:
  void StoreParams(AreaParams& params) override;
  void LoadParams(const AreaParams& params) override;

 private:
  void SetFields(const SbbsParamsRecord& record);

  InputLine security_;
  Label securityLabel_;
  InputLine minAge_;
  Label minAgeLabel_;
  InputLine minBps_;
  Label minBpsLabel_;
  InputLine flagsA_;
  Label flagsALabel_;
  InputLine flagsB_;
  Label flagsBLabel_;
  InputLine flagsC_;
  Label flagsCLabel_;
  InputLine flagsD_;
  Label flagsDLabel_;
  CheckBoxes options_;
  Button ok_;
  // The fields as they came, so that their bytes behind the text stay.
  SbbsParamsRecord fields_;
};

// Runs the dialog modally on the record.
void RunSbbsParamsDialog(SbbsParamsRecord& record);

}  // namespace orv
