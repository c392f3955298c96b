// NEMT's files: NEMAIN.CFF through ReadNemtMain, NEGROUP.CFF and NEECHO.CFF
// through the configuration loader, NE_AUTO.IFE's records through their
// decoder.
//
// Files of the input: NEMAIN.CFF, NEGROUP.CFF, NEECHO.CFF, NE_AUTO.IFE.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/configuration.h"
#include "fuzz/fuzz_input.h"
#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "nemt/main_record.h"
#include "nemt/new_area_record.h"
#include "platform/process_end.h"
#include "zep/utilities.h"

namespace {

using orv::fuzz::FuzzInput;

// A record decoded, encoded and decoded again keeps its texts and numbers.
void CheckNewAreaRoundTrip(const uint8_t* p) {
  // Compares two decoded records instead of raw bytes, so bytes that decoding drops do not count
  // as a difference. The caller guarantees kSize readable bytes at p.
  const orv::NemtNewAreaRecord first = orv::NemtNewAreaRecord::decode(p);
  std::array<uint8_t, orv::NemtNewAreaRecord::kSize> bytes{};
  first.encode(bytes.data());
  const orv::NemtNewAreaRecord second = orv::NemtNewAreaRecord::decode(bytes.data());
  ORV_FUZZ_CHECK(first.echoTag.view() == second.echoTag.view());
  ORV_FUZZ_CHECK(first.groupName.view() == second.groupName.view());
  ORV_FUZZ_CHECK(first.description.view() == second.description.view());
  ORV_FUZZ_CHECK(first.areaPath.view() == second.areaPath.view());
}

void CheckEchoRoundTrip(const uint8_t* p) {
  const orv::NemtEchoRecord first = orv::NemtEchoRecord::decode(p);
  std::array<uint8_t, orv::NemtEchoRecord::kSize> bytes{};
  first.encode(bytes.data());
  const orv::NemtEchoRecord second = orv::NemtEchoRecord::decode(bytes.data());
  ORV_FUZZ_CHECK(first.echoTag.view() == second.echoTag.view());
  ORV_FUZZ_CHECK(first.areaPath.view() == second.areaPath.view());
  ORV_FUZZ_CHECK(first.description.view() == second.description.view());
  // The numbers are compared as well as the texts, so a field encoded at a wrong offset or width
  // shows up here.
  ORV_FUZZ_CHECK(first.groupIndex == second.groupIndex && first.number == second.number);
}

void LoadGroupsAndEchoes(const std::string& nemt, const FuzzInput& input) {
  orv::Configuration& c = orv::TheConfiguration();
  try {
    orv::LoadConfiguration(nemt);
  } catch (const orv::ProgramStop&) {
    // The lists may be partly filled at this point; the caller releases them on this path too.
    return;  // a missing file
  } catch (const orv::RuntimeError&) {
    return;  // a cut record
  }
  // Whole files only get this far: one node per record.
  if (const std::string_view* groups = input.File(1); groups && !groups->empty())
    ORV_FUZZ_CHECK(c.groupList.size() == (groups->size() - orv::kNemtHeadSize) / 70);
  for (const orv::GroupNode& node : c.groupList) {
    ORV_FUZZ_CHECK(node.params.groupName.view().size() <= 40);
    // FindGroup returns the first group of a name, so for a duplicate it finds another node than
    // this one. That is why the names are compared and not the addresses.
    const orv::GroupNode* found = c.FindGroup(node.params.groupName.view());
    ORV_FUZZ_CHECK(found && found->params.groupName.view() == node.params.groupName.view());
  }
  for (const orv::EchoNode& node : c.echoList) {
    ORV_FUZZ_CHECK(node.params.echoTag.view().size() <= 15);
    ORV_FUZZ_CHECK(c.FindEcho(node.params.echoTag.view()) != nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orv::fuzz::QuietProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const FuzzInput input = orv::fuzz::SplitInput(data, size, 4);
  orv::fuzz::Scratch& scratch = orv::fuzz::Scratch::Get();
  scratch.Clear();
  // The loader takes the directory as a prefix, hence the slash at the end.
  const std::string nemt = scratch.Dir("nemt") + "/";
  orv::fuzz::PutFile(nemt + "NEMAIN.CFF", input.File(0));
  orv::fuzz::PutFile(nemt + "NEGROUP.CFF", input.File(1));
  orv::fuzz::PutFile(nemt + "NEECHO.CFF", input.File(2));

  // The outcome here does not decide what follows: a RuntimeError just ends this step, and the
  // groups and echoes are loaded either way.
  orv::NemtMainRecord main;
  try {
    if (orv::ReadNemtMain(nemt, main))
      ORV_FUZZ_CHECK(main.newAreaDir.size() <= orv::NemtMainRecord::kNewAreaDirCapacity);
  } catch (const orv::RuntimeError&) {
  }

  LoadGroupsAndEchoes(nemt, input);
  if (const std::string_view* echoes = input.File(2)) {
    const auto* p = reinterpret_cast<const uint8_t*>(echoes->data());
    // Visits whole records only: two records and five more bytes behind the head give two checks.
    // Adding to the offset, instead of subtracting from the size, keeps a file shorter than the
    // head from wrapping around. The records are checked even when the loader has rejected the
    // file.
    for (std::size_t at = orv::kNemtHeadSize; at + orv::NemtEchoRecord::kSize <= echoes->size();
         at += orv::NemtEchoRecord::kSize)
      CheckEchoRoundTrip(p + at);
  }
  // This file is never written to the scratch directory; its records are decoded straight from the
  // input, from offset 0 as there is no head to skip.
  if (const std::string_view* areas = input.File(3)) {
    const auto* p = reinterpret_cast<const uint8_t*>(areas->data());
    for (std::size_t at = 0; at + orv::NemtNewAreaRecord::kSize <= areas->size();
         at += orv::NemtNewAreaRecord::kSize)
      CheckNewAreaRoundTrip(p + at);
  }
  // The configuration is shared by the whole process, so its nodes are released before the next
  // input.
  orv::ReleaseConfiguration();
  return 0;
}
