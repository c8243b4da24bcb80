// The requests a model page raises for its slot: built-in model choice, 3DS file, texture,
// add-on part. Served in the slot's place in the frame, whether or not the slot is shown.
//
// "Load Shiny", "Load Lights" and "Load Texture Material" do not wait for the frame: their
// buttons serve them at once, with the view's rendering context current.
//
// A model load never costs the user the model they had: the file is read into a record of
// its own, and only a load that succeeded replaces the slot's model (and moves its paths and
// switches). A file that cannot be read shows the loader's messages and leaves the slot as it
// was. A picture that cannot be read keeps the old texture, and its path keeps naming it.
#pragma once

#include <string>

#include "assets/LoadResult.h"

namespace vantorix {

struct FrameContext;
struct ModelData;
struct ModelStore;
struct SceneState;
class Shell;

// The frame's request pass of slot `slot` (0..7): the catalogue item (from the program's
// folder), the user's 3DS model, the skin, and (slot 0) the "Add Model Part" dialog.
void serveModelSlotRequests(FrameContext& frame, int slot);

// The catalogue item builtInModelRequest names (2 x the item of the slot's page), loaded by
// its names relative to the current directory: clears the request, then, once the model has
// loaded, applies the item's preset and loads its texture; material textures are not built.
// A code the page does not offer stays where it is. Returns whether a request was served.
// Needs a current GL context.
bool ServeBuiltInModelRequest(SceneState& scene, ModelStore& store, Shell& shell, int slot);

// The at-once loads of the model page, each only while its request flag is on (it is cleared
// first): a picture chooser, then the picture into the slot's shinyTexture, lightsTexture, or
// the material texture of the object selectedMaterial names (nothing when the slot's model
// has no such object). The page has hidden the control deck; each shows it again. Need a
// current GL context.
void serveLoadShinyRequest(SceneState& scene, ModelStore& store, Shell& shell, int slot);
void serveLoadLightsRequest(SceneState& scene, ModelStore& store, Shell& shell, int slot);
void serveMaterialTextureRequest(SceneState& scene, ModelStore& store, Shell& shell, int slot);

}  // namespace vantorix
