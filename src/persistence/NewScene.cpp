/*
 * Resets a scene to the default composition in ten steps that NewScene runs in a fixed order. Most
 * steps write fixed values into SceneState. resetKeyedDefaults then copies each keyed channel's
 * current value into its track's start value, so the slot, static set, environment, effect and
 * camera resets must run before that copy. loadDefaultAssets loads models and pictures into the
 * model store through a StoreAssetReloader, between its begin and end calls, and the GL calls here
 * act on the current context. The last step closes the keyframe dialog through the shell.
 */
#include "persistence/NewScene.h"

#include <GL/gl.h>

#include <string>

#include "animation/ChannelTable.h"
#include "animation/Timeline.h"
#include "effects/Blur.h"
#include "effects/Fire.h"
#include "effects/ParticleControls.h"
#include "environment/Tunnel.h"
#include "persistence/SceneCommands.h"
#include "platform/ProgramDirectory.h"
#include "platform/Shell.h"
#include "scene/BreakUp.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// These are relative paths; resetNavigation enters the program directory before step 7 loads them.
const char* const kEnterpriseModel = "Models/Enterprise.3ds";
const char* const kEnterpriseSkin = "Textures/EnterpriseTexture.jpg";
const char* const kSpitfireModel = "Models/Spitfire.3ds";
const char* const kSpitfireSkin = "Textures/SpitfireTexture.jpg";
const char* const kBlocksModel = "Models/Blocks.3ds";
const char* const kCoolShine = "Textures/coolshine.jpg";

constexpr int kDefaultModelSlots = 4;  // slots 1..4 get the default models

struct Placement {
  float position[3];
  float rotation[3];
};

// The loose formation every slot is put back into.
constexpr Placement kSlotPlacements[kModelSlotCount] = {
    {{0, 0, -240}, {0, 120, -10}}, {{100, 0, -100}, {0, 0, 0}},  {{-50, 0, -100}, {0, 0, 0}},
    {{20, 30, -100}, {0, 0, 0}},   {{30, -50, -120}, {0, 0, 0}}, {{20, 50, -140}, {0, 0, 0}},
    {{10, -50, -120}, {0, 0, 0}},  {{40, -10, -170}, {0, 0, 0}},
};

// Places the two sets 400 apart on x, one on each side of the origin.
constexpr float kStaticSetX[kStaticSetCount] = {200.0f, -200.0f};

// Keyed values that are not 0 by default (the tunnel's and the fire's come from their own
// "Reset").
constexpr float kOpaqueFade = 100.0f;
// One position per particle system, in the same order as scene.effects.particles.
constexpr float kParticlePositions[kParticleSystemCount][3] = {
    {0, 0, -200}, {0, 100, -249}, {0, -100, -249}};
constexpr int32_t kDefaultVideoFrameRate = 50;

