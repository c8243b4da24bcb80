// Writes the scene reader's seed corpus from the tests' rich scene: every version the reader
// knows, the shapes of the built-in sequences and the demo, long paths and many keys, and an
// empty scene.
//   fuzz_scene_seeds <folder>

#include <filesystem>
#include <iostream>

#include "persistence/RichScene.h"

using namespace vantorix;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_scene_seeds <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  auto seed = [&](const std::string& name, SceneState& scene, float version, SceneReader shape) {
    testing::writeAs((folder / name).string(), scene, version, shape);
  };
  for (int version = 1; version <= 13; ++version) {
    auto rich = testing::makeRichScene();
    seed("rich-v" + std::to_string(version) + ".vtrx", *rich, static_cast<float>(version),
         SceneReader::Full);
  }
  auto sequence = testing::makeRichScene();
  seed("sequence-v13.vtrx", *sequence, 13.0f, SceneReader::Sequence);
  auto demo = testing::makeRichScene();
  seed("demo-v12.vtrx", *demo, 12.0f, SceneReader::Demo);
  // Paths with the 3- and 7-byte length prefixes, and 40 more keys: larger seeds also let
  // the fuzzer grow its inputs that far.
  auto wide = testing::makeRichScene();
  wide->slots[2].skinPath = std::string(300, 's');
  wide->slots[4].modelPath = std::string(70000, 'm');
  for (int frame = 1; frame <= 40; ++frame) AddKey(*wide, frame * 7);
  seed("wide-v13.vtrx", *wide, 13.0f, SceneReader::Full);
  auto empty = makeSceneState();
  seed("empty-v13.vtrx", *empty, 13.0f, SceneReader::Full);
  std::cout << "scene seeds written to " << folder.string() << "\n";
  return 0;
}
