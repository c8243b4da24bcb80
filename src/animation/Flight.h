// Flight: a model slot flown through the scene on the camera, its poses recorded frame by
// frame into its motion track, and the recording replayed in a loop.
//
// "Fly Model" (models/ModelPageHandlers) starts a flight. The camera application couples the
// flown slot to the camera and banks it (render/Camera); what is left happens here, in the
// frame: the flight window and flight mesh in front of the eye, one recorded sample per frame,
// the recording banner, the space bar that ends the flight, and the replay of every slot
// whose recording plays. A squadron is built up flight by flight: the first frame of a flight
// restarts the replays of the slots flown before.
//
// Capacities: a motion track holds kMotionSamples poses. A flight that fills its track goes
// on flying but records nothing more, and the status bar says so once; the space bar then
// hands over what was recorded. Slots are 0..7 here.
#pragma once

#include <cstdint>

namespace vantorix {

struct FrameContext;
struct SceneState;
class Shell;

// Status bar note shown when a flight's track is full.
extern const char* const kFlightTrackFullNote;

// The space bar: the control deck comes back, every slot is whole again, a shot recording
// becomes its replay, and the flight's samples become its replay length (unless "Play Model"
// already handed them over); the slot stops flying and replays. `shell` may be null.
void EndFlight(SceneState& scene, int slot, Shell* shell);

// The same hand-over forced by a shot track that reached kShotTrackLimit entries, without
// the deck and without the break-up reset; the camera returns to where the flight started.
// Runs once per frame after the bullet pass, while bullets are on.
void endFlightsWithFullShotTracks(SceneState& scene);

// What the model page's hidden frame-count box shows: the replay length once the flight is
// handed over, the samples recorded so far while it is flown.
int32_t flightFrameCount(const SceneState& scene, int slot);

// ---- frame stages ---------------------------------------------------------------------------

// The window seen from the cockpit, in eye space, while any slot is flown.
void drawFlightWindow(FrameContext& frame);

// Once per frame (last pass) for a flown slot: hides the control deck, restarts the replays
// of the slots flown before on the flight's first frame, lets the slot fire again, and
// appends the slot's pose to its motion track while the track has room.
void recordFlightSample(FrameContext& frame, int slot);

// The flown model in front of the eye (record kFlightMesh), turned by the slot's rotation
// and flips; slot 1's is not drawn under "Manual Yaw Control".
void drawFlightMesh(FrameContext& frame, int slot);

// Once per frame after the passes: every replaying slot takes the pose at its replay
// position, which moves on and loops (the slot becoming whole again at each loop). While the
// timeline plays, only slots whose flight owns their pose (modelFlying) replay.
void replayMotionTracks(FrameContext& frame);

// Once per frame after the passes, while a slot is flown: the recording banner, and the space
// bar ends the flight.
void serveFlightRecordingControls(FrameContext& frame);

}  // namespace vantorix
