// The readers of the BBS programs' own area lists, every kind, each ending
// in the merge of the old ZEPAREA.CFG.
//
// The control byte: bits 0-2 the BBS system code (1 and 7 have no reader),
// bit 3 SCONFIG.BBS present, bit 4 LOG off.
// Files of the input: the area list of the chosen kind (zepearch.bbs,
// files.ra, zepearch.ctl, NEECHO.CFF or FILECFG.PRO), ZEPAREA.CFG, and for
// RA config.ra.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "bbs/ra_records.h"
#include "fuzz/fuzz_input.h"
#include "platform/process_end.h"
#include "zep/area_list_readers.h"
#include "zep/bbs_area_list.h"
#include "zep/log.h"
#include "zep/utilities.h"
#include "zep/zep_config.h"

namespace {

constexpr std::size_t kConfigRaDirectoryOffset = 1056;
constexpr std::size_t kConfigRaDirectoryField = 61;

// config.ra names the directory of files.ra. An input must not send the
// reader to a host directory outside the scratch tree: the name keeps its
// length and letters, but loses every character that could leave the
// working directory, so files.ra is looked for in the scratch tree only.
std::string ContainedConfigRa(std::string_view content) {
  std::string config(content);
  const std::size_t end =
      std::min(config.size(), kConfigRaDirectoryOffset + kConfigRaDirectoryField);
  for (std::size_t i = kConfigRaDirectoryOffset + 1; i < end; ++i) {
    char& c = config[i];
    if (c == '\\' || c == '/' || c == ':' || c == '.') c = '_';
  }
  return config;
}

const char* ListName(uint8_t system) {
  switch (system) {
    case orv::kBbsSuperBbs:
      return "sbbs/zepearch.bbs";
    case orv::kBbsRa1:
      return "files.ra";
    case orv::kBbsCtl:
      return "zepearch.ctl";
    case orv::kBbsNemt:
      return "nemt/NEECHO.CFF";
    case orv::kBbsProBoard:
      return "pb/FILECFG.PRO";
  }
  return "unread.lst";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orv::fuzz::QuietProcess();
  const std::string root = orv::fuzz::Scratch::Get().root();
  static constexpr std::pair<const char*, const char*> kDirectories[] = {
      {"SBBS", "/sbbs"}, {"PROBOARD", "/pb"}, {"RA", "/ra"}, {"NEMT", "/nemt"}, {"ZEP", "/zep"}};
  for (const auto& [variable, dir] : kDirectories) setenv(variable, (root + dir).c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const orv::fuzz::FuzzInput input = orv::fuzz::SplitInput(data, size, 3);
  const uint8_t system = input.control & 7;
  orv::fuzz::Scratch& scratch = orv::fuzz::Scratch::Get();
  scratch.Clear();
  const std::string root = scratch.root() + "/";
  for (const char* dir : {"sbbs", "pb", "ra", "nemt", "zep"}) scratch.Dir(dir);
  orv::fuzz::PutFile(root + ListName(system), input.File(0));
  orv::fuzz::PutFile(root + "zep/ZEPAREA.CFG", input.File(1));
  if (const std::string_view* config = input.File(2))
    orv::fuzz::PutFile(root + "ra/config.ra", ContainedConfigRa(*config));
  if (input.control & 8) orv::fuzz::PutFile(root + "sbbs/sconfig.bbs", std::string_view());
  orv::fuzz::Scratch::Inside inside;

  orv::ZepUnitInit();
  orv::SetZepDefaults();
  orv::ZepUnit().logEnabled = (input.control & 16) == 0;
  bool read = false;
  try {
    orv::ReadBbsAreas(system);
    read = true;
  } catch (const orv::ProgramStop&) {
    // A list that is not there: the reader's own stop.
  } catch (const orv::RuntimeError&) {
  }
  // Every node of a list read to its end carries a ZEPAREA.CFG record, and
  // its name finds a node of that name.
  const orv::BbsAreaList& list = orv::TheBbsAreaList();
  for (std::size_t i = 0; read && i < list.nodes.size(); ++i) {
    const orv::BbsAreaNode& node = list.nodes[i];
    // No name is longer than the longest name field, RA's.
    ORV_FUZZ_CHECK(node.AreaName().size() <= decltype(orv::RaFilesRecord::name)::kCapacity);
    const orv::BbsAreaNode* found = list.FindByZepName(list.ZepName(node));
    ORV_FUZZ_CHECK(found && list.ZepName(*found) == list.ZepName(node));
    ORV_FUZZ_CHECK(list.ZepName(node).size() <= decltype(orv::ZepAreaRecord::areaName)::kCapacity);
  }
  orv::ReleaseAll();
  return 0;
}
