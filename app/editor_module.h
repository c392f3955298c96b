// The configuration editor lives in a shared module of its own, which orv
// loads only for orv /C: the batch runs then never load the terminal toolkit
// the editor is built on, whose loading would cost them more than their
// work does on most trees.
//
// The module takes start-up, the configuration and everything else below the
// editor from the orv program that loads it (orv exports its symbols), so
// that there is one configuration in the process, the one start-up loaded.
#pragma once

#include <string>
#include <vector>

namespace orv {

// The module's file name, and the entry it exports for the loader.
inline constexpr const char* kEditorModuleName = "orv-editor.so";
inline constexpr const char* kEditorModuleEntry = "orv_run_configuration_editor";

// Where the module is looked for, in order: beside the orv program (as in
// the build tree), then in lib/orv/ of the prefix it is installed below.
std::vector<std::string> EditorModuleCandidates(const std::string& programPath);

// Loads the module and runs the editor until the user leaves it. A module
// that is missing or cannot be loaded is an error stop with the loader's
// reason on standard error.
void RunEditorModule();

}  // namespace orv
