/*
 * Loads and draws the height-map terrain, and holds the Background page's terrain controls. The
 * page functions only write scene fields and raise request or choice values. runTerrainStage later
 * carries out a pending built-in choice, places, turns and drifts the terrain, and draws it as one
 * strip. serveTerrainFileRequests loads the user's own textures and height map. A user-set map or
 * detail texture survives built-in choices until chooseTerrain clears its mark. The slider modes
 * (scale, move, rotate, fog) exclude one another and the planet selection through shared
 * Environment fields.
 */
#include "environment/Terrain.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

#include "assets/HeightMap.h"
#include "assets/PictureTexture.h"
#include "platform/ProgramDirectory.h"
#include "platform/Shell.h"
#include "render/Camera.h"
#include "render/FileRequest.h"
#include "render/FrameContext.h"
#include "render/Lighting.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// Columns start at x = 0, 16 .. 256, and each also reaches x + 16, so the last column ends at
// sample 272; TerrainHeight wraps that to row or column 16.
constexpr int kSampleStep = 16;                // samples between neighbouring grid vertices
constexpr int kGridEnd = 256;                  // last column and row start; the strip reaches 272
constexpr float kTexCoordScale = 0.00390625f;  // 1 / 256: the map once across the grid
constexpr float kDetailRepeat = 16.0f;
// Equal to 1/30: a terrainSpin of 30 turns the terrain one degree per frame.
constexpr float kSpinPerFrame = 0.033333335f;  // terrainSpin / 30 per frame

const char* const kMapTextureFilter = "Map Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||";
const char* const kDetailTextureFilter = "Muli-Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||";
const char* const kHeightMapFilter = "RAW Files (*.jpg)|*.*|All Files (*.*)|*.*||";

// The files a built-in terrain brings; a null detail keeps the current detail texture.
struct BuiltInTerrain {
  // Compared with terrainChoice through selectorIs, not with ==.
  float code;
  const char* heightMap;
  const char* mapTexture;
  const char* detailTexture;
};

// findBuiltInTerrain searches this table in order and returns the first row whose code matches.
constexpr BuiltInTerrain kBuiltInTerrains[] = {
    {terrainChoices::kMountains, "Textures/Terrain.raw", "Textures/Terrain.jpg",
     "Textures/Detail.jpg"},
    {terrainChoices::kSunset, "Textures/Terrain.raw", "Textures/Fields.jpg",
     "Textures/London1.jpg"},
    {terrainChoices::kPlanetEdge, "Textures/Roundmap.raw", "Textures/Moon.jpg",
     "Textures/Detail.jpg"},
    {terrainChoices::kFields, "Textures/Terrain.raw", "Textures/Fields.jpg", "Textures/Fields.jpg"},
    {terrainChoices::kSnow, "Textures/Terrain.raw", "SkyBox/BackSnow.jpg", nullptr},
    {terrainChoices::kDesert, "Textures/Roundmap.raw", "SkyBox/DesertGround.jpg",
     "Textures/Detail.jpg"}};

// A terrain code as a case label.
constexpr int terrainCase(float code) {
  // Truncates toward zero; the switch in applyTerrainSettings relies on the codes being whole
  // numbers.
  return static_cast<int>(code);
}

// The sunset's tint, added to the background channels.
constexpr float kSunsetTint[3] = {0.5058824f, 0.41568628f, 0.25490198f};

// Returns nullptr for any code not in the table, including terrainChoices::kNone, so
// applyTerrainChoice loads nothing for it.
const BuiltInTerrain* findBuiltInTerrain(float code) {
  for (const BuiltInTerrain& terrain : kBuiltInTerrains) {
    if (selectorIs(code, terrain.code)) return &terrain;
  }
  return nullptr;
}

// Sets the sky type, turns the first three style switches off and the fourth on.
void pickSky(Environment& env, float skyBoxType) {
  env.skyBoxType = skyBoxType;
  env.skyStyle[0] = kFlagOff;
  env.skyStyle[1] = kFlagOff;
  env.skyStyle[2] = kFlagOff;
  env.skyStyle[3] = kFlagOn;
}

