#include "ui/views/centered_dialog.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "ui/status_items.h"
#include "ui/views/button.h"
#include "ui/views/cell_row.h"
#include "ui/views/help_request.h"
#include "ui/views/input_line.h"
#include "ui/views/screen_text.h"
#include "ui/views/view_colors.h"

namespace orv {

namespace {

// The dialogs that run, innermost last.
std::vector<CenteredDialog*>& RunningDialogs() {
  static std::vector<CenteredDialog*> dialogs;
  return dialogs;
}

constexpr std::size_t kMaxTitle = 80;

// A dialog to give activation and its control back once the dialog it ran
// is gone (see Run).
struct TakingBack {
  CenteredDialog* dialog = nullptr;
  finalcut::FWidget* control = nullptr;
};

TakingBack& PendingTakeBack() {
  static TakingBack pending;
  return pending;
}

bool IsEscape(finalcut::FKey key) {
  return key == finalcut::FKey::Escape || key == finalcut::FKey::Escape_mintty;
}

bool IsEnter(finalcut::FKey key) {
  return key == finalcut::FKey::Return || key == finalcut::FKey::Enter;
}

}  // namespace

uint16_t FocusedHelpContext(uint16_t fallback) {
  for (finalcut::FWidget* view = finalcut::FWidget::getFocusWidget(); view;
       view = view->getParentWidget()) {
    if (auto* owner = dynamic_cast<HelpContextView*>(view); owner && owner->HelpContext() != 0) {
      return owner->HelpContext();
    }
  }
  return fallback;
}

int LeftInsetOf(const finalcut::FWidget* owner) {
  const auto* dialog = dynamic_cast<const CenteredDialog*>(owner);
  return dialog ? dialog->LeftInset() : 0;
}

bool LeaveFocusOf(finalcut::FWidget* view) {
  auto* dialog = dynamic_cast<CenteredDialog*>(view->getParentWidget());
  return !dialog || dialog->ReleaseFocus();
}

char HotKeyOf(finalcut::FKey key, bool* plain) {
  const auto code = static_cast<uint32_t>(key);
  const auto metaOffset = static_cast<uint32_t>(finalcut::FKey::Meta_offset);
  uint32_t c = 0;
  bool isPlain = false;
  if (code > metaOffset && code - metaOffset < 0x80) {
    c = code - metaOffset;
  } else if (code < 0x80) {
    c = code;
    isPlain = true;
  }
  if (!std::isalnum(static_cast<int>(c))) return 0;
  if (plain) *plain = isPlain;
  return static_cast<char>(std::toupper(static_cast<int>(c)));
}

CenteredDialog::CenteredDialog(finalcut::FWidget* desktop, const ViewRect& bounds,
                               std::string_view title, Placement placement)
    : finalcut::FDialog(desktop),
      bounds_(bounds),
      placement_(placement),
      title_(title.substr(0, std::min(title.size(), kMaxTitle))) {
  // Nothing of the toolkit's own window handling: no title bar buttons, no
  // moving or sizing, no closing by the mouse.
  unsetTitlebarButtonVisibility();
  setResizeable(false);
  setMinimizable(false);
  setText(ScreenText(title_));
  setTransparentShadow();
  setShadowSize(finalcut::FSize{2, 1});
  Center(false);
}

CenteredDialog::~CenteredDialog() {
  // An ended dialog is hidden, and what it covered sent, at once. The
  // toolkit's destruction of it (and of its title bar menu) gives back its
  // cells a second time, marking each as changed: the whole desktop went
  // out twice after a dialog as large as the screen. Shrunk to one cell,
  // the second time sends that cell alone.
  if (!isShown()) {
    for (finalcut::FObject* child : getChildren()) {
      auto* window = dynamic_cast<finalcut::FWindow*>(child);
      if (window && !window->isShown()) window->setGeometry({1, 1}, {1, 1}, false);
    }
    setGeometry({1, 1}, {1, 1}, false);
  }
  auto& dialogs = RunningDialogs();
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
}

CenteredDialog* CenteredDialog::Running() {
  return RunningDialogs().empty() ? nullptr : RunningDialogs().back();
}

void CenteredDialog::Center(bool adjust) {
  // The desktop lies between the menu bar and the status line.
  const int ownerWidth = static_cast<int>(getDesktopWidth());
  const int ownerHeight = static_cast<int>(getDesktopHeight()) - 2;
  ViewRect at = placement_ == Placement::kAtBounds
                    ? OnLayoutScreen(bounds_, ownerWidth, ownerHeight)
                    : CenteredIn(bounds_, ownerWidth, ownerHeight);
  if (at.ax < 0) at = {0, at.ay, bounds_.Width(), at.by};
  if (at.ay < 0) at = {at.ax, 0, at.bx, bounds_.Height()};
  // The toolkit sends every changed row of a window that touches the
  // screen's left or right edge whole, from edge to edge. A dialog as wide
  // as the screen thus leaves its outer frame columns to the desktop, which
  // draws them while the dialog is open (EdgeColumns), so that a key costs
  // only the cells it changes; its shadow would stand beyond the screen.
  const int oldLeft = insetLeft_;
  const std::vector<EdgeCell> oldEdges = EdgeColumns();
  insetLeft_ = at.ax <= 0 ? 1 : 0;
  insetRight_ = at.bx >= ownerWidth ? 1 : 0;
  if ((insetLeft_ || insetRight_) && hasShadow()) unsetShadow();
  at_ = at;
  setGeometry(finalcut::FPoint{at.ax + insetLeft_ + 1, at.ay + 1},
              finalcut::FSize{static_cast<std::size_t>(bounds_.Width() - insetLeft_ - insetRight_),
                              static_cast<std::size_t>(bounds_.Height())},
              adjust);
  // The controls keep their cells when the left frame column changes hands.
  if (oldLeft != insetLeft_ && adjust) {
    for (finalcut::FObject* child : getChildren()) {
      if (auto* view = dynamic_cast<finalcut::FWidget*>(child)) {
        view->setX(view->getX() + oldLeft - insetLeft_, false);
      }
    }
  }
  if (adjust && running_) RedrawDesktopEdges(oldEdges);
}

std::vector<EdgeCell> CenteredDialog::EdgeColumns() const {
  std::vector<EdgeCell> cells;
  const int h = bounds_.Height();
  for (int y = 0; y < h; ++y) {
    const wchar_t left = y == 0 ? L'\u2554' : y == h - 1 ? L'\u255A' : L'\u2551';
    const wchar_t right = y == 0 ? L'\u2557' : y == h - 1 ? L'\u255D' : L'\u2551';
    if (insetLeft_) cells.push_back({at_.ax, at_.ay + y, left});
    if (insetRight_) cells.push_back({at_.bx - 1, at_.ay + y, right});
  }
  return cells;
}

std::vector<EdgeCell> OpenDialogEdges() {
  std::vector<EdgeCell> cells;
  for (const CenteredDialog* dialog : RunningDialogs()) {
    if (dialog->Ending()) continue;
    for (const EdgeCell& cell : dialog->EdgeColumns()) cells.push_back(cell);
  }
  return cells;
}

void CenteredDialog::adjustSize() {
  finalcut::FDialog::adjustSize();
  // A larger or smaller terminal: centred again, the controls moving along.
  if (centering_) return;
  centering_ = true;
  Center(true);
  centering_ = false;
}

uint16_t CenteredDialog::Run() {
  // The dialog that runs this one gets activation and its control back
  // when this one ends, whatever boxes opened and closed in between.
  CenteredDialog* opener = Running();
  finalcut::FWidget* openerFocus = opener ? opener->FocusedControl() : nullptr;
  endCommand_ = cmCancel;
  shownFocus_ = nullptr;
  running_ = true;
  ending_ = false;
  RunningDialogs().push_back(this);
  // The toolkit gives a new dialog the focus itself; a control of the
  // dialog takes it, the one the dialog chose or else the first.
  bool controlFocused = false;
  for (finalcut::FWidget* view = getFocusWidget(); view; view = view->getParentWidget()) {
    if (view == this) controlFocused = getFocusWidget() != this;
  }
  if (!controlFocused) focusFirstChild();
  if (insetLeft_ || insetRight_) RedrawDesktopEdges();
  setModal();
  exec();
  unsetModal();
  running_ = false;
  shownFocus_ = nullptr;
  auto& dialogs = RunningDialogs();
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
  if (opener) {
    opener->TakeBack(openerFocus);
    // The toolkit switches windows once more as the ended dialog is
    // destroyed, after this returns; the next pass of the loop gives the
    // opener back its place then, or the first key after the close would
    // repaint the whole opener.
    PendingTakeBack() = {opener, openerFocus};
  }
  return endCommand_;
}

finalcut::FWidget* CenteredDialog::FocusedControl() const {
  finalcut::FWidget* focus = getFocusWidget();
  for (finalcut::FWidget* view = focus; view; view = view->getParentWidget()) {
    if (view == this) return focus == this ? nullptr : focus;
  }
  return getWindowFocusWidget();
}

finalcut::FWidget* CenteredDialog::ControlWithFocus() const {
  finalcut::FWidget* focus = getFocusWidget();
  for (finalcut::FWidget* view = focus; view; view = view->getParentWidget()) {
    if (view == this) return focus == this ? nullptr : focus;
  }
  return nullptr;
}

void CenteredDialog::ShowFocus() {
  finalcut::FWidget* now = ControlWithFocus();
  if (now == shownFocus_) return;
  finalcut::FWidget* old = shownFocus_;
  shownFocus_ = now;
  // Each draws itself by whether it has the focus; the cells that stay as
  // they were are not sent again.
  if (old && old->isShown()) old->redraw();
  if (now && now->isShown()) now->redraw();
  FocusMoved();
}

void ShowFocusOfRunningDialogs() {
  TakingBack& pending = PendingTakeBack();
  if (pending.dialog) {
    const TakingBack back = pending;
    pending = {};
    auto& dialogs = RunningDialogs();
    // The focus stays where the handling of the closed dialog's end put it.
    if (!dialogs.empty() && dialogs.back() == back.dialog) {
      finalcut::FWidget* focused = back.dialog->ControlWithFocus();
      back.dialog->TakeBack(focused ? focused : back.control);
    }
  }
  for (CenteredDialog* dialog : RunningDialogs()) dialog->ShowFocus();
}

void CenteredDialog::TakeBack(finalcut::FWidget* control) {
  // The toolkit would switch to its "previous window" when the closed
  // dialog goes; that record may still name the closed dialog or a box it
  // ran, so it is set to this dialog, which is raised and activated.
  setPreviousWindow(this);
  raiseWindow(this);
  activateDialog();
  bool owned = false;
  for (finalcut::FWidget* view = control; view && !owned; view = view->getParentWidget()) {
    owned = view == this;
  }
  if (owned && control != this && control->isShown() && control->acceptFocus()) {
    control->setFocus();
  } else if (!FocusedControl() || !FocusedControl()->hasFocus()) {
    focusFirstChild();
  }
  // The closed dialog's cells are given back from this one's own picture:
  // only the controls whose focus changed redraw.
}

bool CenteredDialog::EndModal(uint16_t command) {
  if (!running_) return false;
  if (command != cmCancel && !Valid(command)) return false;
  endCommand_ = command;
  // The frame columns the desktop drew go back to its pattern in the same
  // update as what the dialog uncovers: the toolkit sends a changed row of
  // the desktop whole, so a later update would send the desktop again.
  ending_ = true;
  // Cells the dialog beneath has as well stay as they are.
  const std::vector<EdgeCell> open = OpenDialogEdges();
  std::vector<EdgeCell> closed;
  for (const EdgeCell& cell : EdgeColumns()) {
    bool kept = false;
    for (const EdgeCell& other : open) {
      kept = kept || (other.x == cell.x && other.y == cell.y && other.c == cell.c);
    }
    if (!kept) closed.push_back(cell);
  }
  if (!closed.empty()) RedrawDesktopEdges(closed);
  done(ResultCode::Accept);
  return true;
}

void HotKeyReceiver::TakeAccelerator(finalcut::FAccelEvent* event) {
  if (const char key = HotKeyOf(finalcut::FKeyboard::getInstance().getKey())) OnHotKey(key);
  event->accept();
}

void CenteredDialog::AddHotKey(char key, HotKeyReceiver* target) {
  auto* control = dynamic_cast<finalcut::FWidget*>(target);
  if (key == 0 || !control) return;
  const auto metaOffset = static_cast<uint32_t>(finalcut::FKey::Meta_offset);
  const auto lower = static_cast<uint32_t>(std::tolower(static_cast<unsigned char>(key)));
  const auto upper = static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(key)));
  // The control's own window is this dialog: the entries go to its list.
  for (uint32_t c : {lower, upper}) {
    control->addAccelerator(static_cast<finalcut::FKey>(metaOffset + c), control);
    control->addAccelerator(static_cast<finalcut::FKey>(c), control);
    if (lower == upper) break;
  }
}

