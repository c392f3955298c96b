// A whole batch run in-process: the input is laid out as a small BBS tree,
// then orv runs on it as from the command line, automatic or conversion,
// possibly as a dry run. Besides crashes it checks what a run promises about
// the files it leaves:
//
//   dry run      no file changes;
//   conversion   a target is either as it was or rebuilt of whole records,
//                and as it was when the run stopped with an error;
//   automatic    a target keeps its old bytes and gains whole records;
//   every run    no temporary file stays behind.
//
// The control byte: bit 0 conversion, bits 1-5 the letters F P S C O of
// /U=, bit 6 --dry-run, bit 7 SCONFIG.BBS present.
// Files of the input, in order: NEGROUP.CFF, NEECHO.CFF, ORV.CFF, ORVEC.CFF,
// ORVMG.CFF, NE_AUTO.IFE, ZEP.CFG, SLIST.CFG, ZEPAREA.CFG, zepearch.bbs,
// FILECFG.PRO, ZEPEARCH.CTL, PORTAL.OKF, the zepearch.ctl in the working
// directory (ZEP's CTL list), config.ra, files.ra. NEMAIN.CFF is written
// here, naming the tree's own NE_AUTO.IFE directory.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "bbs/portal_ok_record.h"
#include "bbs/proboard_area_record.h"
#include "bbs/superbbs_area_record.h"
#include "config/configuration.h"
#include "config/main_settings.h"
#include "fuzz/fuzz_input.h"
#include "nemt/main_record.h"
#include "platform/cp437.h"
#include "zep/bbs_area_list.h"
#include "zep/utilities.h"
#include "zep/zep_area_record.h"

