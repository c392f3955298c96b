// What start-up hands a run (a batch run, orv --check): the NEMT directory,
// the configuration it loaded, the console and the targets the run is for.
// A run takes these from here, never from start-up's own state.
#pragma once

#include <cstdint>
#include <string>

#include "config/configuration.h"
#include "platform/console.h"

namespace orv {

struct RunContext {
  const std::string& nemtDirectory;  // NEMT as a directory prefix, or empty
  Configuration& config;
  Console& console;
  uint16_t targets = 0;  // the update set, or the targets to check (UpdateBit)
  bool dryRun = false;   // --dry-run: read and check, change nothing
};

}  // namespace orv
