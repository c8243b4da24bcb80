// NewScene: "&New" (57600) replaces the composition by the default scene.
//
// Default models in slots 1 to 4, all eight slots shown in a loose formation, both static
// sets with the block model, every keyed parameter at its default and every channel's start
// value taken from it, an empty keyframe table, no recordings, and the built-in sequence
// demonstration off for the rest of the run. It asks nothing and saves nothing. Slots 5 to 8
// keep their models and skins; only their placement is reset.
//
// Needs the scene's GL context current (the default models and pictures are loaded). A
// default asset that does not load is reported by its loader; the reset goes on.
#pragma once

namespace vantorix {

struct ModelStore;
struct SceneState;
class Shell;

void NewScene(SceneState& scene, ModelStore& store, Shell& shell);

}  // namespace vantorix
