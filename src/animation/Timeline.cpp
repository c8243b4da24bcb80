#include "animation/Timeline.h"

#include "animation/ChannelTable.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

bool frameInTable(int frame) {
  return frame >= 0 && frame < kMaxFrames;
}

void takeStartValues(SceneState& scene) {
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    KeyTrack& track = scene.keyframes.tracks[channel - 1];
    track.initial = channelValue(scene, channel);
    track.frameValue[0] = track.initial;
  }
}

// One segment, key k to key k + 1. The first segment moves by differences from the initial
// values, later ones by the change of target; both land on the key value at frame e - 1,
// and frame e is left for the next segment. A length of 0 or less writes no frame.
void buildSegment(KeyframeTable& table, int k) {
  const int32_t s = table.keyFrames[k];
  const int32_t e = table.keyFrames[k + 1];
  const int32_t length = e - s;
  table.builtLength += length;
  const float step = static_cast<float>(length);
  for (KeyTrack& track : table.tracks) {
    if (k == 0) {
      track.running = track.initial;
      track.target = track.keyValue[e] - track.initial;
    } else {
      // Keys kept in a file's stored order can put a later key at frame 0: it continues from
      // the start values instead of reading before the table.
      track.running = s >= 1 ? track.frameValue[s - 1] : track.initial;
      track.target = track.keyValue[e];
    }
    for (int32_t f = s; f < e; ++f) {
      track.running += k == 0 ? track.target / step : (track.target - track.previousTarget) / step;
      track.frameValue[f] = track.running;
    }
    track.previousTarget = k == 0 ? track.running : track.target;
  }
}

}  // namespace

AddKeyResult AddKey(SceneState& scene, int frame) {
  KeyframeTable& table = scene.keyframes;
  scene.timelineDrivesCamera = kFlagOff;
  if (frame == 0) {
    takeStartValues(scene);
    return AddKeyResult::StartValues;
  }
  if (frame < 1 || frame > kLastKeyFrame || table.keyCount < 0 || table.keyCount > kMaxKeys) {
    return AddKeyResult::Refused;
  }
  // Keys stay in frame order: the interpolation runs from each key to the next, so a key
  // appended behind a later one would end the timeline at its frame.
  int key = table.keyCount + 1;
  while (key > 1 && table.keyFrames[key - 1] > frame) --key;
  const bool replacing = key > 1 && table.keyFrames[key - 1] == frame;
  if (!replacing && table.keyCount >= kMaxKeys) return AddKeyResult::Refused;
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    table.tracks[channel - 1].keyValue[frame] = channelValue(scene, channel);
  }
  if (replacing) {
    key -= 1;
  } else {
    for (int later = table.keyCount; later >= key; --later) {
      table.keyFrames[later + 1] = table.keyFrames[later];
    }
    table.keyFrames[key] = frame;
    table.keyCount += 1;
  }
  if (replacing || key < table.keyCount) {
    // Every segment from the one before this key on changes; building them all again from
    // the start gives exactly what adding the keys in order would have.
    table.builtSegments = 0;
    table.builtLength = 0;
  }
  BuildSegments(table);
  return replacing ? AddKeyResult::Replaced : AddKeyResult::Added;
}

void BuildSegments(KeyframeTable& table) {
  for (int k = table.builtSegments; k < table.keyCount; ++k) {
    buildSegment(table, k);
    table.builtSegments += 1;
  }
}

void ClearKeys(KeyframeTable& table) {
  table.keyCount = 0;
  table.builtLength = 0;
  for (KeyTrack& track : table.tracks) {
    for (int f = 1; f < kMaxFrames; ++f) {
      track.keyValue[f] = 0.0f;
      track.frameValue[f] = 0.0f;
    }
  }
  // Key 10000 lives in the last entry, past the frames; it goes too.
  for (int key = 1; key <= kMaxKeys; ++key) table.keyFrames[key] = 0;
}

void ApplyTimelineFrame(SceneState& scene, int frame, bool playback) {
  // A table without keys was never built: its frame 0 holds zeros (or the start values of a
  // cleared table), and applying it would wipe the scene, every model faded out at the
  // origin, when a scene without keys is opened, exported or played.
  if (!frameInTable(frame) || scene.keyframes.keyCount <= 0) return;
  const bool cameraHeld = playback && flagOn(scene.navigation.manualCameraActive);
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    const int slot = modelPoseSlot(channel);
    if (slot >= 0 && flagOn(scene.slots[slot].modelFlying)) continue;
    if (cameraHeld && isCameraChannel(channel)) continue;
    channelValue(scene, channel) = scene.keyframes.tracks[channel - 1].frameValue[frame];
  }
}

void ChainTimeline(SceneState& scene) {
  if (!flagOff(scene.demoOff) || !flagOff(scene.chainingOff)) return;
  if (scene.keyframes.currentFrame >= lastKeyFrame(scene.keyframes) - 5) {
    scene.nextSequenceRequest = kFlagOn;
    scene.sequenceNumber += 1.0f;
  }
}

void AdvanceTimeline(SceneState& scene) {
  if (!scene.timelinePlaying) return;
  KeyframeTable& table = scene.keyframes;
  if (table.currentFrame < table.builtLength) table.currentFrame += 1;
  // A frame past the end (a shorter table was loaded under it) ends playback as the end
  // itself does, instead of holding that frame for ever.
  if (table.currentFrame >= table.builtLength) {
    scene.timelinePlaying = false;
    table.currentFrame = 0;
  }
}

void PlayTimeline(SceneState& scene) {
  scene.chainingOff = kFlagOn;
  scene.timelineDrivesCamera = kFlagOn;
  scene.timelinePlaying = true;
}

void StopTimeline(SceneState& scene) {
  scene.chainingOff = kFlagOn;
  scene.timelinePlaying = false;
  cameraTrack(scene).sampleIndex = 0;
  scene.navigation.cameraRecording = kFlagOff;
  scene.navigation.cameraPlaying = kFlagOff;
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    scene.slots[slot].flightPlaying = kFlagOff;
    scene.motionTracks[slot].sampleIndex = 0;
  }
}

void ClearAllKeys(SceneState& scene) {
  scene.chainingOff = kFlagOn;
  scene.timelinePlaying = false;
  ClearKeys(scene.keyframes);
  scene.keyframes.builtSegments = 0;
  scene.keyframes.keyCount = 0;
  scene.keyframes.currentFrame = 0;
}

void PlayNextSequence(SceneState& scene) {
  if (!flagOff(scene.demoOff)) return;
  scene.chainingOff = kFlagOff;
  scene.sequenceNumber += 1.0f;
  scene.nextSequenceRequest = kFlagOn;
}

bool ScrubTimeline(SceneState& scene, int frame) {
  KeyframeTable& table = scene.keyframes;
  if (table.keyCount == 1 || frame >= table.builtLength || !frameInTable(frame)) return false;
  table.currentFrame = frame;
  scene.timelineDrivesCamera = kFlagOn;
  ApplyTimelineFrame(scene, frame, false);
  return true;
}

int32_t lastKeyFrame(const KeyframeTable& table) {
  if (table.keyCount < 0 || table.keyCount > kMaxKeys) return 0;
  return table.keyFrames[table.keyCount];
}

}  // namespace vantorix
