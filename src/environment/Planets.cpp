/*
 * Draws the six planets each frame from the environment's fields, moves them once per frame, and
 * applies the Background page's planet-group controls to those same fields. runPlanetStage makes
 * one GLU quadric and sends each shown planet to drawEarth, drawSaturn or drawPlainPlanet. Each of
 * those goes through preparePlanetDraw (state, texture, camera, light 1, fog, transform, fade)
 * before its GLU draw. Motion and the cloud turn happen only on the frame's last pass. On the page
 * side, planetTargets maps planetSliderMode and selectedPlanet to field pointers, and
 * choosePlanetMode, movePlanetSliders and typePlanetValue all read through it.
 */
#include "environment/Planets.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "assets/PictureTexture.h"
#include "platform/Shell.h"
#include "render/Camera.h"
#include "render/FrameContext.h"
#include "render/Lighting.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// How each planet stands in the world. Saved scenes were composed against these sizes and
// offsets, so they stay exactly as they are; the light factor pushes light 1 out to the
// planet's scale.
struct PlanetLook {
  double radius;
  // Passed straight to gluSphere as its slice and stack counts.
  int slices, stacks;
  float baseOffset[3];   // planetPosition is added to this
  float angleOffset[3];  // added to the planet's angles about X, Y, Z
  float lightFactor;     // light 1 sits at the light position x this
};

// Indexed by PlanetIndex, so the rows must stay in Earth, Moon, Mars, Jupiter, Saturn, Venus
// order.
const PlanetLook kPlanetLooks[kPlanetCount] = {
    {100000.0, 160, 160, {0, 0, -400000}, {0, 0, 0}, 6000},             // Earth
    {10000.35, 60, 60, {-50000, 0, -50000}, {90, 0, 0}, 6000},          // Moon
    {30000.35, 60, 60, {50000, 0, -50000}, {90, 0, 0}, 6000},           // Mars
    {1500000.35, 60, 60, {50000, 0, -9000000}, {90, 0, 0}, 600000},     // Jupiter
    {125000.35, 60, 60, {-550000, 0, -800000}, {110, 30, 0}, 60000},    // Saturn
    {30000.35, 60, 60, {-10000, -10000, -100000}, {110, 30, 0}, 6000},  // Venus
};

// Saturn's rings: flat annuli in the plane of the disc. The second has no loops, which GLU
// refuses quietly, so it draws nothing and leaves a wider gap.
struct Annulus {
  double inner, outer;
  // Passed straight to gluDisk, one ring per row.
  int slices, loops;
};

// Ordered from the inside out; the gaps between rows show as dark bands between the rings.
const Annulus kSaturnRings[] = {
    {200000, 201000, 50, 50},   {202000, 203000, 50, 0},    {204000, 205000, 50, 50},
    {206000, 207000, 50, 50},   {208000, 210000, 50, 50},   {211000, 212000, 50, 50},
    {215000, 216000, 50, 50},   {217000, 219000, 50, 50},   {220000, 225000, 50, 50},
    {226000, 227000, 50, 50},   {228000, 230000, 50, 50},   {231000, 250000, 100, 100},
    {252000, 260000, 100, 100}, {270000, 300000, 100, 100},
};

// The rings seen from the front are lit from much further out sideways than in depth.
constexpr float kFrontRingLightFactor[3] = {600000, 600000, 60000};
constexpr float kSaturnRearTurn = 180.0f;     // the rings again, from the other side
constexpr float kSaturnKeyRearExtra = 10.0f;  // ... a little further round under key rotation

// 600 units above Earth's 100000 radius; the glow sphere sits 2000 above it.
constexpr double kCloudRadius = 100600.0;
constexpr double kGlowRadius = 102000.0;
constexpr int kCloudDetail = 60;
// Degrees about the Earth's Z axis, added once per frame on the last pass.
constexpr float kCloudTurnPerFrame = 0.01f;

// A planetColour component of 50 gives an ambient of 50 x 0.02 = 1.0.
constexpr float kAmbientPerColourUnit = 0.02f;
constexpr float kVelocityPerFrame = 20.0f;
// A spin of 3 turns Earth by 3 / 300 = 0.01 degrees per frame.
constexpr float kEarthSpinScale = 1.0f / 300.0f;
constexpr float kPlanetSpinScale = 0.01f;
// Three moves per frame give Saturn an effective spin scale of 0.03 and a velocity step of 60.
constexpr int kSaturnMovesPerFrame = 3;

