/*
 * Moves a Portal magic's values between its stored form and the dialog's record. LoadMagic and
 * StoreMagic are the two directions, and only storing normalises the keys and the path. Neither
 * touches the name or the record's list, which MagicLines builds separately.
 */
#include "ui/magic_records.h"

#include <string>

#include "platform/cp437.h"
#include "platform/dos_directory.h"
#include "ui/list_marks.h"

namespace orv {

std::shared_ptr<StringList> MagicLines(const std::vector<MagicNode>& magics) {
  auto lines = std::make_shared<StringList>(magics.size());
  for (std::size_t i = 0; i < magics.size(); ++i) {
    // The mark replaces the first of the two blanks, so names stay aligned; the first magic starts
    // as the one shown.
    lines->Append(WithChosenMark("  " + magics[i].magic.magicName.str(), i == 0));
  }
  return lines;
}

void StoreMagic(const MagicsRecord& record, PortalMagic& magic) {
  magic.nodeStatus = record.nodeStatus;
  magic.freeArea = record.freeArea;
  magic.level = record.level;
  magic.password = record.password;
  magic.taskNumber = record.taskNumber;
  // Appending eight zeros before cutting covers every length: "12" becomes "12000000", and an
  // empty field "00000000".
  magic.keys.assign((record.keys.str() + "00000000").substr(0, 8));
  const std::string path = UpcaseText(record.magicPath.view());
  magic.magicPath.assign(DosDirectory(path).WithoutBackslash());
}

void LoadMagic(const PortalMagic& magic, MagicsRecord& record) {
  record.nodeStatus = magic.nodeStatus;
  record.freeArea = magic.freeArea;
  record.level = magic.level;
  record.password = magic.password;
  record.keys = magic.keys;
  record.taskNumber = magic.taskNumber;
  record.magicPath = magic.magicPath;
}

void LoadNoMagic(const AreaParams& defaults, MagicsRecord& record) {
  // Going through NewMagic shows the same defaults that a new magic would start with.
  PortalMagic none = NewMagic("", defaults);
  LoadMagic(none, record);
}

PortalMagic NewMagic(std::string_view name, const AreaParams& defaults) {
  PortalMagic magic;
  const std::string upper = UpcaseText(name);
  magic.magicName.assign(std::string_view(upper).substr(0, 20));
  magic.nodeStatus = defaults.popNodeStatus;
  magic.freeArea = defaults.popFreeArea;
  magic.level = defaults.popLevel;
  magic.password = defaults.popPassword;
  magic.keys = defaults.popKeys;
  magic.taskNumber = defaults.popTaskNumber;
  return magic;
}

}  // namespace orv
