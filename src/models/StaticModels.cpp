#include "models/StaticModels.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "assets/Loader3ds.h"
#include "assets/MaterialTextures.h"
#include "assets/ModelData.h"
#include "assets/PictureTexture.h"
#include "models/ModelSlotDrawing.h"
#include "platform/ProgramDirectory.h"
#include "platform/Shell.h"
#include "render/Camera.h"
#include "render/FileRequest.h"
#include "render/FrameContext.h"
#include "render/GlState.h"
#include "render/Lighting.h"
#include "render/ViewCulling.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

constexpr float kGridOffset[3] = {-200.0f, 600.0f, 0.0f};  // where copy (0, 0, 0) stands
constexpr float kSpacingUnit = 3.0f;                       // setSpacing is a third of the distance
constexpr float kLightDistance = 60.0f;  // environmentLightPosition is in sixtieths
constexpr float kSetLightSpecular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kSetLightAmbient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kSetLightDiffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};

const char kModelFilter[] = "3DS Files (*.3ds)|*.*|All Files (*.*)|*.*||";
const char kSkinFilter[] = "Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||";

// One entry of the "Select a Model" combo, per set: [0] set 1, [1] set 2.
struct CatalogueRow {
  float code;               // 2 x the combo item
  const char* model;        // relative to the program's folder
  const char* texture;      // null: the set keeps its texture
  bool offered[2];          // set 2's combo stops at "Asteroid"
  bool chosen[2];           // builtInModelChosen 2.0 (true) or 0 (false)
  bool shiny[2];            // the set's shiny switch after the choice
  bool internalColours[2];  // internalColoursOff becomes 0
};

// clang-format off
constexpr CatalogueRow kCatalogue[] = {
  // code model                        texture                    offered         chosen          shiny           internal colours
  {2,  "Models/Blocks.3ds",        "Textures/coolshine.jpg", {true, true},  {true, true},  {false, false}, {false, false}},
  {4,  "Models/Tree.3ds",          "Textures/jupiter.jpg",   {true, true},  {true, true},  {false, false}, {false, false}},
  {6,  "Models/TieFighterMk1.3ds", nullptr,                  {true, true},  {false, true}, {true, false},  {true, true}},
  {8,  "Models/TieBomberMk1.3ds",  nullptr,                  {true, true},  {false, true}, {false, false}, {true, true}},
  {10, "Models/Asteroids.3ds",     "Textures/Moon.jpg",      {true, true},  {true, true},  {false, false}, {false, false}},
  {12, "Models/GrandCanyon.3ds",   "Textures/Moon.jpg",      {true, false}, {true, false}, {false, false}, {false, false}},
  {14, "Models/Tubes.3ds",         "Textures/coolshine.jpg", {true, false}, {true, false}, {false, false}, {false, false}},
};
// clang-format on

const CatalogueRow* catalogueRow(int set, float code) {
  for (const CatalogueRow& row : kCatalogue) {
    if (selectorIs(code, row.code) && row.offered[set]) return &row;
  }
  return nullptr;
}

bool validSet(int set) {
  return set >= 0 && set < kStaticSetCount;
}

int setRecord(int set) {
  return store::kFirstStaticSet + set;
}

float characterCount(const std::string& name) {
  return static_cast<float>(name.size());
}

// ---- one copy, step by step ----------------------------------------------------------------

void startCopy(FrameContext& frame) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  applyCamera(frame);
  glDisable(GL_LIGHT2);
  glDisable(GL_CULL_FACE);
}

// Fog is switched off once, after the set's last copy.
void applySetFog(const SceneState& scene) {
  if (flagOn(scene.lighting.terrainFogOn)) applyModelFog(scene);
}

