// orv: keeps the BBS programs' file-area lists in step with NEMT.
#include "app/startup.h"
#include "ui/views/editor.h"

int main(int argc, char** argv) {
  return orv::RunOrv(argc, argv, orv::RunConfigurationEditor);
}
