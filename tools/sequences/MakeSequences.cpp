// vantorix-sequences: writes the ready-made scenes into the program directory: the start-up
// demo "Demo1.vtrx", the numbered sequences of the demonstration and the listed ones in
// "Sequences/".
//
// Each file is described in Scenes.cpp and made from the default composition of the
// start-up through the program's own scene writer, in the shape of the reader that reads it,
// so the files always match their readers. The output depends on nothing but the
// descriptions and the catalogue names.
//   vantorix-sequences <program directory> [file ...]   (only the named files)
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "Composer.h"
#include "Scenes.h"
#include "app/StartUpScene.h"
#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "persistence/Archive.h"
#include "persistence/SceneFile.h"
#include "platform/EglContext.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"

namespace {

using namespace vantorix;

bool writeScene(const std::string& path, SceneState& scene, SceneReader shape) {
  const std::string temporary = path + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  ArchiveWriter out(file);
  WriteSceneStreamAs(out, scene, kSceneFileVersion, shape);
  const bool written = out.finish();
  const bool closed = std::fclose(file) == 0;
  return written && closed && std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vantorix-sequences <program directory> [file ...]\n");
    return 2;
  }
  // The start-up makes the folder current: names are taken absolute before that.
  const std::string folder = std::filesystem::absolute(argv[1]).string();
  const std::set<std::string> only(argv + 2, argv + argc);
  std::string error;
  auto context = EglContext::create(error);
  if (!context) {
    // A build host without a surfaceless GL driver still builds the program; it then starts
    // without the demo and says which sequence files are missing.
    std::fprintf(stderr, "vantorix-sequences: warning: no OpenGL context (%s); no sequences\n",
                 error.c_str());
    return 0;
  }
  HeadlessShell shell;
  auto base = makeSceneState();
  auto store = std::make_unique<ModelStore>();
  CollisionShapes shapes;
  StartUpOptions options;
  options.programDirectory = folder;
  startUpDefaultComposition(*base, *store, shell, shapes, options);
  for (const ShownMessage& message : shell.messages) {
    std::fprintf(stderr, "vantorix-sequences: %s: %s\n", message.caption.c_str(),
                 message.text.c_str());
  }
  if (!shell.messages.empty()) return 1;  // the catalogue is incomplete

  std::filesystem::create_directories(folder + "/Sequences");
  auto scene = makeSceneState();
  for (const sequences::SceneDescription& description : sequences::sceneDescriptions()) {
    if (!only.empty() && !only.count(description.file)) continue;
    *scene = *base;
    sequences::Composer composer(*scene);
    description.compose(composer);
    const std::string path = folder + "/" + description.file;
    if (!writeScene(path, *scene, description.reader)) {
      std::fprintf(stderr, "vantorix-sequences: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
