// StartUpScene: turns the freshly constructed scene into the one the user first sees.
//
// Run once by the view with its GL context current, before the first frame: the catalogue
// textures and models, the initial GL state, the start-up values of every group, a time-seeded
// random generator, and then either the demo scene ("ShowDemo"/"Value" at most 1, also when
// the entry is missing) or the default composition of Enterprise and Spitfires.
//
// Nothing here stops the start-up: a missing catalogue file leaves its texture name or model
// record as it was, with whatever the loader itself says (the 3DS reader shows a message, the
// picture loader says nothing). A demo file that is missing or cannot be read whole is
// reported in one message naming it, and none of it is read: the start-up values stay.
//
// The catalogue's pictures get their texture names here and are read when a frame first
// shows them (LoadPictureTextureOnFirstUse).
//
// A scene file named for the start (the command line's, a double-clicked .vtrx) is opened
// instead of the demo, as "Open Sequences" opens one: a file that is missing or damaged is
// reported and leaves the scene as it was, and the start-up goes on as if none had been
// named, so no half-read scene is ever shown.
#pragma once

#include <string>

#include "assets/CollisionShapes.h"

namespace vantorix {

struct SceneState;
struct ModelStore;
class Shell;

struct StartUpOptions {
  // Folder the catalogue names are relative to; it is made current first and stays current.
  // Empty: the program's own folder.
  std::string programDirectory;
  std::string demoFile = "Demo1.vtrx";  // relative to that folder
  // Opened instead of the demo when set. A relative name is taken from the folder that is
  // current when startUpScene is called, not from the program folder.
  std::string sceneFile;
};

void startUpScene(SceneState& scene, ModelStore& store, Shell& shell, CollisionShapes& shapes,
                  const StartUpOptions& options);

// The start-up the tools and benchmarks want: the default composition, never the demo. The
// shell's "ShowDemo" entry is set to the "Demo Off" value first.
void startUpDefaultComposition(SceneState& scene, ModelStore& store, Shell& shell,
                               CollisionShapes& shapes, const StartUpOptions& options = {});

}  // namespace vantorix
