/*
 * Reads and writes the scene file format with one template, SceneTransfer, which walks the scene's
 * fields in stream order and hands each one to either ReadIo or WriteIo, so a single sequence of
 * calls defines both directions. Gates built from the stored version and the reader variant decide
 * which optional groups a file holds. On reading, the transfer can also run load steps that reset
 * playback state and pass each stored asset path to an AssetReloader. ReadSceneStream then
 * rebuilds the key segments and decides whether the timeline plays. writeSceneFile writes into a
 * temporary file beside the target, and the target is replaced only after the data has been
 * flushed and synced.
 */
#include "persistence/SceneFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "animation/ChannelTable.h"
#include "animation/Timeline.h"
#include "persistence/Archive.h"
#include "persistence/WorkBounds.h"
#include "platform/FileAccess.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// The seven FlightPath channels a shot entry stores, in stream order.
constexpr int kStoredFlightChannels[] = {0, 1, 2, 4, 6, 7, 8};

// ---- the two directions -------------------------------------------------------------------

struct ReadIo {
  // kReading lets SceneTransfer keep read-only steps out of the writing direction with if
  // constexpr, such as deriving clampOn or running the load steps.
  static constexpr bool kReading = true;
  ArchiveReader& in;

  void f(float& v) { v = in.readFloat(); }
  void i(int32_t& v) { v = in.readInt(); }
  void d(double& v) { v = in.readDouble(); }
  void s(std::string& v) { v = in.readString(); }
  // Files have been written as versions 1 to 13 and nothing else; anything other than one of
  // those whole numbers is not a scene file (4000 zero bytes would read as "version 0").
  void version(float& field) {
    const float v = in.readFloat();
    // The negated test also rejects NaN, for which every comparison is false. A value of 2.5 fails
    // at the floor test, and anything above kSceneFileVersion fails at the upper bound.
    if (!(v >= 1.0f && v <= kSceneFileVersion && v == std::floor(v))) {
      std::ostringstream shown;
      shown << v;
      in.fail("the version is " + shown.str() + ", not a whole number from 1 to " +
              std::to_string(static_cast<int>(kSceneFileVersion)) +
              "; this is not a scene file or it is damaged");
    }
    field = v;
  }
  // A count that sizes a loop over one of the scene's arrays: refused before it is stored.
  int32_t count(int32_t& field, int32_t capacity, const char* what) {
    const int32_t n = in.readInt();
    // The count is checked before it is stored, so a damaged count cannot size a loop past its
    // array. For example, -1 and capacity+1 both fail, while 0 and the capacity itself pass.
    if (n < 0 || n > capacity) {
      in.fail(std::string(what) + " is " + std::to_string(n) + ", outside 0.." +
              std::to_string(capacity));
    }
    field = n;
    return n;
  }
  int32_t keyFrame(int32_t& field, int key) {
    const int32_t frame = in.readInt();
    // Frames start at 1. The returned frame is used in keys() as the index into keyValue.
    if (frame < 1 || frame > kLastKeyFrame) {
      in.fail("key " + std::to_string(key) + " is at frame " + std::to_string(frame) +
              ", outside 1.." + std::to_string(kLastKeyFrame));
    }
    field = frame;
    return frame;
  }
};

struct WriteIo {
  static constexpr bool kReading = false;
  ArchiveWriter& out;

  void f(float& v) { out.writeFloat(v); }
  void i(int32_t& v) { out.writeInt(v); }
  void d(double& v) { out.writeDouble(v); }
  void s(std::string& v) { out.writeString(v); }
  void version(float& v) { out.writeFloat(v); }
  // A scene never holds more than its arrays; a count outside them is written clamped so the
  // file stays readable.
  int32_t count(int32_t& field, int32_t capacity, const char*) {
    // Example: with a capacity of 100, a field of 120 is written as 100 and -3 is written as 0.
    // The returned value, not the field, sizes the loop that follows, so the number of entries
    // written matches the count in the file.
    int32_t n = field < 0 ? 0 : (field > capacity ? capacity : field);
    out.writeInt(n);
    return n;
  }
  int32_t keyFrame(int32_t& field, int) {
    // Key frames get the same clamp: 0 is written as 1, and anything past kLastKeyFrame is written
    // as kLastKeyFrame. The clamped frame also picks which key values are written.
    const int32_t frame = field < 1 ? 1 : (field > kLastKeyFrame ? kLastKeyFrame : field);
    int32_t stored = frame;
    out.writeInt(stored);
    return frame;
  }
};