void bindSkin(const StaticModelSet& s) {
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  bindPictureTexture(s.skinTexture);
  glEnable(GL_TEXTURE_2D);
  glCullFace(GL_BACK);  // chosen, but culling itself stays off
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

// As a slot's surface, with white as the colour the surface keeps while internal colours
// are off.
void setUpSurface(const StaticModelSet& s) {
  constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  setUpModelSurface(s.internalColoursOff, kWhite);
  if (flagOn(s.internalColoursOff)) glColor4fv(kWhite);
}

// Light 1 sits at the scene's light offset, shifted by the set's scale sliders.
void applySetLight(const SceneState& scene, const StaticModelSet& s) {
  const float* environment = scene.lighting.environmentLightPosition;
  float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (int axis = 0; axis < 3; ++axis) {
    position[axis] = environment[axis] * kLightDistance + s.setScale[axis];
  }
  glLightfv(GL_LIGHT1, GL_SPECULAR, kSetLightSpecular);
  glLightfv(GL_LIGHT1, GL_AMBIENT, kSetLightAmbient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, kSetLightDiffuse);
  glLightfv(GL_LIGHT1, GL_POSITION, position);
  glEnable(GL_LIGHT1);
}

// The grid is turned first and each copy moved inside the turned grid.
void placeCopy(const StaticModelSet& s, int i, int j, int k) {
  glRotatef(s.setRotation[1], 0.0f, 1.0f, 0.0f);
  glRotatef(s.setRotation[2] + 180.0f, 0.0f, 0.0f, 1.0f);
  glRotatef(s.setRotation[0] - 90.0f, 1.0f, 0.0f, 0.0f);
  const int index[3] = {i, j, k};
  float at[3];
  for (int axis = 0; axis < 3; ++axis) {
    at[axis] = static_cast<float>(index[axis]) * s.setSpacing[axis] * kSpacingUnit +
               s.setPosition[axis] + kGridOffset[axis];
  }
  glTranslatef(at[0], at[1], at[2]);
  glScalef(1.0f + 0.1f * s.setScale[0], 1.0f + 0.1f * s.setScale[1], 1.0f + 0.1f * s.setScale[2]);
}

// Glass adds the draw onto the frame; the generators stay as the reflect switch left them.
void setUpGlass(const StaticModelSet& s) {
  if (!flagOn(s.glass)) return;
  blendAdditive();
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  setSphereMapModes();
}

// Both sets share model slot 1's shiny picture.
void drawShinyOverlay(const SceneState& scene, const ModelStore& store, int set) {
  enableSphereMap(true);
  glEnable(GL_TEXTURE_2D);
  bindPictureTexture(scene.slots[0].shinyTexture);
  blendAdditive();
  DrawStaticSetMesh(scene, store, set, false);
  enableSphereMap(false);
  glDisable(GL_BLEND);
}

// What the copies of one set share while the set is drawn: enough to leave out the copies
// that would not change a pixel.
struct SetDrawing {
  float projection[16];
  MeshBox box;
  bool boxKnown = false;  // forgotten when a catalogue request replaces the model
  bool drewBefore = false;
  float lastCamera[16];  // the model-view of the last drawn copy before and after its placing
  float lastPlaced[16];
};

bool sameMatrix(const float a[16], const float b[16]) {
  return std::memcmp(a, b, 16 * sizeof(float)) == 0;
}

const MeshBox& setBox(const ModelStore& store, int set, SetDrawing& drawing) {
  if (!drawing.boxKnown) {
    drawing.box = meshBox(store.record(setRecord(set)));
    drawing.boxKnown = true;
  }
  return drawing.box;
}

// `camera` and `placed` are the copy's model-view before and after its placing. A copy wholly
// outside the view draws nothing; one placed exactly where the last drawn copy stood, seen the
// same way and not blended, draws the very pixels that copy drew (the depth test passes equal
// depths). Only blended copies (glass, shiny) add up, so only they are always drawn.
bool copyChangesNothing(const ModelStore& store, int set, const StaticModelSet& s,
                        const float camera[16], const float placed[16], SetDrawing& drawing) {
  setBox(store, set, drawing);
  float clip[16];
  multiplyMatrices(drawing.projection, placed, clip);
  if (boxOutsideView(drawing.box, clip)) return true;
  const bool blended = flagOn(s.glass) || flagOn(s.shiny);
  if (!blended && drawing.drewBefore && sameMatrix(camera, drawing.lastCamera) &&
      sameMatrix(placed, drawing.lastPlaced)) {
    return true;
  }
  std::memcpy(drawing.lastCamera, camera, 16 * sizeof(float));
  std::memcpy(drawing.lastPlaced, placed, 16 * sizeof(float));
  drawing.drewBefore = true;
  return false;
}

// A closed model seen from outside shows only the faces turned towards the eye: leaving the
// others to GL's culling draws the same pixels with about half the triangles. Glass adds up
// every face it draws, so it keeps them all.
void leaveOutHiddenFaces(ModelStore& store, int set, const StaticModelSet& s,
                         const float placed[16], SetDrawing& drawing) {
  if (flagOn(s.glass)) return;
  const HiddenFaces hidden = hiddenFaces(shellWindingOf(store.record(setRecord(set))),
                                         setBox(store, set, drawing), drawing.projection, placed);
  if (hidden == HiddenFaces::None) return;
  glCullFace(hidden == HiddenFaces::Back ? GL_BACK : GL_FRONT);
  glEnable(GL_CULL_FACE);
}

void drawCopy(FrameContext& frame, int set, int i, int j, int k, SetDrawing& drawing) {
  SceneState& scene = frame.scene;
  ModelStore& store = *frame.store;
  Shell& shell = frame.shell;
  StaticModelSet& s = scene.staticSets[set];
  // Every copy applies the camera, drawn or not, so the camera moves as far either way.
  startCopy(frame);
  float camera[16];
  float placed[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, camera);
  glPushMatrix();
  placeCopy(s, i, j, k);
  glGetFloatv(GL_MODELVIEW_MATRIX, placed);
  glPopMatrix();
  const bool request = staticSetOffersCode(set, s.builtInSetRequest);
  if (!request && copyChangesNothing(store, set, s, camera, placed, drawing)) return;
  applySetFog(scene);
  bindSkin(s);
  if (flagOn(s.reflect)) enableSphereMap(true);
  setUpSurface(s);
  applySetLight(scene, s);
  glLoadMatrixf(placed);  // the placing just read back: the same matrix, not worked out again
  if (request) {
    // The catalogue's names are relative to the program's folder.
    enterProgramDirectory();
    ServeBuiltInSetRequest(scene, store, shell, set);
    bindPictureTexture(s.skinTexture);  // the upload left its own texture bound
    drawing.boxKnown = false;
    drawing.drewBefore = false;
  }
  setUpGlass(s);
  leaveOutHiddenFaces(store, set, s, placed, drawing);
  DrawStaticSetMesh(scene, store, set, true);
  glDisable(GL_CULL_FACE);
  if (flagOn(s.shiny)) drawShinyOverlay(scene, store, set);
}

// ---- loads ---------------------------------------------------------------------------------

void loadSetModel(SceneState& scene, ModelStore& store, Shell& shell, int set,
                  const std::string& fileName) {
  StaticModelSet& s = scene.staticSets[set];
  ModelData& model = store.record(setRecord(set));
  scene.view.chooserUsed = kFlagOn;
  shell.setWaitCursor(true);
  // A file that does not load leaves the set as it was.
  const LoadResult loaded = Load3dsReplacing(model, fileName);
  if (loaded.ok) {
    s.materialTexturesOn = kFlagOn;
    BindMaterialTextures(model, *store.textureTable(setRecord(set)), nullptr,
                         std::filesystem::path(fileName).parent_path().string());
    s.modelPath = fileName;
    s.modelPathLength = characterCount(fileName);
  }
  shell.setWaitCursor(false);
  showLoadMessages(shell, loaded);
}

// A cancelled chooser passes an empty name: the load fails quietly, the switches still move.
void loadSetSkin(SceneState& scene, int set, const std::string& fileName) {
  StaticModelSet& s = scene.staticSets[set];
  s.userSkinLoaded = kFlagOn;
  s.materialTexturesOn = kFlagOff;
  scene.view.pictureAbsolutePath = kFlagOn;
  LoadPictureTexture(fileName, s.skinTexture, true);
  s.skinPath = fileName;
  s.skinPathLength = characterCount(fileName);
}

}  // namespace

