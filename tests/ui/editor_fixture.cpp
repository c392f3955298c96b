// editor_fixture: writes the NEMT and ZEP directories that the editor's
// tmux scenarios start orv /C on.
//
//   editor_fixture <directory> [with-settings]
//
// <directory>/nemt gets NEGROUP.CFF (PCFILES, AMIGA) and NEECHO.CFF (three
// echoes); with-settings adds an ORV.CFF whose MainSettings differ from the
// defaults. <directory>/zep is created empty.
#include <cstdio>
#include <string>

#include "config/main_settings.h"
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
  test::WriteFile(nemt + "/NEGROUP.CFF", test::NemtGroupsBytes({"PCFILES", "AMIGA"}));
  test::WriteFile(nemt + "/NEECHO.CFF",
                  test::NemtEchoesBytes({{"PC_UTIL", "C:\\PC\\UTIL", "Utilities", 0},
                                         {"AMI_GAMES", "C:\\AMI\\GAMES", "Games", 1},
                                         {"PC_GAMES", "C:\\PC\\GAMES", "Games", 0}}));
  if (argc > 2 && std::string(argv[2]) == "with-settings") {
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
