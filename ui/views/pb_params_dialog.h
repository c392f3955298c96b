// The "Proboard Parameter" dialog: access level and flags, three switches,
// maximum files and kilobytes of every group and echo.
//
//   #  view                      rectangle
//   1  framed box                (3,11)-(49,17)
//   3  group list, scroll bar    (3,2)-(24,10), (24,2)-(25,10)
//   6  echo list, scroll bar     (27,2)-(48,10), (48,2)-(49,10)
//   8  Access Level (5)          (17,11)-(24,12), range 0 to 65535
//  10  Access Flags (32)         (17,12)-(49,13), 1-6, A-Z, a-z
//  12  three switches            (3,14)-(24,17)
//  13  Max Files (5)             (42,14)-(49,15)
//  15  Max KB (5)                (42,15)-(49,16)
//  17  OK                        (2,18)-(50,20)
#pragma once

#include "ui/param_records.h"
#include "ui/views/button.h"
#include "ui/views/cluster.h"
#include "ui/views/input_line.h"
#include "ui/views/parameter_dialog.h"

namespace orv {

class PbParamsDialog : public ParameterDialog {
 public:
  PbParamsDialog(finalcut::FWidget* desktop, Configuration& config);

  void SetData(const PbParamsRecord& record);
  PbParamsRecord Data() const;

 protected:
  void StoreParams(AreaParams& params) override;
  void LoadParams(const AreaParams& params) override;

 private:
  void SetFields(const PbParamsRecord& record);

  InputLine accessLevel_;
  Label accessLevelLabel_;
  InputLine accessFlags_;
  Label accessFlagsLabel_;
  CheckBoxes options_;
  InputLine maxFiles_;
  Label maxFilesLabel_;
  InputLine maxKb_;
  Label maxKbLabel_;
  Button ok_;
  // The fields as they came, so that their bytes behind the text stay.
  PbParamsRecord fields_;
};

void RunPbParamsDialog(PbParamsRecord& record);

}  // namespace orv