// Which way one sphere or ring set is turned and where its light sits.
struct Placement {
  float angles[3];
  float lightFactor[3];
};

// Anything but an on flag reads the free rotation, so unlike rotationTriple this never returns
// null.
const float* planetAngleSource(const Environment& env, int planet) {
  return flagOn(env.planetKeyRotate) ? env.planetKeyRotation[planet] : env.planetRotation[planet];
}

// Example: the Moon turned (10, 0, 0) gets angles (100, 0, 0) and a light factor of 6000 on all
// three axes.
Placement standardPlacement(const Environment& env, int planet) {
  const PlanetLook& look = kPlanetLooks[planet];
  const float* angles = planetAngleSource(env, planet);
  Placement placement{};
  for (int axis = 0; axis < 3; ++axis) {
    placement.angles[axis] = angles[axis] + look.angleOffset[axis];
    placement.lightFactor[axis] = look.lightFactor;
  }
  return placement;
}

// Loading the identity here means each planet's camera, translation and rotations start afresh
// rather than stacking on the previous planet's.
void setPlanetDrawState() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_LIGHTING);
  // The fade travels in the tracked colour's alpha, and only the diffuse colour carries it.
  // The ambient reflection is full, so that the planet colour (light 1's ambient) tints the
  // sphere by its whole value.
  constexpr GLfloat kFullAmbient[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glMaterialfv(GL_FRONT, GL_AMBIENT, kFullAmbient);
  glColorMaterial(GL_FRONT, GL_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glClearDepth(1.0);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
}

// Light 1 only; Earth's light can be moved apart from the others.
void placePlanetLight(const SceneState& scene, int planet, const float factor[3]) {
  const LightingFog& lighting = scene.lighting;
  const Environment& env = scene.environment;
  // w = 1 makes light 1 a positional light, not a directional one.
  GLfloat position[4] = {0, 0, 0, 1};
  for (int axis = 0; axis < 3; ++axis) {
    float source = lighting.environmentLightPosition[axis];
    if (planet == kEarth) source += lighting.earthLightPosition[axis];
    // Example: with an environment light x of 2 and the factor 6000, the light sits at x = 12000;
    // Earth first adds earthLightPosition.
    position[axis] = source * factor[axis];
  }
  const GLfloat ambient[4] = {env.planetColour[0] * kAmbientPerColourUnit,
                              env.planetColour[1] * kAmbientPerColourUnit,
                              env.planetColour[2] * kAmbientPerColourUnit, 1.0f};
  const GLfloat diffuse[4] = {1, 1, 1, 1};
  // Lights 0 and 2 are switched off so light 1 alone lights the planet.
  glDisable(GL_LIGHT0);
  glDisable(GL_LIGHT2);
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT1, GL_POSITION, position);
  glEnable(GL_LIGHT1);
}

