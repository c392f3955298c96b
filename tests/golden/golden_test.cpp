// The batch runs' output held to the bytes stored beside this file.
//
// Each case lays out a small BBS tree, runs the orv under test on it once,
// and compares what the run left behind with what is stored in
// tests/golden/<case>/:
//
//   status   the exit status, as a decimal line
//   stdout   standard output (the console), stderr standard error
//   removed  the files the run removed, one a line
//   inputs   every file of the tree before the run, with its size and
//            FNV-1a digest: a fixture that lays out other bytes than the
//            stored results were made from is told apart from a run that
//            writes other bytes
//   tree/    every file the run wrote, changed or added, at its place in
//            the tree (a target, its backup "~", ZEP.LOG)
//
// Only what differs from run to run is made alike before the comparison:
// the tree's own temporary path in the console and in ZEP.LOG becomes
// "<tree>", and the times of ZEP.LOG's lines become "hh:mm:ss".
//
// When the output is meant to change, store it again and review the diff:
//
//   ORV_GOLDEN_UPDATE=1 build/tests/golden_tests    (or tests/golden/regenerate)
//   git diff --stat tests/golden; build/tools/orvdump/orvdump <file> to read one
//
// A case added below gets its stored files the same way; a stored case no
// longer defined here fails EveryStoredCaseIsDefined.
//
// The trees lie in TMPDIR, so the same cases run on another file system
// by pointing TMPDIR at it (tests/fs). With ORV_GOLDEN_NOTICE=1 standard
// error may then hold one line more than stored: the notice of a file
// system that keeps no owner or mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "bbs/portal_ok_record.h"
#include "bbs/proboard_area_record.h"
#include "bbs/ra_records.h"
#include "bbs/superbbs_area_record.h"
#include "fixtures/bbs_tree.h"
#include "fixtures/nemt_files.h"
#include "fixtures/record_bytes.h"
#include "fixtures/run_orv.h"
#include "fixtures/temp_dir.h"
#include "platform/record_layout.h"
#include "zep/zep_area_record.h"
#include "zep/zep_area_shape.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::EchoSpec;
using test::NewArea;
using test::OrvEchoEntry;

const std::string kGoldenDir = ORV_SOURCE_DIR "/tests/golden";

bool Switched(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::string(value) != "0";
}

bool Updating() {
  return Switched("ORV_GOLDEN_UPDATE");
}

// ---------------------------------------------------------------------------
// The trees.
//
// Every tree has the same directories below its root, which is DOS drive T:
// (nemt, zep, sbbs, pb, portal, auto, cwd, ra), and drive C: below it for the
// check. NEMT and ZEP are named as DOS directories, SBBS and PROBOARD as host
// ones, so both ways of naming reach the run. Everything stored in a file
// is a DOS name, so that the inputs are the same bytes in every tree.

struct Tree {
  Tree() : root(t.nemt.substr(0, t.nemt.size() - std::string("/nemt").size())) {
    test::MakeDirs(root + "/c");
    test::MakeDirs(root + "/ra");
    env = {{"NEMT", "T:\\NEMT"},        {"ZEP", "T:\\ZEP"}, {"SBBS", t.sbbs},
           {"PROBOARD", t.proboard},    {"RA", "T:\\RA"},   {"ORV_DRIVE_T", root},
           {"ORV_DRIVE_C", root + "/c"}};
  }

  void File(const std::string& relative, const Bytes& bytes) const {
    test::MakeDirs(fs::path(root + "/" + relative).parent_path().string());
    test::WriteFile(root + "/" + relative, bytes);
  }
  void Text(const std::string& relative, const std::string& text) const {
    File(relative, Bytes(text.begin(), text.end()));
  }
  // A share mounted through FUSE (SMB) learns of the close of a file the
  // case has just written only a moment after it returns, and refuses to
  // remove it until then.
  void Remove(const std::string& relative) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::error_code error;
    while (!fs::remove(root + "/" + relative, error) && error &&
           error == std::errc::device_or_resource_busy &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (error) throw fs::filesystem_error("cannot remove", root + "/" + relative, error);
  }

  test::BbsTree t;
  const std::string root;
  std::map<std::string, std::string> env;
  bool terminal = false;
};

// Texts cut to their fields, with code page 437 characters.
const std::string kLongTag = "DATEN_\x8E\x99\x9A_LANG5";  // 15 characters
const std::string kLongPath =
    "E:\\SEHR\\LANGER\\PFAD\\MIT\\VIELEN\\EBENEN\\BIS\\ZUM\\ENDE\\DES\\FELDES\\X7890123";  // 70
const std::string kLongDescription =
    "Gr\x81\xE1 Gott aus M\x81nchen: \x8Epfel, N\x81sse und B\x84ume, pa\xE1t nicht!!!";  // 60
const std::string kLongGroup = "A_GROUP_NAME_OF_FORTY_FIVE_CHARACTERS_LONG_XY";  // 45, kept 40
const std::string kNationalGroup = "dateien-\x84\x94\x81";  // lower case umlauts

// Each group's parameters: every field that reaches a record set, and set
// apart from the defaults and from the other groups.
AreaParams PcFilesParams() {
  AreaParams a = test::GroupParams("PCFILES");
  a.sbbsSecurity.assign("10");
  a.sbbsMinAge.assign("18");
  a.sbbsMinBps.assign("2400");
  a.sbbsFlagsA.assign("A-C-----");
  a.sbbsFlagsB.assign("--------");
  a.sbbsFlagsC.assign("XXXXXXXX");
  a.sbbsFlagsD.assign("-------Z");
  a.sbbsOptions = kSbbsTemplate | kSbbsDownload | kSbbsUpload | kSbbsDupeScan;
  a.pbAccessLevel.assign("20");
  a.pbAccessFlags.assign("AZ16");
  a.pbOptions = kPbCdRom | kPbFreeArea;
  a.pbMaxFiles.assign("7");
  a.pbMaxKb.assign("70000");  // beyond 16 bits
  a.popNodeStatus = 1;
  a.popFreeArea = 2;
  a.popLevel.assign("300");  // beyond 8 bits
  a.popPassword.assign("SECRET");
  a.popKeys.assign("10000001");
  a.popTaskNumber.assign("3");
  a.zepSwitches = kZepProcessArea | kZepNoTextDeletion | kZepNoListHeader;
  a.zepSorting = 3;
  a.zepHeader = 3;
  a.zepAnnounce = 0x0105;
  a.zepSlist = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  return a;
}

