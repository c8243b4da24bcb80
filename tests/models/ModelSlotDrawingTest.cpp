/*
 * Tests that draw model slots through the frame fixture, read pixels back and compare them with
 * expected colours at points given in scene units on the plane where the slots sit. The
 * ModelSlotDrawing fixture resets the shared GL state and every slot before each test. Each test
 * then shows a slot with show(), fills that slot's store record with objects through putObjects(),
 * sets slot fields, calls runFrame() and samples pixels with at(). Most tests run a table of cases
 * inside one test, using SCOPED_TRACE to name the failing case, so each case must rewrite every
 * field it relies on.
 */
#include "models/ModelSlotDrawing.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assets/ModelData.h"
#include "render/Projection.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"
#include "support/ModelFixtures.h"

namespace vantorix {
namespace {

// at() uses this distance to turn scene units into pixels, so any change here also moves every
// sample point.
constexpr float kDepth = 150.0f;  // every slot sits this far in front of the camera
// Used only to turn the field of view from degrees to radians in at().
constexpr double kPi = 3.14159265358979323846;

// Channels are 0..255 as signed ints, so the difference taken in near() can go negative without
// wrapping.
struct Colour {
  int r, g, b;
};

// SetUp clears to this blue, and isBackground() compares samples against it.
constexpr Colour kBackground = {0, 0, 255};
constexpr Colour kRed = {255, 0, 0};
constexpr Colour kGreen = {0, 255, 0};

// Takes the object by value and returns the changed copy; the four coordinates span the unit
// square and texCoordCount is kept equal to their number.
ModelObject withCoordinates(ModelObject object) {
  object.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  object.texCoordCount = 4;
  return object;
}

// objectCount is set from the vector, so count and contents match unless a test later overwrites
// the count, as the empty-record test does on purpose.
void putObjects(ModelData& model, std::vector<ModelObject> objects) {
  model.objects = std::move(objects);
  model.objectCount = static_cast<int32_t>(model.objects.size());
}

// Only the name and the three diffuse channels are set; every other material field keeps its
// default.
ModelMaterial material(uint8_t r, uint8_t g, uint8_t b) {
  ModelMaterial m;
  m.name = "paint";
  m.diffuse[0] = r;
  m.diffuse[1] = g;
  m.diffuse[2] = b;
  return m;
}

// Narrows each channel to a byte and forwards to the namespace-level helper; the qualified call
// picks that helper rather than recursing into this one.
TextureName solidTexture(Colour c) {
  return vantorix::solidTexture(static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                static_cast<uint8_t>(c.b));
}

// A tolerance of 4 allows for rounding in blending and filtering: 64 against 67 passes, 64 against
// 69 fails.
bool near(int a, int b, int tolerance = 4) {
  return std::abs(a - b) <= tolerance;
}

// Builds the "(r, g, b)" text used in failure messages.
std::string describe(Colour c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Owns the model store for the test and hands the frame a raw pointer to it, so the store must
// outlive every runFrame() call in the test.
class ModelSlotDrawing : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    // With no usable GL the rest of set-up is skipped: store stays null and no GL call is made.
    if (noUsableGl()) return;
    store = std::make_unique<ModelStore>();
    frame->store = store.get();
    // The GL context is shared by the whole suite: put back what earlier tests changed.
    glClearColor(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 0.0f);
    // Reset with the rest of the shared state so each test starts from the same depth comparison.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHT5);  // the lights overlay leaves it on
    // With GL_MODULATE the texture colour is multiplied by the fragment colour, so a texture draws
    // in its own colours only under a white fragment.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // With the sky box off, the cleared blue stays behind the slots and gives the background that
    // isBackground() looks for.
    scene->environment.skyBoxOn = kFlagOff;
    scene->view.startupFrameCounter = 6.0f;  // no warm-up switching internal colours
    // Every slot starts hidden, unlit and centred at the same depth; a test draws a slot only
    // after calling show() on it.
    for (ModelSlot& s : scene->slots) {
      s.slotShown = kFlagOff;
      s.disableLighting = kFlagOn;  // colours exactly as sent
      s.position[0] = 0.0f;
      s.position[1] = 0.0f;
      s.position[2] = -kDepth;
    }
    // Reset after each test, because the break-up test changes it.
    scene->effects.breakUpSpeed = 1.0f;
  }