// Everything up to the draw call: state, texture, camera, light, fog, transform, fade.
void preparePlanetDraw(FrameContext& frame, int planet, TextureName texture,
                       const Placement& placement) {
  const SceneState& scene = frame.scene;
  const Environment& env = scene.environment;
  // The order matters. The state reset clears the model-view, the camera goes on next, and the
  // light is placed before the planet's translation. GL transforms a light position by the
  // model-view current at glLightfv, so the light ends up in world space rather than moving with
  // the planet.
  setPlanetDrawState();
  bindPictureTexture(texture);
  applyCamera(frame);
  placePlanetLight(scene, planet, placement.lightFactor);
  if (flagOn(scene.lighting.planetFogOn)) applyPlanetFog(scene);
  const PlanetLook& look = kPlanetLooks[planet];
  // The fixed offset from kPlanetLooks plus the movable planetPosition; the rotations that follow
  // turn the planet about its own centre.
  glTranslatef(look.baseOffset[0] + env.planetPosition[planet][0],
               look.baseOffset[1] + env.planetPosition[planet][1],
               look.baseOffset[2] + env.planetPosition[planet][2]);
  glRotatef(placement.angles[0], 1, 0, 0);
  glRotatef(placement.angles[1], 0, 1, 0);
  glRotatef(placement.angles[2], 0, 0, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // planetFade runs 0..100, so 50 becomes 0.5. Colour material makes this colour the diffuse, so
  // the planet both darkens and turns see-through as it fades.
  const float a = env.planetFade[planet] * 0.01f;
  glColor4f(a, a, a, a);
}

void drawPlanetSphere(GLUquadric* quadric, int planet) {
  const PlanetLook& look = kPlanetLooks[planet];
  gluSphere(quadric, look.radius, look.slices, look.stacks);
}

void drawSaturnRings(GLUquadric* quadric) {
  for (const Annulus& ring : kSaturnRings) {
    gluDisk(quadric, ring.inner, ring.outer, ring.slices, ring.loops);
  }
}

// Clouds added over the sphere, then a sphere-mapped glow around them.
void drawEarthClouds(GLUquadric* quadric, Environment& env, bool turnClouds) {
  // With colour tracking off, the material keeps the diffuse it last took from glColor, which is
  // the fade set in preparePlanetDraw.
  glDisable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  bindPictureTexture(env.earthCloudTexture);
  // The turn is applied inside the Earth's transform and after its rotations, so the clouds turn
  // about the Earth's own Z axis.
  glRotatef(env.earthCloudAngle, 0, 0, 1);
  // turnClouds is the last-pass flag, so every anti-aliasing pass draws the clouds at the same
  // angle.
  if (turnClouds) env.earthCloudAngle += kCloudTurnPerFrame;
  gluSphere(quadric, kCloudRadius, kCloudDetail, kCloudDetail);
  glDisable(GL_BLEND);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  // Sphere mapping makes the glow's texture coordinates depend on the view rather than on the
  // sphere.
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  bindPictureTexture(env.earthGlowTexture);
  gluSphere(quadric, kGlowRadius, kCloudDetail, kCloudDetail);
  glDisable(GL_BLEND);
  // Texture generation is switched off again so later stages get ordinary texture coordinates.
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
}

void drawEarth(FrameContext& frame, GLUquadric* quadric, bool lastPass) {
  SceneState& scene = frame.scene;
  Environment& env = scene.environment;
  preparePlanetDraw(frame, kEarth, env.planetTexture[kEarth], standardPlacement(env, kEarth));
  drawPlanetSphere(quadric, kEarth);
  // Served after the sphere is drawn, so a texture changed here first shows on the next draw.
  serveEarthDetailRequest(frame);
  if (flagOn(env.earthCloudsOn)) drawEarthClouds(quadric, env, lastPass);
  // Restores the colour tracking that drawEarthClouds switched off.
  glEnable(GL_COLOR_MATERIAL);
}

void drawSaturn(FrameContext& frame, GLUquadric* quadric) {
  const Environment& env = frame.scene.environment;
  const Placement sphere = standardPlacement(env, kSaturn);

  // The front rings use the sphere's angles but a light factor that differs per axis.
  Placement front = sphere;
  for (int axis = 0; axis < 3; ++axis) front.lightFactor[axis] = kFrontRingLightFactor[axis];
  preparePlanetDraw(frame, kSaturn, env.saturnRingTexture, front);
  drawSaturnRings(quadric);

  Placement rear = sphere;
  // Turning 180 degrees about Y shows the rings from the other side; under key rotation the turn
  // is 190.
  rear.angles[1] += kSaturnRearTurn;
  if (flagOn(env.planetKeyRotate)) rear.angles[1] += kSaturnKeyRearExtra;
  // Only the rotation source's Z is negated. Saturn's Z angle offset is 0, so this is the sphere's
  // Z angle with its sign flipped.
  rear.angles[2] = -planetAngleSource(env, kSaturn)[2];
  preparePlanetDraw(frame, kSaturn, env.saturnRingTexture, rear);
  drawSaturnRings(quadric);

  // The sphere is drawn after both ring sets, each with a full preparePlanetDraw of its own.
  preparePlanetDraw(frame, kSaturn, env.planetTexture[kSaturn], sphere);
  drawPlanetSphere(quadric, kSaturn);
}

void drawPlainPlanet(FrameContext& frame, GLUquadric* quadric, int planet) {
  const Environment& env = frame.scene.environment;
  preparePlanetDraw(frame, planet, env.planetTexture[planet], standardPlacement(env, planet));
  drawPlanetSphere(quadric, planet);
}

// Anything that advances with time happens once per frame, in its last pass.
void movePlanet(Environment& env, int planet, float spinScale) {
  // Example: a velocity z of -1 moves a planet 20 units along -Z each frame.
  for (int axis = 0; axis < 3; ++axis) {
    env.planetRotation[planet][axis] += env.planetSpin[planet][axis] * spinScale;
    env.planetPosition[planet][axis] += env.planetVelocity[planet][axis] * kVelocityPerFrame;
  }
}

// ---- page helpers ----

const char* const kPlanetPictureFilter = "C++ Files (*.jpg)|*.*|All Files (*.*)|*.*||";

// Indexed like PlanetIndex; selectedPlanetIndex searches this table to turn a stored code back
// into an index.
constexpr float kPlanetCodes[kPlanetCount] = {selectedPlanets::kEarth,  selectedPlanets::kMoon,
                                              selectedPlanets::kMars,   selectedPlanets::kJupiter,
                                              selectedPlanets::kSaturn, selectedPlanets::kVenus};

// Choosing a planet or a planet mode hands the sliders back from the terrain.
void endTerrainFogMoveRotate(Environment& env) {
  env.terrainFogSliders = kFlagOff;
  env.moveMapMode = kFlagOff;
  env.rotateMapMode = kFlagOff;
}

// The rotation triple the sliders drive: the fixed angles under key rotation, else the spin.
// Null while planetKeyRotate holds neither an on nor an off value.
float* rotationTriple(Environment& env, int planet) {
  // Under key rotation the sliders set the fixed angles; under free rotation they set the spin,
  // which movePlanet then accumulates.
  if (flagOn(env.planetKeyRotate)) return env.planetKeyRotation[planet];
  if (flagOff(env.planetKeyRotate)) return env.planetSpin[planet];
  return nullptr;
}

// The field each slider (and its box) stands for in the current planet mode; null where the
// mode uses no field for it, or needs a selected planet and has none.
struct PlanetTargets {
  float* field[3] = {nullptr, nullptr, nullptr};
};

PlanetTargets planetTargets(SceneState& scene) {
  Environment& env = scene.environment;
  LightingFog& lighting = scene.lighting;
  const float mode = env.planetSliderMode;
  // -1 when nothing is selected. That leaves the rotation, velocity and fade branches unmatched,
  // so those modes get all-null targets.
  const int planet = selectedPlanetIndex(env.selectedPlanet);
  PlanetTargets targets;
  // A null triple (key-rotate flag neither on nor off) leaves all three targets null.
  auto all = [&targets](float* triple) {
    if (!triple) return;
    for (int i = 0; i < 3; ++i) targets.field[i] = &triple[i];
  };
  if (planet >= 0 && selectorIs(mode, planetSliderModes::kRotation)) {
    all(rotationTriple(env, planet));
  } else if (planet >= 0 && selectorIs(mode, planetSliderModes::kVelocity)) {
    all(env.planetVelocity[planet]);
  } else if (planet >= 0 && selectorIs(mode, planetSliderModes::kFade)) {
    targets.field[0] = &env.planetFade[planet];
  } else if (selectorIs(mode, planetSliderModes::kColour)) {
    all(env.planetColour);
  } else if (selectorIs(mode, planetSliderModes::kFog)) {
    targets.field[0] = &lighting.planetFogNear;
    targets.field[1] = &lighting.planetFogFar;
  } else if (selectorIs(mode, planetSliderModes::kFogColour)) {
    all(lighting.planetFogColour);
  }
  return targets;
}

void showTargets(const PlanetTargets& targets, SliderTripleState& shown) {
  for (int i = 0; i < 3; ++i)
    if (targets.field[i]) shown.show(i, *targets.field[i]);
}

// The chooser and the load of an at-once picture button.
void loadPictureAtOnce(SceneState& scene, Shell& shell, TextureName& texture) {
  if (shell.controlDeckOpen()) shell.hideControlDeck();
  FileChooserRequest chooser;
  chooser.filter = kPlanetPictureFilter;
  const FileChooserAnswer answer = shell.chooseFile(chooser);
  // A cancelled chooser changes nothing the user would see.
  if (answer.accepted) {
    // Set before the load, so the chosen file name is taken as an absolute path.
    scene.view.pictureAbsolutePath = kFlagOn;
    LoadPictureTexture(answer.fileName, texture, true);
  }
  if (shell.controlDeckOpen()) shell.showControlDeck();
}

}  // namespace

