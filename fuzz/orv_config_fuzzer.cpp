// ORV's own files, ORV.CFF, ORVEC.CFF and ORVMG.CFF, through the real
// loading code, with NEMT's group and echo files they are matched against.
// Whatever loads is saved and loaded again, and must come back the same.
//
// Files of the input: NEGROUP.CFF, NEECHO.CFF, ORV.CFF, ORVEC.CFF, ORVMG.CFF.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "fuzz/fuzz_input.h"
#include "platform/cp437.h"
#include "platform/process_end.h"
#include "zep/utilities.h"

namespace {

using Bytes = std::vector<uint8_t>;

template <typename Record>
Bytes Encoded(const Record& record) {
  Bytes bytes(Record::kSize);
  record.encode(bytes.data());
  return bytes;
}

// What saving and loading again must keep: MainSettings, the magics, and the
// parameters of every group and echo that a name leads to unambiguously
// (of two nodes with one name only the first is ever found, so the second's
// record cannot survive a save).
struct Kept {
  Bytes settings;
  std::vector<Bytes> magics;
  std::map<std::string, Bytes> groups;
  std::map<std::string, Bytes> echoes;
  std::size_t groupCount = 0;
  std::size_t echoCount = 0;
};

Kept Keep(orv::Configuration& c) {
  Kept kept;
  kept.settings = Encoded(c.mainSettings);
  for (const orv::MagicNode& node : c.magicList) kept.magics.push_back(Encoded(node.magic));
  std::map<std::string, int> names;
  for (const orv::GroupNode& node : c.groupList)
    ++names[orv::UpcaseText(node.params.groupName.view())];
  for (const orv::GroupNode& node : c.groupList) {
    const std::string name = orv::UpcaseText(node.params.groupName.view());
    if (!name.empty() && names[name] == 1) kept.groups[name] = Encoded(node.params);
  }
  std::map<std::string, int> tags;
  for (const orv::EchoNode& node : c.echoList) ++tags[orv::UpcaseText(node.params.echoTag.view())];
  for (const orv::EchoNode& node : c.echoList) {
    const std::string tag = orv::UpcaseText(node.params.echoTag.view());
    // An echo without a group is not saved.
    if (tag.empty() || tags[tag] != 1 || node.params.groupName.empty()) continue;
    Bytes bytes = Encoded(node.params);
    bytes.insert(bytes.end(),
                 {node.overrideSbbs, node.overridePb, node.overridePop, node.overrideZep});
    kept.echoes[tag] = bytes;
  }
  kept.groupCount = c.groupList.size();
  kept.echoCount = c.echoList.size();
  return kept;
}

bool Load(const std::string& nemt) {
  try {
    orv::LoadConfiguration(nemt);
    return true;
  } catch (const orv::ProgramStop&) {
  } catch (const orv::RuntimeError&) {
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orv::fuzz::QuietProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const orv::fuzz::FuzzInput input = orv::fuzz::SplitInput(data, size, 5);
  orv::fuzz::Scratch& scratch = orv::fuzz::Scratch::Get();
  scratch.Clear();
  const std::string nemt = scratch.Dir("nemt") + "/";
  const char* names[] = {"NEGROUP.CFF", "NEECHO.CFF", "ORV.CFF", "ORVEC.CFF", "ORVMG.CFF"};
  for (std::size_t i = 0; i < 5; ++i) orv::fuzz::PutFile(nemt + names[i], input.File(i));

  if (Load(nemt)) {
    const Kept before = Keep(orv::TheConfiguration());
    ORV_FUZZ_CHECK(orv::SaveConfiguration(nemt));
    ORV_FUZZ_CHECK(Load(nemt));
    const Kept after = Keep(orv::TheConfiguration());
    ORV_FUZZ_CHECK(before.settings == after.settings);
    ORV_FUZZ_CHECK(before.magics == after.magics);
    ORV_FUZZ_CHECK(before.groupCount == after.groupCount);
    ORV_FUZZ_CHECK(before.echoCount == after.echoCount);
    ORV_FUZZ_CHECK(before.groups == after.groups);
    ORV_FUZZ_CHECK(before.echoes == after.echoes);
  }
  orv::ReleaseConfiguration();
  return 0;
}
