/*
 * Holds the one state object, built on the first call.
 */
#include "ui/editor_state.h"

namespace orv {

EditorState& TheEditorState() {
  static EditorState state;
  return state;
}

}  // namespace orv
