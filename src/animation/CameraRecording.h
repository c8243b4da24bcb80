// The camera's own path: recorded while the user steers, replayed in a loop as the clock of
// a finished sequence. Each loop restarts the flights, shots, key-fire bursts and the
// timeline with it (cameraPathStep and cameraPathLoop, in render/Camera, run inside every
// camera application); what happens once a frame, and the commands that start and stop
// everything, are here.
#pragma once

namespace vantorix {

struct FrameContext;
struct SceneState;
class Shell;

extern const char* const kCameraTrackFullNote;

// "Instant Manual camera record" and every model page's "Camera": from now on the camera path
// is recorded; flown slots restart their replays with it when the camera plays them; built-in
// sequences are no longer chained. Hides the deck.
void instantCameraRecord(SceneState& scene, Shell* shell);

// The space bar during a recording: the samples become the looping path, the camera goes back
// to where the recording started and the deck comes back.
void endCameraRecording(SceneState& scene, Shell* shell);

// "Stop Sequence": every replay stops and the camera stands still. The path itself stays, so
// "Play Sequece" replays it again. ("Play Sequece" is startSequencePlayback.)
void stopSequences(SceneState& scene);

// Once per rendered frame, after the drawing: the path moves on by one sample; while
// recording, the banner, the space bar, and the end of a full track.
void cameraFrameEnd(FrameContext& frame);

}  // namespace vantorix