// Fog also forces multitexturing on; the far distance is reset to 80 each time.
void switchTerrainFogOn(SceneState& scene) {
  scene.environment.multitextureOn = kFlagOn;
  scene.lighting.terrainFogOn = kFlagOn;
  scene.lighting.terrainFogFar = 80.0f;
}

// Disables GL fog at once as well as clearing the flag, so it needs a current GL context.
void switchTerrainFogOff(SceneState& scene) {
  scene.lighting.terrainFogOn = kFlagOff;
  glDisable(GL_FOG);
}

// The sunset glow: the chosen background colour goes to the settings store, then its channels
// (0..255 as they are) take the tint on top. Only a black background gives the plain tint;
// brighter channels saturate the fog.
void tintBackgroundForSunset(SceneState& scene, Shell& shell) {
  // The colour is packed with red in the low byte: 0x00204080 gives red 128, green 64, blue 32,
  // and red then becomes 128.5058824.
  const uint32_t colour = scene.view.backgroundColor;
  const int red = static_cast<int>(colour & 0xFF);
  const int green = static_cast<int>((colour >> 8) & 0xFF);
  const int blue = static_cast<int>((colour >> 16) & 0xFF);
  // The untinted channels are stored, so the settings keep the user's colour and not the glow.
  shell.writeProfileInt("Red", "Value", red);
  shell.writeProfileInt("Green", "Value", green);
  shell.writeProfileInt("Blue", "Value", blue);
  scene.view.backgroundRed = static_cast<float>(red) + kSunsetTint[0];
  scene.view.backgroundGreen = static_cast<float>(green) + kSunsetTint[1];
  scene.view.backgroundBlue = static_cast<float>(blue) + kSunsetTint[2];
}

// The height map is reread every time; textures the user chose are kept. A null detail (Snow)
// keeps the current detail texture.
void loadBuiltInFiles(SceneState& scene, Shell& shell, const BuiltInTerrain& terrain) {
  Environment& env = scene.environment;
  showLoadMessages(shell, ReadHeightMap(terrain.heightMap, kHeightMapBytes, env.heightMap));
  if (!flagOn(env.mapTextureUserSet)) LoadPictureTexture(terrain.mapTexture, env.mapTexture, false);
  if (terrain.detailTexture && !flagOn(env.detailTextureUserSet)) {
    LoadPictureTexture(terrain.detailTexture, env.detailTexture, false);
  }
}

// What a built-in terrain does besides loading its files.
void applyTerrainSettings(SceneState& scene, Shell& shell, int code) {
  Environment& env = scene.environment;
  // Offset 0 and deep placement are the defaults; only Sunset and Fields override them below, so
  // every other terrain ends with both reset.
  env.terrainHeightOffset = 0.0f;
  env.terrainPlacement = terrainPlacements::kDeep;
  switch (code) {
    case terrainCase(terrainChoices::kSunset):
      pickSky(env, skyBoxTypes::kSky4);
      env.terrainHeightOffset = -100.0f;
      switchTerrainFogOn(scene);
      tintBackgroundForSunset(scene, shell);
      // Clears with the clear colour already set, before fog is enabled for the frames that
      // follow.
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glEnable(GL_FOG);
      env.skyBoxOn = kFlagOn;
      env.terrainPlacement = terrainPlacements::kHighest;
      break;
    case terrainCase(terrainChoices::kFields):
      env.terrainPlacement = terrainPlacements::kRaised;
      env.terrainHeightOffset = -100.0f;
      switchTerrainFogOn(scene);
      scene.view.backgroundRed = 192.0f;
      scene.view.backgroundGreen = 192.0f;
      scene.view.backgroundBlue = 192.0f;
      glClearColor(192.0f, 192.0f, 192.0f, 0.0f);  // clamped: white
      env.skyBoxOn = kFlagOff;
      break;
    case terrainCase(terrainChoices::kSnow):
      env.multitextureOn = kFlagOff;
      switchTerrainFogOff(scene);
      pickSky(env, skyBoxTypes::kSky5);
      break;
    case terrainCase(terrainChoices::kDesert):
      switchTerrainFogOff(scene);
      pickSky(env, skyBoxTypes::kSky3);
      env.multitextureOn = kFlagOn;
      break;
    default:  // Mountains, Planet Edge
      break;
  }
}

