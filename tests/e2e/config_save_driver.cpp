// config_save_driver: the editor's load and save, without a terminal.
//
//   config_save_driver <NEMT directory>
//
// Loads the configuration as the editor does, sets a setting, a group's
// and an echo's values and the magics, and saves as the editor's exit confirmation
// does, under the editor's lock. Every error report goes to standard error. Exit status 0 when
// every file was saved, 1 when the load stopped or a file was not saved.
#include <cstdio>
#include <string>

#include "config/configuration.h"
#include "platform/dos_path.h"
#include "platform/process_end.h"
#include "platform/report_error.h"
#include "platform/run_lock.h"

int main(int argc, char** argv) {
  using namespace orv;
  if (argc != 2) {
    std::fprintf(stderr, "usage: config_save_driver <NEMT directory>\n");
    return 2;
  }
  SetErrorReporter([](std::string_view text) {
    std::fprintf(stderr, "report: %.*s\n", static_cast<int>(text.size()), text.data());
  });
  const std::string directory = argv[1];
  // Under the editor's lock, as the editor saves.
  RunLock lock;
  lock.LockForEditor(HostPath(directory));
  try {
    LoadConfiguration(directory, EchoLoad::kEvery);
  } catch (const ProgramStop& stop) {
    std::fprintf(stderr, "stop: %s\n", stop.diagnostic().c_str());
    return 1;
  } catch (const RuntimeError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  // The same changes each time, so that a save after a failed one gives
  // the same files.
  Configuration& c = TheConfiguration();
  c.mainSettings.updateTargets = kUpdateZep | kUpdateSuperBbs;
  c.mainSettings.altDirectory.assign("C:\\SAVED");
  if (!c.groupList.empty()) c.groupList.front().params.sbbsSecurity.assign("77");
  if (!c.echoList.empty()) {
    c.echoList.front().params.sbbsSecurity.assign("88");
    c.echoList.front().overrideSbbs = 1;
  }
  MagicNode magic;
  magic.magic.magicName.assign("SAVED");
  c.magicList.assign(1, magic);
  return SaveConfiguration(directory) ? 0 : 1;
}
