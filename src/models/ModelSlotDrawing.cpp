#include "models/ModelSlotDrawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "assets/ModelData.h"
#include "assets/PictureTexture.h"
#include "render/Camera.h"
#include "render/FrameContext.h"
#include "render/GlState.h"
#include "render/Lighting.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

constexpr float kTumbleStep = 0.005f;        // breakUpAngle per object, x breakUpSpeed
constexpr float kTumbleStartCounter = 2.0f;  // breakUpCounter from which pieces tumble
constexpr float kStarOffset[3] = {-2.75f, -4.8f, -7.23f};  // star sprite beside the position
constexpr int kSpindleSlots = 2;          // slots 1 and 2 have object range and spindle
constexpr GLenum kGlowLight = GL_LIGHT5;  // the lights overlay's own light
constexpr float kGlowAmbient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kGlowDiffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};

bool hasSpindle(int slot) {
  return slot < kSpindleSlots;
}

// One object's share of the spindle turn and pan; called before every drawn object, so the
// last object of the list is turned by the whole value.
void applySpindleStep(const ModelSlot& s, int objectCount) {
  const float n = static_cast<float>(objectCount);
  glRotatef(s.spindleRotate[0] / n, 0.0f, 1.0f, 0.0f);
  glRotatef(s.spindleRotate[1] / n, 0.0f, 0.0f, 1.0f);
  glRotatef(s.spindleRotate[2] / n, 1.0f, 0.0f, 0.0f);
  glTranslatef(s.spindlePan[2] / n, s.spindlePan[0] / n, s.spindlePan[1] / n);
}

void applyTumbleStep(float angle) {
  glTranslatef(angle / 3.0f, 0.0f, angle / 3.0f);
  glRotatef(angle, 0.0f, 1.0f, 0.0f);
  glRotatef(angle, 0.0f, 0.0f, 1.0f);
}

// Objects [first, end) of the main draw. The "Remove Object" buttons can leave a counter
// below zero; it is put back to 0 before it is used.
void slotObjectRange(ModelSlot& s, int slot, int objectCount, int& first, int& end) {
  first = 0;
  end = objectCount;
  if (!hasSpindle(slot)) return;
  if (s.skipFirst < 0.0f) s.skipFirst = 0.0f;
  if (s.skipLast < 0.0f) s.skipLast = 0.0f;
  const float firstObject = std::floor(s.skipFirst);
  first =
      firstObject < static_cast<float>(objectCount) ? static_cast<int>(firstObject) : objectCount;
  // Objects i are drawn while i < n - skipLast.
  end = first;
  while (end < objectCount && static_cast<float>(end) < objectCount - s.skipLast) ++end;
}

// ---- the pass, step by step ---------------------------------------------------------------

void bindSlotTexture(const SceneState& scene, const ModelSlot& s) {
  glDisable(GL_BLEND);
  const TextureName name = flagOn(s.starMode) ? scene.slotsShared.starTexture : s.skinTexture;
  bindPictureTexture(name);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
}

// Every channel and the alpha of a slot's colour are its fade / 100.
void fadeColour(const ModelSlot& s, float colour[4]) {
  const float f = s.fade * 0.01f;
  for (int i = 0; i < 4; ++i) colour[i] = f;
}

// With internal colours on, untextured objects take their material colour through colour
// tracking and textures are smoothed; off, the surface keeps the slot's fade colour and
// textures are sampled nearest.
void setUpSurface(const ModelSlot& s) {
  if (!flagOff(s.disableLighting)) return;
  float colour[4];
  fadeColour(s, colour);
  setUpModelSurface(s.internalColoursOff, colour);
}

void setUpFade(const ModelSlot& s) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  float colour[4];
  fadeColour(s, colour);
  glColor4fv(colour);
}

void placeSlot(const SceneState& scene, const ModelSlot& s) {
  const bool star = flagOn(s.starMode);
  float at[3] = {s.position[0], s.position[1], s.position[2]};
  if (star) {
    for (int axis = 0; axis < 3; ++axis) at[axis] += kStarOffset[axis];
  }
  glTranslatef(at[0], at[1], at[2]);
  if (star) {
    // The sprite faces the viewer.
    glRotatef(scene.navigation.cameraFacing[0], 0.0f, 1.0f, 0.0f);
    glRotatef(scene.navigation.cameraFacing[1], 0.0f, 0.0f, 1.0f);
  } else {
    turnByRotationAndFlips(s);
  }
  glScalef(1.0f + 0.1f * s.scale[0], 1.0f + 0.1f * s.scale[1], 1.0f + 0.1f * s.scale[2]);
}