// Named in lower case: matched to NEGROUP.CFF's group without regard to case.
AreaParams AmigaParams() {
  AreaParams a = test::GroupParams("amiga");
  a.sbbsSecurity.assign(" 5");  // a leading blank
  a.sbbsMinAge.assign("x");     // not a number
  a.sbbsFlagsB.assign("Q-Q-----");
  a.sbbsOptions = 0;
  a.pbAccessLevel.assign("x1");
  a.pbAccessFlags.assign("zM3");  // a lower-case letter
  a.pbOptions = kPbInTopFiles;
  a.pbMaxFiles.assign("65535");
  a.pbMaxKb.assign("");
  a.popNodeStatus = 2;
  a.popFreeArea = 0;
  a.popLevel.assign("255");
  a.popKeys.assign("01X1");  // short, and not only 0 and 1
  a.popTaskNumber.assign("");
  a.zepSwitches = kZepListInAllNew | kZepDeleteMissing;
  a.zepSorting = 7;  // beyond the sort modes
  a.zepHeader = kZepHeaderDefault;
  a.zepSlist = {0xFF, 0, 0, 0, 0, 0, 0, 0, 0x80};
  return a;
}

AreaParams NationalParams() {
  AreaParams a = test::GroupParams(kNationalGroup);
  a.sbbsSecurity.assign("");     // two blanks in a row in the control file
  a.sbbsFlagsC.assign("-----");  // shorter than eight
  a.pbAccessLevel.assign("65536");
  a.pbOptions = 0;
  a.popNodeStatus = 7;  // beyond the choices
  a.popFreeArea = 9;
  a.popPassword.assign("\x8E\x99\x9A");
  a.zepSwitches = 0;
  a.zepSorting = 0;
  a.zepHeader = 266;  // the low byte is stored
  return a;
}

// An echo's own values, apart from every group's.
AreaParams OverrideParams(const std::string& tag, int which) {
  AreaParams a = test::GroupParams("", tag);
  const std::string n = std::to_string(which);
  a.sbbsSecurity.assign("9" + n);
  a.sbbsMinAge.assign(n);
  a.sbbsFlagsA.assign("-------" + n);
  a.sbbsFlagsD.assign(n + "-------");
  a.sbbsOptions = static_cast<uint16_t>(which);
  a.pbAccessLevel.assign("8" + n);
  a.pbAccessFlags.assign("B" + n);
  a.pbOptions = static_cast<uint16_t>(which & 7);
  a.pbMaxFiles.assign("4" + n);
  a.pbMaxKb.assign("5" + n);
  a.popNodeStatus = static_cast<uint16_t>(which % 3);
  a.popFreeArea = static_cast<uint16_t>((which + 1) % 3);
  a.popLevel.assign("6" + n);
  a.popPassword.assign("ECHO" + n);
  a.popKeys.assign("0000000" + std::string(which % 2 ? "1" : "0"));
  a.popTaskNumber.assign(n);
  a.zepSwitches = static_cast<uint16_t>(which * 5 % 64);
  a.zepSorting = static_cast<uint16_t>(which % 4);
  a.zepHeader = static_cast<uint16_t>(which % 10);
  a.zepAnnounce = static_cast<uint16_t>(which);
  a.zepSlist = {static_cast<uint8_t>(which), 0, 0, 0, 0, 0, 0, 0, 0};
  return a;
}

OrvEchoEntry Override(const std::string& tag, int which, bool sbbs, bool pb, bool pop, bool zep) {
  OrvEchoEntry e{OverrideParams(tag, which)};
  e.overrideSbbs = sbbs;
  e.overridePb = pb;
  e.overridePop = pop;
  e.overrideZep = zep;
  return e;
}

MainSettings AllTargets() {
  MainSettings m;
  m.updateTargets = kUpdateZep | kUpdateProBoard | kUpdateSuperBbs | kUpdateCtl | kUpdatePortal;
  m.portalPath.assign("T:\\PORTAL");
  return m;
}

const std::vector<std::string> kGroups = {"PCFILES", "Amiga", kNationalGroup, "PCFILES",
                                          kLongGroup};

const std::vector<EchoSpec> kEchoes = {
    {"PC_UTIL", "C:\\FILES\\UTIL\\", "Utilities", 0, 1},
    {"AMI_GAMES", "D:\\AMI", "Games", 1, 2},
    {"PC_DOCS", "C:\\", "Docs", 0, 3},
    {kLongTag, kLongPath, kLongDescription, 2, 4},
    {"NO_GROUP", "E:\\X\\", "", 99, 5},  // a group index beyond the groups
    {"ovr_all", "F:\\OVR", "Every override", 0, 6},
    {"LONGGRP", "G:\\", "In the long group", 4, 7},
    {"PC_DUP", "C:\\DUP", "The second PCFILES", 3, 8},  // the first group of a name counts
};

PortalMagic Magic(const std::string& name, const std::string& path, uint16_t nodeStatus,
                  uint16_t freeArea, const std::string& level, const std::string& password,
                  const std::string& keys, const std::string& task) {
  PortalMagic m;
  m.magicName.assign(name);
  m.magicPath.assign(path);
  m.nodeStatus = nodeStatus;
  m.freeArea = freeArea;
  m.level.assign(level);
  m.password.assign(password);
  m.keys.assign(keys);
  m.taskNumber.assign(task);
  return m;
}

