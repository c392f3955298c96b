// Bad input, one table row per case: every file that orv reads missing,
// empty, cut in its head or in a record, a directory, unreadable; length
// bytes of 255; a group index beyond the groups; overlong ZEP.CFG lines;
// NUL and 0x1A bytes in text files; a dangling symbolic link in place of a
// target. Each row names the exit status, a text the run must show and the
// files that may change: every other file stays byte for byte as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "bbs/superbbs_area_record.h"
#include "fixtures/bbs_tree.h"
#include "fixtures/temp_dir.h"
#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "nemt/new_area_record.h"
#include "zep/zep_area_record.h"

namespace orv {
namespace {

using namespace std::string_literals;
using test::BbsTree;
using test::Bytes;

const std::vector<std::string> kAutomatic = {};
const std::vector<std::string> kConversion = {"/U=FPSCO"};
const std::vector<std::string> kZepOnly = {"/U=F"};

// Names below the tree's root.
const std::string kNemain = "nemt/NEMAIN.CFF", kNegroup = "nemt/NEGROUP.CFF",
                  kNeecho = "nemt/NEECHO.CFF", kOrvCff = "nemt/ORV.CFF", kOrvec = "nemt/ORVEC.CFF",
                  kOrvmg = "nemt/ORVMG.CFF", kAuto = "auto/NE_AUTO.IFE", kZepCfg = "zep/ZEP.CFG",
                  kSlist = "zep/SLIST.CFG", kZepArea = "zep/ZEPAREA.CFG",
                  kSbbs = "sbbs/zepearch.bbs", kPro = "pb/FILECFG.PRO", kCtl = "sbbs/ZEPEARCH.CTL",
                  kPortal = "portal/PORTAL.OKF";
const std::set<std::string> kTargets = {kSbbs, kPro, kCtl, kPortal, kZepArea};

std::set<std::string> TargetsAnd(std::initializer_list<std::string> more,
                                 std::initializer_list<std::string> less = {}) {
  std::set<std::string> names = kTargets;
  names.insert(more);
  for (const std::string& name : less) names.erase(name);
  return names;
}

// The sample tree every row spoils: two groups, three echoes, two new areas,
// every target present with one old area, ZEP reading SuperBBS's areas.
class Tree {
 public:
  Tree() {
    t.Groups({"PCFILES", "AMIGA"});
    t.Echoes({{"PC_UTIL", "C:\\FILES\\UTIL", "Utilities", 0},
              {"AMI_GAMES", "D:\\AMI", "Games", 1},
              {"PC_DOCS", "C:\\DOCS", "Docs", 0}});
    MainSettings settings;
    settings.updateTargets = 31;
    settings.portalPath.assign(t.portal);
    t.Orv(settings, {test::GroupParams("PCFILES")});
    t.OrvEchoes({{test::GroupParams("PCFILES", "PC_DOCS")}});
    PortalMagic magic;
    magic.magicName.assign("NODELIST");
    t.Magics({magic});
    t.Main();
    t.NewAreas({test::NewArea("PC_NEW", "PCFILES", "New", "E:\\NEW"),
                test::NewArea("AMI_NEW", "AMIGA", "New", "E:\\AMI")});
    t.ZepCfg("BBSSYSTEM SBBS\r\nLOG N\r\n");
    test::WriteFile(t.sbbs + "/sconfig.bbs", {});
    SuperBbsAreaRecord old;
    old.name.assign("PC_UTIL");
    Bytes sbbs(SuperBbsAreaRecord::kSize);
    old.encode(sbbs.data());
    test::WriteFile(path(kSbbs), sbbs);
    test::WriteFile(path(kPro), Bytes(266, 0));
    test::WriteText(path(kCtl), "C:\\OLD 10 OLD\r\n");
    test::WriteFile(path(kPortal), Bytes(128, 0));
    test::WriteFile(path(kZepArea), Bytes(ZepAreaRecord::kSize, 0));
  }

  std::string root() const { return t.nemt.substr(0, t.nemt.size() - 5); }
  std::string path(const std::string& name) const { return root() + "/" + name; }

