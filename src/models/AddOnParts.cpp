/*
 * Draws the two add-on parts on slot 1 and serves the dialog's actions for them. A part is drawn
 * only while both it and slot 1 are shown. It borrows slot 1's placement, scale, fade, lights,
 * shiny picture and flying state, and keeps its own texture, glass and reflect flags. The dialog's
 * actions work on the selected part, which comes from the selection value that selectPart writes.
 * The loads raise a request flag and serve it straight away: a file chooser opens, then the mesh
 * is loaded into the part's store record, or the picture into the texture of each targeted part.
 */
#include "models/AddOnParts.h"

#include <GL/gl.h>

#include <string>

#include "assets/Loader3ds.h"
#include "assets/ModelData.h"
#include "assets/PictureTexture.h"
#include "models/ModelSlotDrawing.h"
#include "models/ModelSlotRequests.h"
#include "platform/Shell.h"
#include "render/Camera.h"
#include "render/FrameContext.h"
#include "render/GlState.h"
#include "render/Lighting.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

const char kModelFilter[] = "3DS Files (*.3ds)|*.*|All Files (*.*)|*.*||";
const char kModelExtension[] = "3ds";
const char kModelInitialName[] = "*3ds";
const char kPictureFilter[] = "Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||";

constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kHalfGrey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kOverexposed[4] = {6.0f, 6.0f, 6.0f, 1.0f};  // large parts are lit six times over
constexpr float kLightDistance = 60.0f;                      // slot light offsets are in sixtieths

// Slot 1's scale values choose the parts' lights: small, medium and large are tested one
// after the other, and a scale can be in more than one of them at once.
constexpr float kMediumFrom = 20.0f;
constexpr float kMediumTo = 40.0f;
constexpr float kLargeFrom = 40.0f;
constexpr float kLargeTo = 11000.0f;
constexpr float kSmallTo = 20.0f;

// Every entry point that takes a part index rejects anything outside 0..kAddOnPartCount-1 before
// touching the parts array.
bool validPart(int part) {
  return part >= 0 && part < kAddOnPartCount;
}

// Part 0 uses store record kFirstAddOnPart, and part 1 uses the record after it.
int partRecord(int part) {
  return store::kFirstAddOnPart + part;
}

// True if any of the three axes reaches the limit; a scale of (50, 1, 1) passes anyAtLeast(40) and
// also anyAtMost(20).
bool anyAtLeast(const float values[3], float limit) {
  return values[0] >= limit || values[1] >= limit || values[2] >= limit;
}

bool anyAtMost(const float values[3], float limit) {
  return values[0] <= limit || values[1] <= limit || values[2] <= limit;
}

// ---- the part pass, step by step -------------------------------------------------------------

void startPart(FrameContext& frame) {
  // Starts from the camera alone, so no transform left behind by an earlier stage affects the
  // part.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  applyCamera(frame);
  glDisable(GL_CULL_FACE);
  glColor4fv(kWhite);
}

void bindPartTexture(const AddOnPart& p) {
  bindPictureTexture(p.partTexture);
  glEnable(GL_TEXTURE_2D);
  glCullFace(GL_BACK);  // chosen, but culling itself stays off
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

// As slot 1's surface, with white as the colour the surface keeps while internal colours
// are off.
void setUpPartSurface(const ModelSlot& slot1) {
  setUpModelSurface(slot1.internalColoursOff, kWhite);
  if (flagOn(slot1.internalColoursOff)) glColor4fv(kWhite);
}

void setLight(GLenum light, const float diffuse[4], const float position[4]) {
  glLightfv(light, GL_AMBIENT, kHalfGrey);
  glLightfv(light, GL_DIFFUSE, diffuse);
  glLightfv(light, GL_POSITION, position);
  glEnable(light);
}

// WARNING: the three size tests are not exclusive; each that holds is applied in turn, so a
// scale such as (25, 0, 0) ends with the small set-up's lights.
void applyPartLights(const SceneState& scene) {
  // The light sits at the slot's light offset scaled by the slot's size and moved by the
  // environment light. An offset of (2, 0, 0), a scale of (30, 1, 1) and an environment position
  // of (0, 10, 0) give (60, 10, 0).
  const ModelSlot& slot1 = scene.slots[0];
  const float* size = slot1.scale;
  const float* offset = slot1.slotLightOffset;
  const float* environment = scene.lighting.environmentLightPosition;
  const float scaledAt[4] = {offset[0] * size[0] + environment[0],
                             offset[1] * size[1] + environment[1],
                             offset[2] * size[2] + environment[2], 1.0f};
  if (anyAtLeast(size, kMediumFrom) && anyAtMost(size, kMediumTo)) {
    setLight(GL_LIGHT5, kWhite, scaledAt);
    glColor4fv(kWhite);
  }
  if (anyAtLeast(size, kLargeFrom) && anyAtMost(size, kLargeTo)) {
    glEnable(GL_LIGHT7);
    glDisable(GL_LIGHT5);
    setLight(GL_LIGHT1, kOverexposed, scaledAt);
  }
  // The small set-up puts light 1 at offset times 60 plus the environment light plus the scale. An
  // offset of (0.5, 0, 0), an environment position of (0, 10, 0) and a scale of (5, 5, 5) give
  // (35, 15, 5).
  if (anyAtMost(size, kSmallTo)) {
    glDisable(GL_LIGHT5);
    glDisable(GL_LIGHT6);
    glDisable(GL_LIGHT7);
    float at[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int axis = 0; axis < 3; ++axis) {
      at[axis] = offset[axis] * kLightDistance + environment[axis] + size[axis];
    }
    setLight(GL_LIGHT1, kWhite, at);
  }
}

void setUpFade(const ModelSlot& slot1) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // A fade of 75 sets colour and alpha to 0.75; the blend function set here makes the alpha
  // matter.
  const float f = slot1.fade * 0.01f;
  glColor4f(f, f, f, f);
}

