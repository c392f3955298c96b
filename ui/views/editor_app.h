// EditorApp: the configuration editor's application.
//
// Construction builds the desktop, the menu bar ("Main" with "Config" and
// "Exit") and the status line, makes the error box the editor's
// ReportError, shows the About box and runs the Area Configuration dialog;
// only then does the event loop start. Destruction releases the ZEP unit's
// lists and puts the previous ReportError back.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <deque>

#include "platform/report_error.h"
#include "ui/views/centered_dialog.h"
#include "ui/views/desktop.h"
#include "ui/views/main_menu.h"
#include "ui/views/size_notice.h"
#include "ui/views/status_line.h"

namespace orv {

class EditorApp : public finalcut::FApplication {
 public:
  EditorApp();
  ~EditorApp() override;

  // Carries out a command: while a dialog runs, that dialog gets it.
  void Dispatch(uint16_t command);
  // Carries it out once the current event has been handled.
  void PostCommand(uint16_t command);
  // Opens the help window at the focused view's help context; a request
  // while help is open is ignored.
  void OpenHelp();
  // See RequestExit.
  void LeaveFromBox();

  static EditorApp* Instance();

 protected:
  void processExternalUserEvent() override;

 private:
  void RunAreaConfiguration();
  void OpenMenu();
  void ConfirmExit();

  Desktop desktop_;
  finalcut::FMenuBar menuBar_;
  MainMenu mainMenu_;
  ContextMenuItem configItem_;
  ContextMenuItem exitItem_;
  StatusLine statusLine_;
  SizeNotice sizeNotice_;
  ErrorReporter previousReporter_;
  std::deque<uint16_t> pending_;
  bool leaving_ = false;     // the dialogs end one a pass, then the question
  bool askingExit_ = false;  // the exit question is open
};

}  // namespace orv
