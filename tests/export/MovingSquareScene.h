// A scene file in which every frame differs without the catalogue: slot 1 holds a square model
// (a 3DS file written beside the scene) that the timeline carries across the view. Videos of
// it can be compared frame by frame and mean something.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "VideoProbe.h"
#include "animation/Timeline.h"
#include "assets/ChunkBuilder.h"
#include "assets/ImageFixtures.h"
#include "persistence/SceneFile.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix::testing {

inline std::string writeMovingSquareScene(const ScratchFolder& folder, int frames) {
  using namespace test3ds;
  constexpr float kHalf = 12.0f;
  const std::string model = folder.file("square.3ds");
  testimage::writeFile(
      model, mainChunk({meshData({object("Square", {triMesh({vertices({{-kHalf, -kHalf, 0},
                                                                       {kHalf, -kHalf, 0},
                                                                       {kHalf, kHalf, 0},
                                                                       {-kHalf, kHalf, 0}}),
                                                             faces({{0, 1, 2}, {0, 2, 3}})})})})})
                 .bytes());

  auto scene = makeSceneState();
  scene->environment.skyBoxOn = kFlagOff;
  ModelSlot& slot = scene->slots[0];
  slot.modelPath = model;
  slot.modelPathLength = static_cast<float>(model.size());
  slot.slotShown = kFlagOn;
  slot.disableLighting = kFlagOn;
  slot.position[0] = -40.0f;
  slot.position[1] = 0.0f;
  slot.position[2] = -150.0f;
  AddKey(*scene, 0);
  slot.position[0] = 40.0f;
  AddKey(*scene, frames);

  const std::string path = folder.file("moving-square.vtrx");
  std::string error;
  EXPECT_TRUE(writeSceneFile(path, *scene, error)) << error;
  return path;
}

// The MD5 of each decoded frame, in order; `input` is ffmpeg's input part ("-i FILE", or a
// concat list with its options). Timestamps are left out: a joined file counts its own.
inline std::vector<std::string> frameHashes(const std::string& input) {
  std::istringstream lines(runCommand("ffmpeg -v error " + input + " -f framemd5 - 2>/dev/null"));
  std::vector<std::string> hashes;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    hashes.push_back(line.substr(line.find_last_of(", ") + 1));
  }
  return hashes;
}

}  // namespace vantorix::testing
