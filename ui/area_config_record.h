// The Area Configuration dialog's data record: the first 74 bytes of
// MainSettings, exchanged with its controls in this order.
//
//   deleteAutoFile  the check box "Delete NE_AUTO.IFE" (bit 0)
//   updateTargets   the five "Update" check boxes (bits 0-4)
//   filesBbsMode    the two FILES.BBS radio buttons (0 or 1)
//   altDirectory    the "Dir:" input line
//
// The check boxes flip single bits and keep the others, so values a user
// cannot see survive a visit to the dialog.
#pragma once

#include <cstdint>

#include "config/main_settings.h"
#include "platform/bytes.h"

namespace orv {

struct AreaConfigRecord {
  uint16_t deleteAutoFile = 0;
  uint16_t updateTargets = 0;
  uint16_t filesBbsMode = 0;
  CountedString<67> altDirectory;

  static AreaConfigRecord From(const MainSettings& settings);
  // Puts the four fields back; portalPath is not part of the record.
  void StoreInto(MainSettings& settings) const;
};

// Whether the dialog's values go back into MainSettings when it ends with
// `endCommand`: always, unless it was cancelled while nothing else has been
// stored yet (then Esc throws the changes away). Taking them back marks the
// configuration as modified.
bool TakesAreaConfigBack(uint16_t endCommand, bool configModified);

}  // namespace orv