  void Remove(const std::string& name) const { std::remove(path(name).c_str()); }
  void Write(const std::string& name, const Bytes& bytes) const {
    test::WriteFile(path(name), bytes);
  }
  void WriteText(const std::string& name, const std::string& text) const {
    test::WriteText(path(name), text);
  }
  Bytes Read(const std::string& name) const { return test::ReadFile(path(name)); }
  void Cut(const std::string& name, std::size_t size) const {
    Bytes bytes = Read(name);
    bytes.resize(size);
    Write(name, bytes);
  }
  void MakeDirectory(const std::string& name) const {
    Remove(name);
    test::MakeDirs(path(name));
  }
  void MakeUnreadable(const std::string& name) const { chmod(path(name).c_str(), 0); }
  // A link to a file of the same name, not there, in directory dir.
  void DanglingLink(const std::string& name, const std::string& dir) const {
    Remove(name);
    const std::string to = root() + "/" + dir + "/" + name.substr(name.find('/') + 1);
    ASSERT_EQ(symlink(to.c_str(), path(name).c_str()), 0);
  }

  BbsTree t;
};

// A file of records whose every counted string claims 255 characters; the
// texts are runs of 'X'.
Bytes AllLengths255(std::size_t head, std::size_t size, std::size_t count,
                    std::initializer_list<std::size_t> fields) {
  Bytes bytes(head, 0);
  for (std::size_t n = 0; n < count; ++n) {
    Bytes record(size, 'X');
    for (std::size_t at : fields) record[at] = 255;
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

// The name is still a symbolic link, to a file or (dangling) to none.
void ExpectLink(const std::string& path, bool toAFile) {
  struct stat st;
  EXPECT_TRUE(lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << path << " is no link";
  EXPECT_EQ(stat(path.c_str(), &st) == 0, toAFile) << path;
}

struct BadInput {
  const char* name;
  std::function<void(Tree&)> spoil;
  std::vector<std::string> args;
  int status;
  std::string shown;  // a text of standard output, or of standard error for a runtime error
  std::set<std::string> changed;   // may change (or go); every other file stays
  bool needsUnprivileged = false;  // an unreadable file: run as a user who cannot read it
  std::function<void(const Tree&, const test::RunResult&)> alsoCheck = {};
  // Status 1: the line on standard error (a text of it).
  std::string diagnostic = {};
};

// The table's rows by name, in test names and messages.
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.name;
}

std::string Err100(const std::string& name) {
  return "Runtime error 100: disk read error (@/" + name + ": the file ends inside a record)";
}

std::string CannotOpen(const std::string& name,
                       const std::string& reason = "No such file or directory") {
  return "orv: cannot open @/" + name + ": " + reason + "\n";
}

// A target left out: its console line, and its line on standard error.
std::string NotUpdated(const std::string& name, const std::string& reason) {
  const std::string file = name.substr(name.find('/') + 1);
  return "ERROR: " + file + " not updated (@/" + name + ": " + reason + ")";
}
std::string NotUpdatedDiagnostic(const std::string& name, const std::string& reason) {
  return "@/" + name + ": " + reason + "; " + name.substr(name.find('/') + 1) + " not updated";
}

const std::string kGroupsHead(kNemtHeadSize, 0);

std::vector<BadInput> Cases() {
  using T = Tree&;
  return {
      // Missing.
      {"NemainMissing",
       [](T x) { x.Remove(kNemain); },
       kAutomatic,
       1,
       "Error opening NEMAIN.CFF! Aborted...",
       {},
       false,
       {},
       CannotOpen(kNemain)},
      {"NegroupMissing",
       [](T x) { x.Remove(kNegroup); },
       kAutomatic,
       1,
       "ERROR: NEGROUP.CFF not found! Aborting...",
       {},
       false,
       {},
       CannotOpen(kNegroup)},
      {"NeechoMissing",
       [](T x) { x.Remove(kNeecho); },
       kConversion,
       1,
       "ERROR: NEECHO.CFF not found! Aborting...",
       {},
       false,
       {},
       CannotOpen(kNeecho)},
      {"NeAutoMissing",
       [](T x) { x.Remove(kAuto); },
       kAutomatic,
       0,
       "Nothing to do.... (NE_AUTO.IFE not exist)",
       {}},
      // Without ORV.CFF only the default target, ZEP, is updated.
      {"OrvCffMissing",
       [](T x) { x.Remove(kOrvCff); },
       kAutomatic,
       0,
       "ERROR: Warning: ORV.CFF not found! Using defaults...",
       {kZepArea, kAuto}},
      {"OrvecMissing", [](T x) { x.Remove(kOrvec); }, kConversion, 0,
       "ERROR: Warning: ORVEC.CFF not found! Using defaults...", TargetsAnd({kAuto})},
      {"OrvmgMissing", [](T x) { x.Remove(kOrvmg); }, kConversion, 0,
       "ERROR: Warning: ORVMG.CFF not found...", TargetsAnd({kAuto})},
      {"ZepCfgMissing", [](T x) { x.Remove(kZepCfg); }, kAutomatic, 0, "Updating Portal-OK-File...",
       TargetsAnd({kAuto}, {kZepArea})},
      {"SlistMissing", [](T x) { x.Remove(kSlist); }, kAutomatic, 0, "Found new Area: PC_NEW",
       TargetsAnd({kAuto})},
      {"SuperBbsListMissing",
       [](T x) { x.Remove(kSbbs); },
       kZepOnly,
       1,
       "ERROR: ZEPEARCH.BBS not found!",
       {},
       false,
       {},
       CannotOpen(kSbbs)},
      {"ConfigRaMissing",
       [](T x) { x.WriteText(kZepCfg, "BBSSYSTEM RA1\r\nLOG N\r\n"); },
       kZepOnly,
       1,
       "ERROR: CONFIG.RA not found!",
       {},
       false,
       {},
       "orv: cannot open config.ra: No such file or directory\n"},
      {"ProBoardListMissing",
       [](T x) {
         x.WriteText(kZepCfg, "BBSSYSTEM PB\r\nLOG N\r\n");
         x.Remove(kPro);
       },
       kZepOnly,
       1,
       "ERROR: FILECFG.PRO not found!",
       {},
       false,
       {},
       CannotOpen("pb/filecfg.pro")},
      {"CtlListMissing",
       [](T x) { x.WriteText(kZepCfg, "BBSSYSTEM CTL\r\nLOG N\r\n"); },
       kZepOnly,
       1,
       "ERROR: ZEPEARCH.CTL not found!",
       {},
       false,
       {},
       "orv: cannot open zepearch.ctl: No such file or directory\n"},

      // Empty.
      {"NemainEmpty", [](T x) { x.Write(kNemain, {}); }, kAutomatic, 100, Err100(kNemain), {}},
      {"NegroupEmpty", [](T x) { x.Write(kNegroup, {}); }, kAutomatic, 0,
       "Found new Area: PC_NEW - Group: PCFILES", TargetsAnd({kAuto})},
      {"NeechoEmpty", [](T x) { x.Write(kNeecho, {}); }, kConversion, 100, Err100(kNeecho), {}},
      {"NeAutoEmpty",
       [](T x) { x.Write(kAuto, {}); },
       kAutomatic,
       0,
       "Updating SuperBBS-Config...",
       {kAuto}},
      {"OrvCffEmpty",
       [](T x) { x.Write(kOrvCff, {}); },
       kAutomatic,
       0,
       "Found new Area: PC_NEW",
       {kZepArea, kAuto}},
      {"OrvecEmpty", [](T x) { x.Write(kOrvec, {}); }, kConversion, 0, "Echo: PC_DOCS",
       TargetsAnd({kAuto})},
      {"ZepCfgEmpty", [](T x) { x.Write(kZepCfg, {}); }, kAutomatic, 0, "Updating ZEP-Config...",
       TargetsAnd({kAuto})},
      {"ZepAreaEmpty", [](T x) { x.Write(kZepArea, {}); }, kConversion, 0, "Updating ZEP-Config...",
       TargetsAnd({kAuto})},

      // Cut in the head.
      {"NemainCutInItsBlocks",
       [](T x) { x.Cut(kNemain, 500); },
       kAutomatic,
       100,
       Err100(kNemain),
       {}},
      {"NegroupCutInItsHead",
       [](T x) { x.Cut(kNegroup, 2); },
       kAutomatic,
       100,
       Err100(kNegroup),
       {}},
      {"NeechoCutInItsHead", [](T x) { x.Cut(kNeecho, 2); }, kConversion, 100, Err100(kNeecho), {}},
      {"OrvCffCutInItsSettings",
       [](T x) { x.Cut(kOrvCff, 100); },
       kAutomatic,
       100,
       Err100(kOrvCff),
       {}},

      // Cut in a record.
      {"NegroupCutInARecord",
       [](T x) { x.Cut(kNegroup, kNemtHeadSize + 70 + 30); },
       kAutomatic,
       100,
       Err100(kNegroup),
       {}},
      {"NeechoCutInARecord",
       [](T x) { x.Cut(kNeecho, kNemtHeadSize + 465 + 100); },
       kConversion,
       100,
       Err100(kNeecho),
       {}},
      {"OrvCffCutInARecord",
       [](T x) { x.Cut(kOrvCff, 142 + 100); },
       kAutomatic,
       100,
       Err100(kOrvCff),
       {}},
      {"OrvecCutInARecord", [](T x) { x.Cut(kOrvec, 100); }, kConversion, 100, Err100(kOrvec), {}},
      {"OrvmgCutInARecord", [](T x) { x.Cut(kOrvmg, 100); }, kConversion, 100, Err100(kOrvmg), {}},
      {"NeAutoCutInARecord",
       [](T x) { x.Cut(kAuto, 230 + 100); },
       kAutomatic,
       100,
       Err100(kAuto),
       {}},
      // A target left out: the others are written, NE_AUTO.IFE stays.
      {"SuperBbsTargetCutInARecord",
       [](T x) { x.Cut(kSbbs, 100); },
       kAutomatic,
       1,
       NotUpdated(kSbbs, "ends in a partial record"),
       TargetsAnd({}, {kSbbs}),
       false,
       {},
       NotUpdatedDiagnostic(kSbbs, "ends in a partial record")},
      {"ZepAreaTargetCutInARecord",
       [](T x) { x.Write(kZepArea, Bytes(2 * 92 + 7, 0)); },
       kAutomatic,
       1,
       NotUpdated(kZepArea, "ends in a partial record"),
       TargetsAnd({}, {kZepArea}),
       false,
       {},
       NotUpdatedDiagnostic(kZepArea, "ends in a partial record")},
      {"SlistCutInARecord", [](T x) { x.Write(kSlist, Bytes(389 + 100, 'S')); }, kAutomatic, 0,
       "Found new Area: AMI_NEW", TargetsAnd({kAuto})},

      // A directory in place of a file.
      {"NemainIsADirectory",
       [](T x) { x.MakeDirectory(kNemain); },
       kAutomatic,
       1,
       "Error opening NEMAIN.CFF! Aborted...",
       {},
       false,
       {},
       CannotOpen(kNemain, "Is a directory")},
      {"NegroupIsADirectory",
       [](T x) { x.MakeDirectory(kNegroup); },
       kAutomatic,
       1,
       "ERROR: NEGROUP.CFF could not be read! Aborting...",
       {},
       false,
       {},
       CannotOpen(kNegroup, "Is a directory")},
      // Only a file that is not there is missing: a directory in its place
      // stops the run before any target is touched.
      {"NeAutoIsADirectory",
       [](T x) { x.MakeDirectory(kAuto); },
       kAutomatic,
       1,
       "Error opening NE_AUTO.IFE! Aborted...",
       {},
       false,
       {},
       CannotOpen(kAuto, "Is a directory")},
      {"ZepCfgIsADirectory",
       [](T x) { x.MakeDirectory(kZepCfg); },
       kAutomatic,
       1,
       "ERROR: ZEP.CFG could not be read! Aborting...",
       {},
       false,
       {},
       CannotOpen(kZepCfg, "Is a directory")},
      // A name there that leads to no file: an error naming the link and its
      // target, never a file not made yet.
      {"OrvCffDanglingLink",
       [](T x) { x.DanglingLink(kOrvCff, "share"); },
       kAutomatic,
       1,
       "ERROR: ORV.CFF could not be read! Aborting...",
       {},
       false,
       {},
       CannotOpen(kOrvCff, "a symbolic link to @/share/ORV.CFF, which is not there")},
      {"ZepCfgDanglingLink",
       [](T x) { x.DanglingLink(kZepCfg, "share"); },
       kAutomatic,
       1,
       "ERROR: ZEP.CFG could not be read! Aborting...",
       {},
       false,
       {},
       CannotOpen(kZepCfg, "a symbolic link to @/share/ZEP.CFG, which is not there")},
      {"TargetIsADirectoryInTheAutomaticRun",
       [](T x) { x.MakeDirectory(kPro); },
       kAutomatic,
       1,
       NotUpdated(kPro, "Is a directory"),
       TargetsAnd({}, {kPro}),
       false,
       {},
       NotUpdatedDiagnostic(kPro, "Is a directory")},
      {"TargetIsADirectoryInTheConversion",
       [](T x) { x.MakeDirectory(kPro); },
       kConversion,
       1,
       NotUpdated(kPro, "Is a directory"),
       TargetsAnd({}, {kPro}),
       false,
       {},
       NotUpdatedDiagnostic(kPro, "Is a directory")},

      // Unreadable.
      {"NegroupUnreadable",
       [](T x) { x.MakeUnreadable(kNegroup); },
       kAutomatic,
       1,
       "ERROR: NEGROUP.CFF could not be read! Aborting...",
       {},
       true,
       {},
       CannotOpen(kNegroup, "Permission denied")},
      // A file that is there but cannot be read is never taken for a
      // missing one: no defaults in place of what it holds, no target left
      // without its areas while NE_AUTO.IFE goes.
      {"OrvCffUnreadable",
       [](T x) { x.MakeUnreadable(kOrvCff); },
       kAutomatic,
       1,
       "ERROR: ORV.CFF could not be read! Aborting...",
       {},
       true,
       {},
       CannotOpen(kOrvCff, "Permission denied")},
      {"OrvecUnreadable",
       [](T x) { x.MakeUnreadable(kOrvec); },
       kConversion,
       1,
       "ERROR: ORVEC.CFF could not be read! Aborting...",
       {},
       true,
       {},
       CannotOpen(kOrvec, "Permission denied")},
      {"OrvmgUnreadable",
       [](T x) { x.MakeUnreadable(kOrvmg); },
       kConversion,
       1,
       "ERROR: ORVMG.CFF could not be read! Aborting...",
       {},
       true,
       {},
       CannotOpen(kOrvmg, "Permission denied")},
      {"NeAutoUnreadable",
       [](T x) { x.MakeUnreadable(kAuto); },
       kAutomatic,
       1,
       "Error opening NE_AUTO.IFE! Aborted...",
       {},
       true,
       {},
       CannotOpen(kAuto, "Permission denied")},
      {"ZepCfgUnreadable",
       [](T x) { x.MakeUnreadable(kZepCfg); },
       kAutomatic,
       1,
       "ERROR: ZEP.CFG could not be read! Aborting...",
       {},
       true,
       {},
       CannotOpen(kZepCfg, "Permission denied")},
      {"SlistUnreadable",
       [](T x) {
         x.Write(kSlist, Bytes(389, 'S'));
         x.MakeUnreadable(kSlist);
       },
       kAutomatic,
       1,
       "ERROR: SLIST.CFG could not be read! Aborting...",
       {},
       true,
       {},
       CannotOpen(kSlist, "Permission denied")},
      {"SconfigUnreadable",
       [](T x) { x.MakeUnreadable("sbbs/sconfig.bbs"); },
       kZepOnly,
       1,
       "ERROR: SCONFIG.BBS could not be read! Aborting...",
       {},
       true,
       {},
       CannotOpen("sbbs/sconfig.bbs", "Permission denied")},
      // ZEP's list read from SuperBBS's, which the run also rebuilds: an
      // unreadable one is no missing one that the run may begin anew.
      {"SuperBbsListUnreadableWhileRebuilt",
       [](T x) { x.MakeUnreadable(kSbbs); },
       {"/U=FS"},
       1,
       "ERROR: ZEPEARCH.BBS not found!",
       {},
       true,
       {},
       CannotOpen(kSbbs, "Permission denied")},
      // The old ZEPAREA.CFG holds every area's ZEP values: a conversion that
      // cannot read it leaves ZEP out rather than rebuild it without them.
      // The other targets still get the bare tags that ZEP looks areas up by.
      {"ZepAreaUnreadableInTheConversion", [](T x) { x.MakeUnreadable(kZepArea); }, kConversion, 1,
       NotUpdated(kZepArea, "Permission denied"), TargetsAnd({}, {kZepArea}), true,
       [](const Tree& x, const test::RunResult&) {
         const Bytes sbbs = test::ReadFile(x.path(kSbbs));
         ASSERT_GE(sbbs.size(), SuperBbsAreaRecord::kSize);
         EXPECT_EQ(SuperBbsAreaRecord::decode(sbbs.data()).name.str(), "PC_UTIL");
       },
       NotUpdatedDiagnostic(kZepArea, "Permission denied")},
      // ZEP left out this once: the new area still gets the bare tag in
      // SuperBBS's list, as every other area there, for ZEP to find it by
      // once ZEPAREA.CFG is mended.
      {"ZepAreaUnreadable", [](T x) { x.MakeUnreadable(kZepArea); }, kAutomatic, 1,
       NotUpdated(kZepArea, "Permission denied"), TargetsAnd({}, {kZepArea}), true,
       [](const Tree& x, const test::RunResult&) {
         const auto records =
             test::SplitRecords(test::ReadFile(x.path(kSbbs)), SuperBbsAreaRecord::kSize);
         ASSERT_EQ(records.size(), 3u);
         EXPECT_EQ(SuperBbsAreaRecord::decode(records[1].data()).name.str(), "PC_NEW");
       },
       NotUpdatedDiagnostic(kZepArea, "Permission denied")},

      // Length bytes of 255: every text is cut to its field.
      {"NeAutoLengths255",
       [](T x) {
         x.Write(kAuto, AllLengths255(0, NemtNewAreaRecord::kSize, 2, {0, 16, 57, 126}));
       },
       kAutomatic, 0,
       "Found new Area: " + std::string(15, 'X') + " - Group: " + std::string(40, 'X'),
       TargetsAnd({kAuto})},
      {"NeechoLengths255",
       [](T x) {
         x.Write(kNeecho, AllLengths255(kNemtHeadSize, 465, 3, {0, 16, 87}));
       },
       kConversion, 0, "Echo: " + std::string(15, 'X') + " - Group: ", TargetsAnd({kAuto})},
      {"NegroupLengths255",
       [](T x) { x.Write(kNegroup, AllLengths255(kNemtHeadSize, 70, 2, {0})); }, kConversion, 0,
       "Echo: PC_UTIL - Group: " + std::string(40, 'X'), TargetsAnd({kAuto})},
      {"OrvCffLengths255",
       [](T x) {
         Bytes cff = AllLengths255(0, 142, 1, {6, 74});
         for (std::size_t at : {0, 1, 3, 4, 5}) cff[at] = 0;
         cff[0] = 1;   // deleteAutoFile
         cff[2] = 31;  // every target
         Bytes group = AllLengths255(
             0, 212, 1,
             {0, 41, 57, 63, 66, 72, 81, 90, 99, 110, 116, 151, 157, 167, 171, 182, 191});
         cff.insert(cff.end(), group.begin(), group.end());
         x.Write(kOrvCff, cff);
       },
       kAutomatic,
       1,
       "Found new Area: PC_NEW",
       TargetsAnd({}, {kPortal}),
       false,
       {},
       "PORTAL.OKF: No such file or directory; PORTAL.OKF not updated"},
      {"ZepAreaLengths255",
       [](T x) { x.Write(kZepArea, AllLengths255(0, ZepAreaRecord::kSize, 3, {0})); },
       kZepOnly,
       0,
       "Updating ZEP-Config...",
       {kZepArea, kAuto}},
      {"SuperBbsListLengths255",
       [](T x) {
         x.Write(kSbbs, AllLengths255(0, SuperBbsAreaRecord::kSize, 3, {0, 61, 155}));
       },
       kZepOnly,
       0,
       "Updating ZEP-Config...",
       {kZepArea, kAuto}},

      // A group index beyond the groups: no group, the default parameters.
      {"GroupIndexBeyondTheGroups",
       [](T x) {
         Bytes echoes = x.Read(kNeecho);
         echoes[kNemtHeadSize + 174] = 0xE7;
         echoes[kNemtHeadSize + 175] = 0x03;
         x.Write(kNeecho, echoes);
       },
       kConversion, 0, "Echo: PC_UTIL - Group: \n", TargetsAnd({kAuto})},

      // ZEP.CFG lines of 1,000 characters: the rest of a line is dropped, and
      // the next line still counts (here it sends ZEP to a missing list).
      {"ZepCfgLongLines",
       [](T x) {
         x.WriteText(kZepCfg, "NODESCRIPTION " + std::string(986, 'x') + "\r\nLOG N" +
                                  std::string(995, ' ') + "\r\n; " + std::string(998, ';') +
                                  "\r\nBBSSYSTEM CTL\r\n");
       },
       kZepOnly,
       1,
       "ERROR: ZEPEARCH.CTL not found!",
       {},
       false,
       {},
       "orv: cannot open zepearch.ctl: No such file or directory\n"},

      // NUL and 0x1A in text files: a NUL is a character, 0x1A ends the text.
      {"ZepCfgTextEnd",
       [](T x) { x.WriteText(kZepCfg, std::string("LOG N\r\n\x1A\r\nBBSSYSTEM CTL\r\n")); },
       kZepOnly,
       0,
       "Updating ZEP-Config...",
       {kZepArea, kAuto}},
      {"ZepCfgNul",
       [](T x) { x.WriteText(kZepCfg, "LOG N\r\nBBS\0SYSTEM CTL\r\n"s); },
       kZepOnly,
       0,
       "Updating ZEP-Config...",
       {kZepArea, kAuto}},
      {"CtlListNulAndTextEnd",
       [](T x) {
         x.WriteText(kZepCfg, "BBSSYSTEM CTL\r\nLOG N\r\n");
         x.WriteText("cwd/zepearch.ctl", "C:\\A\0B 10 PC_UTIL\r\n\x1A\r\nbad"s);
       },
       kZepOnly,
       0,
       "Updating ZEP-Config...",
       {kZepArea, kAuto}},
      {"CtlTargetNul", [](T x) { x.WriteText(kCtl, "C:\\OLD\0 10 OLD\r\n\x1A"s); }, kAutomatic, 0,
       "Updating ZEPEARCH.CTL...", TargetsAnd({kAuto})},

      // A dangling symbolic link in place of a target.
      {"DanglingLinkInTheAutomaticRun", [](T x) { x.DanglingLink(kSbbs, "nowhere"); }, kAutomatic,
       1, NotUpdated(kSbbs, "a symbolic link to @/nowhere/zepearch.bbs, which is not there"),
       TargetsAnd({}, {kSbbs}), false,
       [](const Tree& x, const test::RunResult&) { ExpectLink(x.path(kSbbs), false); },
       NotUpdatedDiagnostic(kSbbs,
                            "a symbolic link to @/nowhere/zepearch.bbs, which is not there")},
      // The link stays; the conversion writes the file it points to, and
      // leaves the target out when that cannot be created.
      {"DanglingLinkInTheConversion", [](T x) { x.DanglingLink(kPro, "nowhere"); }, kConversion, 1,
       "ERROR: FILECFG.PRO not updated (@/nowhere/FILECFG.PRO: No such file or directory)",
       TargetsAnd({}, {kPro}), false,
       [](const Tree& x, const test::RunResult& r) {
         ExpectLink(x.path(kPro), false);
         EXPECT_EQ(r.out.find("Updating Proboard-Config"), std::string::npos) << r.out;
       },
       "@/nowhere/FILECFG.PRO: No such file or directory; FILECFG.PRO not updated"},
      {"DanglingLinkIntoADirectoryInTheConversion",
       [](T x) {
         test::MakeDirs(x.path("elsewhere"));
         x.DanglingLink(kPro, "elsewhere");
       },
       kConversion, 0, "Updating Proboard-Config...", TargetsAnd({kAuto, "elsewhere/FILECFG.PRO"}),
       false,
       [](const Tree& x, const test::RunResult&) {
         ExpectLink(x.path(kPro), true);
         EXPECT_EQ(x.Read(kPro).size(), 3u * 266);
       }},
  };
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

// Root reads every file: an unreadable file needs a run as another user,
// who then owns the rest of the tree.
constexpr uid_t kUnprivilegedUser = 65534;

void GiveTree(const std::string& root, uid_t user) {
  EXPECT_EQ(lchown(root.c_str(), user, user), 0);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    EXPECT_EQ(lchown(entry.path().c_str(), user, user), 0) << entry.path();
}

TEST_P(BadInputTest, StopsOrCarriesOnAsDesigned) {
  const BadInput& c = GetParam();
  Tree tree;
  test::RunOptions options;
  options.args = c.args;
  options.env = tree.t.Env();
  options.cwd = tree.t.cwd;
  if (c.needsUnprivileged && geteuid() == 0) {
    // The build may lie where that user cannot reach (a home of mode 700):
    // the user runs a copy of orv inside the tree.
    options.binary = tree.root() + "/orv";
    std::filesystem::copy_file(ORV_BINARY, options.binary);
    GiveTree(tree.root(), kUnprivilegedUser);
    options.userId = kUnprivilegedUser;
  }
  c.spoil(tree);
  const auto before = tree.t.Snapshot();
  const test::RunResult r = test::RunProgram(options);

  EXPECT_EQ(r.status, c.status) << r.out << r.err;
  const auto rooted = [&](std::string text) {
    for (auto at = text.find("@/"); at != std::string::npos; at = text.find("@/", at))
      text.replace(at, 1, tree.root());
    return text;
  };
  const std::string shown = rooted(c.shown);
  const std::string& where = c.status >= 100 ? r.err : r.out;
  EXPECT_NE(where.find(shown), std::string::npos)
      << "expected: " << shown << "\nout: " << r.out << "\nerr: " << r.err;
  // A normal end writes nothing to standard error; an error stop one line
  // with the file and the reason.
  if (c.status == 0) {
    EXPECT_EQ(test::WithoutKeptBackups(r.err), "");
  } else if (c.status == 1) {
    EXPECT_NE(r.err.find(rooted(c.diagnostic)), std::string::npos)
        << "expected: " << rooted(c.diagnostic) << "\nerr: " << r.err;
    EXPECT_FALSE(c.diagnostic.empty()) << r.err;
  }

  const auto after = tree.t.Snapshot();
  for (const auto& [path, bytes] : before) {
    const std::string name = path.substr(tree.root().size() + 1);
    if (c.changed.count(name)) continue;
    auto it = after.find(path);
    EXPECT_TRUE(it != after.end() && it->second == bytes) << name << " changed";
  }
  for (const auto& [path, bytes] : after) {
    const std::string name = path.substr(tree.root().size() + 1);
    EXPECT_TRUE(before.count(path) || c.changed.count(name) || test::IsBackup(name))
        << name << " appeared";
  }
  if (c.alsoCheck) c.alsoCheck(tree, r);
  // No temporary file of a replacement is left anywhere.
  for (const std::string& dir :
       {tree.t.nemt, tree.t.zep, tree.t.sbbs, tree.t.proboard, tree.t.portal, tree.t.cwd}) {
    for (const std::string& name : test::ListDir(dir))
      EXPECT_EQ(name.find(".orv-"), std::string::npos) << dir << "/" << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
