// Add-on parts: two more meshes (store records 11 and 12) that ride on model slot 1, drawn
// with its position, turn, flips, scale, fade and fog, each with its own texture, glass and
// reflect; and what the buttons of the "Add Model Part" dialog do to them.
//
// Parts are 0..1 here ("Part 1" and "Part 2" of the dialog). Drawing and the loads need a
// current GL context; the switches do not.
#pragma once

namespace vantorix {

struct FrameContext;
struct ModelStore;
struct SceneState;
class Shell;

// ---- drawing ------------------------------------------------------------------------------

// Whether part `part` is drawn: its own partShown and slot 1's slotShown are both on.
bool addOnPartVisible(const SceneState& scene, int part);

// The part pass: camera, the part's texture (sphere-mapped while it reflects), the surface by
// slot 1's internalColoursOff, the lights chosen by the size of slot 1's scale, the model fog,
// slot 1's fade, position, turn with flips and scale; the part's glass, slot 1's spot light
// and light 2; the mesh, then slot 1's shiny overlay. The mesh draws are skipped while slot 1
// is flown. Nothing happens while the part is not visible or without a model store. Leaves
// fog, blending and lights 5 and 7 off.
void DrawAddOnPart(FrameContext& frame, int part);

// ---- the dialog's buttons -------------------------------------------------------------------

// "Part 1" / "Part 2" in "Set Visible": the toggle of the part's partShown.
void togglePartShown(SceneState& scene, int part);

// The "Settings" radios: selectedPart 0 for part 1, 2 for part 2.
void selectPart(SceneState& scene, int part);

// The part selectedPart names, or -1 when it names none.
int selectedPartIndex(const SceneState& scene);

// "Load Model": raises the selected part's partLoadRequest and serves it at once with a 3DS
// chooser; on OK the file replaces the part's mesh only if it loads (its messages are shown
// either way). No material textures are built and the path is not kept.
void loadPartModel(SceneState& scene, ModelStore& store, Shell& shell);

// "Load Texture": aims the next picture at the selected part only and serves partTextureRequest
// at once with a picture chooser; the answer goes to the loader even when cancelled (a
// failed picture keeps the old texture). Slot 1's userSkinLoaded goes on either way.
void loadPartTexture(SceneState& scene, Shell& shell);

// "Glass Off" / "Reflect Off": toggle the selected part's switch and return the caption the
// button shows now ("Glass On" while on, "Glass Off" while off; the same for "Reflect"), or
// null (the caption stays) when selectedPart names no part.
const char* clickPartGlass(SceneState& scene);
const char* clickPartReflect(SceneState& scene);

}  // namespace vantorix
