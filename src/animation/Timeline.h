// Timeline: the keyframe table's operations and the playback state of the "Keyframes" dialog.
//
// Everything here works on SceneState alone; the dialog is a view that calls these handlers
// and mirrors currentFrame, keyCount and the key frames on its controls. Frames run 0..9999
// and keys 1..10000 (entry 0 of keyFrames stands for frame 0); nothing here writes outside
// those arrays, whatever the caller passes.
#pragma once

#include <cstdint>

namespace vantorix {

struct SceneState;
struct KeyframeTable;

constexpr int kLastKeyFrame = 9999;          // highest frame a key can be added at
constexpr int kDefaultTimelineLength = 300;  // the dialog's spin position at opening
constexpr int kMaxTimelineLength = 10000;    // the spin's upper end

enum class AddKeyResult {
  StartValues,  // frame 0: only the initial values were taken
  Added,        // a key was put in its place by frame and the segments built
  Replaced,     // a key at that frame took the scene's values; the segments were rebuilt
  Refused,      // frame outside 0..9999, or the table already holds 10000 keys
};

// "+ Add Key" at slider position `frame`. The keys stay in frame order: a frame before the
// last key's inserts the key in its place, and a frame that already has a key gives that key
// the scene's values (the segments from there on are built again). A frame of 10000 (the
// spin allows a timeline that long) or more, a negative frame, or a new key beyond the
// 10000th is refused: the table is not changed.
AddKeyResult AddKey(SceneState& scene, int frame);

// Interpolates the segments from builtSegments up to keyCount (see the .cpp for the rules).
void BuildSegments(KeyframeTable& table);

// Empties frames and keys 1.. of the table; index 0 (the frame-0 key) survives. builtSegments
// is left to the caller.
void ClearKeys(KeyframeTable& table);

// Copies frameValue[frame] of every channel into its live parameter. Position and rotation of
// a slot that is flown stay alone; with `playback`, so do the camera channels while a camera
// path is in charge (manualCameraActive). A frame outside 0..9999 changes nothing.
void ApplyTimelineFrame(SceneState& scene, int frame, bool playback);

// The chaining step of a played frame: near the last key, request the next built-in sequence
// unless the demo or the chaining is off.
void ChainTimeline(SceneState& scene);

// The last step of a played frame: one frame on; at the end, stop and rewind to 0.
void AdvanceTimeline(SceneState& scene);

// Dialog handlers.
void PlayTimeline(SceneState& scene);      // "Play >"
void StopTimeline(SceneState& scene);      // "Stop"
void ClearAllKeys(SceneState& scene);      // "Clear All"
void PlayNextSequence(SceneState& scene);  // "Play Next Sequence"
// Slider moved to `frame`; returns true when the scene took the frame's values.
bool ScrubTimeline(SceneState& scene, int frame);

// The frame of the last key added, the slider's end at opening (0 without keys).
int32_t lastKeyFrame(const KeyframeTable& table);

}  // namespace vantorix
