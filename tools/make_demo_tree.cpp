// make_demo_tree DIR: lays out a sample BBS tree for `make demo`: NEMT's
// files with a few groups and about twenty echoes, ORV's parameters, three
// new areas in NE_AUTO.IFE, existing SuperBBS and ProBoard area files, and
// ZEP.CFG with ZEP reading SuperBBS's areas.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bbs/proboard_area_record.h"
#include "bbs/superbbs_area_record.h"
#include "config/area_params.h"
#include "config/configuration.h"
#include "config/main_settings.h"
#include "config/portal_magic.h"
#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "nemt/main_record.h"
#include "nemt/new_area_record.h"
#include "zep/zep_area_record.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the bytes to the path, replacing an existing file. It returns true only when the open,
// the whole write and the close succeed, so main can chain the calls with &&.
bool Put(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close comes first in the expression, so the file is closed even after a short write. Its
  // result counts too, because buffered bytes may reach the disk only then.
  return std::fclose(f) == 0 && ok;
}

// Encodes one record at the end of the buffer. The buffer grows by kSize first, and the place is
// kept as an offset because resize may move the data and leave an earlier pointer dangling.
template <typename Record>
void Append(Bytes& out, const Record& record) {
  std::size_t at = out.size();
  out.resize(at + Record::kSize);
  record.encode(out.data() + at);
}

struct Echo {
  const char* tag;
  const char* description;
  // Zero-based position in kGroups, written unchanged into groupIndex.
  uint16_t group;
};

// The order counts: echoes refer to these by position, and the security levels in main run
// parallel to them.
const char* const kGroups[] = {"PCFILES", "AMIGA", "FIDONET", "LINUX"};

// The first five entries also serve as the areas the BBS programs already have. All five are in
// group 0, so reordering the table changes those files too.
const Echo kEchoes[] = {
    {"PC_UTIL", "DOS utilities", 0},      {"PC_GAMES", "DOS games", 0},
    {"PC_DEV", "Programming tools", 0},   {"PC_DRIVERS", "Hardware drivers", 0},
    {"PC_VIRUS", "Virus scanners", 0},    {"AMI_GAMES", "Amiga games", 1},
    {"AMI_UTIL", "Amiga utilities", 1},   {"AMI_DEMO", "Amiga demos", 1},
    {"AMI_MODS", "Music modules", 1},     {"FN_NODELIST", "FidoNet nodelist", 2},
    {"FN_POLICY", "Policy documents", 2}, {"FN_SOFT", "Mailer software", 2},
    {"FN_INFO", "Net information", 2},    {"FN_ECHOLIST", "Echomail list", 2},
    {"LX_KERNEL", "Linux kernels", 3},    {"LX_DISTRO", "Distributions", 3},
    {"LX_DOCS", "HOWTOs and FAQs", 3},    {"LX_TOOLS", "Tools", 3},
    {"LX_X11", "X Window System", 3},     {"LX_NET", "Networking", 3},
};