// Whether a particle system's clampModel (2 x model number) names one of the models.
bool namesModel(float clampModel) {
  // Example: a clampModel of 6 matches model 3 when there are at least three slots. A clampModel
  // of 0 matches nothing, because the loop starts at model 1, which compares against 2.
  for (int model = 1; model <= kModelSlotCount; ++model) {
    if (selectorIs(clampModel, 2.0f * static_cast<float>(model))) return true;
  }
  return false;
}

// ---- channel lists ------------------------------------------------------------------------

void appendRange(std::vector<int>& list, int first, int last) {
  for (int channel = first; channel <= last; ++channel) list.push_back(channel);
}

// Per model the rotation, then the position (channels 28-30, 25-27, 46-48, 43-45, ...).
void appendModelPoses(std::vector<int>& list) {
  // The first group is 28-30 then 25-27. The loop then takes bases 43, 49, ..., 79, which is seven
  // more groups of six, so the list holds 48 channels.
  appendRange(list, 28, 30);
  appendRange(list, 25, 27);
  for (int base = 43; base <= 79; base += 6) {
    appendRange(list, base + 3, base + 5);
    appendRange(list, base, base + 2);
  }
}

struct Gates {
  float version;
  SceneReader variant;
  // since(n) holds for version n and every later version. sequence() holds for both the sequence
  // reader and the demo reader, while demo() holds only for the demo reader.
  bool since(float n) const { return version >= n; }
  bool sequence() const { return variant != SceneReader::Full; }
  bool demo() const { return variant == SceneReader::Demo; }
};

// The values stored with every key, repeats included (285 in version 13).
std::vector<int> keyChannels(const Gates& g) {
  // The list order, repeats included, is the stream order of each key in both directions. A
  // channel listed twice, such as 92 or 153, is transferred twice, and on reading the later value
  // is kept. For version 13 with the full reader the total is
  // 48+24+8+1+12+3+3+3+11+1+30+3+3+48+8+43+18+18 = 285.
  std::vector<int> list;
  appendModelPoses(list);
  if (g.since(6)) appendRange(list, 1, 24);
  appendRange(list, 85, 92);
  list.push_back(92);
  appendRange(list, 101, 112);
  appendRange(list, 98, 100);
  appendRange(list, 93, 95);
  if (g.since(13) && !g.sequence()) list.insert(list.end(), {96, 97, 97});
  appendRange(list, 113, 123);
  list.push_back(123);
  for (int base : {124}) {
    appendRange(list, base, base + 2);
    appendRange(list, base + 9, base + 11);
    appendRange(list, base + 6, base + 8);
    appendRange(list, base + 3, base + 5);
    appendRange(list, base + 12, base + 13);
    appendRange(list, base + 13, base + 28);
  }
  list.insert(list.end(), {153, 153, 153});
  if (g.since(5)) list.insert(list.end(), {154, 154, 154});
  if (g.since(9) && !g.demo()) {
    appendRange(list, 155, 157);
    appendRange(list, 164, 166);
    appendRange(list, 161, 163);
    appendRange(list, 158, 160);
    appendRange(list, 167, 168);
    appendRange(list, 168, 183);
    list.insert(list.end(), {184, 184, 184, 185, 185, 185});
    appendRange(list, 217, 221);
    appendRange(list, 221, 227);
  }
  appendRange(list, 228, 235);
  appendRange(list, 235, 277);
  if (g.since(4)) {
    appendRange(list, 278, 280);
    appendRange(list, 299, 313);
  }
  if (g.since(8)) appendRange(list, 281, 298);
  return list;
}

// ---- the transfer -------------------------------------------------------------------------

template <class Io>
class SceneTransfer {
 public:
  SceneTransfer(Io& io, SceneState& scene, AssetReloader* reloader, SceneReader variant)
      : io_(io), s_(scene), reloader_(reloader), variant_(variant) {}

  void run();

