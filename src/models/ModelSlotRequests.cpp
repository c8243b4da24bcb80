#include "models/ModelSlotRequests.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "assets/Loader3ds.h"
#include "assets/MaterialTextures.h"
#include "assets/ModelData.h"
#include "assets/PictureTexture.h"
#include "models/ModelCatalogue.h"
#include "models/ModelSlotDrawing.h"
#include "platform/ProgramDirectory.h"
#include "platform/Shell.h"
#include "render/FileRequest.h"
#include "render/FrameContext.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

const char kUserModelTitle[] = "Load 3DS Model";
const char kUserModelFilter[] = "3DS Model Files (*.3ds)|*.3ds";
const char kModelExtension[] = "3ds";
const char kModelInitialName[] = "*3ds";
const char kPictureFilter[] = "Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||";

bool validSlot(int slot) {
  return slot >= 0 && slot < kModelSlotCount;
}

int slotRecord(int slot) {
  return store::kFirstSlot + slot;
}

// The scene file keeps a path together with its character count.
void storePath(std::string& path, float& length, const std::string& name) {
  path = name;
  length = static_cast<float>(name.size());
}

// The row of the slot's own page whose combo position the request code names.
const CatalogueItem* requestedItem(int slot, float code) {
  for (const CatalogueItem& row : catalogueItems()) {
    if (row.page == slot + 1 && selectorIs(code, 2.0f * static_cast<float>(row.item))) return &row;
  }
  return nullptr;
}

// The folder of a chosen file, where its model's pictures usually are.
std::string folderOf(const std::string& fileName) {
  return std::filesystem::path(fileName).parent_path().string();
}

void showDeckAgain(Shell& shell) {
  if (shell.controlDeckOpen()) shell.showControlDeck();
}

// ---- the frame's requests ------------------------------------------------------------------

void loadUserModel(SceneState& scene, ModelStore& store, Shell& shell, int slot,
                   const std::string& fileName) {
  ModelSlot& s = scene.slots[slot];
  scene.view.chooserUsed = kFlagOn;
  shell.setWaitCursor(true);
  ModelData& record = store.record(slotRecord(slot));
  const LoadResult loaded = Load3dsReplacing(record, fileName);
  if (loaded.ok) {
    s.materialTexturesOn = kFlagOn;
    shell.clearMaterialList(slot);
    BindMaterialTextures(
        record, *store.textureTable(slotRecord(slot)),
        [&shell, slot](const std::string& name) { shell.addToMaterialList(slot, name); },
        folderOf(fileName));
    storePath(s.modelPath, s.modelPathLength, fileName);
    s.modelLoaded = kFlagOn;
    // Model 1's own file replaces whatever the catalogue put there.
    if (slot == 0) scene.slotsShared.builtInModelChosen = kFlagOff;
  }
  shell.setWaitCursor(false);
  showLoadMessages(shell, loaded);
}

// The user's 3DS file: its own title and a preset name, and nothing happens unless the user
// confirms.
void serveUserModelRequest(FrameContext& frame, int slot) {
  SceneState& scene = frame.scene;
  if (!takeRequest(scene.slots[slot].loadModelRequest)) return;
  Shell& shell = frame.shell;
  if (shell.controlDeckOpen()) shell.hideControlDeck();
  FileChooserRequest chooser;
  chooser.title = kUserModelTitle;
  chooser.filter = kUserModelFilter;
  chooser.defaultExtension = kModelExtension;
  chooser.initialName = kModelInitialName;
  const FileChooserAnswer answer = shell.chooseFile(chooser);
  if (answer.accepted && frame.store) {
    loadUserModel(scene, *frame.store, shell, slot, answer.fileName);
  }
  showDeckAgain(shell);
}

// A cancelled chooser passes an empty name: the picture keeps its texture and its path, the
// switches still move.
void loadSkin(SceneState& scene, int slot, const std::string& fileName) {
  ModelSlot& s = scene.slots[slot];
  s.userSkinLoaded = kFlagOn;
  scene.view.chooserUsed = kFlagOn;
  scene.view.pictureAbsolutePath = kFlagOn;
  s.materialTexturesOn = kFlagOff;
  if (LoadPictureTexture(fileName, s.skinTexture, true).ok) {
    storePath(s.skinPath, s.skinPathLength, fileName);
  }
}

void serveCatalogueRequest(FrameContext& frame, int slot) {
  if (!frame.store) return;
  if (!requestedItem(slot, frame.scene.slots[slot].builtInModelRequest)) return;
  // The catalogue's names are relative to the program's folder.
  enterProgramDirectory();
  ServeBuiltInModelRequest(frame.scene, *frame.store, frame.shell, slot);
}

void serveAddOnPartRequest(FrameContext& frame) {
  SceneState& scene = frame.scene;
  if (!takeRequest(scene.slots[0].addOnPartRequest)) return;
  // Every request opens another dialog; the scene knows the newest.
  scene.view.addModelPartDialog = frame.shell.createModeless(ModelessWindow::AddModelPart);
}