std::string AreaPath(const char* tag) {
  return std::string("C:\\FILES\\") + tag + "\\";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orv;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_tree DIR\n");
    return 2;
  }
  const std::string root = argv[1];
  // The empty string stands for the root itself and must come first, since mkdir creates one level
  // at a time. Directories left from an earlier run stay; if one could not be made, the Put into
  // it fails later.
  for (const char* dir : {"", "/nemt", "/zep", "/sbbs", "/pb", "/portal", "/auto", "/run"})
    mkdir((root + dir).c_str(), 0777);

  // The zero-filled head takes up the first kNemtHeadSize bytes, and the records are appended
  // right behind it.
  Bytes groups(kNemtHeadSize, 0);
  for (const char* name : kGroups) {
    NemtGroupRecord g;
    g.groupName.assign(name);
    Append(groups, g);
  }
  Bytes echoes(kNemtHeadSize, 0);
  for (const Echo& e : kEchoes) {
    NemtEchoRecord r;
    r.echoTag.assign(e.tag);
    r.areaPath.assign(AreaPath(e.tag));
    r.description.assign(e.description);
    r.groupIndex = e.group;
    Append(echoes, r);
  }
  NemtMainRecord main;
  // This must name the directory into which NE_AUTO.IFE is written below.
  main.newAreaDir = root + "/auto/";
  Bytes mainBytes(NemtMainRecord::kSize);
  main.encode(mainBytes.data());

  MainSettings settings;
  settings.updateTargets =
      kUpdateZep | kUpdateProBoard | kUpdateSuperBbs | kUpdateCtl | kUpdatePortal;
  settings.portalPath.assign(root + "/portal");
  // The settings form the head of ORV.CFF, so they are encoded before the loop appends one
  // AreaParams for each group.
  Bytes orv(MainSettings::kSize);
  settings.encode(orv.data());
  // One level for each entry of kGroups, by position: PCFILES 10, AMIGA 20, FIDONET 50 and LINUX
  // 30. A new group needs a level here as well, or the loop reads past the end.
  const char* security[] = {"10", "20", "50", "30"};
  for (std::size_t i = 0; i < std::size(kGroups); ++i) {
    AreaParams a = MakeDefaultAreaParams();
    a.groupName.assign(kGroups[i]);
    a.sbbsSecurity.assign(security[i]);
    a.pbAccessLevel.assign(security[i]);
    a.popLevel.assign(security[i]);
    Append(orv, a);
  }
  // One echo with a ProBoard override of its own.
  Bytes orvec(OrvEchoEntry::kSize);
  {
    // The SuperBBS and Portal levels repeat the 50 of the FIDONET group. The ProBoard level and
    // flags differ, and overridePb is the one override flag set here.
    OrvEchoEntry e{MakeDefaultAreaParams()};
    e.params.groupName.assign("FIDONET");
    e.params.echoTag.assign("FN_NODELIST");
    e.params.sbbsSecurity.assign("50");
    e.params.pbAccessLevel.assign("5");
    e.params.pbAccessFlags.assign("AN");
    e.params.popLevel.assign("50");
    e.overridePb = 1;
    e.encode(orvec.data());
  }
  Bytes orvmg;
  PortalMagic magic;
  magic.magicName.assign("NODELIST");
  magic.magicPath.assign("C:\\FILES\\FN_NODELIST\\NODELIST.ZIP");
  magic.level.assign("0");
  magic.keys.assign("00000000");
  magic.taskNumber.assign("0");
  Append(orvmg, magic);

  // Three areas NEMT created on its own since the last run.
  Bytes newAreas;
  // Each row holds tag, group and description. The groups cover three cases: the exact name, LINUX
  // in lower case, and no group at all.
  const char* fresh[][3] = {{"PC_EMU", "PCFILES", "Emulators"},
                            {"LX_GAMES", "linux", "Linux games"},
                            {"RETRO", "", "Retro computing"}};
  for (const auto& f : fresh) {
    NemtNewAreaRecord a;
    a.echoTag.assign(f[0]);
    a.groupName.assign(f[1]);
    a.description.assign(f[2]);
    a.areaPath.assign(AreaPath(f[0]));
    Append(newAreas, a);
  }

  // The BBS programs already know the first five echoes.
  Bytes sbbs, pb, zeparea(ZepAreaRecord::kLeadingBlockSize, 0);
  // These echoes belong to PCFILES, so the numeric level 10 agrees with the text "10" given to
  // that group above.
  for (std::size_t i = 0; i < 5; ++i) {
    SuperBbsAreaRecord s;
    s.name.assign(kEchoes[i].tag);
    // This path has no trailing backslash, while listPath is built with AreaPath, which supplies
    // the one before FILES.BBS.
    s.path.assign(std::string("C:\\FILES\\") + kEchoes[i].tag);
    s.security = 10;
    s.listPath.assign(AreaPath(kEchoes[i].tag) + "FILES.BBS");
    Append(sbbs, s);
    ProBoardAreaRecord p;
    p.name = kEchoes[i].tag;
    p.path = s.path.str();
    p.listPath = s.listPath.str();
    p.level = 10;
    Append(pb, p);
    ZepAreaRecord z = DefaultZepAreaRecord(kEchoes[i].tag);
    // Gives the five records the values 100 to 104, so each can be told from its neighbours.
    z.carriedWord1 = static_cast<uint16_t>(100 + i);
    Append(zeparea, z);
  }

  const std::string zepCfg =
      "; ZEP configuration of the demo tree\r\n"
      "BBSSYSTEM SBBS\r\n"
      "LOG Y\r\n"
      "ANNECHO_0 FILE_ANNOUNCE\r\n"
      "NEWDAYS 14\r\n";

  // The chain stops at the first file that fails and leaves those already written in place. An
  // empty list creates a file of zero bytes.
  bool ok = Put(root + "/nemt/NEGROUP.CFF", groups) && Put(root + "/nemt/NEECHO.CFF", echoes) &&
            Put(root + "/nemt/NEMAIN.CFF", mainBytes) && Put(root + "/nemt/ORV.CFF", orv) &&
            Put(root + "/nemt/ORVEC.CFF", orvec) && Put(root + "/nemt/ORVMG.CFF", orvmg) &&
            Put(root + "/auto/NE_AUTO.IFE", newAreas) && Put(root + "/sbbs/zepearch.bbs", sbbs) &&
            Put(root + "/sbbs/sconfig.bbs", {}) && Put(root + "/sbbs/ZEPEARCH.CTL", {}) &&
            Put(root + "/pb/FILECFG.PRO", pb) && Put(root + "/portal/PORTAL.OKF", {}) &&
            Put(root + "/zep/ZEPAREA.CFG", zeparea) &&
            Put(root + "/zep/ZEP.CFG", Bytes(zepCfg.begin(), zepCfg.end()));
  return ok ? 0 : 1;
}