  // Leaves the other slots as they are; tests that move between slots hide them all first.
  ModelSlot& show(int slot) {
    scene->slots[slot].slotShown = kFlagOn;
    return scene->slots[slot];
  }

  // The pixel showing the point (x, y) of the plane at the slots' depth, in scene units
  // from the centre of the view.
  Colour at(float x, float y) {
    // Half the view height in pixels divided by half the visible height at kDepth; for example a
    // 60 degree field and a 480-pixel height give 240 / (150 × tan 30°) ≈ 2.77 pixels per unit.
    const double pixelsPerUnit =
        (kHeight / 2.0) / (kDepth * std::tan(kFieldOfViewDegrees / 2.0 * kPi / 180.0));
    const int px = static_cast<int>(std::floor(kWidth / 2.0 + x * pixelsPerUnit));
    // y is added to the centre row, so rows here count upward with scene y, and floor() picks the
    // pixel that holds the point.
    const int py = static_cast<int>(std::floor(kHeight / 2.0 + y * pixelsPerUnit));
    const Rgb p = pixel(px, py);
    return {p.r, p.g, p.b};
  }

  // True only when all three channels are within near()'s tolerance of the clear colour.
  bool isBackground(Colour c) {
    return near(c.r, kBackground.r) && near(c.g, kBackground.g) && near(c.b, kBackground.b);
  }

  // Checks all three channels in one expectation, so each sample reports a single failure that
  // shows both colours.
  void expectColour(Colour got, Colour want, const std::string& what) {
    EXPECT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))
        << what << ": got " << describe(got) << ", want " << describe(want);
  }

  // Reset in every SetUp, so objects placed in one test do not carry over to the next.
  std::unique_ptr<ModelStore> store;
};

// ---- placement --------------------------------------------------------------------------

struct Point {
  // Scene units on the slots' plane, as at() takes them.
  float x, y;
};

// One placement: the transform fields are copied into the slot as they stand, with empty braces
// giving zeros, and then every covered point must read white and every clear point the background.
struct PlacementCase {
  const char* name;
  float position[3];
  float rotation[3];
  float scale[3];
  // Copied straight into the slot's flip fields.
  float flipFamily, flipRightState, flipUpState;
  float spindleRotate[3];
  float spindlePan[3];
  // Empty in the edge-on cases, where only clear points can be checked.
  std::vector<Point> covered;
  std::vector<Point> clear;
};

