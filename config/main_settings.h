// MainSettings: ORV's global settings, the 142-byte block at the head of
// ORV.CFF.
//
//   offset width  field
//        0     2  deleteAutoFile   1 = delete NE_AUTO.IFE after a batch run
//        2     2  updateTargets    targets of a batch run (bits below)
//        4     2  filesBbsMode     0 = FILES.BBS in the area, 1 = FILESnnn.BBS
//        6    68  altDirectory     directory of the FILESnnn.BBS lists
//       74    68  portalPath       directory of PORTAL.OKF
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"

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

struct MainSettings {
  static constexpr std::size_t kSize = 142;
  // Where each counted string starts, for a reader of the raw bytes (orvdump
  // looks at length bytes that the decoder would cut).
  static constexpr std::size_t kAltDirectoryOffset = 6;
  static constexpr std::size_t kPortalPathOffset = 74;

  uint16_t deleteAutoFile = 1;
  uint16_t updateTargets = kUpdateZep;
  uint16_t filesBbsMode = 0;
  CountedString<67> altDirectory;
  CountedString<67> portalPath;

  static MainSettings decode(const uint8_t* p) {
    MainSettings r;
    r.deleteAutoFile = GetU16(p + 0);
    r.updateTargets = GetU16(p + 2);
    r.filesBbsMode = GetU16(p + 4);
    r.altDirectory.decode(p + 6);
    r.portalPath.decode(p + 74);
    return r;
  }
  void encode(uint8_t* p) const {
    PutU16(p + 0, deleteAutoFile);
    PutU16(p + 2, updateTargets);
    PutU16(p + 4, filesBbsMode);
    altDirectory.encode(p + 6);
    portalPath.encode(p + 74);
    static_assert(74 + 68 == kSize);
  }
};

}  // namespace orv