// Slot 1's own placement; a part never stands in for a star sprite.
void placePart(const ModelSlot& slot1) {
  glTranslatef(slot1.position[0], slot1.position[1], slot1.position[2]);
  turnByRotationAndFlips(slot1);
  // Each scale axis is applied as 1 + scale/10, so a scale of 0 draws the part at its own size and
  // a scale of 10 doubles it.
  glScalef(1.0f + 0.1f * slot1.scale[0], 1.0f + 0.1f * slot1.scale[1],
           1.0f + 0.1f * slot1.scale[2]);
}

void setUpGlass(const AddOnPart& p) {
  if (!flagOn(p.partGlass)) return;
  blendAdditive();
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  setSphereMapModes();
}

// The parts share slot 1's shiny picture and switch.
void drawShinyOverlay(const SceneState& scene, const ModelStore& store, int part) {
  const ModelSlot& slot1 = scene.slots[0];
  enableSphereMap(true);
  glEnable(GL_TEXTURE_2D);
  bindPictureTexture(slot1.shinyTexture);
  blendAdditive();
  // While slot 1 is flying, neither the part nor its overlay mesh is drawn.
  if (!flagOn(slot1.flying)) DrawStoreMesh(scene, store, partRecord(part));
  enableSphereMap(false);
  glDisable(GL_BLEND);
}

// ---- the dialog's loads ---------------------------------------------------------------------

void loadPartFile(SceneState& scene, ModelStore& store, Shell& shell, int part,
                  const std::string& fileName) {
  scene.view.chooserUsed = kFlagOn;
  // The wait cursor is cleared before the load messages are shown, so any message box appears with
  // the normal cursor.
  shell.setWaitCursor(true);
  const LoadResult loaded = Load3dsReplacing(store.record(partRecord(part)), fileName);
  shell.setWaitCursor(false);
  showLoadMessages(shell, loaded);
}

void servePartLoadRequest(SceneState& scene, ModelStore& store, Shell& shell, int part) {
  // The chooser opens only for a part whose load request is raised.
  if (!takeRequest(scene.addOnParts.parts[part].partLoadRequest)) return;
  FileChooserRequest chooser;
  chooser.filter = kModelFilter;
  chooser.defaultExtension = kModelExtension;
  chooser.initialName = kModelInitialName;
  const FileChooserAnswer answer = shell.chooseFile(chooser);
  if (answer.accepted) loadPartFile(scene, store, shell, part, answer.fileName);
}

// The dialog is not part of the control deck, so nothing is hidden or shown around the chooser.
void servePartTextureRequest(SceneState& scene, Shell& shell) {
  AddOnParts& parts = scene.addOnParts;
  if (!takeRequest(parts.partTextureRequest)) return;
  FileChooserRequest chooser;
  chooser.filter = kPictureFilter;
  const FileChooserAnswer answer = shell.chooseFile(chooser);
  // A cancelled chooser changes nothing the user would see; the targets served their turn.
  if (answer.accepted) {
    scene.slots[0].userSkinLoaded = kFlagOn;
    scene.view.chooserUsed = kFlagOn;
    scene.view.pictureAbsolutePath = kFlagOn;
  }
  // Every part's target flag is lowered, whether or not a picture was chosen, so a later request
  // starts with no target.
  for (AddOnPart& p : parts.parts) {
    if (answer.accepted && flagOn(p.partTextureTarget))
      LoadPictureTexture(answer.fileName, p.partTexture, true);
    p.partTextureTarget = kFlagOff;
  }
}