template <typename Record>
Bytes Records(const std::vector<Record>& records) {
  return test::RecordBytes(records);
}

SuperBbsAreaRecord SbbsArea(const std::string& name, const std::string& path = "C:\\OLD") {
  SuperBbsAreaRecord r;
  r.name.assign(name);
  r.path.assign(path);
  r.security = 1;
  return r;
}

ProBoardAreaRecord PbArea(const std::string& name, const std::string& path = "C:\\OLD") {
  ProBoardAreaRecord r;
  r.name = name;
  r.path = path;
  r.level = 1;
  return r;
}

PortalOkRecord PortalArea(const std::string& path) {
  PortalOkRecord r;
  r.path.assign(path);
  r.level = 1;
  return r;
}

ZepAreaRecord ZepArea(const std::string& name, uint16_t carried1, uint16_t carried2) {
  ZepAreaRecord r = DefaultZepAreaRecord(name);
  r.sortMode = 2;
  r.carriedWord1 = carried1;
  r.carriedWord2 = carried2;
  return r;
}

Bytes LeadingBlock() {
  Bytes block(ZepAreaRecord::kLeadingBlockSize);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(0xA0 + i);
  return block;
}

Bytes OrvCff(const MainSettings& settings) {
  AreaParams ghost = PcFilesParams();
  ghost.groupName.assign("GHOST");  // no such group: not used
  return test::OrvCffBytes(settings, {PcFilesParams(), AmigaParams(), NationalParams(), ghost});
}

// ORV's and NEMT's own files, ZEP's configuration: what every tree has.
void Configuration(Tree& tree, const MainSettings& settings = AllTargets()) {
  tree.File("nemt/NEGROUP.CFF", test::NemtGroupsBytes(kGroups));
  tree.File("nemt/NEECHO.CFF", test::NemtEchoesBytes(kEchoes));
  tree.File("nemt/NEMAIN.CFF", test::NemtMainBytes("T:\\AUTO\\"));
  tree.File("nemt/ORV.CFF", OrvCff(settings));
  tree.File("nemt/ORVEC.CFF", test::OrvecBytes({
                                  Override("PC_DOCS", 1, false, true, false, false),
                                  Override("ovr_all", 2, true, true, true, true),
                                  // Of two entries of one echo the later counts.
                                  Override("AMI_GAMES", 3, true, false, false, false),
                                  Override("ami_games", 4, false, false, false, true),
                                  // A later entry without an override switches the echo's off.
                                  Override("NO_GROUP", 5, false, false, true, false),
                                  Override("NO_GROUP", 6, false, false, false, false),
                                  Override("UNKNOWN", 7, true, true, true, true),
                              }));
  tree.File("nemt/ORVMG.CFF",
            test::OrvmgBytes({
                Magic("FIRSTMAGIC", "F:\\MAGIC\\LONGER\\PATH", 1, 1, "12", "PW", "11000000", "2"),
                // Beyond the choices: the bytes of the magic before stay.
                Magic("SEC", "F:\\S", 5, 7, "x", "", "00000001", "255"),
                Magic("THIRD", "G:\\M3", 2, 2, "300", "LONGPASSWD", "1111", "1"),
            }));
  tree.Text("zep/ZEP.CFG", "BBSSYSTEM SBBS\r\nLOG N\r\n");
  tree.File("sbbs/sconfig.bbs", {});
}

// Every target there, each holding areas no run here adds.
void OldTargets(Tree& tree) {
  tree.File("sbbs/zepearch.bbs", Records<SuperBbsAreaRecord>({SbbsArea("OLD_AREA")}));
  tree.File("pb/FILECFG.PRO", Records<ProBoardAreaRecord>({PbArea("OLD_PB")}));
  tree.Text("sbbs/ZEPEARCH.CTL", "C:\\OLD 5 OLD_CTL\r\n");
  tree.File("portal/PORTAL.OKF", Records<PortalOkRecord>({PortalArea("C:\\OLD\\*.*")}));
  tree.File("zep/ZEPAREA.CFG", test::ZepAreaBytes({ZepArea("OLD_AREA", 0x3333, 0x3434)},
                                                  ZepAreaRecord::kSize, LeadingBlock()));
}

// The old ZEPAREA.CFG a conversion takes ZEP's own values from: names that
// match the BBS list exactly, in another case, twice, and not at all.
Bytes OldZepArea() {
  return test::ZepAreaBytes(
      {ZepArea("PC_UTIL", 0x1111, 0x2222), ZepArea("PC_UTIL", 0x5555, 0x6666),
       ZepArea("pc_docs", 0x7777, 0x7878), ZepArea("AMI_GAMES", 0x8888, 0x8989),
       ZepArea(kLongTag, 0x9999, 0x9A9A), ZepArea("GONE", 0x4444, 0x4545),
       ZepArea("ovr_all", 0xAAAA, 0xABAB)},
      ZepAreaRecord::kSize, LeadingBlock());
}

// A conversion's tree: the old targets, SuperBBS's list naming some of the
// echoes (one twice, one in another case), the old ZEPAREA.CFG.
void ConversionTree(Tree& tree) {
  Configuration(tree);
  OldTargets(tree);
  tree.File("sbbs/zepearch.bbs", Records<SuperBbsAreaRecord>(
                                     {SbbsArea("PC_UTIL"), SbbsArea("PC_UTIL"), SbbsArea("PC_DOCS"),
                                      SbbsArea("ami_games"), SbbsArea(kLongTag),
                                      SbbsArea("OLD_AREA"), SbbsArea("OVR_ALL")}));
  tree.File("zep/ZEPAREA.CFG", OldZepArea());
  // Left for the automatic run; the conversion brings its areas too.
  tree.File("auto/NE_AUTO.IFE", test::NewAreasBytes({NewArea("PC_NEW", "PCFILES", "", "E:\\NEW")}));
}