const finalcut::FWidget::FAccelerator* CenteredDialog::HotKeyEntry(finalcut::FKey key) const {
  const FAccelerator* first = nullptr;
  for (const FAccelerator& entry : getAcceleratorList()) {
    if (entry.key != key) continue;
    if (entry.object && entry.object == getFocusWidget()) return &entry;
    if (!first) first = &entry;
  }
  return first;
}

bool CenteredDialog::DispatchHotKey(finalcut::FKey key) {
  const FAccelerator* entry = HotKeyEntry(key);
  if (!entry || !entry->object) return false;
  // A hot key of the control that has the focus already does not test it;
  // any other first asks the focused input line.
  auto* target = dynamic_cast<HotKeyReceiver*>(entry->object);
  finalcut::FWidget* focusedBy = target ? target->FocusedByHotKey() : nullptr;
  const bool staying = focusedBy && focusedBy->hasFocus();
  if (!staying && !ReleaseFocus()) return true;
  finalcut::FAccelEvent event(finalcut::Event::Accelerator, getFocusWidget());
  finalcut::FApplication::sendEvent(entry->object, &event);
  return true;
}

void CenteredDialog::HandleCommand(uint16_t command) {
  switch (command) {
    case cmOK:
    case cmCancel:
    case cmYes:
    case cmNo:
      EndModal(command);
      break;
    case cmHelp:
      RequestHelp();
      break;
    case cmExitEditor:
      RequestExit();
      break;
    default:
      break;  // the editor's own commands do nothing while a dialog runs
  }
}

