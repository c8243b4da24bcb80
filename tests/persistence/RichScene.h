// A scene with a distinct non-zero value in every group the scene file stores, and small
// helpers to write, read and patch scene files in a test's temporary folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "animation/ChannelTable.h"
#include "animation/Timeline.h"
#include "persistence/Archive.h"
#include "persistence/SceneFile.h"
#include "scene/SceneState.h"

namespace vantorix::testing {

// Hands out a rising sequence so each field the rich scene sets gets its own non-zero value; one
// instance has to be shared across the whole build, or values would repeat.
class Counter {
 public:
  // Starts at 0.25 and steps by 0.5, so the values run 0.75, 1.25, 1.75 and so on, and none is
  // zero or a whole number.
  float next() { return value_ += 0.5f; }
  // Adds a whole step, which keeps the quarter fraction of the float sequence, then truncates:
  // from 10.75 it returns 11 and leaves 11.75 for the next call.
  int32_t nextInt() { return static_cast<int32_t>(value_ += 1.0f); }
  // Fills n consecutive elements with successive next() values; the caller must provide at least n
  // elements.
  void fill(float* v, int n) {
    for (int i = 0; i < n; ++i) v[i] = next();
  }

 private:
  float value_ = 0.25f;
};

// Every channel and initial value, three keys (the last one at 9999), two shots per slot,
// three motion samples per track, paths with stored lengths shorter than their text.
inline std::unique_ptr<SceneState> makeRichScene() {
  auto scene = makeSceneState();
  SceneState& s = *scene;
  Counter c;
  // Path lengths are stored apart from the text, and a stored length shorter than the string is
  // what the reader cuts the path to.
  for (int k = 0; k < kModelSlotCount; ++k) {
    ModelSlot& m = s.slots[k];
    c.fill(m.ambientLight, 3);
    c.fill(m.colourLight, 3);
    m.disableLighting = c.next();
    m.lightsOverlay = c.next();
    m.modelFlying = 0.0f;  // keyed poses must play; flying is set below for one slot only
    m.bulletRing.bulletsShown = c.next();
    m.bulletRing.fireKeySeen = c.next();
    m.bulletModelPath = "Models/Bullet" + std::to_string(k) + ".3ds-extra";
    // Six below the text length: "Models/Bullet0.3ds-extra" has 24 characters and is stored with
    // length 18, so a reader that honours the length yields "Models/Bullet0.3ds".
    m.bulletModelPathLength = static_cast<float>(m.bulletModelPath.size() - 6);
    m.bulletTexturePath = "Textures/B" + std::to_string(k) + ".jpg";
    m.bulletTexturePathLength = static_cast<float>(m.bulletTexturePath.size());
    m.modelLightOn = c.next();
    m.flightRecorded = c.next();
    m.shiny = c.next();
    m.glass = c.next();
    m.reflect = c.next();
    m.modelPath = "Models/Model" + std::to_string(k) + ".3ds";
    m.modelPathLength = static_cast<float>(m.modelPath.size());
    m.skinPath = "Textures/Skin" + std::to_string(k) + ".jpg";
    m.skinPathLength = static_cast<float>(m.skinPath.size());
    m.internalColoursOff = c.next();
    m.flipFamily = c.next();
    m.flipRightState = c.next();
    m.flipUpState = c.next();
    m.slotFireOn = c.next();
    m.starMode = c.next();
    m.builtInModelRequest = c.next();
    // Two shots per flight path, with each shot's entry filled in every channel.
    FlightPath& path = s.flightPaths[k];
    path.shotCount = 2;
    for (auto& channel : path.channels) {
      // The factor just above one moves values off the half-step grid, so a round trip that
      // rounded or narrowed them would show in the bytes.
      for (int e = 0; e < 2; ++e) channel[e] = c.next() * 1.000001;
    }
  }
  s.slots[5].modelFlying = 2.0f;
  Effects& fx = s.effects;
  fx.bulletSpeed = c.next();
  fx.bulletSpeedCopy = c.next();
  fx.bulletsOn = c.next();
  c.fill(fx.particleResetExtras, 9);
  fx.motionTrailOn = c.next();
  fx.trailFade = c.next();
  fx.trailScroll = c.next();
  fx.trailRate = c.next();
  fx.radialBlurOn = c.next();
  c.fill(fx.radialBlurColour, 3);
  for (ParticleSettings& p : fx.particles) {
    p.simple = c.next();
    // Truncating to an int and keeping the remainder below 9000 gives a whole count inside the
    // particle page's range, however far the counter has run.
    p.count = static_cast<float>(static_cast<int>(c.next()) % 9000);  // within the page's range
    p.on = c.next();
    p.clampModel = c.next();
    p.particleFogOn = c.next();
  }
  fx.fireOn = c.next();
  LightingFog& light = s.lighting;
  c.fill(light.spotPosition, 3);
  c.fill(light.modelLightPosition, 3);
  light.spotTarget = c.next();
  light.spotFromBelow = c.next();
  light.spotLightOn = c.next();
  light.lightMode = c.next();
  light.tunnelFogOn = c.next();
  light.tunnelFogFar = c.next();
  light.terrainFogOn = c.next();
  light.terrainFogNear = c.next();
  light.terrainFogFar = c.next();
  light.planetFogOn = c.next();
  light.planetFogNear = c.next();
  light.planetFogFar = c.next();
  c.fill(light.environmentLightPosition, 3);
  c.fill(light.planetFogColour, 3);
  light.fireFogOn = c.next();
  light.fireFogNear = c.next();
  light.fireFogFar = c.next();
  Environment& env = s.environment;
  env.planetKeyRotate = c.next();
  env.earthCloudsOn = c.next();
  c.fill(env.tunnelRadius, 2);
  env.tunnelWarpMode = c.next();
  env.tunnelOn = c.next();
  env.tunnelClicks = c.next();
  // The three user-set markers get fixed values, one of them a fraction.
  env.mapTextureUserSet = 2.0f;
  env.detailTextureUserSet = 3.0f;
  env.heightMapUserSet = 2.5f;
  // "Maps/map.jpg" is exactly 12 characters and "Maps/height.raw" exactly 15, while the detail
  // path is stored as 15 of its 17 characters, so the trailing "XX" is dropped.
  env.mapTexturePath = {"Maps/map.jpg", 12.0f};
  env.detailTexturePath = {"Maps/detail.jpgXX", 15.0f};
  env.heightMapPath = {"Maps/height.raw", 15.0f};
  env.skyBoxOn = c.next();
  env.terrainSelection = c.next();
  c.fill(env.terrainScale, 3);
  c.fill(env.terrainVelocity, 3);
  c.fill(env.terrainSpin, 3);
  env.terrainShown = c.next();
  env.terrainChoice = c.next();
  for (int p = 0; p < kPlanetCount; ++p) {
    c.fill(env.planetKeyRotation[p], 3);
    env.planetShown[p] = c.next();
    env.planetFade[p] = c.next();
  }
  env.selectedPlanet = c.next();
  env.skyBoxType = c.next();
  for (int k = 0; k < kStaticSetCount; ++k) {
    StaticModelSet& set = s.staticSets[k];
    set.shiny = c.next();
    set.glass = c.next();
    set.reflect = c.next();
    c.fill(set.setScale, 3);
    c.fill(set.setSpacing, 3);
    // Multiplying by zero still advances the counter, while the counts stay at 1.5, 2.5 and so on:
    // fractions, but inside the page's range.
    set.setCount = 1.5f + static_cast<float>(k) + 0.0f * c.next();  // within the page's range
    set.setShown = c.next();
    set.internalColoursOff = c.next();
    set.materialTexturesOn = c.next();
    set.modelPath = "Models/Blocks" + std::to_string(k) + ".3ds";
    set.modelPathLength = static_cast<float>(set.modelPath.size());
    set.skinPath = "Textures/coolshine.jpg";
    // 22 is the full length of "Textures/coolshine.jpg".
    set.skinPathLength = 22.0f;
  }
  s.staticSetsShared.selectedSet = c.next();
  s.staticSetsShared.setSliderMode = c.next();
  s.staticSetsShared.staticTextureCoordinates = c.next();
  s.staticSetsShared.staticTextureCoordinatesClicks = c.next();
  s.slotsShared.builtInModelChosen = c.next();
  // This int field takes nextInt() so that it too gets a value of its own.
  s.slotsShared.slot1ReplayLengthCopy = c.nextInt();

  // Channels are numbered from 1 and the track array from 0; each channel gets a live value and
  // its track's initial value.
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    channelValue(s, channel) = c.next();
    s.keyframes.tracks[channel - 1].initial = c.next();
  }
  // Before AddKey at frames 100, 250 and the last key frame, every channel gets a fresh live
  // value, so no two keys are given the same values.
  for (int frame : {100, 250, kLastKeyFrame}) {
    for (int channel = 1; channel <= kChannelCount; ++channel) channelValue(s, channel) = c.next();
    AddKey(s, frame);
  }
  s.timelineDrivesCamera = 0.0f;
  for (MotionTrack& track : s.motionTracks) {
    // Three samples per track, matching the three filled below for every channel.
    track.replayLength = 3;
    for (auto& channel : track.samples) {
      for (int i = 0; i < 3; ++i) channel[i] = c.next() * 1.0000001;
    }
  }
  return scene;
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
inline std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void putBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Writes through ArchiveWriter with any version number and reader shape, which is how tests make
// older-version files and the sequence and demo layouts.
inline void writeAs(const std::string& path, SceneState& scene, float version,
                    SceneReader shape = SceneReader::Full) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ArchiveWriter out(file);
  WriteSceneStreamAs(out, scene, version, shape);
  out.finish();
  std::fclose(file);
}

// Assembles four bytes at offset as a little-endian value using shifts, so the result does not
// depend on the host's byte order; memcpy then reinterprets the bits as a float. offset + 4 must
// not exceed the size.
inline float floatAt(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t bits = uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
                  uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

// The same little-endian assembly for a signed 32-bit value; for example, bytes FF FF FF FF give
// -1.
inline int32_t intAt(const std::vector<uint8_t>& bytes, size_t offset) {
  return static_cast<int32_t>(uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
                              uint32_t(bytes[offset + 2]) << 16 |
                              uint32_t(bytes[offset + 3]) << 24);
}

// Writes the value least significant byte first: 10001 (0x2711) becomes 11 27 00 00, and -1
// becomes FF FF FF FF.
inline void putIntAt(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
  for (int b = 0; b < 4; ++b) bytes[offset + b] = uint8_t(uint32_t(value) >> (8 * b));
}

// A folder under the system's temporary directory, removed with the fixture.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the XXXXXX in the buffer with a unique name and creates the folder,
    // accessible to the owner only; the resulting name is then copied into path_.
    std::string pattern = (std::filesystem::temp_directory_path() / "vtrx-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  // Removes the folder together with everything the test left in it.
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vantorix::testing