// The rectangle spans model x 5..30 and z -8..8: at rest it shows left of the slot position.
// clang-format off
const PlacementCase kPlacementCases[] = {
  // name                                      position          rotation      scale        flips    spindle turn, pan   covered                 clear
  {"at rest",                                  {0, 0, -kDepth},  {},           {},          0, 0, 0, {},          {},        {{-17.5f, 0}},          {{17.5f, 0}, {-45, 0}, {-17.5f, 13}}},
  {"moved right and up",                       {40, 20, -kDepth},{},           {},          0, 0, 0, {},          {},        {{22.5f, 20}},          {{-17.5f, 0}}},
  {"turned about Y",                           {0, 0, -kDepth},  {0, 180, 0},  {},          0, 0, 0, {},          {},        {{17.5f, 0}},           {{-17.5f, 0}}},
  {"turned about Z",                           {0, 0, -kDepth},  {0, 0, 90},   {},          0, 0, 0, {},          {},        {{0, -17.5f}},          {{-17.5f, 0}}},
  {"turned about X stands edge-on",            {0, 0, -kDepth},  {90, 0, 0},   {},          0, 0, 0, {},          {},        {},                     {{-17.5f, 0}, {-10, 0}}},
  {"flipped right twice",                      {0, 0, -kDepth},  {},           {},          0, 4, 0, {},          {},        {{17.5f, 0}},           {{-17.5f, 0}}},
  {"flipped up to state 6 takes X as it is",   {0, 0, -kDepth},  {},           {},          2, 0, 6, {},          {},        {},                     {{-17.5f, 0}, {-10, 0}}},
  {"flipped up to state 2 takes 180 from X",   {0, 0, -kDepth},  {90, 0, 0},   {},          2, 0, 2, {},          {},        {{-17.5f, 0}},          {{17.5f, 0}}},
  {"stretched along x",                        {0, 0, -kDepth},  {},           {10, 0, 0},  0, 0, 0, {},          {},        {{-45, 0}},             {{17.5f, 0}, {-70, 0}}},
  {"stretched along z",                        {0, 0, -kDepth},  {},           {0, 0, 10},  0, 0, 0, {},          {},        {{-17.5f, 13}},         {{17.5f, 0}, {-17.5f, 21}}},
  {"spindle turn about Y",                     {0, 0, -kDepth},  {},           {},          0, 0, 0, {180, 0, 0}, {},        {{17.5f, 0}},           {{-17.5f, 0}}},
  {"spindle pan",                              {0, 0, -kDepth},  {},           {},          0, 0, 0, {},          {0, 0, 40},{{-57.5f, 0}},          {{-17.5f, 0}}},
};
// clang-format on

TEST_F(ModelSlotDrawing, SlotSettingsPlaceTheSilhouette) {
  // Slot indices 0 and 2, which the traces call slots 1 and 3.
  for (int slot : {0, 2}) {
    for (const PlacementCase& c : kPlacementCases) {
      // Only the components the table ever sets are tested: the first spindle turn and the third
      // spindle pan.
      const bool spindleCase = c.spindleRotate[0] != 0 || c.spindlePan[2] != 0;
      // Slots 3 to 8 have no spindle; they draw such a case as at rest.
      const PlacementCase& seen = spindleCase && slot == 2 ? kPlacementCases[0] : c;
      SCOPED_TRACE(std::string(c.name) + ", slot " + std::to_string(slot + 1));
      // Hides the slot used by the previous case so that only one slot draws.
      for (ModelSlot& s : scene->slots) s.slotShown = kFlagOff;
      ModelSlot& s = show(slot);
      // Per the table's comment, the rectangle spans model x 5..30 and z -8..8; the record is
      // refilled for every case.
      putObjects(store->record(store::kFirstSlot + slot), {rectangle(5, 30, -8, 8)});
      // Every axis is written for every case, so no rotation, scale or spindle value carries over
      // from the case before.
      for (int axis = 0; axis < 3; ++axis) {
        s.position[axis] = c.position[axis];
        s.rotation[axis] = c.rotation[axis];
        s.scale[axis] = c.scale[axis];
        s.spindleRotate[axis] = c.spindleRotate[axis];
        s.spindlePan[axis] = c.spindlePan[axis];
      }
      s.flipFamily = c.flipFamily;
      s.flipRightState = c.flipRightState;
      s.flipUpState = c.flipUpState;
      runFrame();
      for (Point p : seen.covered) {
        // White is expected because lighting is off and the rectangle has no texture.
        expectColour(at(p.x, p.y), {255, 255, 255}, "covered at " + std::to_string(p.x));
      }
      for (Point p : seen.clear) {
        EXPECT_TRUE(isBackground(at(p.x, p.y))) << "clear at " << p.x << ", " << p.y;
      }
    }
  }
}

// ---- surfaces ---------------------------------------------------------------------------

struct SurfaceCase {
  const char* name;
  // Copied straight into the slot's fade field; the table uses 50, 67, 68 and 100.
  float fade;
  bool glass;
  bool textured;            // the object has a material texture and coordinates
  // Index 0 names the single green material, -1 names none, and 150 is beyond the one material.
  int32_t materialIndex;    // the model has one material, coloured green
  bool skin;                // a red skin is loaded
  bool materialTexturesOn;  // the material's texture (green) replaces the skin
  bool shiny;               // green shiny overlay
  bool lights;              // green lights overlay
  // Expected colour at the centre of the mesh, within near()'s tolerance.
  Colour want;
};