void CenteredDialog::HandleBroadcast(uint16_t, finalcut::FWidget*) {}

bool CenteredDialog::Valid(uint16_t) {
  for (finalcut::FObject* child : getChildren()) {
    if (auto* line = dynamic_cast<InputLine*>(child); line && !line->Validate()) return false;
  }
  return true;
}

bool CenteredDialog::ReleaseFocus() {
  auto* line = dynamic_cast<InputLine*>(getFocusWidget());
  return !line || line->getParentWidget() != this || line->Validate();
}

void CenteredDialog::FocusMoved() {
  for (finalcut::FObject* child : getChildren()) {
    auto* follower = dynamic_cast<FocusFollower*>(child);
    auto* view = dynamic_cast<finalcut::FWidget*>(child);
    if (follower && view && follower->FollowFocus()) view->redraw();
  }
}

void FocusMovedIn(finalcut::FWidget* view) {
  if (auto* dialog = dynamic_cast<CenteredDialog*>(view->getParentWidget())) dialog->FocusMoved();
}

void CenteredDialog::PressDefault() {
  if (auto* focused = dynamic_cast<Button*>(getFocusWidget());
      focused && focused->getParentWidget() == this) {
    focused->Press();
  } else if (defaultButton_) {
    defaultButton_->Press();
  }
}

