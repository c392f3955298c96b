#include "ui/editor.h"

#include "platform/console.h"
#include "ui/views/editor_app.h"

namespace orv {

void RunConfigurationEditor() {
  // What start-up wrote stays above the editor's screen.
  Console::Standard().Flush();
  EditorApp app;
  app.exec();
}

}  // namespace orv