// The automatic run's NE_AUTO.IFE: groups by another case, none, one not
// there, long texts, an area listed twice.
const std::vector<NemtNewAreaRecord> kNewAreas = {
    NewArea("PC_NEW", "pcfiles", "New stuff", "E:\\NEW\\"),
    NewArea("X_NOGROUP", "", "Lost", "E:\\X"),
    NewArea("AMI_NEW", "AMIGA", "Amiga news", "C:\\"),
    NewArea(kLongTag, "DATEIEN-\x8E\x99\x9A", kLongDescription, kLongPath),
    NewArea("NOSUCH_GRP", "NOSUCH", "No such group", "H:\\NOSUCH"),
    NewArea("PC_UTIL", "PCFILES", "Utilities", "C:\\FILES\\UTIL\\"),
    NewArea("ovr_all", "PCFILES", "Every override", "F:\\OVR"),  // no override applies
    NewArea("PC_NEW", "PCFILES", "New stuff", "E:\\NEW"),        // twice in the list
};

void AutomaticTree(Tree& tree, const MainSettings& settings = AllTargets()) {
  Configuration(tree, settings);
  OldTargets(tree);
  tree.File("auto/NE_AUTO.IFE", test::NewAreasBytes(kNewAreas));
}

// Numbered lists: SuperBBS holds three areas and ProBoard two, so the
// counting starts there; ZEPAREA.CFG is of ZEP's older 77-byte form.
void NumberedTree(Tree& tree, uint16_t mode, const std::string& directory) {
  MainSettings settings = AllTargets();
  settings.filesBbsMode = mode;
  settings.altDirectory.assign(directory);
  AutomaticTree(tree, settings);
  tree.File("sbbs/zepearch.bbs",
            Records<SuperBbsAreaRecord>({SbbsArea("S1"), SbbsArea("S2"), SbbsArea("S3")}));
  tree.File("pb/FILECFG.PRO", Records<ProBoardAreaRecord>({PbArea("P1"), PbArea("P2")}));
  tree.File("zep/ZEPAREA.CFG", test::ZepAreaBytes({ZepArea("Z1", 1, 2), ZepArea("Z2", 3, 4)},
                                                  ZepAreaRecord::kOldSize, LeadingBlock()));
}

// ZEP's area list from each BBS program ZEP.CFG can name: each list holds
// PC_UTIL and AMI_GAMES as the echoes name them, PC_DOCS in lower case, and
// an area no echo has.
void ZepSourceTree(Tree& tree, const std::string& system) {
  Configuration(tree);
  tree.Text("zep/ZEP.CFG", "BBSSYSTEM " + system + "\r\nLOG N\r\n");
  tree.File("zep/ZEPAREA.CFG", OldZepArea());
  const std::vector<std::string> names = {"PC_UTIL", "pc_docs", "AMI_GAMES", "ONLY_IN_BBS"};
  std::vector<SuperBbsAreaRecord> sbbs;
  std::vector<ProBoardAreaRecord> pb;
  std::vector<RaFilesRecord> ra;
  std::string ctl;
  for (const std::string& name : names) {
    sbbs.push_back(SbbsArea(name));
    pb.push_back(PbArea(name));
    RaFilesRecord r;
    r.name.assign(name);
    ra.push_back(r);
    ctl += "C:\\" + name + " 5 " + name + "\r\n";
  }
  tree.File("sbbs/zepearch.bbs", Records(sbbs));
  tree.File("pb/FILECFG.PRO", Records(pb));
  // ZEP reads the control file from the working directory.
  tree.Text("cwd/ZEPEARCH.CTL", ctl + "C:\\X 5 AMI_GAMES_-_Games\r\n");
  RaConfigRecord config;
  config.directory.assign("T:\\RA\\FILES");
  tree.File("ra/config.ra", Records<RaConfigRecord>({config}));
  RaFilesRecord unnamed;  // an RA area without a name takes no record
  ra.insert(ra.begin(), unnamed);
  tree.File("ra/files/files.ra", Records(ra));
}

// A tree the check finds in step: every echo in every target, each with
// its directory there on drive C:.
void InStepTree(Tree& tree) {
  MainSettings settings = AllTargets();
  tree.File("nemt/NEGROUP.CFF", test::NemtGroupsBytes({"PCFILES"}));
  const std::vector<EchoSpec> echoes = {{"PC_UTIL", "C:\\FILES\\UTIL", "Utilities", 0, 1},
                                        {"PC_DOCS", "C:\\FILES\\DOCS\\", "Docs", 0, 2},
                                        {"pc_root", "C:\\", "Root", 0, 3}};
  tree.File("nemt/NEECHO.CFF", test::NemtEchoesBytes(echoes));
  tree.File("nemt/NEMAIN.CFF", test::NemtMainBytes("T:\\AUTO\\"));
  tree.File("nemt/ORV.CFF", test::OrvCffBytes(settings, {PcFilesParams()}));
  tree.Text("zep/ZEP.CFG", "BBSSYSTEM SBBS\r\nLOG N\r\n");
  tree.File("sbbs/sconfig.bbs", {});
  test::MakeDirs(tree.root + "/c/files/util");
  test::MakeDirs(tree.root + "/c/files/Docs");
  std::vector<SuperBbsAreaRecord> sbbs;
  std::vector<ProBoardAreaRecord> pb;
  std::vector<PortalOkRecord> portal;
  std::vector<ZepAreaRecord> zep;
  std::string ctl;
  for (const EchoSpec& e : echoes) {
    std::string path = e.path;
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    sbbs.push_back(SbbsArea(e.tag + " - " + e.description, path));
    pb.push_back(PbArea(e.tag, path));
    portal.push_back(PortalArea(path + (path.back() == '\\' ? "*.*" : "\\*.*")));
    zep.push_back(ZepArea(e.tag, 0, 0));
    ctl += path + " 10 " + e.tag + "\r\n";
  }
  tree.File("sbbs/zepearch.bbs", Records(sbbs));
  tree.File("pb/FILECFG.PRO", Records(pb));
  tree.Text("sbbs/ZEPEARCH.CTL", ctl);
  tree.File("portal/PORTAL.OKF", Records(portal));
  tree.File("zep/ZEPAREA.CFG", test::ZepAreaBytes(zep, ZepAreaRecord::kSize, LeadingBlock()));
}

