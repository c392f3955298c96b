// ZEP.CFG and SLIST.CFG: the whole files through their readers, and the
// ZEP.CFG text once more as a single line of any length, straight into the
// line parser.
//
// Files of the input: ZEP.CFG, SLIST.CFG.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "zep/bbs_area_list.h"
#include "zep/slist_config.h"
#include "zep/utilities.h"
#include "zep/zep_config.h"

namespace {

// Every setting stays inside the field ZEP keeps it in.
void CheckLimits() {
  const orv::ZepConfig& config = orv::TheZepConfig();
  ORV_FUZZ_CHECK(config.counterWidth <= 5);
  // Both ends matter: neither 0 nor a value such as the seed's NEWDAYS 400 may reach the
  // configuration unchanged.
  ORV_FUZZ_CHECK(config.newDays >= 1 && config.newDays <= 365);
  ORV_FUZZ_CHECK(config.bestNumber <= 50);
  ORV_FUZZ_CHECK(config.fileDeleted.size() <= 17);
  ORV_FUZZ_CHECK(config.netmailPath.size() <= 67);
  ORV_FUZZ_CHECK(config.packetPath.size() <= 67);
  ORV_FUZZ_CHECK(config.packetPassword.size() <= 8);
  ORV_FUZZ_CHECK(config.noDescription.size() <= 255);
  for (const orv::AnnounceEntry& entry : config.announce)
    ORV_FUZZ_CHECK(entry.announceEcho.size() <= 40);
  for (const orv::ArchiverEntry& archiver : config.archivers) {
    ORV_FUZZ_CHECK(archiver.programPath.size() <= 79);
    ORV_FUZZ_CHECK(archiver.parameters.size() <= 80);
  }
  for (const orv::HeaderSlot& slot : config.headerSlots) ORV_FUZZ_CHECK(slot.path.size() <= 79);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orv::fuzz::QuietProcess();
  // The final 1 replaces a ZEP variable inherited from the environment, so the run uses the
  // scratch tree instead of a real installation.
  setenv("ZEP", (orv::fuzz::Scratch::Get().root() + "/zep").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const orv::fuzz::FuzzInput input = orv::fuzz::SplitInput(data, size, 2);
  orv::fuzz::Scratch& scratch = orv::fuzz::Scratch::Get();
  scratch.Clear();
  const std::string zep = scratch.Dir("zep") + "/";
  orv::fuzz::PutFile(zep + "ZEP.CFG", input.File(0));
  orv::fuzz::PutFile(zep + "SLIST.CFG", input.File(1));
  // Lives until the function returns, so the readers and the line parser below all run within its
  // scope.
  orv::fuzz::Scratch::Inside inside;

  orv::ZepUnitInit();
  orv::ReadZepConfig();
  CheckLimits();
  orv::ReadSlistConfig();
  const std::string_view* slist = input.File(1);
  // Presence depends on the file, not its content: an empty SLIST.CFG must count as present with
  // no entries.
  ORV_FUZZ_CHECK(orv::TheSlistList().present == (slist != nullptr));
  // Only whole 389-byte records count: 800 bytes give two entries, and the remaining 22 bytes give
  // none.
  if (slist) ORV_FUZZ_CHECK(orv::TheSlistList().entries.size() == slist->size() / 389);
  for (const orv::SlistEntry& entry : orv::TheSlistList().entries)
    ORV_FUZZ_CHECK(entry.Name().size() <= orv::SlistEntry::kNameCapacity);

  if (const std::string_view* text = input.File(0)) {
    // The text goes in with its line breaks, on top of the settings already read, so the limits
    // must hold again afterwards.
    orv::ParseZepLine(*text);
    CheckLimits();
  }
  // One process handles many inputs, so the state is released before the next.
  orv::ReleaseAll();
  return 0;
}