// The spin and the drift move the terrain once per frame, in its last pass, after the
// terrain has been placed where the frame shows it.
void placeTerrain(FrameContext& frame) {
  Environment& env = frame.scene.environment;
  const bool advancing = frame.lastPass();
  // The current angles are applied before the spin is added, so a change of spin first shows in
  // the next frame.
  glRotatef(env.terrainRotation[0], 1.0f, 0.0f, 0.0f);
  glRotatef(env.terrainRotation[1], 0.0f, 1.0f, 0.0f);
  glRotatef(env.terrainRotation[2], 0.0f, 0.0f, 1.0f);
  // Only the last pass of a frame drawn in several passes advances spin and drift, so they move
  // once per frame.
  if (advancing) {
    for (int axis = 0; axis < 3; ++axis)
      env.terrainRotation[axis] += env.terrainSpin[axis] * kSpinPerFrame;
  }

  // Placement 0 (or 1) lays the floor deepest; 2 and 3 lift it closer to the origin; any
  // other value leaves the terrain where the rotation put it.
  bool placed = true;
  float drop = 10000.0f;
  if (env.terrainPlacement <= 1.0f) {
    drop = 10000.0f;
  } else if (selectorIs(env.terrainPlacement, terrainPlacements::kRaised)) {
    drop = 4000.0f;
  } else if (selectorIs(env.terrainPlacement, terrainPlacements::kHighest)) {
    drop = 1000.0f;
  } else {
    placed = false;
  }
  const float* p = env.terrainPosition;
  // With terrainPosition at 0 and deep placement, the grid's corner goes to (-70000, -10000,
  // -60000).
  if (placed) glTranslatef(p[0] - 70000.0f, p[1] - drop, p[2] - 60000.0f);
  // The drift is added after the translate, so a velocity change takes effect on the next frame.
  if (advancing) {
    for (int axis = 0; axis < 3; ++axis) env.terrainPosition[axis] += env.terrainVelocity[axis];
  }

  // With terrainScale and the offset at 0, each sample is 500 units across and each height step
  // 100 units up; 272 samples × 500 span 136000 units.
  const float* s = env.terrainScale;
  glScalef(s[0] * 5.0f + 500.0f, s[1] * 5.0f + env.terrainHeightOffset + 100.0f,
           s[2] * 5.0f + 500.0f);
}

// Leaves texture unit 1 active; DrawTerrain switches back to unit 0 only after the strip.
void bindDetailUnit(const Environment& env) {
  glActiveTexture(GL_TEXTURE1);
  glEnable(GL_TEXTURE_2D);
  // The combiner's defaults modulate the map by the detail; the scale keeps the average
  // brightness of a mid-grey detail picture.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, 2);
  bindPictureTexture(env.detailTexture);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  // Scales unit 1's texture matrix, so the detail's coordinates (0..1.0625 from TerrainTexCoord)
  // repeat 16 times across the grid.
  glScalef(kDetailRepeat, kDetailRepeat, 1.0f);
  glMatrixMode(GL_MODELVIEW);
}

// The raw height byte (0..255) is the vertex's y; placeTerrain's scale turns it into world units.
void terrainVertex(bool multitexture, const uint8_t* heights, int x, int z) {
  TerrainTexCoord(multitexture, static_cast<float>(x), static_cast<float>(z));
  glVertex3i(x, TerrainHeight(heights, x, z), z);
}