// Follows runPlanetStage's order: Saturn's ring texture before its sphere, and Earth's clouds and
// glow after the Earth. Each texture is listed once, although the rings are bound twice.
std::vector<TextureName> planetPicturesShown(const Environment& env) {
  std::vector<TextureName> names;
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    if (!flagOn(env.planetShown[planet])) continue;
    if (planet == kSaturn) names.push_back(env.saturnRingTexture);
    names.push_back(env.planetTexture[planet]);
    if (planet == kEarth && flagOn(env.earthCloudsOn)) {
      names.push_back(env.earthCloudTexture);
      names.push_back(env.earthGlowTexture);
    }
  }
  return names;
}

void runPlanetStage(FrameContext& frame) {
  SceneState& scene = frame.scene;
  const bool lastPass = frame.lastPass();
  // If the quadric cannot be made, no planet is drawn, but the state reset below and the motion
  // still happen.
  GLUquadric* quadric = gluNewQuadric();
  if (quadric) {
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluQuadricTexture(quadric, GL_TRUE);
    for (int planet = 0; planet < kPlanetCount; ++planet) {
      // Hidden planets are skipped for drawing but still move in advancePlanets.
      if (!flagOn(scene.environment.planetShown[planet])) continue;
      if (planet == kEarth) {
        drawEarth(frame, quadric, lastPass);
      } else if (planet == kSaturn) {
        drawSaturn(frame, quadric);
      } else {
        drawPlainPlanet(frame, quadric, planet);
      }
    }
    gluDeleteQuadric(quadric);
  }
  // Fog and blending may be left on by the last planet drawn, so they are switched off here for
  // the later stages.
  glDisable(GL_FOG);
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
  // Run only on the last pass, so every pass of a frame draws the planets in the same place.
  if (lastPass) advancePlanets(scene.environment);
}