// Glass adds the draw onto the frame; the generators stay as the reflect switch left them.
void setUpGlass(const ModelSlot& s) {
  if (!flagOn(s.glass)) return;
  blendAdditive();
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  setSphereMapModes();
}

void drawStarSprite(const SceneState& scene, const ModelStore& store) {
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  blendAdditive();
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  setSphereMapModes();
  DrawStoreMesh(scene, store, store::kStarSquare);
}

void drawShinyOverlay(const SceneState& scene, const ModelStore& store, int slot) {
  const ModelSlot& s = scene.slots[slot];
  enableSphereMap(true);
  glEnable(GL_TEXTURE_2D);
  bindPictureTexture(s.shinyTexture);
  blendAdditive();
  if (!flagOn(s.flying)) DrawSlotOverlayMesh(scene, store, slot);
  enableSphereMap(false);
  glDisable(GL_BLEND);
}

// Lit windows and engine glows: the mesh's own coordinates (sphere-mapped only while the
// slot reflects), lit by light 5 on the far side of the slot light's offset.
void drawLightsOverlay(const SceneState& scene, const ModelStore& store, int slot) {
  const ModelSlot& s = scene.slots[slot];
  const float* environment = scene.lighting.environmentLightPosition;
  glEnable(GL_TEXTURE_2D);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  const float position[4] = {environment[0] - s.slotLightOffset[0] * s.scale[0],
                             environment[1] - s.slotLightOffset[1] * s.scale[1],
                             environment[2] - s.slotLightOffset[2] * s.scale[2], 1.0f};
  glLightfv(kGlowLight, GL_AMBIENT, kGlowAmbient);
  glLightfv(kGlowLight, GL_DIFFUSE, kGlowDiffuse);
  glLightfv(kGlowLight, GL_POSITION, position);
  glEnable(kGlowLight);
  bindPictureTexture(s.lightsTexture);
  enableSphereMap(flagOn(s.reflect));
  blendAdditive();
  if (!flagOn(s.flying)) DrawSlotOverlayMesh(scene, store, slot);
  glDisable(GL_BLEND);
}

}  // namespace

