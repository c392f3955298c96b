// The configuration editor lives in a shared module of its own, which orv
// loads only for orv /C: the batch runs, which sysops start after every
// NEMT run, then never load the terminal toolkit the editor is built on,
// whose loading was half of their start-up.
//
// The module takes start-up, the configuration and everything else below the
// editor from the orv program that loads it (orv exports its symbols), so
// that there is one configuration in the process, the one start-up loaded.
#pragma once

namespace orv {

// The module's file name, and the entry it exports for the loader.
inline constexpr const char* kEditorModuleName = "orv-editor.so";
inline constexpr const char* kEditorModuleEntry = "orv_run_configuration_editor";

// Loads the module and runs the editor until the user leaves it. The module
// is looked for beside the orv program (as in the build tree), then in
// lib/orv/ of the prefix orv is installed below (bin/../lib/orv/). One that
// is missing or cannot be loaded is an error stop with the reason on
// standard error.
void RunEditorModule();

}  // namespace orv
