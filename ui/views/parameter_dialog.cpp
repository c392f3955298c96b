#include "ui/views/parameter_dialog.h"

#include "ui/commands.h"
#include "ui/views/place.h"

namespace orv {

ParameterDialog::ParameterDialog(finalcut::FWidget* desktop, const ParameterDialogFrame& frame,
                                 ParamSet set, Configuration& config)
    : CenteredDialog(desktop, frame.dialog, frame.title, Placement::kAtBounds),
      box_(this, frame.box, "", true),
      groupBar_(this),
      groups_(this, frame.groups, &groupBar_, cmGroupFocused),
      groupLabel_(this, frame.groupLabel, "~N~EMT Groups:", &groups_),
      echoBar_(this),
      echoes_(this, frame.echoes, &echoBar_, cmEchoFocused, true),
      echoLabel_(this, frame.echoLabel, "E~x~clude Echos:", &echoes_),
      switching_(
          config, set, [this](AreaParams& params) { StoreParams(params); },
          [this](const AreaParams& params) { LoadParams(params); }) {
  SetHelpContext(hcConfigDialogs);
  PlaceScrollBar(groupBar_, frame.groupBar);
  PlaceScrollBar(echoBar_, frame.echoBar);
  groups_.setFocus();
}

void ParameterDialog::SetLists(const ListRecord& groups, const ListRecord& echoes) {
  groups_.SetData(groups);
  echoes_.SetData(echoes);
}

void ParameterDialog::HandleBroadcast(uint16_t command, finalcut::FWidget*) {
  if (command == cmGroupFocused) {
    auto lines =
        switching_.GroupFocused(groups_.previousIndex, groups_.Focused(), echoes_.Focused());
    if (!lines) return;
    // The new lines come in without a reaction of the echo list.
    echoes_.reacting = false;
    echoes_.NewList(std::move(lines));
    echoes_.reacting = true;
  } else if (command == cmEchoFocused) {
    if (!echoes_.Lines()) return;
    if (!switching_.EchoFocused(groups_.Focused(), echoes_.previousIndex, echoes_.Focused(),
                                *echoes_.Lines())) {
      return;
    }
    echoes_.redraw();  // the override mark of the line left
  }
  // The controls and lists redraw what their values changed; the rest of
  // the dialog stays as it is on the screen.
}

}  // namespace orv
