// Sequences: the ready-made scenes of the "Select Sequences" list, loaded without a file
// dialog. Loading one needs the view's GL context current (models and pictures are reloaded).
#pragma once

namespace vantorix {

struct ModelStore;
struct SceneState;
class Shell;

// "Select Sequences" lists these after its heading, items 1 to 13.
constexpr int kListedSequenceCount = 13;

// Loads listed sequence `number` (1..13) from the program directory. Other numbers load
// nothing.
void LoadListedSequence(SceneState& scene, ModelStore& store, Shell& shell, int number);

// A choice in the "Select Sequences" combo: items 1..13 make the program directory current,
// remember the item in listedSequenceSelection and load that sequence; item 0 (the heading)
// and any other item do nothing.
void chooseListedSequence(SceneState& scene, ModelStore& store, Shell& shell, int item);

}  // namespace vantorix
