#include "persistence/Sequences.h"

#include "platform/ProgramDirectory.h"
#include "scene/SceneState.h"

namespace vantorix {

void LoadListedSequence(SceneState&, ModelStore&, Shell&, int) {
  // The listed sequence files and their reader are not built yet: nothing loads.
}

void chooseListedSequence(SceneState& scene, ModelStore& store, Shell& shell, int item) {
  if (item < 1 || item > kListedSequenceCount) return;
  enterProgramDirectory();
  scene.listedSequenceSelection = static_cast<float>(item);
  LoadListedSequence(scene, store, shell, item);
}

}  // namespace vantorix
