// editor_fixture: writes the NEMT and ZEP directories that the editor's
// tmux scenarios start orv /C on.
//
//   editor_fixture <directory> [with-settings | many-groups | outside-text | many-magics]
//
// <directory>/nemt gets NEGROUP.CFF (PCFILES, AMIGA) and NEECHO.CFF (three
// echoes); with-settings adds an ORV.CFF whose MainSettings differ from the
// defaults. many-groups writes twelve groups instead, the first with seven
// echoes, PC_VIRUS the last: more lines than the lists have rows.
// outside-text writes a group, an echo and the two paths of ORV.CFF with
// escape sequences and other control bytes in them.
// many-magics adds an ORVMG.CFF of 200 Portal magics to the default tree.
// <directory>/zep is created empty.
#include <cstdio>
#include <string>
#include <vector>

#include "config/main_settings.h"
#include "config/portal_magic.h"
#include "fixtures/nemt_files.h"
#include "fixtures/temp_dir.h"

int main(int argc, char** argv) {
  using namespace orv;
  if (argc < 2) {
    std::fprintf(stderr, "usage: editor_fixture <directory> [with-settings]\n");
    return 2;
  }
  const std::string root = argv[1];
  const std::string nemt = root + "/nemt";
  test::MakeDirs(nemt);
  test::MakeDirs(root + "/zep");
  const std::string mode = argc > 2 ? argv[2] : "";
  if (mode == "many-groups") {
    std::vector<std::string> groups = {"PCFILES", "AMIGA"};
    for (int i = 3; i <= 12; ++i) groups.push_back("GROUP" + std::to_string(i));
    test::WriteFile(nemt + "/NEGROUP.CFF", test::NemtGroupsBytes(groups));
    std::vector<test::EchoSpec> echoes;
    for (const char* tag :
         {"PC_UTIL", "PC_GAMES", "PC_DOS", "PC_OS2", "PC_WIN", "PC_LAN", "PC_VIRUS"}) {
      echoes.push_back({tag, std::string("C:\\PC\\") + (tag + 3), "PC files", 0});
    }
    test::WriteFile(nemt + "/NEECHO.CFF", test::NemtEchoesBytes(echoes));
    return 0;
  }
  if (mode == "outside-text") {
    const std::string group = "G\x1b]0;PWNED\x07X";
    test::WriteFile(nemt + "/NEGROUP.CFF", test::NemtGroupsBytes({group}));
    test::WriteFile(nemt + "/NEECHO.CFF",
                    test::NemtEchoesBytes({{"E\x1b[2J\x08\x7fV", "C:\\E", "Echo\r", 0}}));
    MainSettings settings;
    settings.filesBbsMode = 1;
    settings.altDirectory.assign("C:\\A\x1b[5mB\r");
    settings.portalPath.assign("C:\\P\x1b]0;T\x1b\\");
    test::WriteFile(nemt + "/ORV.CFF", test::OrvCffBytes(settings, {test::GroupParams(group)}));
    return 0;
  }
  test::WriteFile(nemt + "/NEGROUP.CFF", test::NemtGroupsBytes({"PCFILES", "AMIGA"}));
  test::WriteFile(nemt + "/NEECHO.CFF",
                  test::NemtEchoesBytes({{"PC_UTIL", "C:\\PC\\UTIL", "Utilities", 0},
                                         {"AMI_GAMES", "C:\\AMI\\GAMES", "Games", 1},
                                         {"PC_GAMES", "C:\\PC\\GAMES", "Games", 0}}));
  if (mode == "many-magics") {
    std::vector<PortalMagic> magics(200);
    for (std::size_t i = 0; i < magics.size(); ++i) {
      magics[i].magicName.assign("MAGIC" + std::to_string(i + 1));
      magics[i].magicPath.assign("C:\\MAGIC\\M" + std::to_string(i + 1));
    }
    test::WriteFile(nemt + "/ORVMG.CFF", test::OrvmgBytes(magics));
  }
  if (mode == "with-settings") {
    MainSettings settings;
    settings.deleteAutoFile = 0;
    settings.updateTargets = kUpdateZep | kUpdateSuperBbs;
    settings.filesBbsMode = 1;
    settings.altDirectory.assign("C:\\FILES");
    settings.portalPath.assign("C:\\POP");
    test::WriteFile(nemt + "/ORV.CFF", test::OrvCffBytes(settings, {test::GroupParams("PCFILES"),
                                                                    test::GroupParams("AMIGA")}));
  }
  return 0;
}
