/*
 * Carries four settings from MainSettings to the dialog's record and back, and decides from the
 * closing command whether the way back is taken.
 */
#include "ui/area_config_record.h"

#include "ui/commands.h"

namespace orv {

AreaConfigRecord AreaConfigRecord::From(const MainSettings& settings) {
  AreaConfigRecord record;
  record.deleteAutoFile = settings.deleteAutoFile;
  record.updateTargets = settings.updateTargets;
  record.filesBbsMode = settings.filesBbsMode;
  record.altDirectory = settings.altDirectory;
  return record;
}

void AreaConfigRecord::StoreInto(MainSettings& settings) const {
  settings.deleteAutoFile = deleteAutoFile;
  settings.updateTargets = updateTargets;
  settings.filesBbsMode = filesBbsMode;
  settings.altDirectory = altDirectory;
}

// Only cmCancel with configModified false drops the values; cmCancel after an earlier change still
// stores them.
bool TakesAreaConfigBack(uint16_t endCommand, bool configModified) {
  return endCommand != cmCancel || configModified;
}

}  // namespace orv