 private:
  // Load steps run only when reading with a reloader. Writing, and reading with options.loadSteps
  // off, both pass null.
  bool loadSteps() const { return Io::kReading && reloader_ != nullptr; }
  // Channels are numbered from 1 and tracks from 0, so channel 1 is tracks[0].
  float& initial(int channel) { return s_.keyframes.tracks[channel - 1].initial; }
  void live(int first, int last) {
    // live transfers each channel's current value through channelValue, while initials transfers
    // the track's initial value. Some groups store both for the same channels.
    for (int channel = first; channel <= last; ++channel) io_.f(channelValue(s_, channel));
  }
  void initials(int first, int last) {
    for (int channel = first; channel <= last; ++channel) io_.f(initial(channel));
  }
  void vec(float* v, int n = 3) {
    for (int a = 0; a < n; ++a) io_.f(v[a]);
  }
  template <class Field>
  void perSlot(Field field) {
    for (ModelSlot& slot : s_.slots) field(slot);
  }
  // A stored path: its text and its length as a float, in the order the group has them.
  void pathThenLength(std::string& text, float& length) {
    io_.s(text);
    io_.f(length);
  }
  void lengthThenPath(float& length, std::string& text) {
    io_.f(length);
    io_.s(text);
  }

  void lightsAndPlanets(const Gates& g);
  void bulletsAndFlights();
  void settings();
  void terrain();
  void staticSetsAndPaths();
  void tableHeader(const Gates& g);
  void particlesAndFire(const Gates& g);
  void motionTracks();
  void keys(const Gates& g);

  void afterFlight(int slot);
  void afterBulletPaths();
  void afterMotionTracks();

  Io& io_;
  SceneState& s_;
  AssetReloader* reloader_;  // null: no load steps
  SceneReader variant_;
};

template <class Io>
void SceneTransfer<Io>::run() {
  // The version comes first because the gates read it. When reading, it is the stored version;
  // when writing, WriteSceneStreamAs has set it beforehand.
  io_.version(s_.sceneVersion);
  // Every call below reads or writes in exactly this order. Moving a call, or gating it
  // differently, changes the format in both directions and stops existing files from reading.
  const Gates g{s_.sceneVersion, variant_};
  lightsAndPlanets(g);
  if (g.since(5)) bulletsAndFlights();
  if (g.since(2)) {
    for (int axis = 0; axis < 3; ++axis) perSlot([&](ModelSlot& m) { io_.f(m.position[axis]); });
  }
  if (g.since(3)) live(239, 241);
  settings();
  terrain();
  staticSetsAndPaths();
  tableHeader(g);
  particlesAndFire(g);
  initials(228, 277);
  if (g.since(4)) {
    initials(278, 280);
    initials(299, 313);
  }
  motionTracks();
  // The slot and asset load steps run at this point: after the motion tracks and before the key
  // table.
  if (loadSteps()) afterMotionTracks();
  keys(g);
}

// Positions 1-101.
template <class Io>
void SceneTransfer<Io>::lightsAndPlanets(const Gates& g) {
  if (g.since(11) && !g.sequence()) {
    perSlot([&](ModelSlot& m) { vec(m.ambientLight); });
    perSlot([&](ModelSlot& m) { vec(m.colourLight); });
    perSlot([&](ModelSlot& m) { io_.f(m.disableLighting); });
  }
  if (g.since(10) && !g.demo()) perSlot([&](ModelSlot& m) { io_.f(m.lightsOverlay); });
  if (g.since(8)) {
    io_.f(s_.environment.planetKeyRotate);
    live(281, 298);
    initials(281, 298);
  }
}

// Positions 102-232.
template <class Io>
void SceneTransfer<Io>::bulletsAndFlights() {
  Effects& fx = s_.effects;
  perSlot([&](ModelSlot& m) { io_.f(m.modelFlying); });
  io_.f(fx.bulletSpeed);
  io_.f(fx.bulletSpeedCopy);
  perSlot([&](ModelSlot& m) { io_.f(m.bulletRing.bulletsShown); });
  // The counts are captured here because all of them come before bulletsOn and the fire-key flags,
  // while the shot entries they size come after those.
  int32_t shots[kFlightPathCount];
  for (int k = 0; k < kFlightPathCount; ++k) {
    shots[k] = io_.count(s_.flightPaths[k].shotCount, kFlightEntries, "a shot count");
  }
  io_.f(fx.bulletsOn);
  perSlot([&](ModelSlot& m) { io_.f(m.bulletRing.fireKeySeen); });
  for (int k = 0; k < kFlightPathCount; ++k) {
    FlightPath& path = s_.flightPaths[k];
    for (int32_t e = 0; e < shots[k]; ++e) {
      // Each entry stores seven doubles, one for each channel in kStoredFlightChannels. Channels 3
      // and 5 are not in the stream, so reading leaves them as they were.
      for (int channel : kStoredFlightChannels) io_.d(path.channels[channel][e]);
    }
    // Each path's playback state is reset right after its own entries have been read.
    if (loadSteps()) afterFlight(k);
  }
  perSlot([&](ModelSlot& m) {
    lengthThenPath(m.bulletModelPathLength, m.bulletModelPath);
    lengthThenPath(m.bulletTexturePathLength, m.bulletTexturePath);
  });
  if (loadSteps()) afterBulletPaths();
}