// The same tree out of step every way the check tells: an echo missing,
// an area twice, a directory gone, an area NE_AUTO.IFE has not delivered,
// a target not there.
void OutOfStepTree(Tree& tree) {
  InStepTree(tree);
  tree.File("nemt/NEECHO.CFF",
            test::NemtEchoesBytes({{"PC_UTIL", "C:\\FILES\\UTIL", "Utilities", 0, 1},
                                   {"PC_DOCS", "C:\\FILES\\DOCS\\", "Docs", 0, 2},
                                   {"pc_root", "C:\\", "Root", 0, 3},
                                   {"PC_MORE", "C:\\FILES\\MORE", "More", 0, 4}}));
  Bytes twice = test::ReadFile(tree.root + "/sbbs/zepearch.bbs");
  const Bytes first(twice.begin(), twice.begin() + SuperBbsAreaRecord::kSize);
  twice.insert(twice.end(), first.begin(), first.end());
  tree.File("sbbs/zepearch.bbs", twice);
  fs::remove_all(tree.root + "/c/files/Docs");
  tree.File("auto/NE_AUTO.IFE",
            test::NewAreasBytes({NewArea("PC_NEW", "PCFILES", "New", "C:\\FILES\\UTIL")}));
  tree.Remove("pb/FILECFG.PRO");
}

// ---------------------------------------------------------------------------
// The cases.

struct Case {
  const char* name;
  std::function<void(Tree&)> layOut;
  std::vector<std::string> args;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // The conversion: all targets, each alone, letters in any case and
      // order, none.
      {"convert_all", ConversionTree, {"/U=FSPOC"}},
      {"convert_zep", ConversionTree, {"/U=F"}},
      {"convert_superbbs", ConversionTree, {"/U=S"}},
      {"convert_proboard", ConversionTree, {"/U=P"}},
      {"convert_portal", ConversionTree, {"/U=O"}},
      {"convert_ctl", ConversionTree, {"/U=C"}},
      {"convert_letters", ConversionTree, {"-ucs=sx"}},
      {"convert_no_target", ConversionTree, {"/U=X"}},
      {"convert_first_run",
       [](Tree& tree) {
         Configuration(tree);
         tree.File("auto/NE_AUTO.IFE", test::NewAreasBytes({}));
       },
       {"/U=FSPOC"}},
      {"convert_numbered_root",
       [](Tree& tree) {
         MainSettings settings = AllTargets();
         settings.filesBbsMode = 1;  // an empty directory: the root of the drive
         Configuration(tree, settings);
       },
       {"/U=SP"}},
      {"convert_numbered_long_directory",
       [](Tree& tree) {
         MainSettings settings = AllTargets();
         settings.filesBbsMode = 1;  // 67 characters: no backslash is added
         settings.altDirectory.assign("L:\\" + std::string(60, 'D') + "\\LISTS");
         Configuration(tree, settings);
       },
       {"/U=SP"}},
      {"convert_terminal",
       [](Tree& tree) {
         ConversionTree(tree);
         tree.terminal = true;
       },
       {"/U=FSPOC"}},
      {"convert_cp437_console",
       [](Tree& tree) {
         ConversionTree(tree);
         tree.env["LC_ALL"] = "C";
       },
       {"/U=FSPOC"}},
      {"convert_dry_run", ConversionTree, {"--dry-run", "/U=FSPOC"}},
      // Without a Portal directory PORTAL.OKF is the working directory's.
      {"convert_portal_cwd",
       [](Tree& tree) {
         MainSettings settings = AllTargets();
         settings.portalPath.assign("");
         Configuration(tree, settings);
       },
       {"/U=O"}},
      // NEECHO.CFF of its head alone: empty targets, the magics; of nothing:
      // a cut file.
      {"convert_no_echoes",
       [](Tree& tree) {
         ConversionTree(tree);
         tree.File("nemt/NEECHO.CFF", test::NemtEchoesBytes({}));
       },
       {"/U=FSPOC"}},
      {"convert_empty_neecho",
       [](Tree& tree) {
         ConversionTree(tree);
         tree.File("nemt/NEECHO.CFF", {});
       },
       {"/U=FSPOC"}},

      // ZEP's area list from every source ZEP.CFG can name.
      {"zep_source_sbbs", [](Tree& tree) { ZepSourceTree(tree, "SBBS"); }, {"/U=F"}},
      {"zep_source_proboard", [](Tree& tree) { ZepSourceTree(tree, "PB"); }, {"/U=F"}},
      {"zep_source_ra1", [](Tree& tree) { ZepSourceTree(tree, "RA1"); }, {"/U=F"}},
      {"zep_source_ra2", [](Tree& tree) { ZepSourceTree(tree, "RA2"); }, {"/U=F"}},
      {"zep_source_ctl", [](Tree& tree) { ZepSourceTree(tree, "ctl"); }, {"/U=F"}},
      // With NEMT as the source the other targets name areas with their
      // descriptions.
      {"zep_source_nemt", [](Tree& tree) { ZepSourceTree(tree, "NEMT"); }, {"/U=FSPC"}},
      {"zep_old_form",
       [](Tree& tree) {
         ZepSourceTree(tree, "SBBS");
         tree.File("zep/ZEPAREA.CFG", test::ZepAreaBytes({ZepArea("PC_UTIL", 0x1111, 0x2222)},
                                                         ZepAreaRecord::kOldSize));
       },
       {"/U=F"}},
      // The list is missing: the stop is logged (the log's times made alike).
      {"zep_source_missing",
       [](Tree& tree) {
         ZepSourceTree(tree, "PB");
         tree.Text("zep/ZEP.CFG", "BBSSYSTEM PB\r\n");
         tree.Remove("pb/FILECFG.PRO");
         tree.Text("zep/ZEP.LOG", "\r\n? 01:02:03  An earlier run\r\n");
       },
       {"/U=FS"}},

