#include "app/batch_run.h"

#include "platform/console.h"
#include "platform/process_end.h"

namespace orv {

void RunBatchUpdate(bool conversion, uint16_t /*targets*/) {
  Console::Standard().WriteLine(conversion ? "The conversion run is not built yet."
                                           : "The automatic run is not built yet.");
  throw ProgramStop(kErrorStopStatus);
}

}  // namespace orv
