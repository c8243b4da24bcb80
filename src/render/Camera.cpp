#include "render/Camera.h"

#include "scene/SceneState.h"

namespace vantorix {

// Until the camera arrives, the world is seen from the origin looking down -z.
void applyCamera(SceneState& scene) {
  (void)scene;
}

}  // namespace vantorix
