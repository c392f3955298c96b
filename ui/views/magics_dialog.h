// The "Portal-Magics" dialog: the magic list and the values of the magic
// shown, with Insert and Delete.
//
//   #  view                      rectangle
//   1  framed box                (23,2)-(56,14)
//   3  magic list, scroll bar    (2,2)-(20,16), (20,2)-(21,16)
//   5  Node Status               (24,3)-(37,6)
//   7  Free Area                 (40,3)-(55,6)
//   9  Level (3)                 (40,7)-(45,8)
//  11  Password (10)             (40,8)-(52,9)
//  13  Keys (8, '0' and '1')     (40,9)-(50,10)
//  15  Tasknumber (3)            (40,10)-(45,11)
//  17  Magic path (79)           (24,13)-(55,14), its directory tested
//  19  Insert, Delete, OK        (22,15)-(36,17), (43,15)-(57,17), (1,17)-(57,19)
//
// Moving in the list stores the shown magic and shows the one reached.
// Inserts and deletes change the magic list at once. Without a magic the
// seven value controls cannot be focused.
#pragma once

#include <array>

#include "config/configuration.h"
#include "ui/magic_records.h"
#include "ui/views/button.h"
#include "ui/views/centered_dialog.h"
#include "ui/views/cluster.h"
#include "ui/views/input_line.h"
#include "ui/views/label.h"
#include "ui/views/list_boxes.h"
#include "ui/views/static_text.h"

namespace orv {

class MagicsDialog : public CenteredDialog {
 public:
  MagicsDialog(finalcut::FWidget* desktop, Configuration& config);

  void SetData(const MagicsRecord& record);
  MagicsRecord Data() const;

  void HandleBroadcast(uint16_t command, finalcut::FWidget* source) override;

 private:
  void SetFields(const MagicsRecord& record);
  void StoreInto(std::size_t index);
  void Load(std::size_t index);
  void LoadNone();
  void SetControlsSelectable(bool selectable);
  void Insert();
  void Delete();

  Configuration& config_;
  StaticText box_;
  ListScrollBar bar_;
  EchoPickListBox magics_;
  Label magicsLabel_;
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
  InputLine path_;
  Label pathLabel_;
  Button insert_;
  Button delete_;
  Button ok_;
  MagicsRecord fields_;
};

// Runs the dialog on the configuration's magic list (the "~M~agics" button).
void RunMagicsDialog(Configuration& config);

}  // namespace orv