void advancePlanets(Environment& environment) {
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    if (planet == kSaturn) {
      // Three whole moves, not one scaled move, so spin and velocity each advance three times.
      for (int move = 0; move < kSaturnMovesPerFrame; ++move) {
        movePlanet(environment, planet, kPlanetSpinScale);
      }
    } else {
      movePlanet(environment, planet, planet == kEarth ? kEarthSpinScale : kPlanetSpinScale);
    }
  }
}

void serveEarthDetailRequest(FrameContext& frame) {
  Environment& env = frame.scene.environment;
  if (selectorIs(env.earthDetailRequest, earthDetails::kDetailed)) {
    frame.shell.setWaitCursor(true);
    LoadPictureTexture("Textures/DetailedEarth.jpg", env.planetTexture[kEarth], false);
    LoadPictureTexture("Textures/EarthCloud1.jpg", env.earthCloudTexture, false);
    frame.shell.setWaitCursor(false);
  } else if (selectorIs(env.earthDetailRequest, earthDetails::kPlain)) {
    LoadPictureTexture("Textures/Earth.jpg", env.planetTexture[kEarth], false);
  }
  // Cleared whatever it held, so each request is served at most once, and a code that is neither
  // detailed nor plain is dropped.
  env.earthDetailRequest = 0.0f;
}

// ---- Background page: the planet group ----------------------------------------------------

int selectedPlanetIndex(float selectedPlanet) {
  // Returns the first planet whose code matches; -1 means no planet is selected.
  for (int planet = 0; planet < kPlanetCount; ++planet)
    if (selectorIs(selectedPlanet, kPlanetCodes[planet])) return planet;
  return -1;
}

SliderTripleState choosePlanet(SceneState& scene, int item) {
  SliderTripleState shown;
  // Out-of-range items return the default slider state and leave the scene untouched.
  if (item < 0 || item >= kPlanetCount) return shown;
  Environment& env = scene.environment;
  env.planetSliderMode = planetSliderModes::kRotation;
  // Unlike choosePlanetMode, choosing a planet also ends the terrain's scale mode.
  env.scaleMapMode = kFlagOff;
  endTerrainFogMoveRotate(env);
  env.selectedPlanet = kPlanetCodes[item];
  env.planetShown[item] = kFlagOn;
  // These two sit far out (Jupiter 9000000 units deep), so they ask for a re-projection.
  if (item == kJupiter || item == kSaturn) scene.view.reprojectRequest = kFlagOn;
  // Shows the spin even under key rotation, where the rotation sliders drive the fixed angles
  // instead.
  shown.showTriple(env.planetSpin[item]);
  return shown;
}