// clang-format off
const SurfaceCase kSurfaceCases[] = {
  // name                                    fade glass  textured material skin  matTex shiny  lights want
  {"untextured takes the fade colour",       100, false, false,   -1,     false, false, false, false, {255, 255, 255}},
  {"the skin colours the mesh",              100, false, true,    0,      true,  false, false, false, kRed},
  {"a material texture replaces the skin",   100, false, true,    0,      true,  true,  false, false, kGreen},
  {"an unknown material binds no texture",   100, false, true,    150,    true,  true,  false, false, {255, 255, 255}},
  {"fade blends with the background",        50,  false, true,    0,      true,  false, false, false, {64, 0, 128}},
  {"glass adds onto the background",         50,  true,  true,    0,      true,  false, false, false, {64, 0, 255}},
  {"material colour from fade 68",           68,  false, false,   0,      false, false, false, false, kGreen},
  {"fade 67 keeps the current colour",       67,  false, false,   0,      false, false, false, false, {114, 114, 199}},
  {"the shiny overlay adds its picture",     100, false, true,    0,      true,  false, true,  false, {255, 255, 0}},
  {"the lights overlay adds its picture",    100, false, true,    0,      true,  false, false, true,  {255, 255, 0}},
};
// clang-format on

TEST_F(ModelSlotDrawing, RenderModesColourTheSurface) {
  // Created once and shared by every case: red serves as the skin, green as the material, shiny
  // and lights textures.
  const TextureName red = solidTexture(kRed);
  const TextureName green = solidTexture(kGreen);
  for (const SurfaceCase& c : kSurfaceCases) {
    SCOPED_TRACE(std::string(c.name) + (c.glass ? " (glass)" : ""));
    ModelSlot& s = show(0);
    ModelData& model = store->record(store::kFirstSlot);
    // A square centred on the slot, so at(1, 1) falls on it and at(-25, 0) falls beside it.
    ModelObject object = rectangle(-10, 10, -10, 10);
    if (c.textured) object = withCoordinates(object);
    object.hasTexture = c.textured ? 1 : 0;
    object.materialIndex = c.materialIndex;
    putObjects(model, {object});
    model.materials = {material(0, 255, 0)};
    model.materialCount = 1;
    // Entry 0 of the slot's texture table is the material texture that materialTexturesOn lets
    // replace the skin.
    store->textureTable(store::kFirstSlot)->names[0] = green;
    s.fade = c.fade;
    s.glass = c.glass ? kFlagOn : kFlagOff;
    s.skinTexture = c.skin ? red : 0;
    s.materialTexturesOn = c.materialTexturesOn ? kFlagOn : kFlagOff;
    s.shiny = c.shiny ? kFlagOn : kFlagOff;
    // Both overlay textures are always set, so only the shiny and lightsOverlay flags differ
    // between cases.
    s.shinyTexture = green;
    s.lightsOverlay = c.lights ? kFlagOn : kFlagOff;
    s.lightsTexture = green;
    runFrame();
    expectColour(at(1, 1), c.want, "centre");
    EXPECT_TRUE(isBackground(at(-25, 0))) << "beside the mesh";
  }
}