void set3(float (&v)[3], float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

// The length is kept as a float beside the path, because storedPath later takes the two together.
void storePath(std::string& path, float& length, const char* text) {
  path = text;
  length = static_cast<float>(path.size());
}

// Step 1: the model colours and switches the scene file keeps.
void resetModelColoursAndSwitches(SceneState& scene) {
  // Covers every slot, 5 to 8 included.
  for (ModelSlot& m : scene.slots) {
    set3(m.ambientLight, 255, 255, 255);
    set3(m.colourLight, 0, 0, 0);
    m.disableLighting = kFlagOff;
    m.disableLightingClicks = 0.0f;
    m.lightsOverlay = kFlagOff;
    m.lightsOverlayClicks = 0.0f;
    m.slotFireOn = kFlagOff;
    m.slotFireClicks = 0.0f;
    m.starMode = kFlagOff;
    m.starModeClicks = 0.0f;
  }
}

// Step 2.
void resetNavigation(SceneState& scene) {
  scene.navigation.rollResetRequest = kFlagOn;
  scene.loadCounter = 0.0f;
  scene.navigation.yawRate = 0.0f;
  scene.navigation.rollQuadrant = rollQuadrants::kUpright;
  // Changes the working directory so the relative default asset paths resolve, which is why this
  // must run before loadDefaultAssets.
  enterProgramDirectory();
}

// Step 3: the Settings page's lights at the values the start-up gives them.
void resetParticlesAndLights(SceneState& scene) {
  for (ParticleSettings& p : scene.effects.particles) {
    p.on = kFlagOff;
    p.onClicks = 0.0f;
    p.simple = kFlagOff;
    p.simpleClicks = 0.0f;
  }
  // The flags are cleared before resetParticles, and the fixed positions are written after it, so
  // they replace whatever positions it leaves.
  resetParticles(scene);
  for (int s = 0; s < kParticleSystemCount; ++s) {
    for (int axis = 0; axis < 3; ++axis) {
      scene.effects.particles[s].position[axis] = kParticlePositions[s][axis];
    }
  }
  scene.navigation.manualCameraActive = kFlagOff;
  for (ModelSlot& m : scene.slots) m.flightRecorded = kFlagOff;
  scene.environment.planetDetailOn = kFlagOff;
  scene.environment.planetDetailClicks = 0.0f;
  scene.environment.earthCloudsOn = kFlagOff;
  // Switches GL lights 0 and 2 off directly in the current context.
  glDisable(GL_LIGHT0);
  glDisable(GL_LIGHT2);
  LightingFog& light = scene.lighting;
  light.lightMode = lightModes::kEnvironment;
  set3(light.environmentLightPosition, 0, 0, 0);
  light.spotLightOn = kFlagOff;
  light.spotLightClicks = 0.0f;
  light.spotFromBelow = kFlagOff;
  light.spotTarget = 2.0f;
  set3(light.spotPosition, 0, 0, 0);
  light.modelLightChosen = kFlagOff;
  set3(light.modelLightPosition, 0, 0, 0);
  light.singleModelLight = kFlagOff;
  set3(light.earthLightPosition, 0, 0, 0);
}

// Step 4: from here on no built-in sequence chains in.
void stopTheDemonstration(SceneState& scene) {
  scene.environment.earthDetailRequest = earthDetails::kPlain;
  scene.demoOff = kFlagOn;
  scene.chainingOff = kFlagOn;
  scene.timelinePlaying = false;
  // The keys are cleared here, before step 5 writes each track's start value.
  ClearKeys(scene.keyframes);
}

// Puts every slot, 1 to 8, back into kSlotPlacements and zeroes the remaining keyed values,
// because fade is the only slot value whose default is not 0.
void resetSlotSettings(SceneState& scene) {
  for (int k = 0; k < kModelSlotCount; ++k) {
    ModelSlot& m = scene.slots[k];
    for (int axis = 0; axis < 3; ++axis) {
      m.position[axis] = kSlotPlacements[k].position[axis];
      m.rotation[axis] = kSlotPlacements[k].rotation[axis];
    }
    set3(m.scale, 0, 0, 0);
    set3(m.spindleRotate, 0, 0, 0);
    set3(m.spindlePan, 0, 0, 0);
    set3(m.slotLightOffset, 0, 0, 0);
    m.fade = kOpaqueFade;
    m.slotShown = kFlagOn;
    m.internalColoursOff = kFlagOn;
    m.internalColoursClicks = 0.0f;
    m.modelFlying = kFlagOff;
    // Each chained assignment sets a flag and its click counter to 0 together.
    m.reflect = m.reflectClicks = 0.0f;
    m.glass = m.glassClicks = 0.0f;
    m.shiny = m.shinyClicks = 0.0f;
    m.modelLightOn = m.modelLightClicks = 0.0f;
    m.flipFamily = flipFamilies::kRight;
    m.flipRightState = flipStates::kNoTurn;
    m.flipUpState = flipStates::kNoTurn;
    m.trailModelOn = m.trailModelClicks = 0.0f;
    m.builtInModelRequest = 0.0f;
    m.bulletRing.bulletsShown = kFlagOff;
    m.bulletRing.fireKeySeen = kFlagOff;
    m.chaseShip = m.chaseShipClicks = 0.0f;
  }
  scene.slotsShared.builtInModelChosen = kFlagOff;
}

void resetStaticSets(SceneState& scene) {
  for (int k = 0; k < kStaticSetCount; ++k) {
    StaticModelSet& set = scene.staticSets[k];
    set.setPosition[0] = kStaticSetX[k];
    set.setPosition[1] = 0.0f;  // z stays where it was
    set3(set.setRotation, 0, 0, 0);
    set3(set.setScale, 0, 0, 0);
    set.reflect = set.reflectClicks = 0.0f;
    set.glass = set.glassClicks = 0.0f;
    set.shiny = set.shinyClicks = 0.0f;
    set.internalColoursOff = kFlagOn;
    set.internalColoursClicks = 0.0f;
    // The static sets end up hidden, even though step 7 loads the block model into both of them.
    set.setShown = kFlagOff;
    set.builtInSetRequest = 0.0f;
  }
}

void resetEnvironment(SceneState& scene) {
  Environment& env = scene.environment;
  env.skyBoxOn = kFlagOn;
  env.skyBoxClicks = 0.0f;
  env.skyBoxType = skyBoxTypes::kUniverseOfStars;
  for (float& style : env.skyStyle) style = kFlagOff;
  for (int p = 0; p < kPlanetCount; ++p) {
    env.planetShown[p] = kFlagOff;
    set3(env.planetRotation[p], 0, 0, 0);
    set3(env.planetSpin[p], 0, 0, 0);
    set3(env.planetKeyRotation[p], 0, 0, 0);
    set3(env.planetPosition[p], 0, 0, 0);
    set3(env.planetVelocity[p], 0, 0, 0);
    env.planetFade[p] = 0.0f;
  }
  env.planetKeyRotate = kFlagOff;
  env.terrainShown = kFlagOff;
  env.terrainChoice = terrainChoices::kNone;
  env.terrainSelection = terrainChoices::kNone;
  set3(env.terrainPosition, 0, 0, 0);
  set3(env.terrainVelocity, 0, 0, 0);
  set3(env.terrainRotation, 0, 0, 0);
  set3(env.terrainSpin, 0, 0, 0);
  set3(env.terrainScale, 0, 0, 0);
  env.mapTextureUserSet = kFlagOff;
  env.detailTextureUserSet = kFlagOff;
  env.heightMapUserSet = kFlagOff;
  // The tunnel's own reset supplies its keyed values, and the on flag and its counter are cleared
  // after it, whatever it set.
  resetTunnel(scene);
  env.tunnelOn = kFlagOff;
  env.tunnelClicks = 0.0f;
  LightingFog& light = scene.lighting;
  light.terrainFogOn = light.terrainFogClicks = 0.0f;
  light.terrainFogNear = light.terrainFogFar = 0.0f;
  light.planetFogOn = kFlagOff;
  light.planetFogNear = light.planetFogFar = 0.0f;
  set3(light.planetFogColour, 0, 0, 0);
}

void resetEffects(SceneState& scene) {
  Effects& fx = scene.effects;
  // As with the tunnel, fire and blur get their values from their own resets, and their switches
  // are cleared afterwards.
  resetFire(scene);
  fx.fireOn = kFlagOff;
  fx.fireClicks = 0.0f;
  resetMotionBlur(scene);
  fx.motionTrailOn = kFlagOff;
  fx.radialBlurOn = fx.radialBlurClicks = 0.0f;
  fx.radialBlurPasses = fx.radialBlurZoom = fx.radialBlurStrength = 0.0f;
  fx.bulletsOn = fx.bulletsClicks = 0.0f;
  set3(fx.particleResetValues[0], 0, 0, 0);
  set3(fx.particleResetValues[1], 0, 0, 0);
}

// The camera sliders and position are keyed channels with the default 0.
void resetCameraChannels(SceneState& scene) {
  // Called from step 5 and again from step 9, after the table counters are reset.
  CameraNavigation& nav = scene.navigation;
  nav.cameraSliderHeading = 0.0f;
  nav.cameraSliderPitch = 0.0f;
  set3(nav.cameraOffset, 0, 0, 0);
}

// Step 5. A scrub to frame 0 applies frameValue[0], so it takes the new value as well.
void resetKeyedDefaults(SceneState& scene) {
  resetSlotSettings(scene);
  resetStaticSets(scene);
  resetEnvironment(scene);
  resetEffects(scene);
  resetCameraChannels(scene);
  // Channels are numbered from 1 and tracks from 0, so channel 1 is read into tracks[0]. Because
  // the resets above have already run, each start value is the new default.
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    KeyTrack& track = scene.keyframes.tracks[channel - 1];
    track.initial = channelValue(scene, channel);
    track.frameValue[0] = track.initial;
  }
}

