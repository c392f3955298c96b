// The target parameter dialogs the Area Configuration dialog's buttons open.
#pragma once

#include "ui/parameter_button.h"

namespace orv {

// The dialogs there are; a target without one leaves its button doing
// nothing.
ParameterDialogs EditorParameterDialogs();

}  // namespace orv
