// orv: keeps the BBS programs' file-area lists in step with NEMT. The
// configuration editor is loaded for orv /C alone (app/editor_module.h).
#include "app/editor_module.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  return orv::CloseRunOutput(orv::RunOrv(argc, argv, orv::RunEditorModule));
}
