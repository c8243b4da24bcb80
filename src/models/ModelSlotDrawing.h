// Model slot drawing: the pass that draws one of the eight model slots with its render modes.
//
// Every draw sends each object's triangles in one indexed draw straight from its lists, and
// trusts what the 3DS loader guarantees (faces name vertices of their object, coordinates
// cover every vertex).
// Material indices are looked up through objectMaterial() and materialTexture(), so a model
// whose faces name an unknown material draws without that material's colour or texture.
// All need a current GL context.
//
// Slots are 0..7 here (slot k of the pages is k - 1); store records are 1..23.
#pragma once

#include <cstdint>

// DrawStoreMesh and the corner rules live with the render core, which the bullets and the
// flights draw their records with too.
#include "render/StoreMesh.h"

namespace vantorix {

struct FrameContext;
struct SceneState;
struct ModelStore;
struct ModelData;
struct ModelObject;
struct ModelSlot;

// The pass of slot `slot`, in this order: camera, the skin or star texture, lighting and
// filtering by internalColoursOff, light 1, the slot's fog, fade blending; then position,
// turn (rotation with the flips, or facing the camera in star mode) and scale 1 + 0.1 s; glass,
// the spot light and light 2; the main mesh (or the star square), the shiny overlay and the
// lights overlay. Nothing is drawn while slotShown is off or without a model store; the mesh
// draws are skipped while the slot is flown. The break-up tumble moves on in the frame's last
// pass only. Leaves fog and blending off, lights 0 and 1 disabled, and the slot's placement
// as the current model-view matrix: the slot's hit shape is placed from it.
void DrawModelSlot(FrameContext& frame, int slot);

// A slot's main mesh where its stage puts it (position, turn, scale), with `skin` bound and
// nothing else: no overlays, no fade, no lights set, the tumble held and the camera not moved.
// The blur captures draw slots this way. Nothing without a store.
void DrawSlotPlainly(FrameContext& frame, int slot, uint32_t skin);

// The turn of a slot (and of the add-on parts, which follow slot 1): rotation Y (plus the
// right flip's quarter turns), Z + 180, then X less 90, or with the up flip less 90, 180 or
// 270, or exactly X at three quarter turns.
void turnByRotationAndFlips(const ModelSlot& s);

// The first frames after construction: frame 1 clears every slot's internalColoursOff,
// frame 3 switches it on for slots 1 to 5 and off for 6 to 8; after that, nothing.
void runStartupWarmUp(SceneState& scene);

// Whether a draw moves the break-up tumble on (the last pass of a frame) or shows it as it is.
enum class Tumble { Advances, Holds };

// The main mesh of a slot: slots 1 and 2 (0 and 1 here) draw only the objects between
// skipFirst and skipLast (negative counts are set back to 0) and turn and pan every object by
// their spindle values; every slot tumbles its objects while breakUpCounter is 2 or more
// (each drawn object turned breakUpSpeed x 0.005 further than the one before; with
// Tumble::Advances breakUpAngle keeps the angle after the last object); textured objects bind
// their material texture while materialTexturesOn is on. The transforms add up along the
// list; the matrix is put back afterwards, so the overlays that follow lie on the mesh.
void DrawSlotMesh(SceneState& scene, const ModelStore& store, int slot,
                  Tumble tumble = Tumble::Advances);

// The overlay draw of a slot (shiny and lights): every object, the spindle transforms of
// slots 1 and 2, no tumble and no binding, so the overlay texture stays bound.
void DrawSlotOverlayMesh(const SceneState& scene, const ModelStore& store, int slot);

}  // namespace vantorix
