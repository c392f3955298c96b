// MainSettings: ORV's global settings, the 142-byte block at the head of
// ORV.CFF (kMainSettingsLayout): deleteAutoFile (1 = delete NE_AUTO.IFE
// after a batch run), updateTargets (the outputs of a batch run, UpdateBit),
// filesBbsMode (0 = FILES.BBS in the area, 1 = FILESnnn.BBS), altDirectory
// (the directory of the FILESnnn.BBS lists) and portalPath (the directory of
// PORTAL.OKF).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/record_layout.h"

namespace orv {

// The bits of updateTargets, the outputs a run updates, and of the conversion
// run's letters.
enum UpdateBit : uint16_t {
  kUpdateZep = 1,       // F: ZEPAREA.CFG
  kUpdateProBoard = 2,  // P: FILECFG.PRO
  kUpdateSuperBbs = 4,  // S: zepearch.bbs
  kUpdateCtl = 8,       // C: ZEPEARCH.CTL
  kUpdatePortal = 16,   // O: PORTAL.OKF
};

struct MainSettings : LaidOut<MainSettings> {
  static constexpr std::size_t kSize = 142;

  uint16_t deleteAutoFile = 1;
  uint16_t updateTargets = kUpdateZep;
  uint16_t filesBbsMode = 0;
  CountedString<67> altDirectory;
  CountedString<67> portalPath;
};

// The head of ORV.CFF.
template <>
struct LayoutOf<MainSettings> {
  static constexpr auto kFields =
      MakeLayout<MainSettings>(U16<&MainSettings::deleteAutoFile>("deleteAutoFile"),
                               U16<&MainSettings::updateTargets>("updateTargets"),
                               U16<&MainSettings::filesBbsMode>("filesBbsMode"),
                               Counted<&MainSettings::altDirectory>("altDirectory"),
                               Counted<&MainSettings::portalPath>("portalPath"));
};
inline constexpr const auto& kMainSettingsLayout = LayoutOf<MainSettings>::kFields;
static_assert(LayoutSize(kMainSettingsLayout) == MainSettings::kSize);

}  // namespace orv