// ---- the at-once loads -----------------------------------------------------------------------

// The picture chooser of the at-once loads; nothing when the user cancelled, so that nothing
// the user sees changes.
std::optional<std::string> choosePicture(Shell& shell) {
  FileChooserRequest chooser;
  chooser.filter = kPictureFilter;
  FileChooserAnswer answer = shell.chooseFile(chooser);
  if (!answer.accepted) return std::nullopt;
  return std::move(answer.fileName);
}

void serveOverlayPicture(SceneState& scene, Shell& shell, int slot, float ModelSlot::*request,
                         TextureName ModelSlot::*texture) {
  if (validSlot(slot) && takeRequest(scene.slots[slot].*request)) {
    if (const std::optional<std::string> fileName = choosePicture(shell)) {
      ModelSlot& s = scene.slots[slot];
      s.userSkinLoaded = kFlagOn;
      scene.view.chooserUsed = kFlagOn;
      scene.view.pictureAbsolutePath = kFlagOn;
      LoadPictureTexture(*fileName, s.*texture, true);
    }
  }
  showDeckAgain(shell);
}

// selectedMaterial is a line of the material list but names an object of the model; a line
// the model has no object for loads nothing.
void loadMaterialTexture(SceneState& scene, ModelStore& store, int slot,
                         const std::string& fileName) {
  ModelData& model = store.record(slotRecord(slot));
  const int p = scene.slots[slot].selectedMaterial;
  if (p < 0 || p >= objectsHeld(model)) return;
  ModelObject& object = model.objects[p];
  const int32_t material = object.materialIndex;
  if (material < 0 || material >= kModelTextureCount) return;
  ModelTextureTable& table = *store.textureTable(slotRecord(slot));
  // An object only counts as textured once it has a picture: a picture that does not load
  // must not take its material colour away.
  if (LoadPictureTexture(fileName, table.names[material], true).ok) object.hasTexture = 1;
}

}  // namespace

bool ServeBuiltInModelRequest(SceneState& scene, ModelStore& store, Shell& shell, int slot) {
  if (!validSlot(slot)) return false;
  ModelSlot& s = scene.slots[slot];
  const CatalogueItem* item = requestedItem(slot, s.builtInModelRequest);
  if (!item) return false;
  s.builtInModelRequest = 0.0f;
  const LoadResult loaded = Load3dsReplacing(store.record(slotRecord(slot)), item->modelFile);
  showLoadMessages(shell, loaded);
  if (!loaded.ok) return true;

  applyCataloguePreset(scene, slot, item->preset);
  // The catalogue builds no material textures: the table still holds the previous model's,
  // which would land on the wrong objects. The skin covers the model instead, and the old
  // model's material names go from its list.
  s.materialTexturesOn = kFlagOff;
  shell.clearMaterialList(slot);
  storePath(s.modelPath, s.modelPathLength, item->modelFile);
  s.modelLoaded = kFlagOn;
  scene.view.pictureAbsolutePath = kFlagOff;
  if (LoadPictureTexture(item->textureFile, s.skinTexture, false).ok) {
    storePath(s.skinPath, s.skinPathLength, item->textureFile);
  }
  return true;
}

void serveModelSlotRequests(FrameContext& frame, int slot) {
  if (!validSlot(slot)) return;
  SceneState& scene = frame.scene;
  serveCatalogueRequest(frame, slot);
  serveUserModelRequest(frame, slot);
  serveFileRequest(
      frame, scene.slots[slot].loadSkinRequest, kPictureFilter, ChooserKind::Picture,
      [&scene, slot](const std::string& fileName) { loadSkin(scene, slot, fileName); });
  if (slot == 0) serveAddOnPartRequest(frame);
}

void serveLoadShinyRequest(SceneState& scene, ModelStore&, Shell& shell, int slot) {
  serveOverlayPicture(scene, shell, slot, &ModelSlot::loadShinyRequest, &ModelSlot::shinyTexture);
}

void serveLoadLightsRequest(SceneState& scene, ModelStore&, Shell& shell, int slot) {
  serveOverlayPicture(scene, shell, slot, &ModelSlot::loadLightsRequest, &ModelSlot::lightsTexture);
}

void serveMaterialTextureRequest(SceneState& scene, ModelStore& store, Shell& shell, int slot) {
  if (validSlot(slot) && takeRequest(scene.slots[slot].loadMaterialTextureRequest)) {
    if (const std::optional<std::string> fileName = choosePicture(shell)) {
      scene.slots[slot].materialTexturesOn = kFlagOn;
      scene.view.pictureAbsolutePath = kFlagOn;
      loadMaterialTexture(scene, store, slot, *fileName);
    }
  }
  showDeckAgain(shell);
}

}  // namespace vantorix