const char* caption(float flag, const char* on, const char* off) {
  return flagOn(flag) ? on : off;
}

}  // namespace

// A part is visible only if its index is valid, its own flag is on, and slot 1 is shown.
bool addOnPartVisible(const SceneState& scene, int part) {
  return validPart(part) && flagOn(scene.addOnParts.parts[part].partShown) &&
         flagOn(scene.slots[0].slotShown);
}

void DrawAddOnPart(FrameContext& frame, int part) {
  // Without a model store nothing is drawn.
  if (!frame.store || !addOnPartVisible(frame.scene, part)) return;
  const SceneState& scene = frame.scene;
  const ModelStore& store = *frame.store;
  const ModelSlot& slot1 = scene.slots[0];
  const AddOnPart& p = scene.addOnParts.parts[part];

  startPart(frame);
  enableSphereMap(flagOn(p.partReflect));
  bindPartTexture(p);
  setUpPartSurface(slot1);
  applyPartLights(scene);
  if (flagOn(scene.lighting.terrainFogOn)) applyModelFog(scene);
  setUpFade(slot1);
  placePart(slot1);
  setUpGlass(p);
  applySpotLight(scene, 0);
  applyModelLight(scene, 0);
  if (!flagOn(slot1.flying)) DrawStoreMesh(scene, store, partRecord(part));
  if (flagOn(slot1.shiny)) drawShinyOverlay(scene, store, part);

  // Fog, the lights the size tests may enable, and blending are switched off, so later stages do
  // not inherit them.
  glDisable(GL_FOG);
  glDisable(GL_LIGHT5);
  glDisable(GL_LIGHT7);
  glDisable(GL_BLEND);
}

void togglePartShown(SceneState& scene, int part) {
  if (!validPart(part)) return;
  AddOnPart& p = scene.addOnParts.parts[part];
  // Toggles the shown flag through clickToggle, which also receives the part's click counter.
  clickToggle(p.partShown, p.partShownClicks);
}

void selectPart(SceneState& scene, int part) {
  if (!validPart(part)) return;
  // Index 0 selects the first part; any other valid index selects the second.
  scene.addOnParts.selectedPart = part == 0 ? selectedParts::kPart1 : selectedParts::kPart2;
}

int selectedPartIndex(const SceneState& scene) {
  const float selected = scene.addOnParts.selectedPart;
  if (selectorIs(selected, selectedParts::kPart1)) return 0;
  if (selectorIs(selected, selectedParts::kPart2)) return 1;
  // Returns -1 when the selection matches neither part, for example before any radio has been
  // clicked.
  return -1;
}

void loadPartModel(SceneState& scene, ModelStore& store, Shell& shell) {
  const int selected = selectedPartIndex(scene);
  // With no part selected, no request is raised here; the loop still serves every part, so a
  // request already raised on a part is served as well.
  if (selected >= 0) scene.addOnParts.parts[selected].partLoadRequest = kFlagOn;
  for (int part = 0; part < kAddOnPartCount; ++part) {
    servePartLoadRequest(scene, store, shell, part);
  }
}

void loadPartTexture(SceneState& scene, Shell& shell) {
  AddOnParts& parts = scene.addOnParts;
  parts.partTextureRequest = kFlagOn;
  const int selected = selectedPartIndex(scene);
  for (int part = 0; part < kAddOnPartCount; ++part) {
    // Only the selected part is marked as a target. With no selection, no part is targeted, and a
    // chosen picture only sets the scene flags.
    parts.parts[part].partTextureTarget = part == selected ? kFlagOn : kFlagOff;
  }
  servePartTextureRequest(scene, shell);
}

const char* clickPartGlass(SceneState& scene) {
  const int selected = selectedPartIndex(scene);
  // Returns null when no part is selected, and changes nothing.
  if (selected < 0) return nullptr;
  AddOnPart& p = scene.addOnParts.parts[selected];
  clickToggle(p.partGlass, p.partGlassClicks);
  return caption(p.partGlass, "Glass On", "Glass Off");
}

const char* clickPartReflect(SceneState& scene) {
  const int selected = selectedPartIndex(scene);
  if (selected < 0) return nullptr;
  AddOnPart& p = scene.addOnParts.parts[selected];
  clickToggle(p.partReflect, p.partReflectClicks);
  return caption(p.partReflect, "Reflect On", "Reflect Off");
}

}  // namespace vantorix