bool staticSetOffersCode(int set, float code) {
  return validSet(set) && catalogueRow(set, code) != nullptr;
}

bool ServeBuiltInSetRequest(SceneState& scene, ModelStore& store, Shell& shell, int set) {
  if (!validSet(set)) return false;
  StaticModelSet& s = scene.staticSets[set];
  const CatalogueRow* row = catalogueRow(set, s.builtInSetRequest);
  if (!row) return false;
  s.builtInSetRequest = 0.0f;
  scene.slotsShared.builtInModelChosen = row->chosen[set] ? kFlagOn : kFlagOff;
  s.shiny = row->shiny[set] ? kFlagOn : kFlagOff;
  if (row->internalColours[set]) s.internalColoursOff = kFlagOff;

  const std::string modelName = row->model;
  const LoadResult loaded = Load3dsReplacing(store.record(setRecord(set)), modelName);
  showLoadMessages(shell, loaded);
  if (!loaded.ok) return true;
  s.modelPath = modelName;
  s.modelPathLength = characterCount(modelName);
  if (row->texture) {
    const std::string textureName = row->texture;
    scene.view.pictureAbsolutePath = kFlagOff;
    LoadPictureTexture(textureName, s.skinTexture, false);
    s.skinPath = textureName;
    s.skinPathLength = characterCount(textureName);
  }
  return true;
}

