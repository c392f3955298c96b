#include "ui/editor.h"

#include "platform/console.h"
#include "platform/process_end.h"

namespace orv {

void RunConfigurationEditor() {
  Console::Standard().WriteLine("The configuration editor is not built yet.");
  throw ProgramStop(kErrorStopStatus);
}

}  // namespace orv
