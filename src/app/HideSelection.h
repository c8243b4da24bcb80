// The "Hide Selection" menu: each item switches one element of the scene on or off.
//
// A switch holding exactly 0.0 becomes 2.0 (drawn) and the item gets its check mark; any
// other value, 1.0 included, becomes 0.0 (hidden) and the mark goes. "All Planets" acts on
// the six planet switches together: if any holds exactly 0.0 all become 2.0, else all 0.0.
#pragma once

#include "scene/SceneState.h"

namespace vantorix {

// Toggles the element behind a "Hide Selection" command. Returns true when the element is now
// drawn (the item's check mark), or nothing for a command that is not one of the menu's.
struct HideToggleResult {
  bool known = false;
  bool shown = false;
};
HideToggleResult toggleHideSelection(SceneState& scene, int command);

}  // namespace vantorix