// The user's own map or detail texture: from then on the built-in choices leave it alone.
void loadUserTexture(SceneState& scene, const std::string& fileName, TextureName& texture,
                     float& userSet, PathRecord& path) {
  // The mark makes loadBuiltInFiles skip this texture until chooseTerrain clears it.
  userSet = kFlagOn;
  scene.view.chooserUsed = kFlagOn;
  scene.view.pictureAbsolutePath = kFlagOn;
  LoadPictureTexture(fileName, texture, true);
  // The path is kept with its length stored as a float.
  path = {fileName, static_cast<float>(fileName.size())};
}

void loadMapTexture(SceneState& scene, const std::string& fileName) {
  Environment& env = scene.environment;
  loadUserTexture(scene, fileName, env.mapTexture, env.mapTextureUserSet, env.mapTexturePath);
}

void loadDetailTexture(SceneState& scene, const std::string& fileName) {
  Environment& env = scene.environment;
  loadUserTexture(scene, fileName, env.detailTexture, env.detailTextureUserSet,
                  env.detailTexturePath);
}

// The flags are set before the read, so they stay set even if ReadHeightMap reports a failure
// through showLoadMessages.
void loadUserHeightMap(SceneState& scene, Shell& shell, const std::string& fileName) {
  Environment& env = scene.environment;
  scene.view.chooserUsed = kFlagOn;
  scene.view.pictureAbsolutePath = kFlagOn;
  env.heightMapUserSet = kFlagOn;
  showLoadMessages(shell, ReadHeightMap(fileName, kHeightMapBytes, env.heightMap));
  env.heightMapPath = {fileName, static_cast<float>(fileName.size())};
}

// ---- page helpers ----

constexpr int kTerrainComboItems = 7;  // "Select Terrain", then the six built-in terrains
// Combo item n asks for terrain code 2n, so item 3 gives 6.0 and items 1..6 give 2..12.
constexpr float kTerrainCodeStep = 2.0f;

// A terrain mode takes the sliders from the planets.
void releasePlanetSelection(Environment& env) {
  env.selectedPlanet = selectedPlanets::kNone;
}

// Each position is written to the field and shown in the same slider slot, so a triple field moves
// all three boxes.
void copyPositions(const int positions[3], float* triple, SliderTripleState& shown) {
  for (int i = 0; i < 3; ++i) {
    triple[i] = static_cast<float>(positions[i]);
    shown.show(i, triple[i]);
  }
}

}  // namespace

int TerrainHeight(const uint8_t* heights, int x, int z) {
  if (!heights) return 0;
  // Wraps 256 and beyond back to the start: x = 272 reads column 16.
  const int row = z % 256;
  const int column = x % 256;
  // In C++ a negative coordinate gives a negative remainder, which this rejects.
  if (row < 0 || column < 0) return 0;  // the grid never asks; no read outside the buffer
  return heights[row * 256 + column];
}

void TerrainTexCoord(bool multitexture, float x, float z) {
  const float s = x * kTexCoordScale;
  // t is negated, so the map runs the opposite way along z.
  const float t = -z * kTexCoordScale;
  if (multitexture) {
    glMultiTexCoord2f(GL_TEXTURE0, s, t);
    glMultiTexCoord2f(GL_TEXTURE1, s, t);
  } else {
    glTexCoord2f(s, t);
  }
}

