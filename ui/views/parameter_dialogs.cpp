#include "ui/views/parameter_dialogs.h"

namespace orv {

ParameterDialogs EditorParameterDialogs() {
  // No target has its parameter dialog yet: the four buttons are there and
  // do nothing.
  return {};
}

}  // namespace orv
