// Writes the scene reader's seed corpus from the tests' rich scene: every version the reader
// knows, the shapes of the built-in sequences and the demo, and an empty scene.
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
  auto empty = makeSceneState();
  seed("empty-v13.vtrx", *empty, 13.0f, SceneReader::Full);
  std::cout << "scene seeds written to " << folder.string() << "\n";
  return 0;
}