void CenteredDialog::onKeyPress(finalcut::FKeyEvent* event) {
  const finalcut::FKey key = event->key();
  // Whatever reaches the dialog stays with it.
  event->accept();
  const uint16_t context = FocusedHelpContext(hcMain);
  std::optional<uint16_t> statusCommand;
  if (key == finalcut::FKey::F10) statusCommand = StatusCommand(context, StatusKey::kF10);
  if (key == finalcut::FKey::F1) statusCommand = StatusCommand(context, StatusKey::kF1);
  if (key == finalcut::FKey::Meta_x || key == finalcut::FKey::Meta_X) {
    statusCommand = StatusCommand(context, StatusKey::kAltX);
  }
  if (statusCommand) {
    HandleCommand(*statusCommand);
  } else if (IsEscape(key)) {
    HandleCommand(cmCancel);
  } else if (IsEnter(key)) {
    PressDefault();
  } else if (key == finalcut::FKey::Tab) {
    if (ReleaseFocus()) focusNextChild();
  } else if (key == finalcut::FKey::Back_tab) {
    if (ReleaseFocus()) focusPrevChild();
  } else {
    DispatchHotKey(key);
  }
}

// The dialog stays where it is: the mouse neither moves nor sizes it.
void CenteredDialog::onMouseDown(finalcut::FMouseEvent*) {}
void CenteredDialog::onMouseUp(finalcut::FMouseEvent*) {}
void CenteredDialog::onMouseMove(finalcut::FMouseEvent*) {}
void CenteredDialog::onMouseDoubleClick(finalcut::FMouseEvent*) {}

