#include "Composer.h"

#include <cmath>

#include "animation/Timeline.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace sequences {

using namespace vantorix;

namespace {

constexpr double kDegrees = 180.0 / kPi;
// Beyond the far plane from anywhere a camera goes: a parked slot is never drawn.
constexpr float kParkedDepth = -500000000.0f;
constexpr float kOpaque = 100.0f;
// A ring flown before: the bullets it has not fired in this flight are spent, far beyond
// sight, and hit nothing.
constexpr int32_t kSpentDistance = 500000000;

void set3(float (&v)[3], Vec3 p) {
  v[0] = static_cast<float>(p.x);
  v[1] = static_cast<float>(p.y);
  v[2] = static_cast<float>(p.z);
}

void storePath(std::string& path, float& length, const std::string& text) {
  path = text;
  length = static_cast<float>(text.size());
}

// Keeps an angle within half a turn of the previous one, so the straight steps between keys
// never swing the long way round.
double nearest(double degrees, double previous) {
  while (degrees - previous > 180.0) degrees -= 360.0;
  while (degrees - previous < -180.0) degrees += 360.0;
  return degrees;
}

}  // namespace

Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(Vec3 a, double s) {
  return {a.x * s, a.y * s, a.z * s};
}
Vec3 mix(Vec3 a, Vec3 b, double t) {
  return a + (b - a) * t;
}
double length(Vec3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
double smooth(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t * t * (3 - 2 * t);
}

// Every slot starts parked; a description casts the ones it shows.
Composer::Composer(SceneState& s) : scene(s) {
  for (ModelSlot& m : scene.slots) set3(m.position, {0, kParkedDepth, 0});
}

void Composer::cast(int slot, const std::string& model, const std::string& skin) {
  ModelSlot& m = scene.slots[slot - 1];
  storePath(m.modelPath, m.modelPathLength, model);
  storePath(m.skinPath, m.skinPathLength, skin);
  m.fade = kOpaque;
  set3(m.scale, {0, 0, 0});
}

void Composer::place(int slot, Vec3 position, Vec3 rotation) {
  ModelSlot& m = scene.slots[slot - 1];
  set3(m.position, position);
  set3(m.rotation, rotation);
}

void Composer::fly(int slot, Vec3 position, Vec3 direction, double bank) {
  const double d = length(direction);
  if (d <= 0) return;
  const Vec3 n = direction * (1.0 / d);
  // At heading 0 the catalogue's craft point their noses along -z.
  const double heading = std::atan2(-n.x, -n.z) * kDegrees;
  const double climb = std::asin(n.y) * kDegrees;
  ModelSlot& m = scene.slots[slot - 1];
  const double previous = m.rotation[1];
  place(slot, position, {-climb, nearest(heading, previous), bank});
}

void Composer::scale(int slot, double factor) {
  // The drawn factor per axis is 1 + 0.1 s.
  const float s = static_cast<float>((factor - 1.0) * 10.0);
  ModelSlot& m = scene.slots[slot - 1];
  m.scale[0] = m.scale[1] = m.scale[2] = s;
}

void Composer::fade(int slot, double opacity) {
  scene.slots[slot - 1].fade = static_cast<float>(opacity * 100.0);
}

// The eye is the camera position with z negated; heading turns towards +x, pitch down.
void Composer::camera(Vec3 eye, Vec3 target) {
  const Vec3 v = target - eye;
  const double d = length(v);
  if (d <= 0) return;
  const double pitch = -std::asin(v.y / d) * kDegrees;
  const double heading = nearest(std::atan2(v.x, -v.z) * kDegrees, lastHeading_);
  lastHeading_ = heading;
  scene.camera.position[0] = static_cast<float>(eye.x);
  scene.camera.position[1] = static_cast<float>(eye.y);
  scene.camera.position[2] = static_cast<float>(-eye.z);
  scene.navigation.cameraSliderHeading = static_cast<float>(heading);
  scene.navigation.cameraSliderPitch = static_cast<float>(pitch);
  for (float& offset : scene.navigation.cameraOffset) offset = 0.0f;
}

void Composer::chase(int slot, Vec3 offset, Vec3 target) {
  const ModelSlot& m = scene.slots[slot - 1];
  camera(Vec3{m.position[0], m.position[1], m.position[2]} + offset, target);
}

void Composer::sky(float skyBoxType) {
  Environment& env = scene.environment;
  env.skyBoxOn = kFlagOn;
  env.skyBoxType = skyBoxType;
}

void Composer::noSky() {
  scene.environment.skyBoxOn = kFlagOff;
}

void Composer::terrain(float choice, bool multitexture) {
  Environment& env = scene.environment;
  env.terrainShown = kFlagOn;
  env.terrainChoice = choice;
  env.terrainSelection = choice;
  env.multitextureOn = multitexture ? kFlagOn : kFlagOff;
}

void Composer::planet(int planet, Vec3 position, double spin) {
  Environment& env = scene.environment;
  env.planetShown[planet] = kFlagOn;
  env.planetFade[planet] = 100.0f;
  set3(env.planetPosition[planet], position);
  env.planetSpin[planet][1] = static_cast<float>(spin);
  // The Earth's texture is wrapped pole to pole about z: turned a quarter about x, the
  // equator faces the camera rather than the ice cap.
  if (planet == 0) set3(env.planetRotation[0], {90, 0, 0});
}

void Composer::turnPlanet(int planet, Vec3 degrees) {
  set3(scene.environment.planetRotation[planet], degrees);
}

void Composer::earthClouds() {
  scene.environment.earthCloudsOn = kFlagOn;
}

void Composer::tunnel(double speed) {
  scene.environment.tunnelOn = kFlagOn;
  scene.environment.tunnelSpeed = static_cast<float>(speed);
}

void Composer::staticSet(int set, const std::string& model, const std::string& skin, Vec3 position,
                         Vec3 spacing, int count, double factor) {
  StaticModelSet& s = scene.staticSets[set - 1];
  storePath(s.modelPath, s.modelPathLength, model);
  storePath(s.skinPath, s.skinPathLength, skin);
  s.setShown = kFlagOn;
  // The grid is placed after the set's quarter turn about x and half turn about z: its x, y
  // and z run along the world's -x, -z and -y.
  set3(s.setPosition, {-position.x, -position.z, -position.y});
  set3(s.setSpacing, Vec3{spacing.x, spacing.z, spacing.y} * (1.0 / 3.0));
  s.setCount = static_cast<float>(count);
  const float sc = static_cast<float>((factor - 1.0) * 10.0);
  s.setScale[0] = s.setScale[1] = s.setScale[2] = sc;
}

void Composer::fireOnSlot1(Vec3 offset, double size, Vec3 colour) {
  Effects& fx = scene.effects;
  fx.fireOn = kFlagOn;
  scene.slots[0].slotFireOn = kFlagOn;
  set3(fx.firePosition, offset);
  fx.fireSize = static_cast<float>(size);
  set3(fx.fireColour, colour);
}

void Composer::particles(int system, Vec3 position, Vec3 colour, int count) {
  ParticleSettings& p = scene.effects.particles[system - 1];
  p.on = kFlagOn;
  set3(p.position, position);
  set3(p.colour, colour);
  p.count = static_cast<float>(count);
}

void Composer::motionTrail(int slot) {
  scene.effects.motionTrailOn = kFlagOn;
  scene.slots[slot - 1].trailModelOn = kFlagOn;
}

void Composer::radialBlur(double strength) {
  Effects& fx = scene.effects;
  fx.radialBlurOn = kFlagOn;
  fx.radialBlurStrength = static_cast<float>(strength);
}

void Composer::animate(int frames, int step, const std::function<void(int frame)>& pose) {
  pose(0);
  AddKey(scene, 0);
  for (int frame = step; frame < frames; frame += step) {
    pose(frame);
    AddKey(scene, frame);
  }
  pose(frames);
  AddKey(scene, frames);
}

void Composer::flown(int slot) {
  flown_[slot - 1] = true;
}

void Composer::bullets(double speed) {
  Effects& fx = scene.effects;
  fx.bulletsOn = kFlagOn;
  fx.bulletSpeed = static_cast<float>(speed);
  fx.bulletSpeedCopy = fx.bulletSpeed;
}

void Composer::gun(int slot, const std::string& mesh, const std::string& skin) {
  ModelSlot& m = scene.slots[slot - 1];
  storePath(m.bulletModelPath, m.bulletModelPathLength, mesh);
  storePath(m.bulletTexturePath, m.bulletTexturePathLength, skin);
  Gun& g = guns_[slot - 1];
  g = Gun{};
  g.armed = true;
  for (Bullet& b : g.ring) b.distance = kSpentDistance;
}

void Composer::fire(int slot) {
  guns_[slot - 1].held = true;
}

// The 30 passes of the bullet pass over a flown slot that records its shots: each pass aims
// the entry the next shot takes along the slot's nose, lets the held key arm and then shoot
// (every third frame), moves entry c on and writes it with the muzzle.
void Composer::shootFrame(int slot, int frame) {
  Gun& g = guns_[slot];
  const ModelSlot& m = scene.slots[slot];
  FlightPath& path = scene.flightPaths[slot];
  const float step = scene.effects.bulletSpeed + 1.0f;
  for (int c = 0; c < kRingSize; ++c) {
    Bullet& aimed = g.ring[g.ringIndex < kRingSize ? g.ringIndex : 0];
    aimed.heading = m.rotation[1];
    aimed.pitch = m.rotation[0];
    aimed.bank = 0.0f;
    if (g.held && g.cooldown <= 0.0f) {
      if (g.fireDelay < 1) {
        g.fireDelay += 1;
      } else {
        g.fireDelay = 0;
        if (g.ringIndex >= kRingSize) g.ringIndex = 0;
        g.ring[g.ringIndex].distance = 0;
        g.ringIndex += 1;
        g.cooldown = 1.0f;
        g.cooldownCounter = 2.0f;
        g.fired = true;
      }
    }
    Bullet& b = g.ring[c];
    b.distance = static_cast<int32_t>(static_cast<float>(b.distance) + step);
    const int entry = frame * kRingSize + c;
    for (int axis = 0; axis < 3; ++axis) path.channels[axis][entry] = m.position[axis];
    path.channels[4][entry] = b.distance;
    path.channels[6][entry] = b.pitch;
    path.channels[7][entry] = b.heading;
    path.channels[8][entry] = b.bank;
  }
  if (g.cooldownCounter >= 2.0f) {
    g.cooldownCounter += 1.0f;
    if (g.cooldownCounter >= 5.0f) {
      g.cooldownCounter = 0.0f;
      g.cooldown = 0.0f;
    }
  }
}

void Composer::recordCameraSample(int sample) {
  MotionTrack& track = cameraTrack(scene);
  for (int axis = 0; axis < 3; ++axis) track.samples[axis][sample] = scene.camera.position[axis];
  track.samples[3][sample] = scene.navigation.cameraSliderHeading;
  track.samples[4][sample] = scene.navigation.cameraSliderPitch;
  track.samples[5][sample] = 0.0;
}

void Composer::record(int frames, const std::function<void(int frame)>& pose) {
  bool gunned = false;
  for (const Gun& g : guns_) gunned = gunned || g.armed;
  const int longest = gunned ? kLongestGunnedRecording : kMotionSamples;
  if (frames > longest) frames = longest;
  if (frames < 1) return;
  for (int f = 0; f < frames; ++f) {
    for (Gun& g : guns_) g.held = false;
    pose(f);
    for (int k = 0; k < kModelSlotCount; ++k) {
      if (!flown_[k]) continue;
      MotionTrack& track = scene.motionTracks[k];
      for (int axis = 0; axis < 3; ++axis) {
        track.samples[axis][f] = scene.slots[k].position[axis];
        track.samples[3 + axis][f] = scene.slots[k].rotation[axis];
      }
      if (guns_[k].armed) shootFrame(k, f);
    }
    // A replayed flight takes its sample after the frame's drawing, so the slots are drawn a
    // frame after their sample while the camera path is applied in its own frame: the path
    // runs a frame behind to see the slots where the pose put them.
    if (f == 0) recordCameraSample(0);
    if (f + 1 < frames) recordCameraSample(f + 1);
  }
  for (int k = 0; k < kModelSlotCount; ++k) {
    if (!flown_[k]) continue;
    ModelSlot& m = scene.slots[k];
    m.flightRecorded = kFlagOn;
    m.modelFlying = kFlagOn;
    scene.motionTracks[k].replayLength = frames;
    scene.motionTracks[k].sampleIndex = 0;
    const Gun& g = guns_[k];
    if (!g.armed) continue;
    scene.flightPaths[k].shotCount = frames * kRingSize;
    scene.flightPaths[k].shotIndex = 0;
    m.bulletRing.bulletsShown = g.fired ? kFlagOn : kFlagOff;
    m.bulletRing.fireKeySeen = g.fired ? kFlagOn : kFlagOff;
  }
  cameraTrack(scene).replayLength = frames;
  cameraTrack(scene).sampleIndex = 0;
  for (Gun& g : guns_) g.held = false;
  pose(0);
}

}  // namespace sequences