TEST_F(ModelSlotDrawing, InternalColoursDecideWhetherLitObjectsTakeTheirMaterial) {
  for (bool internalColoursOn : {true, false}) {
    SCOPED_TRACE(internalColoursOn ? "internal colours on" : "internal colours off");
    // As the sky box stage leaves it, with the material of a fresh context.
    glDisable(GL_COLOR_MATERIAL);
    // These are the ambient and diffuse values a fresh GL context starts with.
    const GLfloat defaultAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat defaultDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glMaterialfv(GL_FRONT, GL_AMBIENT, defaultAmbient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, defaultDiffuse);
    ModelSlot& s = show(0);
    // Lighting stays on here, unlike every other test, so the lit material path is taken.
    s.disableLighting = kFlagOff;
    s.internalColoursOff = internalColoursOn ? kFlagOff : kFlagOn;
    // Full ambient light on all three channels, so the surface is bright whichever way it faces.
    for (int c = 0; c < 3; ++c) s.ambientLight[c] = 255.0f;
    ModelData& model = store->record(store::kFirstSlot);
    ModelObject object = rectangle(-10, 10, -10, 10);
    object.materialIndex = 0;
    putObjects(model, {object});
    model.materials = {material(255, 0, 0)};
    model.materialCount = 1;
    runFrame();
    const Colour c = at(1, 1);
    if (internalColoursOn) {
      EXPECT_GT(c.r, 200) << describe(c);
      EXPECT_LT(c.g, 100) << describe(c);
    } else {
      // With internal colours off, red and green must be close and not dark, which rules out the
      // red material.
      EXPECT_TRUE(near(c.r, c.g, 8) && c.r > 60) << "an unpainted grey: " << describe(c);
    }
  }
}

// Which objects send their own texture coordinates, seen through a skin whose left half is
// red and right half green: every coordinate of the mesh points into the green half, and the
// coordinate left current before the frame into the red half.
TEST_F(ModelSlotDrawing, UntexturedObjectsSendCoordinatesOnlyWhenAsked) {
  struct Case {
    const char* name;
    // The skin texture is always bound; these flags decide whether the mesh's own coordinates
    // reach it.
    bool textured, hasCoordinates, textureCoordinates, userSkinLoaded;
    Colour want;
  };
  // Only the textured row and the untextured row with every switch on expect green; each remaining
  // row turns off one condition and expects red.
  const Case cases[] = {
      {"textured objects always send theirs", true, true, false, false, kGreen},
      {"untextured, switched on", false, true, true, true, kGreen},
      {"untextured, no skin loaded", false, true, true, false, kRed},
      {"untextured, switched off", false, true, false, true, kRed},
      {"untextured without coordinates", false, false, true, true, kRed},
  };
  GLuint skin = 0;
  // Built once for all cases: a 2×1 texture with GL_NEAREST filtering, so a coordinate below 0.5
  // gives red and one above gives green.
  glGenTextures(1, &skin);
  glBindTexture(GL_TEXTURE_2D, skin);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  const uint8_t halves[6] = {255, 0, 0, 0, 255, 0};
  // The 2-pixel RGB row is 6 bytes, which is not a multiple of the default 4-byte alignment, so
  // the alignment is set to 1.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, halves);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelSlot& s = show(0);
    s.skinTexture = skin;
    s.textureCoordinates = c.textureCoordinates ? kFlagOn : kFlagOff;
    s.userSkinLoaded = c.userSkinLoaded ? kFlagOn : kFlagOff;
    ModelObject object = rectangle(-10, 10, -10, 10);
    // 0.75 lies in the green half, so a mesh that sends its coordinates is drawn green.
    if (c.hasCoordinates) object.texCoords.assign(4, ModelTexCoord{0.75f, 0.5f});
    object.hasTexture = c.textured ? 1 : 0;
    putObjects(store->record(store::kFirstSlot), {object});
    // Left current before the frame; 0.25 lies in the red half, so red shows whenever the mesh
    // sends no coordinates of its own.
    glTexCoord2f(0.25f, 0.5f);
    runFrame();
    expectColour(at(1, 1), c.want, "centre");
  }
}

