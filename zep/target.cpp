#include "zep/target.h"

#include "platform/dos_path.h"
#include "zep/utilities.h"

namespace orv {

std::optional<Target> TargetOfLetter(char letter) {
  for (const TargetRow& row : kTargetTable)
    if (row.letter == letter) return row.target;
  return std::nullopt;
}

std::string TargetDosName(Target target, const MainSettings& settings) {
  const std::string fileName = RowOf(target).fileName;
  switch (target) {
    case Target::kSuperBbs:
    case Target::kCtl:
      return EnvDirectory("SBBS") + fileName;
    case Target::kProBoard:
      return EnvDirectory("PROBOARD") + fileName;
    case Target::kPortal: {
      const std::string portalPath = settings.portalPath.str();
      return portalPath.empty() ? fileName : portalPath + "\\" + fileName;
    }
    case Target::kZep:
      break;
  }
  return ZepUnit().zepDirectory + fileName;
}

}  // namespace orv