void CenteredDialog::onWindowActive(finalcut::FEvent* event) {
  finalcut::FDialog::onWindowActive(event);
  DrawTopLine();
}

void CenteredDialog::onWindowInactive(finalcut::FEvent* event) {
  finalcut::FDialog::onWindowInactive(event);
  DrawTopLine();
}

void CenteredDialog::onWindowRaised(finalcut::FEvent* event) {
  finalcut::FDialog::onWindowRaised(event);
  DrawTopLine();
}

void CenteredDialog::onWindowLowered(finalcut::FEvent* event) {
  finalcut::FDialog::onWindowLowered(event);
  DrawTopLine();
}

void CenteredDialog::DrawTopLine() {
  const int w = bounds_.Width();
  CellRow top(w, Paint::kDialog);
  top.Put(0, L'\u2554', Paint::kDialog);
  for (int x = 1; x < w - 1; ++x) top.Put(x, L'\u2550', Paint::kDialog);
  top.Put(w - 1, L'\u2557', Paint::kDialog);
  const finalcut::FString title = ScreenText(title_);
  const int length = std::min(static_cast<int>(title.getLength()), std::max(w - 10, 0));
  if (length > 0) {
    const int x = (w - length) / 2;
    top.Put(x - 1, L' ', Paint::kDialog);
    top.Put(x, title.left(std::size_t(length)), Paint::kDialog);
    top.Put(x + length, L' ', Paint::kDialog);
  }
  top.PrintPart(*this, 1, insetLeft_, w - insetRight_);
}

void CenteredDialog::draw() {
  for (finalcut::FObject* child : getChildren()) {
    if (auto* follower = dynamic_cast<FocusFollower*>(child)) follower->FollowFocus();
  }
  const int w = bounds_.Width();  // the frame's columns, the desktop's included
  const int h = static_cast<int>(getHeight());
  UsePaint(*this, Paint::kDialog);
  clearArea();
  // A double frame with the title centred in its top line.
  DrawTopLine();
  for (int y = 2; y <= h; ++y) {
    CellRow row(w, Paint::kDialog);
    row.Put(0, y == h ? L'\u255A' : L'\u2551', Paint::kDialog);
    row.Put(w - 1, y == h ? L'\u255D' : L'\u2551', Paint::kDialog);
    if (y == h) {
      for (int x = 1; x < w - 1; ++x) row.Put(x, L'\u2550', Paint::kDialog);
    }
    row.PrintPart(*this, y, insetLeft_, w - insetRight_);
  }
  if (getFlags().shadow) drawDialogShadow();
  finalcut::FVTermAttribute::setNormal();
}

}  // namespace orv
