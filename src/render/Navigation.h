// Keyboard navigation, polled once a frame from the shell's key-state table.
//
//   arrows      left/right turn, up/down change the forward speed
//   W S         forward speed up / down (smaller steps in bullets mode)
//   A D         sideways speed; the camera moves sideways until W, S or an arrow is used
//   Z X C       roll rate down / up / stop
//   Shift Ctrl  pitch up / down
//   Q           stop moving and rolling
// Speeds stay as set: the camera keeps moving until a key changes them.
#pragma once

namespace vantorix {

struct FrameContext;
struct SceneState;

void navigateKeyboard(FrameContext& frame);

// The speed change of one frame of W, S, A or D.
float movementKeyStep(SceneState& scene);

}  // namespace vantorix