// Positions 260-360.
template <class Io>
void SceneTransfer<Io>::settings() {
  Effects& fx = s_.effects;
  LightingFog& light = s_.lighting;
  Environment& env = s_.environment;
  vec(fx.particleResetExtras, 9);
  perSlot([&](ModelSlot& m) { vec(m.slotLightOffset); });
  perSlot([&](ModelSlot& m) { io_.f(m.modelLightOn); });
  perSlot([&](ModelSlot& m) { io_.f(m.flightRecorded); });
  vec(light.spotPosition);
  vec(light.modelLightPosition);
  io_.f(light.spotTarget);
  io_.f(light.spotFromBelow);
  io_.f(light.spotLightOn);
  io_.f(light.lightMode);
  io_.f(env.earthCloudsOn);
  io_.f(fx.motionTrailOn);
  io_.f(fx.trailFade);
  io_.f(fx.trailScroll);
  io_.f(fx.trailRate);
  live(113, 115);
  vec(env.tunnelRadius, 2);
  io_.f(env.tunnelWarpMode);
  live(116, 123);
  io_.f(light.tunnelFogOn);
  io_.f(light.tunnelFogFar);
  io_.f(env.tunnelOn);
  io_.f(env.tunnelClicks);
  // Only the first two slots store builtInModelRequest.
  io_.f(s_.slots[0].builtInModelRequest);
  io_.f(s_.slots[1].builtInModelRequest);
  io_.f(fx.radialBlurOn);
  io_.f(fx.radialBlurPasses);
  io_.f(fx.radialBlurZoom);
  io_.f(fx.radialBlurStrength);
  vec(fx.radialBlurColour);
  // terrain() uses these three switches to decide whether each user path is present, so settings()
  // has to run before terrain().
  io_.f(env.mapTextureUserSet);
  io_.f(env.detailTextureUserSet);
  io_.f(env.skyBoxOn);
  io_.f(light.terrainFogOn);
  io_.f(light.terrainFogNear);
  io_.f(light.terrainFogFar);
  io_.f(light.planetFogOn);
  io_.f(light.planetFogNear);
  io_.f(light.planetFogFar);
  io_.f(env.heightMapUserSet);
}

// Positions 361-378: the user's terrain files, present only when their switch is on.
template <class Io>
void SceneTransfer<Io>::terrain() {
  Environment& env = s_.environment;
  // When a switch is off, its path and length are missing from the stream entirely, not just set
  // to empty.
  if (flagOn(env.mapTextureUserSet))
    pathThenLength(env.mapTexturePath.path, env.mapTexturePath.length);
  if (flagOn(env.detailTextureUserSet)) {
    pathThenLength(env.detailTexturePath.path, env.detailTexturePath.length);
  }
  if (flagOn(env.heightMapUserSet))
    pathThenLength(env.heightMapPath.path, env.heightMapPath.length);
  io_.f(env.terrainSelection);
  vec(env.terrainScale);
  vec(env.terrainVelocity);
  vec(env.terrainSpin);
  io_.f(env.terrainShown);
  io_.f(env.terrainChoice);
}

