// The editor's process-wide state.
#pragma once

namespace orv {

struct EditorState {
  // Set by every dialog that stores values into the configuration; only the
  // exit confirmation reads it. It never goes back to false: saving ends the
  // editor.
  bool configModified = false;
  // True while the help window is open, so that a second help request is
  // ignored.
  bool helpInUse = false;
};

EditorState& TheEditorState();

}  // namespace orv
