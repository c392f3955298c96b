// ParameterDialog: what the four target parameter dialogs share.
//
// Its first seven views are the same in each, only placed differently: the
// framed box around the target's controls, the group list ("~N~EMT Groups:")
// and the echo list ("E~x~clude Echos:"), each with its scroll bar. When
// either list's focus moves, the dialog stores its target controls into the
// entry left and loads the entry reached (ParamSwitching), putting in the
// echo lines of a group reached.
#pragma once

#include <final/final.h>

#include <string_view>

#include "config/configuration.h"
#include "ui/list_record.h"
#include "ui/param_set.h"
#include "ui/param_switching.h"
#include "ui/view_rect.h"
#include "ui/views/centered_dialog.h"
#include "ui/views/label.h"
#include "ui/views/list_boxes.h"
#include "ui/views/static_text.h"

namespace orv {

struct ParameterDialogFrame {
  ViewRect dialog;
  std::string_view title;
  ViewRect box;
  ViewRect groupBar, groups, groupLabel;
  ViewRect echoBar, echoes, echoLabel;
};

class ParameterDialog : public CenteredDialog {
 public:
  ParameterDialog(finalcut::FWidget* desktop, const ParameterDialogFrame& frame, ParamSet set,
                  Configuration& config);

  void HandleBroadcast(uint16_t command, finalcut::FWidget* source) override;

 protected:
  // The bindings of the target controls: Store reads them into the
  // parameters and normalises; Load shows the parameters.
  virtual void StoreParams(AreaParams& params) = 0;
  virtual void LoadParams(const AreaParams& params) = 0;

  void SetLists(const ListRecord& groups, const ListRecord& echoes);
  ListRecord GroupData() const { return groups_.Data(); }
  ListRecord EchoData() const { return echoes_.Data(); }

 private:
  StaticText box_;
  ListScrollBar groupBar_;
  PickListBox groups_;
  Label groupLabel_;
  ListScrollBar echoBar_;
  EchoPickListBox echoes_;
  Label echoLabel_;
  ParamSwitching switching_;
};

}  // namespace orv
