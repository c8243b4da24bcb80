// Starting everything that was recorded from its beginning: the keyframe timeline, the camera
// path, the flights of the model slots, their shots and the "Key Fire" bursts.
//
// "Play Sequece", the video export and `vantorix render` all start playback here, so a video
// shows what the user sees when pressing "Play Sequece".
#pragma once

namespace vantorix {

struct SceneState;

// Rewinds and starts every replay: key fire, shots and break-up reset; the timeline from frame
// 0 when it holds frames; the camera path (a recording still running is handed over first) and
// every recorded flight from their first sample.
void startSequencePlayback(SceneState& scene);

}  // namespace vantorix
