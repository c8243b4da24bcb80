// The requests a model page raises for its slot: built-in model choice, 3DS file, texture,
// add-on part. Served in the slot's place in the frame, whether or not the slot is shown.
//
// "Load Shiny", "Load Lights" and "Load Texture Material" do not wait for the frame: their
// buttons serve them at once, with the view's rendering context current.
#pragma once

namespace vantorix {

struct FrameContext;
struct ModelStore;
struct SceneState;
class Shell;

// The frame's request pass of slot `slot` (0..7): the catalogue item, the user's 3DS model,
// the skin, and (slot 0) the "Add Model Part" dialog.
void serveModelSlotRequests(FrameContext& frame, int slot);

// The at-once loads of the model page, each only while its request flag is on (it is cleared
// first): a picture chooser, then the picture into the slot's shinyTexture, lightsTexture, or
// the material texture of the object selectedMaterial names. Need a current GL context.
void serveLoadShinyRequest(SceneState& scene, ModelStore& store, Shell& shell, int slot);
void serveLoadLightsRequest(SceneState& scene, ModelStore& store, Shell& shell, int slot);
void serveMaterialTextureRequest(SceneState& scene, ModelStore& store, Shell& shell, int slot);

}  // namespace vantorix