void turnByRotationAndFlips(const ModelSlot& s) {
  const float rx = s.rotation[0], ry = s.rotation[1], rz = s.rotation[2];
  if (s.flipFamily < flipFamilies::kUp) {
    const float quarterTurns = s.flipRightState / 2.0f;
    glRotatef(ry + 90.0f * quarterTurns, 0.0f, 1.0f, 0.0f);
    glRotatef(rz + 180.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(rx - 90.0f, 1.0f, 0.0f, 0.0f);
    return;
  }
  float aboutX = rx - 90.0f;  // flipUpState 0 (and any value the page never stores)
  if (selectorIs(s.flipUpState, flipStates::kOneQuarter)) aboutX = rx - 180.0f;
  if (selectorIs(s.flipUpState, flipStates::kTwoQuarters)) aboutX = rx - 270.0f;
  if (selectorIs(s.flipUpState, flipStates::kThreeQuarters)) aboutX = rx;
  glRotatef(ry, 0.0f, 1.0f, 0.0f);
  glRotatef(rz + 180.0f, 0.0f, 0.0f, 1.0f);
  glRotatef(aboutX, 1.0f, 0.0f, 0.0f);
}

void DrawSlotPlainly(FrameContext& frame, int slot, uint32_t skin) {
  if (slot < 0 || slot >= kModelSlotCount || !frame.store) return;
  SceneState& scene = frame.scene;
  const ModelSlot& s = scene.slots[slot];
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  bindPictureTexture(skin);
  applyCamera(scene, CameraTime::Holds);
  glTranslatef(s.position[0], s.position[1], s.position[2]);
  turnByRotationAndFlips(s);
  glScalef(1.0f + 0.1f * s.scale[0], 1.0f + 0.1f * s.scale[1], 1.0f + 0.1f * s.scale[2]);
  DrawSlotMesh(scene, *frame.store, slot, Tumble::Holds);
}

void DrawModelSlot(FrameContext& frame, int slot) {
  if (slot < 0 || slot >= kModelSlotCount || !frame.store) return;
  SceneState& scene = frame.scene;
  const ModelStore& store = *frame.store;
  ModelSlot& s = scene.slots[slot];
  if (!flagOn(s.slotShown)) return;

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  applyCamera(frame);
  glDisable(GL_CULL_FACE);
  // Each slot decides its own generation: a reflecting slot must not leave the next one
  // sphere-mapped.
  enableSphereMap(flagOn(s.reflect));
  bindSlotTexture(scene, s);
  setUpSurface(s);
  applySlotLight(scene, slot);
  const bool fogged = applySlotFog(scene, slot);
  setUpFade(s);

  placeSlot(scene, s);
  setUpGlass(s);
  applySpotLight(scene, slot);
  applyModelLight(scene, slot);
  if (flagOn(s.disableLighting)) glDisable(GL_LIGHTING);

  if (!flagOn(s.flying)) {
    if (flagOn(s.starMode)) {
      drawStarSprite(scene, store);
    } else {
      DrawSlotMesh(scene, store, slot, frame.lastPass() ? Tumble::Advances : Tumble::Holds);
    }
  }
  if (flagOn(s.shiny)) drawShinyOverlay(scene, store, slot);
  if (flagOn(s.lightsOverlay)) drawLightsOverlay(scene, store, slot);

  glDisable(GL_LIGHT0);
  glDisable(GL_LIGHT1);
  if (fogged) glDisable(GL_FOG);
  glDisable(GL_BLEND);
}

void DrawSlotMesh(SceneState& scene, const ModelStore& store, int slot, Tumble tumble) {
  if (slot < 0 || slot >= kModelSlotCount) return;
  ModelSlot& s = scene.slots[slot];
  // Slot k shows record k, whose texture table is the k-th.
  const ModelData& model = store.record(store::kFirstSlot + slot);
  const ModelTextureTable& table = *store.textureTable(store::kFirstSlot + slot);
  const int n = objectsHeld(model);
  int first = 0, end = 0;
  slotObjectRange(s, slot, n, first, end);
  const CornerRules rules = slotCornerRules(s);
  const bool tumbling = s.breakUpCounter >= kTumbleStartCounter;
  const float tumbleStep = scene.effects.breakUpSpeed * kTumbleStep;
  float angle = s.breakUpAngle;
  const bool binding = flagOn(s.materialTexturesOn);

  // The per-object transforms add up along the list; the overlays start again from the
  // slot's own matrix so that they lie on the mesh.
  glPushMatrix();
  for (int i = first; i < end; ++i) {
    const ModelObject& object = model.objects[i];
    if (hasSpindle(slot)) applySpindleStep(s, n);
    if (tumbling) {
      applyTumbleStep(angle);
      angle += tumbleStep;
    }
    if (object.hasTexture) {
      glEnable(GL_TEXTURE_2D);
      if (binding) bindPictureTexture(materialTexture(table, object.materialIndex));
    }
    drawObjectFaces(model, object, rules);
  }
  glPopMatrix();
  if (tumbling && tumble == Tumble::Advances) s.breakUpAngle = angle;
}

void DrawSlotOverlayMesh(const SceneState& scene, const ModelStore& store, int slot) {
  if (slot < 0 || slot >= kModelSlotCount) return;
  const ModelSlot& s = scene.slots[slot];
  const ModelData& model = store.record(store::kFirstSlot + slot);
  const int n = objectsHeld(model);
  const CornerRules rules = slotCornerRules(s);
  glPushMatrix();
  for (int i = 0; i < n; ++i) {
    const ModelObject& object = model.objects[i];
    if (hasSpindle(slot)) applySpindleStep(s, n);
    if (object.hasTexture) glEnable(GL_TEXTURE_2D);
    drawObjectFaces(model, object, rules);
  }
  glPopMatrix();
}

void runStartupWarmUp(SceneState& scene) {
  float& counter = scene.view.startupFrameCounter;
  if (counter <= 4.0f) counter += 1.0f;
  if (counter <= 1.0f) {
    for (ModelSlot& slot : scene.slots) slot.internalColoursOff = kFlagOff;
  } else if (counter == 3.0f) {
    for (int k = 0; k < kModelSlotCount; ++k) {
      scene.slots[k].internalColoursOff = k < 5 ? kFlagOn : kFlagOff;
    }
    counter = 6.0f;
  }
}

}  // namespace vantorix