      // SuperBBS without SCONFIG.BBS (a warning) and without its list.
      {"zep_source_sbbs_missing",
       [](Tree& tree) {
         ZepSourceTree(tree, "SBBS");
         tree.Text("zep/ZEP.CFG", "BBSSYSTEM SBBS\r\n");
         tree.Remove("sbbs/sconfig.bbs");
         tree.Remove("sbbs/zepearch.bbs");
       },
       {"/U=F"}},

      // The automatic run: appended to every target, lists in the areas'
      // directories or numbered (mode 1 counts the areas there, any other
      // value does not).
      {"auto_all", [](Tree& tree) { AutomaticTree(tree); }, {}},
      // Counting SuperBBS's areas without SCONFIG.BBS: a warning.
      {"auto_numbered",
       [](Tree& tree) {
         NumberedTree(tree, 1, "L:\\LISTS");
         tree.Remove("sbbs/sconfig.bbs");
       },
       {}},
      {"auto_numbered_mode2",
       [](Tree& tree) {
         NumberedTree(tree, 2, "L:\\LISTS\\");
         // Kept: deleteAutoFile is 0.
         MainSettings settings = AllTargets();
         settings.filesBbsMode = 2;
         settings.altDirectory.assign("L:\\LISTS\\");
         settings.deleteAutoFile = 0;
         tree.File("nemt/ORV.CFF", OrvCff(settings));
       },
       {}},
      // Targets that hold some of the new areas already, by tag (with or
      // without description, in any case) or, for Portal, by directory.
      {"auto_nothing_twice",
       [](Tree& tree) {
         AutomaticTree(tree);
         tree.File("sbbs/zepearch.bbs",
                   Records<SuperBbsAreaRecord>(
                       {SbbsArea("PC_UTIL - Utilities"), SbbsArea("pc_new"), SbbsArea("AMI")}));
         tree.File("pb/FILECFG.PRO", Records<ProBoardAreaRecord>({PbArea("X_NOGROUP - Lost")}));
         tree.Text("sbbs/ZEPEARCH.CTL",
                   "C:\\FILES\\UTIL 10 PC_UTIL_-_Utilities\r\nE:\\X 0 x_nogroup\r\n");
         tree.File("portal/PORTAL.OKF",
                   Records<PortalOkRecord>({PortalArea("E:\\NEW\\*.*"), PortalArea("c:\\*.*")}));
         tree.File("zep/ZEPAREA.CFG",
                   test::ZepAreaBytes({ZepArea(kLongTag, 0, 0), ZepArea("ovr_ALL", 0, 0)}));
       },
       {}},
      // Without ZEP.CFG ZEP is not there: its target is left alone, and the
      // other targets name areas with their descriptions.
      {"auto_without_zep",
       [](Tree& tree) {
         AutomaticTree(tree);
         tree.Remove("zep/ZEP.CFG");
       },
       {}},
      // A ZEPAREA.CFG of its leading block alone takes 92-byte records.
      {"auto_zep_leading_block_only",
       [](Tree& tree) {
         AutomaticTree(tree);
         tree.File("zep/ZEPAREA.CFG", LeadingBlock());
       },
       {}},
      {"auto_empty_list",
       [](Tree& tree) {
         AutomaticTree(tree);
         tree.File("auto/NE_AUTO.IFE", {});
       },
       {}},
      {"auto_nothing_to_do",
       [](Tree& tree) {
         AutomaticTree(tree);
         tree.Remove("auto/NE_AUTO.IFE");
       },
       {}},
      // Targets left out: one missing, one ending in a partial record.
      {"auto_targets_left_out",
       [](Tree& tree) {
         AutomaticTree(tree);
         tree.Remove("pb/FILECFG.PRO");
         tree.File("portal/PORTAL.OKF", Bytes(PortalOkRecord::kSize + 3, 1));
       },
       {}},
      {"auto_cut_list",
       [](Tree& tree) {
         AutomaticTree(tree);
         Bytes cut = test::NewAreasBytes(kNewAreas);
         cut.resize(cut.size() - 1);
         tree.File("auto/NE_AUTO.IFE", cut);
       },
       {}},
      // Without ORV's own files: warnings, and the defaults (ZEP alone).
      {"auto_defaults",
       [](Tree& tree) {
         AutomaticTree(tree);
         tree.Remove("nemt/ORV.CFF");
         tree.Remove("nemt/ORVEC.CFF");
         tree.Remove("nemt/ORVMG.CFF");
       },
       {}},
      {"auto_terminal",
       [](Tree& tree) {
         AutomaticTree(tree);
         tree.terminal = true;
       },
       {}},
      {"auto_cp437_console",
       [](Tree& tree) {
         AutomaticTree(tree);
         tree.env["LC_ALL"] = "C";
       },
       {}},
      {"auto_dry_run", [](Tree& tree) { AutomaticTree(tree); }, {"--dry-run"}},

