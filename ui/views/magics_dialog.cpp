/*
 * Edits the magics of a configuration in place, one at a time, through a list and a set of
 * controls. Moving in the list sends cmGroupFocused, upon which the controls are stored into the
 * magic that was left and loaded from the one now focused. Insert and Delete change
 * config_.magicList and the list's lines together, since an index must mean the same entry in
 * both. The magic still focused at the end is stored by RunMagicsDialog after the dialog has run.
 */
#include "ui/views/magics_dialog.h"

#include "ui/editor_state.h"
#include "ui/list_marks.h"
#include "ui/views/desktop.h"
#include "ui/views/message_box.h"
#include "ui/views/path_line.h"
#include "ui/views/place.h"

namespace orv {

namespace {

// The "Insert Magic" dialog: the name of a new magic. Its button stands
// below the name line, so the box is tall enough to show it.
class InsertMagicDialog : public CenteredDialog {
 public:
  explicit InsertMagicDialog(finalcut::FWidget* desktop)
      : CenteredDialog(desktop, {23, 3, 59, 9}, "Insert Magic", Placement::kAtBounds),
        name_(this, {13, 1, 35, 2}, 20),
        nameLabel_(this, {1, 1, 13, 2}, "Magic-Name:", &name_),
        ok_(this, {12, 3, 24, 5}, "O~K~", cmOK, Button::kDefault) {
    SetHelpContext(hcConfigDialogs);
    SetHelpPart(kHelpInsertMagic);
    name_.setFocus();
  }

  std::string Name() const { return name_.Data(); }

