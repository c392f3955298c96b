// The entry of the editor's shared module (orv-editor.so), which orv looks
// up by this name (app/editor_module.h) when it loads the module for orv /C.
// Start-up has read the configuration by then; the module runs the editor on
// it and returns, or throws the stop that ends the run.
#include "ui/views/editor.h"

extern "C" __attribute__((visibility("default"))) void orv_run_configuration_editor() {
  orv::RunConfigurationEditor();
}
