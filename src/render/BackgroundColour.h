// The background-colour command (the toolbar's palette button).
#pragma once

namespace vantorix {

struct SceneState;
class Shell;

// Asks for a colour preset with the current one. On OK: stores it, switches the sky box
// off, writes "Red"/"Green"/"Blue" "Value" to the settings and makes it the clear colour.
// Colour and depth buffers are cleared either way. Requires a current GL context.
void runBackgroundColourCommand(SceneState& scene, Shell& shell);

}  // namespace vantorix