// Positions 379-627.
template <class Io>
void SceneTransfer<Io>::staticSetsAndPaths() {
  StaticModelSet& set1 = s_.staticSets[0];
  StaticModelSet& set2 = s_.staticSets[1];
  Environment& env = s_.environment;
  for (StaticModelSet& set : s_.staticSets) {
    io_.f(set.shiny);
    io_.f(set.glass);
  }
  perSlot([&](ModelSlot& m) { io_.f(m.shiny); });
  perSlot([&](ModelSlot& m) { io_.f(m.glass); });
  // Only the first static set stores reflect.
  io_.f(set1.reflect);
  perSlot([&](ModelSlot& m) { io_.f(m.reflect); });
  io_.i(s_.slotsShared.slot1ReplayLengthCopy);
  perSlot([&](ModelSlot& m) { vec(m.rotation); });
  perSlot([&](ModelSlot& m) { vec(m.scale); });
  vec(set1.setScale);
  vec(set2.setScale);
  // set1's rotation and position are transferred here and again in the loop below. On reading, the
  // values from the loop are the ones kept.
  vec(set1.setRotation);
  vec(set1.setPosition);
  vec(s_.lighting.environmentLightPosition);
  for (int p = 0; p < kPlanetCount; ++p) {
    vec(env.planetRotation[p]);
    vec(env.planetKeyRotation[p]);
  }
  io_.f(s_.slotsShared.builtInModelChosen);
  for (StaticModelSet* set : {&set1, &set2}) {
    vec(set->setRotation);
    vec(set->setPosition);
    vec(set->setSpacing);
    io_.f(set->setCount);
  }
  StaticSetsShared& shared = s_.staticSetsShared;
  io_.f(shared.selectedSet);
  io_.f(shared.setSliderMode);
  io_.f(shared.staticTextureCoordinates);
  io_.f(shared.staticTextureCoordinatesClicks);
  for (StaticModelSet& set : s_.staticSets) io_.f(set.setShown);
  for (StaticModelSet& set : s_.staticSets) io_.f(set.internalColoursOff);
  for (StaticModelSet& set : s_.staticSets) io_.f(set.materialTexturesOn);
  io_.f(env.skyBoxType);
  // All slot model paths come before any slot skin path, whereas the static sets alternate model
  // and skin for each set.
  perSlot([&](ModelSlot& m) { pathThenLength(m.modelPath, m.modelPathLength); });
  perSlot([&](ModelSlot& m) { pathThenLength(m.skinPath, m.skinPathLength); });
  for (StaticModelSet& set : s_.staticSets) {
    pathThenLength(set.modelPath, set.modelPathLength);
    pathThenLength(set.skinPath, set.skinPathLength);
  }
  vec(env.planetShown, kPlanetCount);
  vec(env.planetFade, kPlanetCount);
  io_.f(env.selectedPlanet);
  vec(s_.lighting.planetFogColour);
  perSlot([&](ModelSlot& m) { io_.f(m.internalColoursOff); });
  perSlot([&](ModelSlot& m) {
    io_.f(m.flipFamily);
    io_.f(m.flipRightState);
  });
  perSlot([&](ModelSlot& m) { io_.f(m.flipUpState); });
}

// Positions 628-746.
template <class Io>
void SceneTransfer<Io>::tableHeader(const Gates& g) {
  KeyframeTable& table = s_.keyframes;
  // On reading, an out-of-range key count fails here. keys() clamps the count again so that
  // writing stays consistent with the count WriteIo::count wrote.
  io_.count(table.keyCount, kMaxKeys, "the key count");
  io_.i(table.builtLength);
  // builtLength is stored twice, and on reading the second copy wins. With load steps,
  // ReadSceneStream rebuilds it anyway.
  io_.i(table.builtLength);
  std::vector<int> poses;
  appendModelPoses(poses);
  for (int channel : poses) io_.f(initial(channel));
  if (g.since(6) && !g.demo()) initials(1, 24);
  initials(85, 92);
  initials(101, 112);
  initials(98, 100);
  // Version 13 files from the full reader hold the live values of 93-97 ahead of the initials for
  // the same channels.
  if (g.since(13) && !g.sequence()) live(93, 97);
  initials(93, 95);
  if (g.since(5) && !g.sequence()) initials(96, 97);
  initials(113, 123);
}

