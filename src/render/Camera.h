// SceneCamera: the quaternion camera every drawing stage applies first.
#pragma once

namespace vantorix {

struct SceneState;

// Rotates the world by the camera's orientation, moves the camera along its direction by its
// velocity and translates the world by the camera position, on the current model-view
// matrix. Every drawing stage loads the identity and calls this first.
void applyCamera(SceneState& scene);

}  // namespace vantorix
