// Bullets: each model slot's ring of 30 bullets, fired with F from a flown slot, flying
// straight on, hit-tested against the slots' collision shapes, and recorded with the flight
// into the slot's flight path so that a replayed flight shoots again.
//
// The bullet pass runs once per frame after the drawing passes, while bullets are on: 30
// passes, each handling entry c of every slot's ring. A ring is drawn in world space once its
// slot has seen the F key, relative to the eye before. Hit tests use our exact triangle-set
// test (assets/Collision.h) on the shapes the slots' drawing placed; a hit raises the slot's
// hit switch, which the explosion step turns into an explosion.
//
// What a hit needs: hitTestMode exactly 2.0, the target slot shown (its shape stands where it
// is drawn), a ring that has been fired (bullets that were never fired are not drawn and hit
// nothing), and a target other than the shooter (a shot leaves from inside its own slot).
//
// Capacities: the ring's index never leaves 0..30, a shot recording never writes past its
// flight path (the flight ends at kShotTrackLimit entries, a frame adds at most 30), and a
// replay never reads past the entries it holds. Slots are 0..7.
#pragma once

#include <string>

namespace vantorix {

struct FrameContext;
struct SceneState;
struct ModelStore;
class Shell;

// ---- frame stages ---------------------------------------------------------------------------

// Whether slot `slot`'s shape is placed: bullets on, the slot shown, hit testing on
// (hitTestMode exactly 2.0), and shapes and a model store to work with.
bool slotShapeApplies(const FrameContext& frame, int slot);

// Right after the slot's drawing: its collision shape takes the model-view matrix the drawing
// left current, so hits are found where the slot's triangles are (scaled and turned with it).
void placeSlotShape(FrameContext& frame, int slot);

// The 30 passes of the bullet pass: fire, place, move, draw, hit-test, record, replay.
void runBulletPass(FrameContext& frame);

// The timeline frame's single pass: entry 0 of every ring placed, moved, drawn and replayed;
// no firing, no hit tests, no recording.
void runTimelineBulletPass(FrameContext& frame);

// The bullet types chosen on the page, loaded into their slots, while bullets are on.
void serveBulletModelRequests(FrameContext& frame);

// The cool-down after a shot: a held F key shoots once every three frames.
void keepShotBooks(FrameContext& frame);

// ---- loads ----------------------------------------------------------------------------------

// A built-in bullet type for slot `slot`: `choice` 2, 4, 6, 8 or 10 ("Bullet 1", "Bullet 2",
// "Bullet 3", "Lasers", "Photons"). The mesh and texture load from the program folder and
// their names are kept for the scene file. A mesh that does not load keeps the slot's bullet
// and shows the loader's messages; a texture that does not load keeps the texture. Returns
// false for a choice that names no type. Needs a current GL context.
bool loadBulletType(SceneState& scene, ModelStore& store, Shell& shell, int slot, float choice);

// The user's bullet mesh for slot `slot` (absolute or as chosen), under the wait cursor.
// Only a mesh that loads replaces the slot's bullet; its name is then kept for the scene file.
// Loader messages are shown. Returns whether it loaded. Needs a current GL context.
bool loadUserBulletModel(SceneState& scene, ModelStore& store, Shell& shell, int slot,
                         const std::string& fileName);

// The user's bullet texture for slot `slot`, taken as given. Only a picture that loads
// replaces the texture; its name is then kept for the scene file. Needs a current GL context.
bool loadUserBulletTexture(SceneState& scene, int slot, const std::string& fileName);

}  // namespace vantorix