// Step 6.
void clearRecordings(SceneState& scene) {
  // The camera recording is emptied by zeroing both sampleIndex and replayLength, while the model
  // tracks below only rewind sampleIndex and keep their replayLength.
  MotionTrack& camera = cameraTrack(scene);
  camera.sampleIndex = 0;
  camera.replayLength = 0;
  CameraNavigation& nav = scene.navigation;
  nav.cameraRecording = kFlagOff;
  nav.cameraPlaying = kFlagOff;
  for (int k = 0; k < kModelSlotCount; ++k) {
    ModelSlot& m = scene.slots[k];
    m.flying = kFlagOff;
    m.flightPlaying = kFlagOff;
    scene.motionTracks[k].sampleIndex = 0;
    FlightPath& path = scene.flightPaths[k];
    path.shotPlaying = kFlagOff;
    path.shotRecording = kFlagOff;
    path.shotIndex = 0;
    m.bulletRing.ringIndex = 0;
  }
  resetAllBreakUps(scene);
  nav.forwardSpeed = 0.0f;
  nav.strafeSpeed = 0.0f;
  // With this at 0, openSettingsDialog shows the last key's frame again, because it uses that
  // frame when this value is 1 or less.
  scene.exportSettings.settingsFrameCountCopy = 0.0f;
}