SliderTripleState choosePlanetMode(SceneState& scene, PlanetMode mode) {
  Environment& env = scene.environment;
  LightingFog& lighting = scene.lighting;
  endTerrainFogMoveRotate(env);
  SliderTripleState shown;
  // By default the sliders span kAngleSpan and start from the middle; the fade and fog-colour
  // cases below replace the range.
  shown.setsRange = true;
  shown.range = kAngleSpan;
  shown.startsFromMiddle = true;
  switch (mode) {
    case PlanetMode::FreeRotate:
      env.planetKeyRotate = kFlagOff;
      env.planetSliderMode = planetSliderModes::kRotation;
      break;
    case PlanetMode::KeyRotate:
      env.planetKeyRotate = kFlagOn;
      env.planetSliderMode = planetSliderModes::kRotation;
      break;
    case PlanetMode::PanAndZoom:
      env.planetSliderMode = planetSliderModes::kVelocity;
      shown.setsEnabled = true;
      shown.secondAndThirdOn = true;
      break;
    case PlanetMode::Fade:
      env.planetSliderMode = planetSliderModes::kFade;
      shown.range = kFadeSpan;
      shown.setsEnabled = true;
      shown.secondAndThirdOn = false;
      break;
    case PlanetMode::Colour:
      env.planetSliderMode = planetSliderModes::kColour;
      break;
    case PlanetMode::Fog:
      // Both fog modes switch the planet fog on, so their sliders have a visible effect at once.
      lighting.planetFogOn = kFlagOn;
      env.planetSliderMode = planetSliderModes::kFog;
      break;
    case PlanetMode::FogColour:
      lighting.planetFogOn = kFlagOn;
      env.planetSliderMode = planetSliderModes::kFogColour;
      shown.range = kColourSpan;
      break;
  }
  // Reads through the same planetTargets as the move and type handlers, so the values shown match
  // the fields those handlers will write.
  showTargets(planetTargets(scene), shown);
  return shown;
}

void movePlanetSliders(SceneState& scene, const int positions[3], SliderTripleState& shown) {
  const PlanetTargets targets = planetTargets(scene);
  for (int i = 0; i < 3; ++i) {
    if (!targets.field[i]) continue;
    *targets.field[i] = static_cast<float>(positions[i]);
    shown.show(i, static_cast<float>(positions[i]));
  }
}

bool typePlanetValue(SceneState& scene, int box, int value) {
  // Only boxes 0..2 exist; any other index, like a box with no target, is refused.
  if (box < 0 || box >= 3) return false;
  float* field = planetTargets(scene).field[box];
  if (!field) return false;
  *field = static_cast<float>(value);
  return true;
}

CloudsButton cloudsButtonFor(float selectedPlanet) {
  switch (selectedPlanetIndex(selectedPlanet)) {
    case kEarth:
      return {true, "Clouds"};
    case kSaturn:
      return {true, "Rings"};
    default:
      // Null text leaves the button's caption as it is.
      return {false, nullptr};
  }
}

bool togglePlanetDetail(SceneState& scene) {
  Environment& env = scene.environment;
  // The detailed Earth is only asked for here; serveEarthDetailRequest loads it the next time the
  // Earth is drawn.
  clickToggle(env.planetDetailOn, env.planetDetailClicks);
  if (flagOn(env.planetDetailOn)) {
    env.earthDetailRequest = earthDetails::kDetailed;
    env.earthCloudsOn = kFlagOn;
    scene.view.reprojectRequest = kFlagOn;
    return true;
  }
  env.earthDetailRequest = earthDetails::kPlain;
  env.earthCloudsOn = kFlagOff;
  return false;
}

void loadPlanetTexture(SceneState& scene, Shell& shell) {
  const int planet = selectedPlanetIndex(scene.environment.selectedPlanet);
  // With no planet selected, no chooser opens.
  if (planet < 0) return;
  loadPictureAtOnce(scene, shell, scene.environment.planetTexture[planet]);
}

void loadCloudsOrRingsTexture(SceneState& scene, Shell& shell) {
  Environment& env = scene.environment;
  switch (selectedPlanetIndex(env.selectedPlanet)) {
    case kEarth:
      loadPictureAtOnce(scene, shell, env.earthCloudTexture);
      break;
    case kSaturn:
      loadPictureAtOnce(scene, shell, env.saturnRingTexture);
      break;
    // Planets without clouds or rings open no chooser.
    default:
      break;
  }
}

}  // namespace vantorix