      // NEMT's files missing.
      {"missing_nemain",
       [](Tree& tree) {
         AutomaticTree(tree);
         tree.Remove("nemt/NEMAIN.CFF");
       },
       {}},
      {"missing_negroup",
       [](Tree& tree) {
         AutomaticTree(tree);
         tree.Remove("nemt/NEGROUP.CFF");
       },
       {}},
      {"missing_neecho",
       [](Tree& tree) {
         AutomaticTree(tree);
         tree.Remove("nemt/NEECHO.CFF");
       },
       {"/U=FSPOC"}},

      // The check, as text and as JSON, of every target or of those named.
      {"check_in_step", InStepTree, {"--check"}},
      {"check_out_of_step", OutOfStepTree, {"--check"}},
      {"check_json", OutOfStepTree, {"--check", "--json"}},
      {"check_named_json", OutOfStepTree, {"--check=sc", "--json"}},

      // The usage texts.
      {"usage", [](Tree&) {}, {"/?"}},
      {"help", [](Tree&) {}, {"--help"}},
      {"version", [](Tree&) {}, {"--version"}},
      {"unknown_option", [](Tree&) {}, {"--dryrun"}},
  };
  return cases;
}

// ---------------------------------------------------------------------------
// What a run leaves, made alike, and its comparison with the stored files.

using Files = std::map<std::string, Bytes>;  // by path relative to the tree

Files FilesBelow(const std::string& root) {
  Files files;
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), root).string()] = test::ReadFile(entry.path().string());
  }
  return files;
}

std::string AsText(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

Bytes AsBytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Whether a line of ZEP.LOG begins at `at` with a mark, a blank and the
// time: "? 12:34:56".
bool TimedLineAt(const std::string& text, std::size_t at) {
  static constexpr std::string_view kShape = "m dd:dd:dd";
  if (at + kShape.size() > text.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const char c = text[at + i];
    const bool fits = kShape[i] == 'm'   ? c == '?' || c == '!' || c == '+'
                      : kShape[i] == 'd' ? c >= '0' && c <= '9'
                                         : c == kShape[i];
    if (!fits) return false;
  }
  return true;
}

std::string LogTimesAlike(std::string text) {
  for (std::size_t at = 0; at < text.size();) {
    if (TimedLineAt(text, at)) text.replace(at + 2, 8, "hh:mm:ss");
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return text;
}

bool IsLog(const std::string& relative) {
  const std::string name = fs::path(relative).filename().string();
  return name == "ZEP.LOG";
}

// 64-bit FNV-1a, for the digest of the inputs.
std::string Digest(const Bytes& bytes) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001b3ULL;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// Everything a case is compared by, by the name of its stored file.
Files Outcome(const Tree& tree, const Files& before, const test::RunResult& result) {
  Files outcome;
  const auto alike = [&](const std::string& text) { return ReplaceAll(text, tree.root, "<tree>"); };
  outcome["status"] = AsBytes(std::to_string(result.status) + "\n");
  outcome["stdout"] = AsBytes(alike(result.out));
  outcome["stderr"] = AsBytes(alike(result.err));
  std::string inputs, removed;
  for (const auto& [name, bytes] : before)
    inputs += name + " " + std::to_string(bytes.size()) + " " + Digest(bytes) + "\n";
  outcome["inputs"] = AsBytes(inputs);
  const Files after = FilesBelow(tree.root);
  for (const auto& [name, bytes] : before) {
    if (!after.count(name)) removed += name + "\n";
  }
  outcome["removed"] = AsBytes(removed);
  for (const auto& [name, bytes] : after) {
    const auto old = before.find(name);
    if (old != before.end() && old->second == bytes) continue;
    outcome["tree/" + name] = IsLog(name) ? AsBytes(LogTimesAlike(alike(AsText(bytes)))) : bytes;
  }
  return outcome;
}

// How a file is read, for telling where it differs: a file of records
// (after a head), or lines of text, or bytes.
struct Shape {
  enum Kind { kBytes, kText, kRecords } kind = kBytes;
  std::size_t head = 0;
  std::size_t recordSize = 0;
  std::vector<FieldInfo> fields;
};

template <class Layout>
std::vector<FieldInfo> FieldList(const Layout& layout) {
  const auto fields = FieldsOf(layout);
  return std::vector<FieldInfo>(fields.begin(), fields.end());
}

Shape ShapeOf(const std::string& stored, const Bytes& bytes) {
  std::string name = fs::path(stored).filename().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A backup is named as its target with its last character turned to "~".
  const auto is = [&](const std::string& target) {
    return name == target || name == target.substr(0, target.size() - 1) + "~";
  };
  Shape shape;
  if (stored.find('/') == std::string::npos || is("zepearch.ctl") || is("zep.log")) {
    shape.kind = Shape::kText;  // status, stdout, stderr, removed, inputs
  } else if (is("zepearch.bbs")) {
    shape = {Shape::kRecords, 0, SuperBbsAreaRecord::kSize, FieldList(kSuperBbsAreaLayout)};
  } else if (is("filecfg.pro")) {
    shape = {Shape::kRecords, 0, ProBoardAreaRecord::kSize, FieldList(kProBoardAreaLayout)};
  } else if (is("portal.okf")) {
    shape = {Shape::kRecords, 0, PortalOkRecord::kSize, FieldList(kPortalOkLayout)};
  } else if (is("zeparea.cfg")) {
    const ZepAreaShape zep = DetectZepAreaRecordSize(bytes);
    const std::size_t recordSize = zep.recordSize;
    std::vector<FieldInfo> fields = FieldList(kZepAreaLayout);
    std::erase_if(fields, [&](const FieldInfo& f) { return f.offset >= recordSize; });
    shape = {Shape::kRecords, static_cast<std::size_t>(zep.headSize), recordSize, fields};
  }
  return shape;
}

std::string Shown(const Bytes& bytes, std::size_t from, std::size_t count) {
  std::ostringstream hex, text;
  for (std::size_t i = from; i < bytes.size() && i < from + count; ++i) {
    char two[4];
    std::snprintf(two, sizeof two, "%02x ", bytes[i]);
    hex << two;
    text << (bytes[i] >= 0x20 && bytes[i] < 0x7F ? static_cast<char>(bytes[i]) : '.');
  }
  if (from >= bytes.size()) return "(the file ends there)";
  return hex.str() + " \"" + text.str() + "\"";
}

// Where the bytes differ first, told as a person looks for it; nothing
// when they are the same.
std::optional<std::string> Difference(const std::string& stored, const Bytes& expected,
                                      const Bytes& actual) {
  if (expected == actual) return std::nullopt;
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  std::ostringstream out;
  out << "first difference at offset " << at << " (expected " << expected.size() << " bytes, got "
      << actual.size() << ")";
  const Shape shape = ShapeOf(stored, expected);
  if (shape.kind == Shape::kRecords && at >= shape.head) {
    const std::size_t record = (at - shape.head) / shape.recordSize;
    const std::size_t within = (at - shape.head) % shape.recordSize;
    out << ", in record " << record + 1 << " (counting from 1, " << shape.recordSize
        << " bytes each) at its byte " << within;
    for (const FieldInfo& field : shape.fields) {
      if (within >= field.offset && within < field.offset + field.width)
        out << ": field " << (field.name.empty() ? "(reserved)" : std::string(field.name));
    }
  } else if (shape.kind == Shape::kRecords) {
    out << ", in the leading block";
  }
  if (shape.kind == Shape::kText) {
    std::size_t begin = at;  // where the line of the difference begins
    while (begin > 0 && expected[begin - 1] != '\n') --begin;
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(expected.begin(), expected.begin() + begin, '\n'));
    const auto lineOf = [&](const Bytes& bytes) {
      const std::string text = AsText(bytes);
      if (begin >= text.size()) return std::string("(none)");
      return "\"" + text.substr(begin, text.find('\n', begin) - begin) + "\"";
    };
    out << ", line " << line << " column " << at - begin + 1
        << "\n    expected line: " << lineOf(expected) << "\n    got line:      " << lineOf(actual);
  } else {
    out << "\n    expected: " << Shown(expected, at, 16)
        << "\n    got:      " << Shown(actual, at, 16);
  }
  return out.str();
}

// Whether `actual` is `stored` with one line more, anywhere in it.
bool OneLineMore(const Bytes& stored, const Bytes& actual) {
  const std::string text = AsText(actual);
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = std::min(text.find('\n', begin), text.size() - 1) + 1;
    if (AsBytes(text.substr(0, begin) + text.substr(end)) == stored) return true;
    begin = end;
  }
  return false;
}

