// Explosions: the fifteen-picture sprite a hit slot shows, its break-up into tumbling pieces
// and fade, the two follow-up bursts of the third explosion type, and the "Key Fire" bursts at
// slot 1 recorded frame by frame and replayed.
//
// A sprite faces the viewer and is added onto the picture. It steps to its next picture when
// its timer reaches explosionSpeed / 6 drawings and switches itself off after the fifteenth.
// Every pass of a frame draws the same picture: timers, the drifting offset, the break-up
// count and the fade move once per frame, in the last anti-aliasing pass. Slots are 0..7.
#pragma once

namespace vantorix {

struct FrameContext;
struct SceneState;

// ---- frame stages ---------------------------------------------------------------------------

// Whether the explosion step of slot `slot` runs: bullets on and the slot shown.
bool explosionApplies(const FrameContext& frame, int slot);

// Right after the slot is drawn: a hit (or "Test Explosion") starts the slot's sprite; a
// running sprite is drawn and, with "Activate Break Up Model", breaks the slot up; a broken-up
// slot counts its frames and from the 50th fades by 10 a frame unless "Enable Fade" is off;
// with "Explosion 3" the follow-up bursts join in.
void explodeSlot(FrameContext& frame, int slot);

// The "Key Fire" burst at slot 1, and the recording or replay of the bursts frame by frame.
void drawKeyFire(FrameContext& frame);

// While the bursts are recorded: the recording banner, and the space bar turns the recording
// into its replay.
void drawKeyFireBanner(FrameContext& frame);

// ---- the "Bullets" page's buttons ------------------------------------------------------------

// "Key Fire": the first click starts a recording with a burst; each further click adds a
// burst to it.
void pressKeyFire(SceneState& scene);

// "Reset Keyfire": no recording, no replay, an empty table, no burst.
void pressResetKeyfire(SceneState& scene);

// "Test Explosion": toggles the switch; on, slot 1 explodes at once, off, slot 1's hit and
// sprite stop.
void pressTestExplosion(SceneState& scene);

}  // namespace vantorix
