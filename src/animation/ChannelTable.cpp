/*
 * Resolves each keyframe channel number to a reference to the live scene float it animates. A
 * cascade of range checks picks the row, and each row's arithmetic divides the channel offset into
 * the slot, set or system and the component within it. Helpers resolve the component order inside
 * grouped records. modelPoseSlot reports which slot a pose channel belongs to, and returns -1 for
 * other channels.
 */
#include "animation/ChannelTable.h"

#include <cassert>

#include "scene/SceneState.h"

namespace vantorix {

namespace {

// Position first, then rotation: the order of rows 2 and 5.
float& poseValue(ModelSlot& slot, int index) {
  // Index 0..2 is position x, y, z; 3..5 is rotation x, y, z.
  return index < 3 ? slot.position[index] : slot.rotation[index - 3];
}

// The eleven slider modes of the "Particles" page in page order, with the placement that
// File New resets beside them. The fog end has no channel: only the fog start is keyed.
float& particleValue(ParticleSettings& system, int index) {
  // Index 0..30 within one system: 0..11 rotation, drift, position and spread; 12..16 gravity as
  // max, Y, min, X, Z; 17..19 colour; 20..22 the two ages and speed; 23..28 direction and its
  // spread; 29 size. Index 30, and anything above it, gives the fog start.
  if (index < 3) return system.rotation[index];
  if (index < 6) return system.drift[index - 3];
  if (index < 9) return system.position[index - 6];
  if (index < 12) return system.spread[index - 9];
  switch (index) {
    case 12:
      return system.gravityMax;
    case 13:
      return system.gravityY;
    case 14:
      return system.gravityMin;
    case 15:
      return system.gravityX;
    case 16:
      return system.gravityZ;
    default:
      break;
  }
  if (index < 20) return system.colour[index - 17];
  switch (index) {
    case 20:
      return system.ageA;
    case 21:
      return system.ageB;
    case 22:
      return system.speed;
    default:
      break;
  }
  if (index < 26) return system.direction[index - 23];
  if (index < 29) return system.directionSpread[index - 26];
  if (index == 29) return system.size;
  return system.particleFogNear;
}

// Index 0..10: speed, twist, rotate, then position 3..5, scale 6..8 and wrap 9..10.
float& tunnelValue(Environment& env, int index) {
  switch (index) {
    case 0:
      return env.tunnelSpeed;
    case 1:
      return env.tunnelTwist;
    case 2:
      return env.tunnelRotate;
    default:
      break;
  }
  if (index < 6) return env.tunnelPosition[index - 3];
  if (index < 9) return env.tunnelScale[index - 6];
  return env.tunnelWrap[index - 9];
}

// Index 0..10: position 0..2, speed, size, gravity 5..7, colour 8..10.
float& fireValue(Effects& fx, int index) {
  if (index < 3) return fx.firePosition[index];
  if (index == 3) return fx.fireSpeed;
  if (index == 4) return fx.fireSize;
  if (index < 8) return fx.fireGravity[index - 5];
  return fx.fireColour[index - 8];
}

// Index 0..4 gives heading, pitch, offset[2], offset[0], offset[1], and any index above 3 lands on
// offset[1].
float& cameraSliderValue(SceneState& scene, int index) {
  CameraNavigation& nav = scene.navigation;
  switch (index) {
    case 0:
      return nav.cameraSliderHeading;
    case 1:
      return nav.cameraSliderPitch;
    case 2:
      return nav.cameraOffset[2];
    case 3:
      return nav.cameraOffset[0];
    default:
      return nav.cameraOffset[1];
  }
}

}  // namespace

float& channelValue(SceneState& scene, int channel) {
  assert(channel >= 1 && channel <= kChannelCount && "keyframe channels run from 1 to 313");
  // Example: channel 7 gives (7-1)/3 = 2 and (7-1)%3 = 0, which is scale x of slots[2].
  if (channel <= 24) return scene.slots[(channel - 1) / 3].scale[(channel - 1) % 3];
  if (channel <= 30) return poseValue(scene.slots[0], channel - 25);
  if (channel <= 42) {
    // Channels 31..36 belong to slots[0] and 37..42 to slots[1], with spindle rotation before
    // spindle pan.
    ModelSlot& slot = scene.slots[(channel - 31) / 6];
    const int index = (channel - 31) % 6;
    return index < 3 ? slot.spindleRotate[index] : slot.spindlePan[index - 3];
  }
  // Example: channel 50 gives 1 + 7/6 = slots[2] and index 7%6 = 1, which is position y.
  if (channel <= 84) return poseValue(scene.slots[1 + (channel - 43) / 6], (channel - 43) % 6);
  if (channel <= 92) return scene.slots[channel - 85].trailModelOn;
  if (channel <= 97) return cameraSliderValue(scene, channel - 93);
  if (channel <= 100) return scene.camera.position[channel - 98];
  if (channel <= 112) {
    StaticModelSet& set = scene.staticSets[(channel - 101) / 6];
    const int index = (channel - 101) % 6;
    return index < 3 ? set.setPosition[index] : set.setRotation[index - 3];
  }
  if (channel <= 123) return tunnelValue(scene.environment, channel - 113);
  if (channel <= 216) {
    const int index = channel - kFirstParticleChannel;
    // Ninety-three channels, three systems of 31. Example: channel 160 gives index 36, so system
    // 1, index 5, which is drift z.
    return particleValue(scene.effects.particles[index / kParticleChannelsPerSystem],
                         index % kParticleChannelsPerSystem);
  }
  if (channel <= 227) return fireValue(scene.effects, channel - 217);
  if (channel <= 235) return scene.slots[channel - 228].fade;
  if (channel <= 238) return scene.environment.terrainPosition[channel - 236];
  if (channel <= 241) return scene.environment.terrainRotation[channel - 239];
  // Twenty-four channels, three per slot: channel 245 gives slots[1] offset x.
  if (channel <= 265) return scene.slots[(channel - 242) / 3].slotLightOffset[(channel - 242) % 3];
  if (channel == 266) return scene.effects.radialBlurPasses;
  if (channel == 267) return scene.effects.radialBlurStrength;
  if (channel == 268) return scene.effects.radialBlurZoom;
  if (channel <= 274) {
    // Channels 269..271 fill the first vec3 and 272..274 the second.
    return scene.effects.particleResetValues[(channel - 269) / 3][(channel - 269) % 3];
  }
  if (channel <= 277) return scene.lighting.earthLightPosition[channel - 275];
  Environment& env = scene.environment;
  if (channel <= 280) return env.planetPosition[0][channel - 278];
  // Eighteen channels, three for each of six planets.
  if (channel <= 298) return env.planetRotation[(channel - 281) / 3][(channel - 281) % 3];
  // Channels 299..313 fill planetPosition[1..5]: channel 313 gives 1 + 14/3 = 5, component 2.
  return env.planetPosition[1 + (channel - 299) / 3][(channel - 299) % 3];
}

// Channel 84 gives 1 + 41/6 = slot 7. Spindle channels 31..42 and every non-pose channel return
// -1.
int modelPoseSlot(int channel) {
  if (channel >= kFirstModelPoseChannel && channel <= 30) return 0;
  if (channel >= 43 && channel <= 84) return 1 + (channel - 43) / 6;
  return -1;
}

}  // namespace vantorix