void Store(const std::string& dir, const Files& outcome) {
  fs::remove_all(dir);
  for (const auto& [name, bytes] : outcome) {
    fs::create_directories(fs::path(dir + "/" + name).parent_path());
    test::WriteFile(dir + "/" + name, bytes);
  }
}

test::RunResult RunCase(const Case& c, Tree& tree) {
  test::RunOptions options;
  options.args = c.args;
  options.env = tree.env;
  options.cwd = tree.t.cwd;
  options.terminal = tree.terminal;
  return test::RunProgram(options);
}

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class GoldenTest : public ::testing::TestWithParam<Case> {};

TEST_P(GoldenTest, OutputIsTheStoredOne) {
  const Case& c = GetParam();
  Tree tree;
  c.layOut(tree);
  const Files before = FilesBelow(tree.root);
  const Files outcome = Outcome(tree, before, RunCase(c, tree));
  const std::string dir = kGoldenDir + "/" + c.name;
  if (Updating()) {
    Store(dir, outcome);
    return;
  }
  const Files stored = FilesBelow(dir);
  ASSERT_FALSE(stored.empty()) << "golden case " << c.name << ": nothing stored in " << dir
                               << "; store it with ORV_GOLDEN_UPDATE=1 (see golden_test.cpp)";
  const std::string hint = "\n  (stored in tests/golden/" + std::string(c.name) +
                           "; a change meant to be made is stored again with ORV_GOLDEN_UPDATE=1, "
                           "see golden_test.cpp)";
  // The tree first: with other inputs every other difference means little.
  if (const auto d = Difference("inputs", stored.at("inputs"), outcome.at("inputs"))) {
    ADD_FAILURE() << "golden case " << c.name
                  << ": the tree laid out is not the one the stored files were made from "
                     "(a fixture writes other bytes): inputs, "
                  << *d << hint;
    return;
  }
  for (const auto& [name, bytes] : stored) {
    const auto got = outcome.find(name);
    if (got != outcome.end() && name == "stderr" && Switched("ORV_GOLDEN_NOTICE") &&
        OneLineMore(bytes, got->second))
      continue;
    if (got == outcome.end()) {
      ADD_FAILURE() << "golden case " << c.name << ": " << name
                    << " is missing: the run did not write it (expected " << bytes.size()
                    << " bytes)" << hint;
    } else if (const auto d = Difference(name, bytes, got->second)) {
      ADD_FAILURE() << "golden case " << c.name << ": " << name << " differs: " << *d << hint;
    }
  }
  for (const auto& [name, bytes] : outcome) {
    if (!stored.count(name))
      ADD_FAILURE() << "golden case " << c.name << ": " << name << " was added: the run wrote it ("
                    << bytes.size() << " bytes), and nothing is stored for it" << hint;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

TEST(GoldenStore, EveryStoredCaseIsDefined) {
  std::set<std::string> defined;
  for (const Case& c : Cases()) defined.insert(c.name);
  for (const auto& entry : fs::directory_iterator(kGoldenDir)) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(defined.count(entry.path().filename().string()))
        << entry.path() << " is stored, but no golden case of that name is defined; remove it";
  }
}

}  // namespace
}  // namespace orv
