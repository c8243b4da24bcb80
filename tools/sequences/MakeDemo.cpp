// vantorix-demo: writes the start-up demonstration "Demo1.vtrx" into the program directory.
//
// The demo is the default composition of the start-up (Enterprise and Spitfires, with every
// model, skin and bullet path the catalogue provides) with a timeline that swings the
// Enterprise towards the viewer and back. It is made through the program's own start-up and
// scene writer, so it always matches the reader it is played with.
//   vantorix-demo <program directory>
#include <cstdio>
#include <memory>
#include <string>

#include "animation/Timeline.h"
#include "app/StartUpScene.h"
#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "persistence/Archive.h"
#include "persistence/SceneFile.h"
#include "platform/EglContext.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace {

using namespace vantorix;

struct Pose {
  int frame;
  float position[3];  // slot 1, scene units
  float rotation[3];  // slot 1, degrees
};

// Slot 1's path: a slow turn towards the viewer, a bank, and back to where it started.
constexpr Pose kPoses[] = {
    {150, {-30, 10, -200}, {0, 240, -10}},
    {300, {30, -10, -170}, {20, 360, 15}},
    {450, {0, 0, -240}, {0, 480, -10}},
};

bool addDemoKeys(SceneState& scene) {
  if (AddKey(scene, 0) != AddKeyResult::StartValues) return false;
  for (const Pose& pose : kPoses) {
    for (int axis = 0; axis < 3; ++axis) {
      scene.slots[0].position[axis] = pose.position[axis];
      scene.slots[0].rotation[axis] = pose.rotation[axis];
    }
    if (AddKey(scene, pose.frame) != AddKeyResult::Added) return false;
  }
  return true;
}

bool writeDemo(const std::string& path, SceneState& scene) {
  const std::string temporary = path + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  ArchiveWriter out(file);
  WriteSceneStreamAs(out, scene, kSceneFileVersion, SceneReader::Demo);
  const bool written = out.finish();
  const bool closed = std::fclose(file) == 0;
  return written && closed && std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vantorix-demo <program directory>\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::string error;
  auto context = EglContext::create(error);
  if (!context) {
    // A build host without a surfaceless GL driver still builds the program; it then starts
    // without the demo and says that Demo1.vtrx is missing.
    std::fprintf(stderr, "vantorix-demo: warning: no OpenGL context (%s); Demo1.vtrx not written\n",
                 error.c_str());
    return 0;
  }
  HeadlessShell shell;
  shell.writeProfileInt("ShowDemo", "Value", 2);  // the default composition, not a demo
  auto scene = makeSceneState();
  auto store = std::make_unique<ModelStore>();
  CollisionShapes shapes;
  StartUpOptions options;
  options.programDirectory = folder;
  startUpScene(*scene, *store, shell, shapes, options);
  for (const ShownMessage& message : shell.messages) {
    std::fprintf(stderr, "vantorix-demo: %s: %s\n", message.caption.c_str(), message.text.c_str());
  }
  if (!shell.messages.empty()) return 1;  // the catalogue is incomplete
  if (!addDemoKeys(*scene)) {
    std::fprintf(stderr, "vantorix-demo: the demo keys were refused\n");
    return 1;
  }
  const std::string path = folder + "/Demo1.vtrx";
  if (!writeDemo(path, *scene)) {
    std::fprintf(stderr, "vantorix-demo: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
