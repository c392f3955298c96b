// The configuration editor of orv /C.
#pragma once

namespace orv {

// Runs the windowed editor until the user leaves it.
void RunConfigurationEditor();

}  // namespace orv
