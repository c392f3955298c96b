// The table of file kinds orvdump knows, looked up by file name without
// regard to case.
#include "tools/orvdump/file_kinds.h"

#include <array>

#include "bbs/portal_ok_record.h"
#include "bbs/proboard_area_record.h"
#include "bbs/ra_records.h"
#include "bbs/superbbs_area_record.h"
#include "config/area_params.h"
#include "config/configuration.h"
#include "config/main_settings.h"
#include "config/portal_magic.h"
#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "nemt/main_record.h"
#include "nemt/new_area_record.h"
#include "zep/slist_config.h"
#include "zep/target.h"
#include "zep/zep_area_record.h"

namespace orv::dump {
namespace {

// Fields are given in FileKind's order, and those left out at the end take its defaults. The array
// size must follow the rows: with too few, the remaining entries would have an empty name and no
// record dumper. The ZEPAREA.CFG row gives 0 and nullptr only to reach headName: PlanFile takes
// the head size from the detected form, and without a head dumper the block is shown as bytes.
const std::array<FileKind, 14> kKinds = {{
    {"NEMAIN.CFF", "NEMT's main settings; ORV reads the directory of NE_AUTO.IFE",
     Shape::kSingleRecord, NemtMainRecord::kSize, DumpNemtMain},
    {"NEGROUP.CFF", "NEMT's groups", Shape::kHeadAndRecords, NemtGroupRecord::kSize, DumpNemtGroup,
     kNemtHeadSize},
    {"NEECHO.CFF", "NEMT's file echoes", Shape::kHeadAndRecords, NemtEchoRecord::kSize,
     DumpNemtEcho, kNemtHeadSize},
    {"NE_AUTO.IFE", "the areas NEMT created on its own", Shape::kRecords, NemtNewAreaRecord::kSize,
     DumpNemtNewArea},
    {"ORV.CFF", "ORV's settings and the parameters of each group", Shape::kHeadAndRecords,
     AreaParams::kSize, DumpGroupParams, MainSettings::kSize, DumpMainSettings, "MainSettings"},
    {"ORVEC.CFF", "ORV's parameters of single echoes, with their override flags", Shape::kRecords,
     OrvEchoEntry::kSize, DumpOrvEchoEntry},
    {"ORVMG.CFF", "ORV's Portal magics", Shape::kRecords, PortalMagic::kSize, DumpPortalMagic},
    {"SLIST.CFG", "ZEP's special file lists", Shape::kRecords, SlistEntry::kSize, DumpSlistEntry},
    {RowOf(Target::kSuperBbs).fileName, "SuperBBS's file areas", Shape::kRecords,
     RowOf(Target::kSuperBbs).recordSize, DumpSuperBbsArea},
    {RowOf(Target::kProBoard).fileName, "ProBoard's file areas", Shape::kRecords,
     RowOf(Target::kProBoard).recordSize, DumpProBoardArea},
    {RowOf(Target::kPortal).fileName, "Portal-of-Power's OK file: magics, then file areas",
     Shape::kRecords, RowOf(Target::kPortal).recordSize, DumpPortalOk},
    {RowOf(Target::kZep).fileName, "ZEP's per-area settings", Shape::kZepArea,
     RowOf(Target::kZep).recordSize, DumpZepArea, 0, nullptr, "leading block"},
    {"config.ra", "RA's configuration; ORV reads the directory of files.ra", Shape::kSingleRecord,
     RaConfigRecord::kSize, DumpRaConfig},
    {"files.ra", "RA's file areas", Shape::kRecords, RaFilesRecord::kSize, DumpRaFiles},
}};

// The length test also keeps b[i] within range in the loop.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds only A to Z, whatever the locale: 'N' is 78 and becomes 110, 'n'. Other characters
    // must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// A view of the static table, so the span and pointers to its entries stay valid for the whole
// run.
std::span<const FileKind> FileKinds() {
  return kKinds;
}

// The first match wins, so a later row whose name differs only in case would never be found.
const FileKind* FindKind(std::string_view name) {
  for (const FileKind& kind : kKinds)
    if (SameIgnoringCase(kind.name, name)) return &kind;
  return nullptr;
}

const FileKind* KindOfPath(std::string_view path) {
  // Only '/' separates components; a backslash counts as part of the name. "bbs/negroup.cff" is
  // looked up as "negroup.cff" and finds NEGROUP.CFF, while a path ending in a slash is looked up
  // as an empty name.
  const std::size_t slash = path.find_last_of('/');
  return FindKind(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace orv::dump