void DrawTerrain(const SceneState& scene, const uint8_t* heights) {
  const Environment& env = scene.environment;
  const bool multitexture = flagOn(scene.view.multitextureReady);
  // Unit 0 must be active before the map is bound, because an earlier call may have left unit 1
  // active.
  if (multitexture) glActiveTexture(GL_TEXTURE0);
  glEnable(GL_TEXTURE_2D);
  bindPictureTexture(env.mapTexture);
  if (multitexture) bindDetailUnit(env);

  // One strip snakes up one column and down the next, so no strip restarts are needed.
  glBegin(GL_TRIANGLE_STRIP);
  bool downwards = false;
  // 17 columns of 17 vertex pairs give 578 vertices in one strip.
  for (int x = 0; x <= kGridEnd; x += kSampleStep) {
    if (!downwards) {
      for (int z = 0; z <= kGridEnd; z += kSampleStep) {
        // Upwards the pair is sent (x + 16, x); downwards it is sent (x, x + 16). Either way every
        // triangle winds the same way, which matters with the back faces culled in
        // runTerrainStage.
        terrainVertex(multitexture, heights, x + kSampleStep, z);
        terrainVertex(multitexture, heights, x, z);
      }
    } else {
      for (int z = kGridEnd; z >= 0; z -= kSampleStep) {
        terrainVertex(multitexture, heights, x, z);
        terrainVertex(multitexture, heights, x + kSampleStep, z);
      }
    }
    downwards = !downwards;
  }
  glEnd();

  // Without multitexturing, texturing is left on unit 0 for the next stage.
  if (multitexture) {
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
  }
}

void applyTerrainChoice(SceneState& scene, Shell& shell) {
  Environment& env = scene.environment;
  const BuiltInTerrain* terrain = findBuiltInTerrain(env.terrainChoice);
  if (terrain) {
    // Entered before any built-in file is read, because the table's paths are relative.
    enterProgramDirectory();
    loadBuiltInFiles(scene, shell, *terrain);
    applyTerrainSettings(scene, shell, static_cast<int>(terrain->code));
  }
  // Cleared whether or not a terrain matched, so each choice is applied at most once.
  env.terrainChoice = terrainChoices::kNone;
}

void runTerrainStage(FrameContext& frame) {
  SceneState& scene = frame.scene;
  if (flagOn(scene.environment.terrainShown)) {
    // The choice is carried out here and not on the page, because its loads and GL calls need the
    // frame's context.
    applyTerrainChoice(scene, frame.shell);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Culling, depth test and no lighting hold for the strip; nothing here restores them, so later
    // stages set their own state.
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    // The camera goes onto the identity matrix before placeTerrain adds the terrain's own
    // transform.
    applyCamera(frame);
    placeTerrain(frame);
    if (flagOn(scene.lighting.terrainFogOn)) applyTerrainFog(scene);
    DrawTerrain(scene, scene.environment.heightMap);
  }
  // Runs even when the terrain is hidden, so no later stage inherits terrain fog.
  glDisable(GL_FOG);
}

void applyWireframeSwitch(FrameContext& frame) {
  const float wireframe = frame.scene.environment.wireframeOn;
  // A value that is neither on nor off leaves the polygon mode as the last frame set it.
  if (flagOn(wireframe)) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  } else if (flagOff(wireframe)) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
}

void serveTerrainFileRequests(FrameContext& frame) {
  SceneState& scene = frame.scene;
  // Returning early leaves the requests raised, so they are served once the timeline stops and the
  // terrain is shown.
  if (scene.timelinePlaying || !flagOn(scene.environment.terrainShown)) return;
  Environment& env = scene.environment;
  serveFileRequest(frame, env.loadMapTextureRequest, kMapTextureFilter, ChooserKind::Picture,
                   [&scene](const std::string& name) { loadMapTexture(scene, name); });
  serveFileRequest(frame, env.loadMapDetailRequest, kDetailTextureFilter, ChooserKind::Picture,
                   [&scene](const std::string& name) { loadDetailTexture(scene, name); });
  Shell& shell = frame.shell;
  serveFileRequest(
      frame, env.loadHeightMapRequest, kHeightMapFilter, ChooserKind::Picture,
      [&scene, &shell](const std::string& name) { loadUserHeightMap(scene, shell, name); });
}

// ---- Background page: the terrain group ---------------------------------------------------