// The close fog is complete 5 units from the eye, so a fogged slot shows the background.
TEST_F(ModelSlotDrawing, OnlySlotOneTakesTheCloseFog) {
  // Set to the clear colour in 0..1, so a fully fogged surface is indistinguishable from the
  // background.
  scene->view.backgroundRed = kBackground.r / 255.0f;
  scene->view.backgroundGreen = kBackground.g / 255.0f;
  scene->view.backgroundBlue = kBackground.b / 255.0f;
  // With the terrain fog running from 0 to 1, terrain fog would already be complete one unit from
  // the eye.
  scene->lighting.terrainFogNear = 0.0f;
  scene->lighting.terrainFogFar = 1.0f;
  struct Case {
    int slot;
    bool closeFog;
    Colour want;
  };
  // Slot index 0 fogs to the background, the same slot without close fog stays white, and slot
  // index 1 ignores close fog.
  for (const Case& c : {Case{0, true, kBackground}, Case{0, false, {255, 255, 255}},
                        Case{1, true, {255, 255, 255}}}) {
    SCOPED_TRACE("slot " + std::to_string(c.slot + 1) + (c.closeFog ? ", close fog" : ""));
    for (ModelSlot& s : scene->slots) s.slotShown = kFlagOff;
    ModelSlot& s = show(c.slot);
    s.closeFog = c.closeFog ? kFlagOn : kFlagOff;
    putObjects(store->record(store::kFirstSlot + c.slot), {rectangle(-10, 10, -10, 10)});
    runFrame();
    expectColour(at(1, 1), c.want, "centre");
  }
}

// ---- object range -----------------------------------------------------------------------

struct RangeCase {
  const char* name;
  int slot;
  // Object counts hidden at the start and the end of the object list; the table includes negative
  // and fractional values.
  float skipFirst, skipLast;
  // Whether object i shows on screen, for the five objects the test builds.
  bool drawn[5];
  // Value skipFirst must hold after the frame: a negative count reads 0 afterwards, and a fraction
  // is kept.
  float skipFirstAfter;
};

// With five objects, skipFirst 4.7 hides the first four and draws the last, and skipLast 5 hides
// them all.
const RangeCase kRangeCases[] = {
    {"two from the start, one from the end", 0, 2, 1, {false, false, true, true, false}, 2},
    {"a negative count is put back to 0", 0, -3, 0, {true, true, true, true, true}, 0},
    {"every object skipped", 0, 0, 5, {false, false, false, false, false}, 0},
    {"a fraction of an object is dropped", 0, 4.7f, 0, {false, false, false, false, true}, 4.7f},
    {"slot 2 has a range too", 1, 1, 1, {false, true, true, true, false}, 1},
    {"slot 3 draws every object", 2, 2, 1, {true, true, true, true, true}, 2},
};

TEST_F(ModelSlotDrawing, ObjectRangeHidesObjectsAtBothEnds) {
  for (const RangeCase& c : kRangeCases) {
    SCOPED_TRACE(c.name);
    for (ModelSlot& s : scene->slots) s.slotShown = kFlagOff;
    ModelSlot& s = show(c.slot);
    std::vector<ModelObject> objects;
    // Object i shows at x = 40 - 20 i on screen.
    for (int i = 0; i < 5; ++i) {
      // Model centres run -40, -20, 0, 20, 40; each square is 12 units wide, so neighbours never
      // touch.
      const float centre = -40.0f + 20.0f * i;
      objects.push_back(rectangle(centre - 6, centre + 6, -6, 6));
    }
    putObjects(store->record(store::kFirstSlot + c.slot), objects);
    s.skipFirst = c.skipFirst;
    s.skipLast = c.skipLast;
    runFrame();
    for (int i = 0; i < 5; ++i) {
      // Samples the mirrored screen position noted above and counts anything but the background as
      // drawn.
      const bool shown = !isBackground(at(40.0f - 20.0f * i, 0));
      EXPECT_EQ(shown, c.drawn[i]) << "object " << i;
    }
    // Checked exactly, so the slot's field must hold the value given in the table.
    EXPECT_FLOAT_EQ(s.skipFirst, c.skipFirstAfter);
  }
}

// ---- break-up and star ------------------------------------------------------------------

