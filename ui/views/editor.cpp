#include "ui/views/editor.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/diagnostic.h"
#include "platform/process_end.h"
#include "ui/editor_terminal.h"
#include "ui/views/editor_app.h"

namespace orv {

void RunConfigurationEditor() {
  // Before the editor writes anything: a terminal it can work on.
  if (const std::optional<std::string> refusal = TerminalRefusal()) {
    WriteDiagnostic(Severity::kError, *refusal);
    throw ProgramStop(kErrorStopStatus);
  }
  // What start-up wrote stays above the editor's screen.
  Console::Standard().Flush();
  {
    EditorApp app;
    app.exec();
  }
  // A signal ended it: the terminal is restored, nothing was saved.
  if (const int signal = EndSignal()) throw ProgramStop(128 + signal);
}

}  // namespace orv