void chooseTerrain(SceneState& scene, int item) {
  // An out-of-range item returns before anything is cleared.
  if (item < 0 || item >= kTerrainComboItems) return;
  Environment& env = scene.environment;
  env.mapTextureUserSet = kFlagOff;
  env.detailTextureUserSet = kFlagOff;
  releasePlanetSelection(env);
  // Item 0 neither hides the terrain nor clears a pending choice; terrainSelection then copies
  // whatever terrainChoice holds.
  if (item >= 1) {
    env.terrainShown = kFlagOn;
    env.terrainChoice = kTerrainCodeStep * static_cast<float>(item);
  }
  env.terrainSelection = env.terrainChoice;
}

SliderTripleState chooseMapMode(SceneState& scene, MapMode mode) {
  Environment& env = scene.environment;
  float* const modes[] = {&env.scaleMapMode, &env.moveMapMode, &env.rotateMapMode};
  const int chosen = static_cast<int>(mode);
  // The enum order (Scale, Move, Rotate) matches the array, so exactly one of the three flags ends
  // on.
  for (int i = 0; i < 3; ++i) *modes[i] = i == chosen ? kFlagOn : kFlagOff;
  env.terrainFogSliders = kFlagOff;
  releasePlanetSelection(env);
  SliderTripleState shown;
  switch (mode) {
    case MapMode::Scale:
      env.planetSliderMode = planetSliderModes::kRotation;
      shown.showTriple(env.terrainScale);
      break;
    case MapMode::Move:
      shown.showTriple(env.terrainVelocity);
      break;
    case MapMode::Rotate:
      shown.showTriple(env.terrainSpin);
      break;
  }
  return shown;
}

FogButtonClick clickTerrainFog(SceneState& scene) {
  Environment& env = scene.environment;
  LightingFog& lighting = scene.lighting;
  FogButtonClick click{};
  // The fog is read after the toggle, so the branch follows the new state.
  clickToggle(lighting.terrainFogOn, lighting.terrainFogClicks);
  if (flagOn(lighting.terrainFogOn)) {
    env.terrainFogSliders = kFlagOn;
    env.scaleMapMode = kFlagOff;
    env.moveMapMode = kFlagOff;
    env.rotateMapMode = kFlagOff;
    releasePlanetSelection(env);
    env.planetSliderMode = planetSliderModes::kRotation;
    // Only sliders 1 and 2 are filled; slider 3 keeps its value.
    click.sliders.show(0, lighting.terrainFogFar);
    click.sliders.show(1, lighting.terrainFogNear);
  } else {
    env.terrainFogSliders = kFlagOff;
  }
  click.caption = terrainFogCaption(scene);
  return click;
}

const char* terrainFogCaption(const SceneState& scene) {
  return flagOn(scene.lighting.terrainFogOn) ? "Fog On" : "Fog Off";
}

void toggleMultitexture(SceneState& scene) {
  clickToggle(scene.environment.multitextureOn, scene.environment.multitextureClicks);
}

bool toggleWireframe(SceneState& scene) {
  Environment& env = scene.environment;
  clickToggle(env.wireframeOn, env.wireframeClicks);
  return flagOn(env.wireframeOn);
}

void moveTerrainSliders(SceneState& scene, const int positions[3], SliderTripleState& shown) {
  Environment& env = scene.environment;
  LightingFog& lighting = scene.lighting;
  // Fog is checked between scale and rotate; when more than one mode is on, the later one
  // overwrites the shown values.
  if (flagOn(env.scaleMapMode)) copyPositions(positions, env.terrainScale, shown);
  if (flagOn(env.terrainFogSliders)) {
    lighting.terrainFogFar = static_cast<float>(positions[0]);
    lighting.terrainFogNear = static_cast<float>(positions[1]);
    shown.show(0, lighting.terrainFogFar);
    shown.show(1, lighting.terrainFogNear);
  }
  if (flagOn(env.rotateMapMode)) copyPositions(positions, env.terrainSpin, shown);
  if (flagOn(env.moveMapMode)) copyPositions(positions, env.terrainVelocity, shown);
}

}  // namespace vantorix