void DrawStaticSetMesh(const SceneState& scene, const ModelStore& store, int set,
                       bool bindMaterialTextures) {
  if (!validSet(set)) return;
  const StaticModelSet& s = scene.staticSets[set];
  const ModelData& model = store.record(setRecord(set));
  const ModelTextureTable& table = *store.textureTable(setRecord(set));
  const bool binding = bindMaterialTextures && flagOn(s.materialTexturesOn);
  const bool untexturedCoordinates =
      flagOn(scene.staticSetsShared.staticTextureCoordinates) && flagOn(s.userSkinLoaded);
  const int n = objectsHeld(model);
  for (int i = 0; i < n; ++i) {
    const ModelObject& object = model.objects[i];
    if (object.hasTexture) {
      glEnable(GL_TEXTURE_2D);
      if (binding) bindPictureTexture(materialTexture(table, object.materialIndex));
    }
    drawObjectFaces(model, object, CornerRules{untexturedCoordinates, true});
  }
}

void DrawStaticSet(FrameContext& frame, int set) {
  if (!validSet(set) || !frame.store) return;
  enableSphereMap(false);
  const StaticModelSet& s = frame.scene.staticSets[set];
  if (flagOn(s.setShown) && s.setCount > 0.0f) {
    // The count is held on read and when typed; the loop holds it too, for a value set any
    // other way. One copy is the longest a stop request waits.
    const float count = heldSetCount(s.setCount);
    SetDrawing drawing;
    glGetFloatv(GL_PROJECTION_MATRIX, drawing.projection);
    for (int i = 0; static_cast<float>(i) < count; ++i) {
      for (int j = 0; static_cast<float>(j) < count; ++j) {
        for (int k = 0; static_cast<float>(k) < count && !frame.stopRequested(); ++k) {
          drawCopy(frame, set, i, j, k, drawing);
        }
      }
    }
  }
  glDisable(GL_FOG);
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
  glCullFace(GL_BACK);
}

void ServeStaticSetFileRequests(FrameContext& frame, int set) {
  if (!validSet(set) || !frame.store) return;
  SceneState& scene = frame.scene;
  StaticModelSet& s = scene.staticSets[set];
  ModelStore& store = *frame.store;
  Shell& shell = frame.shell;
  serveFileRequest(frame, s.loadSetModelRequest, kModelFilter, ChooserKind::Model,
                   [&scene, &store, &shell, set](const std::string& fileName) {
                     loadSetModel(scene, store, shell, set, fileName);
                   });
  serveFileRequest(
      frame, s.loadSetSkinRequest, kSkinFilter, ChooserKind::Picture,
      [&scene, set](const std::string& fileName) { loadSetSkin(scene, set, fileName); });
  enableSphereMap(false);
}

// ---- "Static Models" page ------------------------------------------------------------------

namespace {

constexpr int kCatalogueItems[kStaticSetCount] = {7, 6};  // the last item each set's combo offers

StaticModelSet* selectedSet(SceneState& scene) {
  const int set = selectedSetIndex(scene);
  return set < 0 ? nullptr : &scene.staticSets[set];
}

// Page creation matches a counter to its switch so that the next click turns it the other way.
void countClickWhenOn(float flag, float& clicks) {
  if (flagOn(flag)) clicks = 1.0f;
}

// The "Internal Colors" counter runs against its switch: 1 while internalColoursOff is off.
void matchInternalColoursCounter(StaticModelSet& s) {
  if (flagOff(s.internalColoursOff)) s.internalColoursClicks = 1.0f;
  if (flagOn(s.internalColoursOff)) s.internalColoursClicks = 0.0f;
}

const char* internalColoursCaptionFor(float internalColoursOff) {
  return flagOn(internalColoursOff) ? "Internal Colors Off" : "Internal Colors On";
}

}  // namespace

int selectedSetIndex(const SceneState& scene) {
  const float selected = scene.staticSetsShared.selectedSet;
  if (selectorIs(selected, selectedSets::kSet1)) return 0;
  if (selectorIs(selected, selectedSets::kSet2)) return 1;
  return -1;
}