// Positions 747-862.
template <class Io>
void SceneTransfer<Io>::particlesAndFire(const Gates& g) {
  auto liveSettings = [&](ParticleSettings& p) {
    io_.f(p.simple);
    io_.f(p.count);  // the count is stored twice
    io_.f(p.count);
    io_.f(p.on);
    io_.f(p.clampModel);
    // The file keeps the model a system is attached to, not the switch the page always sets
    // with it: a stored model number attaches the system again.
    if constexpr (Io::kReading) p.clampOn = namesModel(p.clampModel) ? kFlagOn : kFlagOff;
  };
  ParticleSettings* particles = s_.effects.particles;
  // The first particle system is present in every version. The second appears only from version 9
  // onward, and never with the demo reader.
  liveSettings(particles[0]);
  initials(124, 152);
  initials(153, 153);
  if (g.since(5)) initials(154, 154);
  if (g.since(7)) io_.f(particles[0].particleFogOn);
  if (g.since(9) && !g.demo()) {
    Effects& fx = s_.effects;
    LightingFog& light = s_.lighting;
    liveSettings(particles[1]);
    initials(155, 185);
    io_.f(particles[1].particleFogOn);
    io_.f(fx.fireOn);
    io_.f(light.fireFogOn);
    vec(fx.fireColour);
    vec(fx.firePosition);
    io_.f(fx.fireSize);
    vec(fx.fireGravity);
    io_.f(light.fireFogFar);
    io_.f(light.fireFogNear);
    io_.f(fx.fireSpeed);
    io_.f(s_.slots[0].slotFireOn);
  }
  if (g.since(12) && !g.sequence()) {
    // Slot 0's fire switch belongs to the version 9 group above, so this loop starts at slot 1.
    for (int k = 1; k < kModelSlotCount; ++k) io_.f(s_.slots[k].slotFireOn);
    perSlot([&](ModelSlot& m) { io_.f(m.starMode); });
  }
  if (g.since(9) && !g.demo()) initials(217, 227);
}

// Positions 931-1002: eight slot tracks, then the camera's.
template <class Io>
void SceneTransfer<Io>::motionTracks() {
  for (MotionTrack& track : s_.motionTracks) {
    // The samples are stored one sample at a time, with all channels of that sample together, even
    // though the array is indexed channel first.
    const int32_t n = io_.count(track.replayLength, kMotionSamples, "a motion-track length");
    for (int32_t sample = 0; sample < n; ++sample) {
      for (int channel = 0; channel < kMotionChannels; ++channel) {
        io_.d(track.samples[channel][sample]);
      }
    }
  }
}

template <class Io>
void SceneTransfer<Io>::keys(const Gates& g) {
  const std::vector<int> channels = keyChannels(g);
  KeyframeTable& table = s_.keyframes;
  // On reading, keyCount was already checked in tableHeader(). The clamp matters on writing, where
  // it matches the count WriteIo::count wrote.
  const int32_t count =
      table.keyCount < 0 ? 0 : (table.keyCount > kMaxKeys ? kMaxKeys : table.keyCount);
  for (int key = 1; key <= count; ++key) {
    // Key values are filed under the key's frame, not its number. Two keys on the same frame
    // therefore share one column, and the later key's values stand.
    const int32_t frame = io_.keyFrame(table.keyFrames[key], key);
    for (int channel : channels) io_.f(table.tracks[channel - 1].keyValue[frame]);
  }
}

template <class Io>
void SceneTransfer<Io>::afterFlight(int slot) {
  FlightPath& path = s_.flightPaths[slot];
  BulletRing& ring = s_.slots[slot].bulletRing;
  // Each path starts playback at shot 0 with its recorder off, and its ring starts at index 0.
  ring.shotsLoaded = kFlagOn;
  path.shotPlaying = kFlagOn;
  path.shotRecording = kFlagOff;
  path.shotTrackFull = kFlagOff;
  path.shotIndex = 0;
  ring.ringIndex = 0;
}

template <class Io>
void SceneTransfer<Io>::afterBulletPaths() {
  for (int k = 0; k < kModelSlotCount; ++k) {
    ModelSlot& m = s_.slots[k];
    // storedPath cuts each path to its stored length before the reloader sees it.
    reloader_->reloadBulletModel(k, storedPath(m.bulletModelPath, m.bulletModelPathLength));
    reloader_->reloadBulletTexture(k, storedPath(m.bulletTexturePath, m.bulletTexturePathLength));
  }
}

