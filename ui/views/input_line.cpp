#include "ui/views/input_line.h"

#include "ui/views/centered_dialog.h"
#include "ui/views/place.h"
#include "ui/views/screen_text.h"

namespace orv {

namespace {

bool EditsTheLine(finalcut::FKey key) {
  using finalcut::FKey;
  switch (key) {
    case FKey::Left:
    case FKey::Right:
    case FKey::Home:
    case FKey::End:
    case FKey::Insert:
    case FKey::Del_char:
    case FKey::Erase:
    case FKey::Backspace:
      return true;
    default:
      return false;
  }
}

}  // namespace

InputLine::InputLine(CenteredDialog* owner, const ViewRect& rect, std::size_t maxLength)
    : finalcut::FLineEdit(owner) {
  unsetShadow();
  setMaxLength(maxLength);
  Place(*this, rect);
}

void InputLine::SetData(std::string_view cp437) {
  setText(ScreenText(cp437));
  if (!hasFocus()) ShowStart();
}

void InputLine::ShowStart() {
  // The toolkit keeps the cursor at the end, which scrolls a text longer
  // than the line out at its start: a path would lose its drive. Its Home
  // key scrolls back (moving the cursor alone does not).
  finalcut::FKeyEvent home(finalcut::Event::KeyPress, finalcut::FKey::Home);
  finalcut::FLineEdit::onKeyPress(&home);
  if (isShown()) redraw();
}

std::string InputLine::Data() const {
  return Cp437Text(getText());
}

bool InputLine::Validate() {
  if (!validator_ || validator_(Data())) return true;
  // The test may have shown a box of its own: the line's dialog is made the
  // active window again, with the focus in the line.
  if (auto* dialog = dynamic_cast<finalcut::FDialog*>(getParentWidget())) {
    dialog->activateDialog();
  }
  if (acceptFocus()) setFocus();
  if (auto* parent = getParentWidget()) parent->redraw();
  return false;
}

void InputLine::onKeyPress(finalcut::FKeyEvent* event) {
  const finalcut::FKey key = event->key();
  const auto code = static_cast<uint32_t>(key);
  // A typed character is a printable Unicode character; the toolkit's other
  // keys lie far above them.
  const bool character =
      code >= 0x20 && code < 0x110000 && code != 0x7F && !(code >= 0x80 && code < 0xA0);
  if (character) {
    // It must have a place in code page 437 and be allowed here.
    const auto c = static_cast<wchar_t>(code);
    if (FitsCp437(c) && (allowed_.empty() || allowed_.find(c) != std::wstring::npos) &&
        !TypeOver(event)) {
      finalcut::FLineEdit::onKeyPress(event);
    }
    event->accept();  // a refused character is dropped, as a full line drops one
    return;
  }
  if (key == finalcut::FKey::Insert) insertMode_ = !insertMode_;
  if (EditsTheLine(key)) finalcut::FLineEdit::onKeyPress(event);
  // The toolkit moves the focus on Tab before the dialog sees it; a refused
  // text keeps it here.
  if ((key == finalcut::FKey::Tab || key == finalcut::FKey::Back_tab) && !Validate()) {
    event->accept();
  }
}

bool InputLine::TypeOver(finalcut::FKeyEvent* event) {
  // The toolkit types over in its overwrite mode, but drops every
  // character once the line is full, as it does in insert mode.
  const std::size_t length = getText().getLength();
  if (length < getMaxLength() || getCursorPosition() >= length) return false;
  // Taking the character out first leaves room for it: typed in insert
  // mode, it stands where the old one stood.
  using finalcut::FKey;
  const auto edit = [this](FKey key) {
    finalcut::FKeyEvent keyEvent(finalcut::Event::KeyPress, key);
    finalcut::FLineEdit::onKeyPress(&keyEvent);
  };
  if (!insertMode_) edit(FKey::Insert);
  edit(FKey::Del_char);
  finalcut::FLineEdit::onKeyPress(event);
  if (!insertMode_) edit(FKey::Insert);
  return true;
}

bool InputLine::setCursorPos(const finalcut::FPoint& position) {
  const bool set = finalcut::FLineEdit::setCursorPos(position);
  // The toolkit's line is a blank column, then its text up to the last.
  if (position.getY() == 1 && position.getX() >= 2) DrawMarks(position.getX());
  return set;
}

void InputLine::DrawMarks(int cursorColumn) {
  const std::size_t cursor = getCursorPosition();
  const std::size_t length = getText().getLength();
  const std::size_t width = getWidth();
  if (cursor > length || width < 3) return;
  // The text's first shown character, from where the toolkit put the
  // cursor: every character of code page 437 takes one column.
  const auto first = static_cast<std::ptrdiff_t>(cursor) + 2 - cursorColumn;
  if (first < 0) return;
  const bool before = first > 0;
  const bool beyond = length > static_cast<std::size_t>(first) + (width - 1);
  if (!before && !beyond) return;
  setColor();
  if (before) print() << finalcut::FPoint{1, 1} << L'\u25c4';
  if (beyond) print() << finalcut::FPoint{static_cast<int>(width), 1} << L'\u25ba';
}

void InputLine::onFocusIn(finalcut::FFocusEvent* event) {
  finalcut::FLineEdit::onFocusIn(event);
  // Typing goes on at the end, as long as the start still shows; a longer
  // text is entered at its start, as it was shown.
  const bool fits = getText().getLength() + 2 <= getWidth();
  finalcut::FKeyEvent end(finalcut::Event::KeyPress,
                          fits ? finalcut::FKey::End : finalcut::FKey::Home);
  finalcut::FLineEdit::onKeyPress(&end);
  redraw();
  FocusMovedIn(this);
}

void InputLine::onFocusOut(finalcut::FFocusEvent* event) {
  finalcut::FLineEdit::onFocusOut(event);
  ShowStart();
  FocusMovedIn(this);
}

}  // namespace orv