// Step 7: slots 5 to 8 keep what they hold.
void loadDefaultAssets(SceneState& scene, ModelStore& store, Shell& shell) {
  // All loads run between beginAssetReload and endAssetReload so that the GL attribute push and
  // pop pair up.
  StoreAssetReloader reloader(scene, store, shell);
  reloader.beginAssetReload();
  for (int k = 0; k < kDefaultModelSlots; ++k) {
    ModelSlot& m = scene.slots[k];
    // Slot 1 gets the Enterprise and slots 2 to 4 the Spitfire. Each path is stored in the scene
    // before its load, so a failed load still leaves the path in place.
    storePath(m.modelPath, m.modelPathLength, k == 0 ? kEnterpriseModel : kSpitfireModel);
    storePath(m.skinPath, m.skinPathLength, k == 0 ? kEnterpriseSkin : kSpitfireSkin);
    reloader.reloadSlotModel(k, m.modelPath);
    reloader.reloadSlotSkin(k, m.skinPath);
  }
  for (int k = 0; k < kStaticSetCount; ++k) {
    StaticModelSet& set = scene.staticSets[k];
    storePath(set.modelPath, set.modelPathLength, kBlocksModel);
    storePath(set.skinPath, set.skinPathLength, kCoolShine);
    reloader.reloadStaticModel(k, set.modelPath);
    reloader.reloadStaticSkin(k, set.skinPath);
  }
  reloader.endAssetReload();
}

// Steps 8 and 9.
void resetViewAndTable(SceneState& scene) {
  // Clears to black with zero alpha.
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  scene.view.pictureAbsolutePath = kFlagOff;
  scene.exportSettings.videoFrameRate = kDefaultVideoFrameRate;
  KeyframeTable& table = scene.keyframes;
  table.keyCount = 0;
  table.builtLength = 0;
  table.builtSegments = 0;
  table.currentFrame = 0;
  resetCameraChannels(scene);
  // The start value of the five channels from kFirstCameraChannel is set to 0 again, after step 5
  // had copied the values current at that time.
  for (int channel = kFirstCameraChannel; channel < kFirstCameraChannel + 5; ++channel) {
    table.tracks[channel - 1].initial = 0.0f;
  }
}

// Step 10: "Open Keyframe control" makes a fresh one.
void forgetKeyframesDialog(SceneState& scene, Shell& shell) {
  // The scene's pointer is cleared before the shell closes the window, so the scene no longer
  // refers to it.
  if (!scene.view.keyframesDialog) return;
  WindowRef dialog = scene.view.keyframesDialog;
  scene.view.keyframesDialog = nullptr;
  shell.closeModeless(dialog);
}

}  // namespace

// The order matters. Step 2 enters the directory that step 7's relative paths need, step 4 clears
// the keys before step 5 writes start values, and step 9 resets the table counters after step 5.
void NewScene(SceneState& scene, ModelStore& store, Shell& shell) {
  resetModelColoursAndSwitches(scene);
  resetNavigation(scene);
  resetParticlesAndLights(scene);
  stopTheDemonstration(scene);
  resetKeyedDefaults(scene);
  clearRecordings(scene);
  loadDefaultAssets(scene, store, shell);
  resetViewAndTable(scene);
  forgetKeyframesDialog(scene, shell);
}

}  // namespace vantorix
