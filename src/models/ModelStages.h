// Frame stages of the model slots and static sets.
#pragma once

namespace vantorix {

struct FrameContext;
struct SceneState;

void drawModelSlot(FrameContext& frame, int slot);           // slot 0..7, when shown
void serveModelSlotRequests(FrameContext& frame, int slot);  // catalogue, 3DS, texture, add-on
void drawStaticSet(FrameContext& frame, int set);            // set 0..1
void serveStaticSetRequests(FrameContext& frame, int set);

// The first frames after construction: frame 1 clears every slot's internalColoursOff,
// frame 3 switches it on for slots 1 to 5 and off for 6 to 8; after that, nothing.
void runStartupWarmUp(SceneState& scene);

}  // namespace vantorix