TEST_F(ModelSlotDrawing, BreakUpTumbleAdvancesPerDrawnObject) {
  struct Case {
    float counter;
    float speed;
    float angleAfter;
  };
  // Counter 1 leaves the angle at 0 even at speed 2; counter 5 at speed 1 expects half the angle
  // of counter 2 at speed 2.
  for (const Case& c : {Case{1, 2, 0}, Case{2, 2, 0.03f}, Case{5, 1, 0.015f}}) {
    SCOPED_TRACE("counter " + std::to_string(c.counter));
    ModelSlot& s = show(0);
    putObjects(store->record(store::kFirstSlot),
               {rectangle(-5, 5, -5, 5), rectangle(-5, 5, -5, 5), rectangle(-5, 5, -5, 5)});
    s.breakUpCounter = c.counter;
    s.breakUpAngle = 0.0f;
    scene->effects.breakUpSpeed = c.speed;
    runFrame();
    // The angle is reset to 0 before each frame, so this checks the turn from a single frame.
    EXPECT_NEAR(s.breakUpAngle, c.angleAfter, 1e-6f);
  }
}

TEST_F(ModelSlotDrawing, StarModeDrawsTheSharedSpriteInsteadOfTheMesh) {
  ModelSlot& s = show(0);
  s.starMode = kFlagOn;
  // The sprite texture is shared by all slots rather than held by this one.
  scene->slotsShared.starTexture = solidTexture(kRed);
  putObjects(store->record(store::kFirstSlot),
             {rectangle(-40, -20, -10, 10)});  // would show at x 20..40
  // A 20×20 square in the xy plane with normals along +z, made of two triangles on the diagonal
  // 0-2.
  ModelObject square;
  square.vertexCount = 4;
  square.faceCount = 2;
  square.vertices = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}};
  square.normals.assign(4, ModelVec3{0, 0, 1});
  square.faces = {{{0, 1, 2}}, {{0, 2, 3}}};
  // Stored in the kStarSquare record rather than in the slot's own record.
  putObjects(store->record(store::kStarSquare), {square});
  runFrame();
  // Added onto the background, beside the slot position by the sprite's offset.
  expectColour(at(-2.75f, -4.8f), {255, 0, 255}, "sprite");
  // x 30 lies inside where the slot's own mesh would show, so background here means the mesh was
  // replaced.
  EXPECT_TRUE(isBackground(at(30, 0))) << "the slot's own mesh";
}

// ---- nothing to draw --------------------------------------------------------------------

TEST_F(ModelSlotDrawing, EmptyRecordOrMissingStoreDrawsNothing) {
  ModelSlot& s = show(0);
  // Both overlays are switched on to check that they draw nothing when the record has no objects.
  s.shiny = kFlagOn;
  s.lightsOverlay = kFlagOn;
  s.shinyTexture = solidTexture(kGreen);
  s.lightsTexture = s.shinyTexture;
  runFrame();
  EXPECT_TRUE(isBackground(at(0, 0))) << "empty record";

  // objectCount now says 3 while the object vector stays empty.
  store->record(store::kFirstSlot).objectCount = 3;  // claims objects it does not hold
  runFrame();
  EXPECT_TRUE(isBackground(at(0, 0))) << "record claiming absent objects";

  putObjects(store->record(store::kFirstSlot), {rectangle(-10, 10, -10, 10)});
  // The record is filled again, so the only thing missing is the store.
  frame->store = nullptr;
  const std::vector<std::string>& stages = runFrame();
  // The slot's stage still appears in the list runFrame() returns; it just leaves the background
  // untouched.
  EXPECT_NE(std::find(stages.begin(), stages.end(), "slot:1"), stages.end());
  EXPECT_TRUE(isBackground(at(0, 0))) << "no store";
}

TEST_F(ModelSlotDrawing, HiddenSlotIsNotDrawn) {
  ModelSlot& s = show(0);
  putObjects(store->record(store::kFirstSlot), {rectangle(-10, 10, -10, 10)});
  runFrame();
  // ASSERT rather than EXPECT: if the slot never draws, the hidden-slot check that follows would
  // prove nothing.
  ASSERT_FALSE(isBackground(at(0, 0)));
  s.slotShown = kFlagOff;
  runFrame();
  EXPECT_TRUE(isBackground(at(0, 0)));
}

}  // namespace
}  // namespace vantorix