// The camera replay runs only for a path that has samples: an empty one would loop at every
// camera step, hold every flight at its first sample and, after a sequence from the
// background page, rewind the timeline in every frame. A scene without a path also ends the
// replay of the path it replaces.
template <class Io>
void SceneTransfer<Io>::afterMotionTracks() {
  MotionTrack& camera = cameraTrack(s_);
  camera.sampleIndex = 0;
  s_.navigation.cameraHandedOver = kFlagOn;
  // Example: a camera track with replayLength 0 leaves cameraPlaying off. With a length of 1 or
  // more, the camera plays from sample 0.
  s_.navigation.cameraPlaying = camera.replayLength >= 1 ? kFlagOn : kFlagOff;
  // A flight under way ends with the scene it belonged to; the flights the new scene holds
  // fly again as they were saved, a squadron from its first frame, in the window as in a
  // batch render. The file does not say which slots were shown: a slot that flies is.
  for (int k = 0; k < kModelSlotCount; ++k) {
    ModelSlot& m = s_.slots[k];
    MotionTrack& track = s_.motionTracks[k];
    m.flying = kFlagOff;
    // A slot flies again only when its flight was recorded and its track has at least one sample.
    // Every other slot just has flying cleared.
    if (!flagOn(m.flightRecorded) || track.replayLength < 1) continue;
    track.sampleIndex = 0;
    m.flightHandedOver = kFlagOn;
    m.flightPlaying = kFlagOn;
    m.slotShown = kFlagOn;
  }

  // beginAssetReload and endAssetReload bracket every reload request made in this step, the
  // terrain requests included.
  reloader_->beginAssetReload();
  // Every slot is marked unloaded before any of their model reloads are requested.
  for (ModelSlot& m : s_.slots) m.modelLoaded = kFlagOff;
  for (int k = 0; k < kModelSlotCount; ++k) {
    reloader_->reloadSlotModel(k, storedPath(s_.slots[k].modelPath, s_.slots[k].modelPathLength));
  }
  for (int k = 0; k < kModelSlotCount; ++k) {
    reloader_->reloadSlotSkin(k, storedPath(s_.slots[k].skinPath, s_.slots[k].skinPathLength));
  }
  for (int set = 0; set < kStaticSetCount; ++set) {
    StaticModelSet& st = s_.staticSets[set];
    reloader_->reloadStaticModel(set, storedPath(st.modelPath, st.modelPathLength));
    reloader_->reloadStaticSkin(set, storedPath(st.skinPath, st.skinPathLength));
  }
  Environment& env = s_.environment;
  if (flagOn(env.mapTextureUserSet)) {
    reloader_->reloadMapTexture(storedPath(env.mapTexturePath.path, env.mapTexturePath.length));
  }
  if (flagOn(env.detailTextureUserSet)) {
    reloader_->reloadDetailTexture(
        storedPath(env.detailTexturePath.path, env.detailTexturePath.length));
  }
  if (flagOn(env.heightMapUserSet)) {
    // A user height map sets terrainChoice and terrainSelection back to 0 before the map is
    // reloaded.
    env.terrainChoice = 0.0f;
    env.terrainSelection = 0.0f;
    reloader_->reloadHeightMap(storedPath(env.heightMapPath.path, env.heightMapPath.length));
  }
  reloader_->endAssetReload();
}

// Step 7 of a load: the timeline plays when the file holds none of the recordings that run
// the scene themselves, or when it holds keys together with a camera path.
void decideTimelinePlaying(SceneState& scene) {
  // Example with loadCounter at 0 beforehand, keys present and a camera path of 5 samples: the
  // keys add 2, the camera turns playing off and adds 2, and the total of 4 turns playing back on.
  // Keys with a slot 0 track of 3 samples and no camera end at 2 with playing off. loadCounter is
  // only added to here, never reset, so its earlier value counts too.
  scene.timelinePlaying = true;
  if (scene.keyframes.keyCount >= 1) scene.loadCounter += 2.0f;
  if (scene.motionTracks[0].replayLength >= 2 || scene.motionTracks[1].replayLength >= 2) {
    scene.timelinePlaying = false;
  }
  if (cameraTrack(scene).replayLength >= 2) {
    scene.timelinePlaying = false;
    scene.loadCounter += 2.0f;
  }
  if (scene.loadCounter >= 4.0f) scene.timelinePlaying = true;
}

std::string systemError(const std::string& path, const std::string& what) {
  // errno is read at the moment of the call, so this has to be called before anything else can
  // change errno.
  return "The file \"" + path + "\" " + what + ": " + std::strerror(errno);
}

}  // namespace

