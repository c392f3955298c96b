// The "Portal-OK-File Parameter" dialog: the Portal values of every group
// and echo, the directory of PORTAL.OKF, and the "~M~agics" button.
//
//   #  view                      rectangle
//   1  framed box                (23,5)-(56,14)
//   3  group list, scroll bar    (2,2)-(20,10), (20,2)-(21,10)
//   6  echo list, scroll bar     (2,11)-(20,16), (20,11)-(21,16)
//   8  Magics                    (21,2)-(57,4)
//   9  Node Status               (24,6)-(37,9)
//  11  Free Area                 (40,6)-(55,9)
//  13  Level (3)                 (40,10)-(45,11)
//  15  Password (10)             (40,11)-(52,12)
//  17  Keys (8, '0' and '1')     (40,12)-(50,13)
//  19  Tasknumber (3)            (40,13)-(45,14)
//  21  POP path (67)             (33,15)-(56,16), the whole a directory
//  23  OK                        (1,17)-(57,19)
//
// The POP path is global: it is set when the dialog opens and read when it
// closes, never stored per group or echo.
#pragma once

#include "ui/param_records.h"
#include "ui/views/button.h"
#include "ui/views/cluster.h"
#include "ui/views/input_line.h"
#include "ui/views/parameter_dialog.h"

namespace orv {

class PopParamsDialog : public ParameterDialog {
 public:
  PopParamsDialog(finalcut::FWidget* desktop, Configuration& config);

  void SetData(const PopParamsRecord& record);
  PopParamsRecord Data() const;

  void HandleBroadcast(uint16_t command, finalcut::FWidget* source) override;

 protected:
  void StoreParams(AreaParams& params) override;
  void LoadParams(const AreaParams& params) override;

 private:
  void SetFields(const PopParamsRecord& record);

  Configuration& config_;
  Button magics_;
  RadioButtons nodeStatus_;
  Label nodeStatusLabel_;
  RadioButtons freeArea_;
  Label freeAreaLabel_;
  InputLine level_;
  Label levelLabel_;
  InputLine password_;
  Label passwordLabel_;
  InputLine keys_;
  Label keysLabel_;
  InputLine taskNumber_;
  Label taskNumberLabel_;
  InputLine portalPath_;
  Label portalPathLabel_;
  Button ok_;
  PopParamsRecord fields_;
};

void RunPopParamsDialog(PopParamsRecord& record);

}  // namespace orv