namespace {

using orv::fuzz::FuzzInput;
using Files = std::map<std::string, std::string>;

constexpr std::size_t kFileCount = 16;
constexpr const char* kFileNames[kFileCount] = {
    "nemt/NEGROUP.CFF",  "nemt/NEECHO.CFF",   "nemt/ORV.CFF",   "nemt/ORVEC.CFF",
    "nemt/ORVMG.CFF",    "auto/NE_AUTO.IFE",  "zep/ZEP.CFG",    "zep/SLIST.CFG",
    "zep/ZEPAREA.CFG",   "sbbs/zepearch.bbs", "pb/FILECFG.PRO", "sbbs/ZEPEARCH.CTL",
    "portal/PORTAL.OKF", "zepearch.ctl",      "ra/config.ra",   "files.ra",
};

// The targets, with the size of their records (0: text lines).
struct TargetFile {
  const char* name;
  std::size_t recordSize;
};
constexpr TargetFile kTargets[] = {
    {"sbbs/zepearch.bbs", orv::SuperBbsAreaRecord::kSize},
    {"pb/FILECFG.PRO", orv::ProBoardAreaRecord::kSize},
    {"sbbs/ZEPEARCH.CTL", 0},
    {"portal/PORTAL.OKF", orv::PortalOkRecord::kSize},
    {"zep/ZEPAREA.CFG", orv::ZepAreaRecord::kSize},
};

// The directory of PORTAL.OKF, relative to the working directory.
constexpr std::string_view kPortalDirectory = "portal";

// An input must not make the run write outside the scratch tree. ORV.CFF
// names PORTAL.OKF's directory: it is set to the tree's own.
std::string ContainedOrvCff(std::string_view content) {
  std::string cff(content);
  if (cff.size() < orv::MainSettings::kSize) return cff;
  const std::size_t at = orv::OffsetOf(orv::kMainSettingsLayout, "portalPath");
  cff[at] = static_cast<char>(kPortalDirectory.size());
  std::copy(kPortalDirectory.begin(), kPortalDirectory.end(), cff.begin() + at + 1);
  return cff;
}

// ZEP.CFG's LOGFILE may name any file; a line that names one outside the
// ZEP directory is left out.
std::string ContainedZepCfg(std::string_view content) {
  std::string kept;
  while (!content.empty()) {
    const std::size_t end = std::min(content.find('\n'), content.size());
    const std::string_view line = content.substr(0, std::min(end + 1, content.size()));
    const bool namesLog = orv::UpcaseText(line).find("LOGFILE") != std::string::npos;
    if (!namesLog || line.find_first_of(":\\/") == std::string_view::npos) kept += line;
    content.remove_prefix(line.size());
  }
  return kept;
}

// config.ra names the directory of files.ra: it keeps its letters but loses
// every character that could leave the working directory.
std::string ContainedConfigRa(std::string_view content) {
  constexpr std::size_t kDirectoryOffset = 1056, kDirectoryField = 61;
  std::string config(content);
  const std::size_t end = std::min(config.size(), kDirectoryOffset + kDirectoryField);
  for (std::size_t i = kDirectoryOffset + 1; i < end; ++i) {
    if (std::string_view("\\/:.").find(config[i]) != std::string_view::npos) config[i] = '_';
  }
  return config;
}

void LayOut(const FuzzInput& input, const std::string& root) {
  for (const char* dir : {"nemt", "auto", "zep", "sbbs", "pb", "portal", "ra"})
    orv::fuzz::Scratch::Get().Dir(dir);
  for (std::size_t i = 0; i < kFileCount; ++i) {
    const std::string_view* file = input.File(i);
    if (!file) continue;
    std::string content(*file);
    if (i == 2) content = ContainedOrvCff(content);
    if (i == 6) content = ContainedZepCfg(content);
    if (i == 14) content = ContainedConfigRa(content);
    orv::fuzz::PutFile(root + kFileNames[i], content);
  }
  std::array<uint8_t, orv::NemtMainRecord::kSize> main{};
  orv::NemtMainRecord record;
  record.newAreaDir = root + "auto/";
  record.encode(main.data());
  orv::fuzz::PutFile(root + "nemt/NEMAIN.CFF",
                     std::string_view(reinterpret_cast<const char*>(main.data()), main.size()));
  if (input.control & 0x80) orv::fuzz::PutFile(root + "sbbs/sconfig.bbs", std::string_view());
}

std::string Bytes(const Files& files, const std::string& path) {
  auto it = files.find(path);
  return it == files.end() ? std::string() : it->second;
}

void CheckTargets(const Files& before, const Files& after, const std::string& root, bool conversion,
                  int status) {
  for (const TargetFile& target : kTargets) {
    const std::string path = root + target.name;
    const std::string old = Bytes(before, path), now = Bytes(after, path);
    if (conversion) {
      // A conversion that stops leaves every target as it was.
      if (status != 0) ORV_FUZZ_CHECK(old == now && before.count(path) == after.count(path));
      if (old == now) continue;
      if (target.recordSize == 0) {
        ORV_FUZZ_CHECK(now.empty() || now.ends_with("\r\n"));
      } else {
        const std::size_t head = target.recordSize == orv::ZepAreaRecord::kSize
                                     ? orv::ZepAreaRecord::kLeadingBlockSize
                                     : 0;
        ORV_FUZZ_CHECK(now.size() >= head && (now.size() - head) % target.recordSize == 0);
      }
      continue;
    }
    // The automatic run appends: the old bytes stay, the new ones are whole.
    ORV_FUZZ_CHECK(now.size() >= old.size() && now.compare(0, old.size(), old) == 0);
    if (now.size() == old.size()) continue;
    if (target.recordSize == 0) {
      ORV_FUZZ_CHECK(now.ends_with("\r\n"));
    } else if (target.recordSize != orv::ZepAreaRecord::kSize) {
      ORV_FUZZ_CHECK((now.size() - old.size()) % target.recordSize == 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orv::fuzz::QuietProcess();
  const std::string root = orv::fuzz::Scratch::Get().root();
  static constexpr std::pair<const char*, const char*> kDirectories[] = {
      {"NEMT", "/nemt"}, {"ZEP", "/zep"}, {"SBBS", "/sbbs"}, {"PROBOARD", "/pb"}, {"RA", "/ra"}};
  for (const auto& [variable, dir] : kDirectories) setenv(variable, (root + dir).c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const FuzzInput input = orv::fuzz::SplitInput(data, size, kFileCount);
  orv::fuzz::Scratch& scratch = orv::fuzz::Scratch::Get();
  scratch.Clear();
  const std::string root = scratch.root() + "/";
  LayOut(input, root);

  const bool conversion = input.control & 1;
  const bool dryRun = input.control & 0x40;
  std::vector<std::string> args = {"orv"};
  if (dryRun) args.push_back("--dry-run");
  if (conversion) {
    std::string letters = "/U=";
    for (int bit = 0; bit < 5; ++bit) {
      if (input.control & (2 << bit)) letters += "FPSCO"[bit];
    }
    args.push_back(letters);
  }
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const Files before = orv::fuzz::Snapshot(scratch.root());
  int status;
  {
    orv::fuzz::Scratch::Inside inside;
    status = orv::RunOrv(static_cast<int>(args.size()), argv.data(), [] {});
  }
  const Files after = orv::fuzz::Snapshot(scratch.root());
  orv::ReleaseAll();
  orv::ReleaseConfiguration();

  // Only the statuses of ORV's own ends and of the runtime I/O errors.
  constexpr int kStatuses[] = {0, 1, 2, 3, 5, 100, 101, 103};
  ORV_FUZZ_CHECK(std::find(std::begin(kStatuses), std::end(kStatuses), status) !=
                 std::end(kStatuses));
  for (const auto& [path, bytes] : after) ORV_FUZZ_CHECK(path.find(".orv-") == std::string::npos);
  if (dryRun) {
    ORV_FUZZ_CHECK(before == after);
    return 0;
  }
  CheckTargets(before, after, root, conversion, status);
  return 0;
}