std::string storedPath(const std::string& text, float length) {
  // The negated test turns 0, negative lengths and NaN into an empty path. Example: "abcdefgh"
  // with a length of 3.9 gives "abc" because the cast truncates, while a length of 20 gives the
  // whole text.
  if (!(length > 0.0f)) return std::string();
  if (length >= static_cast<float>(text.size())) return text;
  return text.substr(0, static_cast<size_t>(length));
}

SceneReadResult ReadSceneStream(ArchiveReader& in, SceneState& scene, AssetReloader& reloader,
                                const SceneReadOptions& options) {
  SceneReadResult result;
  ReadIo io{in};
  // A reloader is always passed in, but SceneTransfer sees it only when options.loadSteps is set.
  SceneTransfer<ReadIo> transfer(io, scene, options.loadSteps ? &reloader : nullptr,
                                 options.variant);
  try {
    transfer.run();
  } catch (const ArchiveError& error) {
    result.error = error.what();
    return result;
  }
  // Bytes after the scene are not an error; atEnd only records whether any remain.
  result.atEnd = in.atEnd();
  // Values outside their page's ranges are held to those ranges and described in notes.
  result.notes = holdWorkToPageRanges(scene, in.path());
  if (options.loadSteps) {
    // The builtLength read from the file is discarded, and the segments are rebuilt from the keys.
    scene.keyframes.builtSegments = 0;
    scene.keyframes.builtLength = 0;
    BuildSegments(scene.keyframes);
    decideTimelinePlaying(scene);
  }
  result.complete = true;
  return result;
}

void WriteSceneStream(ArchiveWriter& out, SceneState& scene) {
  WriteSceneStreamAs(out, scene, kSceneFileVersion, SceneReader::Full);
}

void WriteSceneStreamAs(ArchiveWriter& out, SceneState& scene, float version, SceneReader shape) {
  // Setting the version here makes the gates follow it, so the stream holds the groups that this
  // version and shape include.
  scene.sceneVersion = version;
  // This changes the scene itself. Every shot index and ring index goes back to 0, which are the
  // values a load sets in afterFlight.
  for (int k = 0; k < kModelSlotCount; ++k) {
    scene.flightPaths[k].shotIndex = 0;
    scene.slots[k].bulletRing.ringIndex = 0;
  }
  WriteIo io{out};
  SceneTransfer<WriteIo> transfer(io, scene, nullptr, shape);
  transfer.run();
}

SceneReadResult readSceneFile(const std::string& path, SceneState& scene, AssetReloader& reloader,
                              const SceneReadOptions& options) {
  ArchiveReader in(path);
  // A file that does not open produces only its open error, and the scene is not touched.
  if (!in.opened()) {
    SceneReadResult result;
    result.error = in.openError();
    return result;
  }
  return ReadSceneStream(in, scene, reloader, options);
}

bool writeSceneFile(const std::string& path, SceneState& scene, std::string& error,
                    const std::atomic<bool>* stop) {
  ReplacementTarget target;
  TemporaryFile temporary;
  // The data goes into a temporary file created beside the target, and the target is replaced only
  // by commitReplacement. Each failure path before that point discards the temporary.
  if (!resolveReplacement(path, target, error) ||
      !createTemporaryBeside(target, std::string(), temporary, error)) {
    return false;
  }
  std::FILE* file = fdopen(temporary.fd, "wb");
  if (!file) {
    error = systemError(path, "could not be created");
    // fdopen failed, so the descriptor is still open and has to be closed directly.
    close(temporary.fd);
    discardTemporary(temporary);
    return false;
  }
  ArchiveWriter out(file);
  WriteSceneStream(out, scene);
  // The file counts as written only if finish succeeds and the data has been synced to disk.
  bool written = out.finish() && fsync(fileno(file)) == 0;
  // errno is saved because fclose may change it. This way the message describes the write or sync
  // failure rather than a later one.
  const int writeErrno = errno;
  if (std::fclose(file) != 0) written = false;
  if (!written) {
    errno = writeErrno;
    error = systemError(path, "could not be written");
    discardTemporary(temporary);
    return false;
  }
  // The stop flag is checked only after the temporary file is complete. A stop set at any point
  // during writing therefore discards the finished file, and the target stays as it was.
  if (stop && stop->load()) {
    error = "The file \"" + path + "\" was left as it was: interrupted";
    discardTemporary(temporary);
    return false;
  }
  // The target is replaced only here.
  return commitReplacement(temporary, target, error);
}

}  // namespace vantorix
