// A shared object in the editor module's place that is not the editor: it
// lacks the editor's entry (editor_module_test).
extern "C" int orv_foreign_module_marker() {
  return 1;
}
