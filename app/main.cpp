// orv: keeps the BBS programs' file-area lists in step with NEMT.
#include "app/startup.h"
#include "platform/console.h"
#include "platform/process_end.h"

int main(int argc, char** argv) {
  return orv::RunOrv(argc, argv, [] {
    orv::Console::Standard().WriteLine("The configuration editor is not built yet.");
    throw orv::ProgramStop(orv::kErrorStopStatus);
  });
}
