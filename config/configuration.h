// ORV's configuration: MainSettings, the default parameter record and the
// three lists, loaded from NEMT's group and echo files and ORV.CFF, ORVEC.CFF
// and ORVMG.CFF, and saved back from the editor.
//
// ORV.CFF    MainSettings, then one AreaParams per group.
// ORVEC.CFF  an OrvEchoEntry per echo.
// ORVMG.CFF  PortalMagic records.
// None of them has a header, a count or a checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/area_params.h"
#include "config/main_settings.h"
#include "config/portal_magic.h"
#include "platform/record_layout.h"
#include "platform/text_index.h"

namespace orv {

struct GroupNode {
  AreaParams params;  // groupName upper-cased, at most 40 characters
};

struct EchoNode {
  EchoNode() = default;
  explicit EchoNode(const AreaParams& p) : params(p) {}

  // The switches come first, next to the tag: a list of echoes reads both
  // of many nodes, and so finds them in one stretch of memory.
  uint8_t overrideSbbs = 0;
  uint8_t overridePb = 0;
  uint8_t overridePop = 0;
  uint8_t overrideZep = 0;
  AreaParams params;  // echoTag upper-cased; groupName that of the echo's group
};

struct MagicNode {
  PortalMagic magic;
};

// An ORVEC.CFF entry: an echo's parameters and its four override flags
// (kOrvEchoEntryLayout).
struct OrvEchoEntry {
  static constexpr std::size_t kSize = AreaParams::kSize + 4;

  AreaParams params;
  uint8_t overrideSbbs = 0, overridePb = 0, overridePop = 0, overrideZep = 0;

  bool AnyOverride() const { return (overrideSbbs | overridePb | overridePop | overrideZep) != 0; }
  static OrvEchoEntry decode(const uint8_t* p);
  void encode(uint8_t* p) const;
};

inline constexpr auto kOrvEchoEntryLayout = MakeLayout<OrvEchoEntry>(
    Nested<&OrvEchoEntry::params>("params"), U8<&OrvEchoEntry::overrideSbbs>("overrideSbbs"),
    U8<&OrvEchoEntry::overridePb>("overridePb"), U8<&OrvEchoEntry::overridePop>("overridePop"),
    U8<&OrvEchoEntry::overrideZep>("overrideZep"));
static_assert(LayoutSize(kOrvEchoEntryLayout) == OrvEchoEntry::kSize);

inline OrvEchoEntry OrvEchoEntry::decode(const uint8_t* p) {
  return DecodeRecord<OrvEchoEntry, kOrvEchoEntryLayout>(p);
}
inline void OrvEchoEntry::encode(uint8_t* p) const {
  EncodeRecord<OrvEchoEntry, kOrvEchoEntryLayout>(*this, p);
}

// The configuration module's state: one per process, owned here; the batch
// run reads it, the editor changes it in place.
struct Configuration {
  MainSettings mainSettings;
  AreaParams defaultAreaParams;
  // Lists in file order. GroupList and EchoList never gain or lose nodes
  // after loading; MagicList is edited by the Portal-Magics dialog.
  std::vector<GroupNode> groupList;
  std::vector<EchoNode> echoList;
  std::vector<MagicNode> magicList;
  // Set when EchoList holds only the echoes ORVEC.CFF gives parameters for
  // (a batch run's load); such a list is never saved into ORVEC.CFF.
  bool echoesOverriddenOnly = false;

  // The first group whose upper-cased name equals the upper-cased name, as a
  // walk from the head would find it; null when there is none.
  GroupNode* FindGroup(std::string_view name);
  // The first echo whose upper-cased tag equals the upper-cased tag.
  EchoNode* FindEcho(std::string_view tag);
  // Asks early for what FindEcho of the upper-cased tag will look at.
  void PrefetchEcho(std::string_view upcasedTag) const { echoIndex_.Prefetch(upcasedTag); }

  // Builds the name and tag indexes; called after the lists are built.
  void RebuildIndexes();

  // Positions in EchoList of the echoes whose groupName is exactly
  // groupName, in list order: the echoes a parameter dialog lists under a
  // group. Built on first use and again whenever EchoList has been rebuilt,
  // so that walking to a group costs its own echoes, not the whole list.
  const std::vector<std::size_t>& EchoesNamed(std::string_view groupName) const;

 private:
  // The texts the indexes are built on.
  struct GroupNameOf {
    const Configuration* c;
    std::string_view operator()(std::size_t i) const {
      return c->groupList[i].params.groupName.view();
    }
  };
  struct EchoTagOf {
    const Configuration* c;
    std::string_view operator()(std::size_t i) const {
      return c->echoList[i].params.echoTag.view();
    }
  };

  // Upper-cased name or tag to the position of its first node. The keys
  // are the nodes' own texts, which loading stores upper-cased and which
  // never change afterwards.
  TextIndex groupIndex_;
  TextIndex echoIndex_;

  // The echoes of each group name, for EchoesNamed.
  struct EchoGroupOf {
    const Configuration* c;
    std::string_view operator()(std::size_t k) const {
      return c->echoList[c->echoGroups_[k].front()].params.groupName.view();
    }
  };
  void IndexEchoGroups() const;
  mutable TextIndex echoGroupIndex_;
  mutable std::vector<std::vector<std::size_t>> echoGroups_;
  mutable const EchoNode* indexedEchoes_ = nullptr;
  mutable std::size_t indexedEchoCount_ = 0;
};

Configuration& TheConfiguration();

// How much of NEECHO.CFF the echo list takes.
enum class EchoLoad {
  // Every echo, with its group and its ORVEC.CFF parameters: the editor's.
  kEvery,
  // Only the echoes ORVEC.CFF names, each with the values of its last
  // entry there; NEECHO.CFF is checked but not read. A batch run needs no
  // more: FindEcho of an echo gives the same parameters and switches as in
  // the whole list, and an echo without an entry has no overrides either
  // way. Group names of such nodes are the entries' own.
  kOverriddenOnly,
};

// Loads everything from the NEMT directory (a prefix, possibly empty).
// Reports through ReportError; a missing NEGROUP.CFF or NEECHO.CFF stops the
// run (ProgramStop with the error-stop status).
void LoadConfiguration(std::string_view nemtDirectory, EchoLoad echoes = EchoLoad::kEvery);

// Writes ORV.CFF, ORVEC.CFF and ORVMG.CFF as one: all of them are replaced,
// or none is and every file stays as it was. Each file that cannot be
// written is reported ("Error writing ORV.CFF!", its host name and the
// reason on the row below). True when every file was written.
bool SaveConfiguration(std::string_view nemtDirectory);

// Why a save could not write its files into the NEMT directory, as a failed
// save would tell it (the host name and the reason); empty when it could.
// It writes nothing: the temporary file it tries is abandoned at once.
std::string SaveProblem(std::string_view nemtDirectory);

// Releases every node of the three lists.
void ReleaseConfiguration();

}  // namespace orv