 private:
  InputLine name_;
  Label nameLabel_;
  Button ok_;
};

}  // namespace

// The list writes its own address into bar_ while it is constructed, and the labels take the
// address of their control; bar_ therefore has to be built before magics_.
MagicsDialog::MagicsDialog(finalcut::FWidget* desktop, Configuration& config)
    : CenteredDialog(desktop, {21, 1, 79, 21}, "Portal-Magics", Placement::kAtBounds),
      config_(config),
      box_(this, {23, 2, 56, 14}, "", true),
      bar_(this),
      magics_(this, {2, 2, 20, 16}, &bar_, cmGroupFocused, true),
      magicsLabel_(this, {2, 1, 10, 2}, "~M~agics:", &magics_),
      nodeStatus_(this, {24, 3, 37, 6}, {"All", "Kwn", "Pwd"}),
      nodeStatusLabel_(this, {24, 2, 37, 3}, "~N~ode Status:", &nodeStatus_),
      freeArea_(this, {40, 3, 55, 6}, {"If access", "Totally", "No way!"}),
      freeAreaLabel_(this, {40, 2, 51, 3}, "~F~ree Area:", &freeArea_),
      level_(this, {40, 7, 45, 8}, 3),
      levelLabel_(this, {23, 7, 30, 8}, "~L~evel:", &level_),
      password_(this, {40, 8, 52, 9}, 10),
      passwordLabel_(this, {23, 8, 33, 9}, "~P~assword:", &password_),
      keys_(this, {40, 9, 50, 10}, 8),
      keysLabel_(this, {23, 9, 29, 10}, "K~e~ys:", &keys_),
      taskNumber_(this, {40, 10, 45, 11}, 3),
      taskNumberLabel_(this, {23, 10, 35, 11}, "~T~asknumber:", &taskNumber_),
      path_(this, {24, 13, 55, 14}, 79),
      pathLabel_(this, {23, 12, 35, 13}, "Magic-Pat~h~:", &path_),
      insert_(this, {22, 15, 36, 17}, "~I~nsert", cmInsertMagic, Button::kBroadcast),
      delete_(this, {43, 15, 57, 17}, "~D~elete", cmDeleteMagic, Button::kBroadcast),
      ok_(this, {1, 17, 57, 19}, "O~K~", cmOK, Button::kDefault) {
  SetHelpContext(hcConfigDialogs);
  SetHelpPart(kHelpMagics);
  PlaceScrollBar(bar_, {20, 2, 21, 16});
  keys_.SetAllowedCharacters(L"01");
  AttachPathValidator(path_, false);
  magics_.setFocus();
}

void MagicsDialog::SetFields(const MagicsRecord& record) {
  // The whole record is kept, not just what the controls show: Data() and Load() start from this
  // copy, so a field without a control keeps its value.
  fields_ = record;
  nodeStatus_.SetValue(record.nodeStatus);
  freeArea_.SetValue(record.freeArea);
  level_.SetData(record.level.view());
  password_.SetData(record.password.view());
  keys_.SetData(record.keys.view());
  taskNumber_.SetData(record.taskNumber.view());
  path_.SetData(record.magicPath.view());
}

void MagicsDialog::SetData(const MagicsRecord& record) {
  magics_.SetData(record.magics);
  SetFields(record);
  SetControlsSelectable(!config_.magicList.empty());
}

MagicsRecord MagicsDialog::Data() const {
  MagicsRecord record = fields_;
  record.magics = magics_.Data();
  record.nodeStatus = nodeStatus_.Value();
  record.freeArea = freeArea_.Value();
  record.level.assign(level_.Data());
  record.password.assign(password_.Data());
  record.keys.assign(keys_.Data());
  record.taskNumber.assign(taskNumber_.Data());
  record.magicPath.assign(path_.Data());
  return record;
}

void MagicsDialog::StoreInto(std::size_t index) {
  // The index can be out of range, as 0 is for an empty list; nothing is stored then.
  if (index < config_.magicList.size()) StoreMagic(Data(), config_.magicList[index].magic);
}

void MagicsDialog::Load(std::size_t index) {
  if (index >= config_.magicList.size()) return;
  MagicsRecord record = fields_;
  LoadMagic(config_.magicList[index].magic, record);
  SetFields(record);
}

void MagicsDialog::LoadNone() {
  MagicsRecord record = fields_;
  LoadNoMagic(config_.defaultAreaParams, record);
  SetFields(record);
}

void MagicsDialog::SetControlsSelectable(bool selectable) {
  // Only whether they take the focus, and how they look, changes; the path
  // keeps its test. Without a magic they are disabled and drawn so.
  for (finalcut::FWidget* control : std::array<finalcut::FWidget*, 7>{
           &nodeStatus_, &freeArea_, &level_, &password_, &keys_, &taskNumber_, &path_}) {
    // The enabled state stands for both settings, so a control already in the wanted state is
    // neither changed nor redrawn.
    if (control->isEnabled() == selectable) continue;
    control->setFocusable(selectable);
    if (selectable) {
      control->setEnable();
    } else {
      control->setDisable();
    }
    if (control->isShown()) control->redraw();
  }
}

void MagicsDialog::HandleBroadcast(uint16_t command, finalcut::FWidget*) {
  switch (command) {
    case cmGroupFocused:
      if (magics_.Focused() == magics_.previousIndex) return;
      // Storing comes first: the controls still show the magic that was left, and Load overwrites
      // them. With the order reversed, the new magic's values would end up in the old one.
      StoreInto(magics_.previousIndex);
      Load(static_cast<std::size_t>(magics_.Focused()));
      break;
    case cmInsertMagic:
      Insert();
      break;
    case cmDeleteMagic:
      Delete();
      break;
    default:
      break;
  }
  // The controls and the list redraw what changed.
}

void MagicsDialog::Insert() {
  InsertMagicDialog ask(TheDesktop());
  // Cancelling returns before anything is stored or changed.
  if (ask.Run() == cmCancel) return;
  auto& magics = config_.magicList;
  const auto& lines = magics_.Lines();
  const bool had = !magics.empty();
  if (had) {
    const auto focused = static_cast<std::size_t>(magics_.Focused());
    // The edits to the current magic are saved now, because Load below fills the controls with the
    // new one and no focus broadcast does the saving.
    StoreInto(focused);
    if (lines && focused < lines->Count()) {
      // SetFocused below causes no reaction, so the pick box does not move the mark itself: it is
      // taken off here and set on the new line.
      lines->Replace(focused, WithChosenMark(lines->At(focused), false));
    }
  }
  MagicNode node;
  node.magic = NewMagic(ask.Name(), config_.defaultAreaParams);
  magics.push_back(node);
  if (!had) SetControlsSelectable(true);
  Load(magics.size() - 1);
  if (lines) {
    // Two blanks precede the name as room for the mark; Delete cuts the same two characters off to
    // get the name back.
    lines->Append(WithChosenMark("  " + node.magic.magicName.str(), true));
    // The range grows before the focus moves: with 3 lines before, it becomes 4 and the new line
    // is item 3, which the old range did not contain.
    magics_.SetRange(static_cast<int>(lines->Count()));
    magics_.SetFocused(static_cast<int>(lines->Count()) - 1);
  }
}

void MagicsDialog::Delete() {
  auto& magics = config_.magicList;
  const auto& lines = magics_.Lines();
  if (magics.empty() || !lines) return;
  const auto k = static_cast<std::size_t>(magics_.Focused());
  // Line k and magic k are the same entry, so the index must be valid in both before either is
  // touched.
  if (k >= magics.size() || k >= lines->Count()) return;
  const std::string name = lines->At(k).size() > 2 ? lines->At(k).substr(2) : "";
  if (MessageBox("\x03"
                 "Delete Magic \"" +
                     name + "\"?",
                 kMessageConfirmation | kYesButton | kNoButton) != cmYes) {
    return;
  }
  // While this is off, the pick box sends no broadcast. One sent during the removal could store
  // the deleted magic's fields, still in the controls, into the magic that takes over its index.
  magics_.reacting = false;
  lines->Remove(k);
  magics.erase(magics.begin() + static_cast<long>(k));
  magics_.SetRange(static_cast<int>(lines->Count()));
  if (!magics.empty()) {
    // The next entry moves up into place k; after the last one is deleted, the one before it is
    // shown. Deleting item 2 of 3 leaves a size of 2, so min(2, 1) = 1.
    const std::size_t shown = std::min(k, magics.size() - 1);
    magics_.SetFocused(static_cast<int>(shown));
    // Loaded without a StoreInto before it, since the controls still hold the deleted magic.
    Load(shown);
    lines->Replace(shown, WithChosenMark(lines->At(shown), true));
  } else {
    LoadNone();
    SetControlsSelectable(false);
    // The controls have just been disabled, so the focus is put on the list, which can still take
    // it.
    magics_.setFocus();
  }
  // The mark was changed in the lines directly, not through ReplaceLine, so the list has to be
  // redrawn here.
  magics_.redraw();
  magics_.reacting = true;
}

void RunMagicsDialog(Configuration& config) {
  MagicsDialog dialog(TheDesktop(), config);
  MagicsRecord record;
  record.magics.lines = MagicLines(config.magicList);
  if (config.magicList.empty()) {
    LoadNoMagic(config.defaultAreaParams, record);
  } else {
    LoadMagic(config.magicList.front().magic, record);
  }
  dialog.SetData(record);
  dialog.Run();
  // The result of Run() is not looked at: the focused magic is stored however the dialog ended.
  // Inserting, deleting and moving between magics have already written to config by then.
  record = dialog.Data();
  // The list may have become empty through Delete, so the index is tested against the magics as
  // they are now.
  if (!config.magicList.empty() && record.magics.focused < config.magicList.size()) {
    StoreMagic(record, config.magicList[record.magics.focused].magic);
  }
  TheEditorState().configModified = true;
}

}  // namespace orv
