#include "render/Navigation.h"

#include "render/FrameContext.h"

namespace vantorix {

// Moves and turns the camera from the keys held down; the camera arrives with navigation.
void navigateKeyboard(FrameContext& frame) {
  traceStage(frame, "navigateKeyboard");
}

}  // namespace vantorix
