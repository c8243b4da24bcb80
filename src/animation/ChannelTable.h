// ChannelTable: which live SceneState field each of the 313 keyframe channels animates.
//
// Channels are numbered 1..313 in table order; "+ Add Key", the timeline playback and the
// scene file all reach the live parameters through channelValue(), so they cannot disagree.
//
// Rows (first channel .. last):
//    1- 24  model 1..8 scale x, y, z
//   25- 30  model 1 position, rotation
//   31- 42  model 1 spindle rotation, spindle pan; model 2 the same
//   43- 84  model 2..8 position, rotation (per model position first)
//   85- 92  motion-blur trail switch of model 1..8 (trailModelOn)
//   93- 97  Camera Control sliders: heading, pitch, offset z, offset x, offset y
//   98-100  camera position
//  101-112  static set 1 position, rotation; static set 2 position, rotation
//  113-123  tunnel speed, twist, rotate, position (3), scale (3), wrap (2)
//  124-216  particle systems 1..3, 31 each (see kParticleChannelsPerSystem)
//  217-227  fire position (3), speed, size, gravity (3), colour (3)
//  228-235  model 1..8 fade
//  236-241  background spin: terrainPosition x, y, z, then terrainRotation x, y, z
//  242-265  single model light offset of model 1..8
//  266-268  radial blur passes, strength, zoom
//  269-274  particle reset values (two vec3)
//  275-277  earth light position
//  278-280  Earth's planetPosition
//  281-298  planetRotation (the running spin angles) of the six planets
//  299-313  planetPosition of the Moon, Mars, Jupiter, Saturn, Venus
#pragma once

namespace vantorix {

struct SceneState;

constexpr int kFirstModelPoseChannel = 25;
constexpr int kFirstCameraChannel = 93;  // the five Camera Control sliders, then the position
constexpr int kLastCameraChannel = 100;
constexpr int kFirstParticleChannel = 124;
constexpr int kParticleChannelsPerSystem = 31;

// The live parameter of channel 1..313.
// NOTE: the channel number is not range-checked beyond an assert; callers loop 1..313.
float& channelValue(SceneState& scene, int channel);

// Model slot 0..7 whose position or rotation channel this is (rows 2 and 5), or -1.
int modelPoseSlot(int channel);

// Channels 93..100, which the timeline leaves alone while a camera path is in charge.
constexpr bool isCameraChannel(int channel) {
  return channel >= kFirstCameraChannel && channel <= kLastCameraChannel;
}

}  // namespace vantorix
