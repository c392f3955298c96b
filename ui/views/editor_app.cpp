#include "ui/views/editor_app.h"

#include <optional>

#include "app/startup.h"
#include "config/configuration.h"
#include "platform/cp437.h"
#include "platform/report_error.h"
#include "ui/area_config_record.h"
#include "ui/commands.h"
#include "ui/editor_state.h"
#include "ui/editor_terminal.h"
#include "ui/help_file.h"
#include "ui/help_locator.h"
#include "ui/views/about_box.h"
#include "ui/views/area_config_dialog.h"
#include "ui/views/error_box.h"
#include "ui/views/function_keys.h"
#include "ui/views/help_request.h"
#include "ui/views/help_window.h"
#include "ui/views/keyboard_focus.h"
#include "ui/views/message_box.h"
#include "ui/views/terminal_restore.h"
#include "zep/bbs_area_list.h"

namespace orv {

namespace {

EditorApp*& Current() {
  static EditorApp* app = nullptr;
  return app;
}

// The toolkit reads its own options from the command line; orv's are not
// for it. Its questions to the terminal that ORV does not need are turned
// off there (the toolkit takes its start options from the command line
// alone); each waits for an answer that many terminals never give:
// --no-terminal-detection: the toolkit's switch for asking the terminal who
//   it is; 0.8 asks all the same, which terminal_queries.cpp stops.
// --no-terminal-data-request: the window title, the font and the colour
//   palette are not read, so they could not be restored on exit; the
//   editor changes none of them.
// --no-color-change: the toolkit would set the palette's sixteen colours
//   to its own at start and to a fixed set on exit (OSC 4, then OSC 104),
//   losing a palette the user had set; the editor draws with the
//   terminal's colours as they are.
// Who the terminal is, it is not asked at all: terminal_queries.cpp.
int& ToolkitArgc() {
  AnswerTerminalQueries();
  static int argc = 4;
  return argc;
}

char** ToolkitArgv() {
  static char name[] = "orv";
  static char detection[] = "--no-terminal-detection";
  static char dataRequest[] = "--no-terminal-data-request";
  static char colorChange[] = "--no-color-change";
  static char* argv[] = {name, detection, dataRequest, colorChange, nullptr};
  return argv;
}

}  // namespace

void RequestHelp() {
  if (EditorApp* app = EditorApp::Instance()) app->OpenHelp();
}

void RequestExit() {
  if (EditorApp* app = EditorApp::Instance()) app->LeaveFromBox();
}

EditorApp* EditorApp::Instance() {
  return Current();
}

EditorApp::EditorApp()
    : finalcut::FApplication(ToolkitArgc(), ToolkitArgv()),
      desktop_(this, [this](uint16_t command) { Dispatch(command); }),
      menuBar_(&desktop_),
      mainMenu_(&menuBar_, [this](uint16_t command) { PostCommand(command); }),
      configItem_(kConfigItemText, &mainMenu_, hcMain),
      exitItem_(kExitItemText, &mainMenu_, hcExit),
      statusLine_(&desktop_, [this](uint16_t command) { PostCommand(command); }),
      sizeNotice_(&desktop_) {
  Current() = this;
  desktop_.SetHelpContext(hcMain);
  configItem_.addCallback("clicked", [this] { PostCommand(cmAreaConfig); });
  exitItem_.addCallback("clicked", [this] { PostCommand(cmExitEditor); });
  previousReporter_ = SetErrorReporter(ShowErrorBox);

  finalcut::FWidget::setMainWidget(&desktop_);
  desktop_.show();
  UnderstandXtermFunctionKeys();
  AnswerEscQuickly();
  FollowFocusPerKey();
  // After the toolkit's own handlers, which end with std::terminate.
  CatchEndSignals();
  desktop_.adjustSize();
  statusLine_.adjustSize();
  statusLine_.show();
  statusLine_.Refresh();

  ShowAboutBox();
  // Alt-X in the About box: the desktop's exit question, nothing opened.
  if (leaving_) return;
  // Said once now rather than only by every file of the first save.
  const std::string problem = SaveProblem(TheStartupState().nemtDirectory);
  if (!problem.empty()) {
    ReportError("Cannot write into the NEMT directory: changes cannot be saved!\n" +
                Utf8ToCp437(problem));
  }
  if (leaving_) return;
  RunAreaConfiguration();
}

EditorApp::~EditorApp() {
  LeaveCursorAsDefault();
  ReleaseAll();
  SetErrorReporter(previousReporter_);
  if (Current() == this) Current() = nullptr;
}

void EditorApp::processExternalUserEvent() {
  if (EndSignal() != 0) {
    // Every modal loop ends; the terminal is restored as the application
    // goes, and nothing is saved.
    quit();
    return;
  }
  sizeNotice_.Follow();
  // A click, or a box that closed, may have moved the focus.
  ShowFocusOfRunningDialogs();
  desktop_.Refresh();
  statusLine_.Refresh();
  if (leaving_) {
    // One dialog a pass: each one's run returns (and its opener stores
    // what it showed) before the next ends; then the desktop's question.
    if (CenteredDialog* dialog = CenteredDialog::Running()) {
      if (!dialog->EndForExit()) leaving_ = false;
    } else {
      leaving_ = false;
      PostCommand(cmExitEditor);
    }
    return;
  }
  if (pending_.empty()) return;
  const uint16_t command = pending_.front();
  pending_.pop_front();
  Dispatch(command);
}

void EditorApp::PostCommand(uint16_t command) {
  pending_.push_back(command);
}

void EditorApp::Dispatch(uint16_t command) {
  if (CenteredDialog* dialog = CenteredDialog::Running()) {
    dialog->HandleCommand(command);
    return;
  }
  switch (command) {
    case cmAreaConfig:
      RunAreaConfiguration();
      break;
    case cmExitEditor:
      ConfirmExit();
      break;
    case cmMenu:
      OpenMenu();
      break;
    case cmHelp:
      OpenHelp();
      break;
    default:
      break;
  }
}

void EditorApp::OpenMenu() {
  // As its hot key Alt-M opens it.
  if (finalcut::FMenuItem* item = mainMenu_.getItem()) {
    finalcut::FAccelEvent event(finalcut::Event::Accelerator, &desktop_);
    finalcut::FApplication::sendEvent(item, &event);
  }
}

void EditorApp::OpenHelp() {
  EditorState& state = TheEditorState();
  if (state.helpInUse) return;
  state.helpInUse = true;
  struct Reset {
    EditorState& state;
    ~Reset() { state.helpInUse = false; }
  } reset{state};
  const uint16_t context = FocusedHelpContext(hcMain);
  const std::optional<HelpFile> file = HelpFile::Load(FindHelpFile());
  if (!file) {
    MessageBox("Could not open help file.", kMessageError | kOKButton);
    return;
  }
  const CenteredDialog* front = CenteredDialog::Running();
  RunHelpWindow(*file, context, front ? front->HelpPart() : std::string());
}

void EditorApp::RunAreaConfiguration() {
  Configuration& config = TheConfiguration();
  EditorState& state = TheEditorState();
  AreaConfigDialog dialog(&desktop_);
  dialog.SetData(AreaConfigRecord::From(config.mainSettings));
  const uint16_t ended = dialog.Run();
  if (TakesAreaConfigBack(ended, state.configModified)) {
    dialog.Data().StoreInto(config.mainSettings);
    state.configModified = true;
  }
}

void EditorApp::LeaveFromBox() {
  // Alt-X in the exit question itself asks nothing more.
  if (!askingExit_) leaving_ = true;
}

void EditorApp::ConfirmExit() {
  if (!TheEditorState().configModified) {
    quit();
    return;
  }
  askingExit_ = true;
  const uint16_t answer =
      MessageBox("\x03Save Changes?", kMessageConfirmation | kYesButton | kNoButton);
  askingExit_ = false;
  if (answer == cmYes) {
    // A file that could not be written has been reported; the editor then
    // stays open, so that the user can mend the cause and leave again.
    if (SaveConfiguration(TheStartupState().nemtDirectory)) quit();
  } else if (answer == cmNo) {
    quit();
  }
}

}  // namespace orv