void openStaticModelsPage(SceneState& scene) {
  for (StaticModelSet& s : scene.staticSets) matchInternalColoursCounter(s);
  StaticSetsShared& shared = scene.staticSetsShared;
  countClickWhenOn(shared.staticTextureCoordinates, shared.staticTextureCoordinatesClicks);
  StaticModelSet* s = selectedSet(scene);
  if (!s) return;
  s->setShown = kFlagOn;
  countClickWhenOn(s->shiny, s->shinyClicks);
}

void chooseStaticSet(SceneState& scene, int item) {
  if (item == 0) scene.staticSetsShared.selectedSet = selectedSets::kSet1;
  if (item == 1) scene.staticSetsShared.selectedSet = selectedSets::kSet2;
  if (item != 0 && item != 1) return;
  StaticModelSet& s = scene.staticSets[item];
  if (item == 1) s.setShown = kFlagOn;
  s.shinyClicks = flagOn(s.shiny) ? 1.0f : 0.0f;
}

void chooseSetCatalogueItem(SceneState& scene, int item) {
  const int set = selectedSetIndex(scene);
  if (set < 0 || item < 1 || item > kCatalogueItems[set]) return;
  scene.staticSets[set].builtInSetRequest = 2.0f * static_cast<float>(item);
}

void requestSetModel(SceneState& scene) {
  if (StaticModelSet* s = selectedSet(scene)) {
    s->loadSetModelRequest = kFlagOn;
    s->userSkinLoaded = kFlagOff;
  }
}

void requestSetSkin(SceneState& scene) {
  if (StaticModelSet* s = selectedSet(scene)) s->loadSetSkinRequest = kFlagOn;
}

void chooseSetSliderMode(SceneState& scene, float mode) {
  scene.staticSetsShared.setSliderMode = mode;
}

float* setSliderFields(SceneState& scene) {
  StaticModelSet* s = selectedSet(scene);
  if (!s) return nullptr;
  const float mode = scene.staticSetsShared.setSliderMode;
  if (selectorIs(mode, setSliderModes::kRotation)) return s->setRotation;
  if (selectorIs(mode, setSliderModes::kPosition)) return s->setPosition;
  if (selectorIs(mode, setSliderModes::kSpacing)) return s->setSpacing;
  if (selectorIs(mode, setSliderModes::kScale)) return s->setScale;
  return nullptr;
}

bool typeSetSliderValue(SceneState& scene, int axis, int value) {
  float* fields = setSliderFields(scene);
  if (!fields || axis < 0 || axis > 2) return false;
  fields[axis] = static_cast<float>(value);
  return true;
}

void typeSetCount(SceneState& scene, int count) {
  if (StaticModelSet* s = selectedSet(scene)) s->setCount = heldSetCount(static_cast<float>(count));
}

float heldSetCount(float count) {
  if (std::isnan(count)) return 1.0f;
  return std::clamp(count, 0.0f, kMaxSetCount);
}

const char* clickSetInternalColours(SceneState& scene) {
  StaticModelSet* s = selectedSet(scene);
  if (!s) return internalColoursCaption(scene);
  s->internalColoursClicks += 1.0f;
  if (s->internalColoursClicks <= 1.0f) {
    s->internalColoursOff = kFlagOff;
  } else if (s->internalColoursClicks >= 2.0f) {
    s->internalColoursOff = kFlagOn;
    s->internalColoursClicks = 0.0f;
  }
  return internalColoursCaptionFor(s->internalColoursOff);
}

const char* clickSetReflect(SceneState& scene) {
  StaticModelSet* s = selectedSet(scene);
  if (!s) return reflectCaption(scene);
  clickToggle(s->reflect, s->reflectClicks);
  return reflectCaption(scene);
}

const char* clickSetGlass(SceneState& scene) {
  StaticModelSet* s = selectedSet(scene);
  if (!s) return glassCaption(scene);
  clickToggle(s->glass, s->glassClicks);
  return flagOn(s->glass) ? "Glass On" : "Glass Off";
}

const char* internalColoursCaption(const SceneState& scene) {
  return internalColoursCaptionFor(scene.staticSets[1].internalColoursOff);
}

const char* reflectCaption(const SceneState& scene) {
  const int set = selectedSetIndex(scene);
  return set >= 0 && flagOn(scene.staticSets[set].reflect) ? "Textured" : "Reflect";
}

const char* glassCaption(const SceneState& scene) {
  const int set = selectedSetIndex(scene);
  return set >= 0 && flagOn(scene.staticSets[set].glass) ? "Glass On" : "Glass";
}

}  // namespace vantorix
