#include "models/StaticModels.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/ChunkBuilder.h"
#include "assets/ImageFixtures.h"
#include "assets/MeshShell.h"
#include "assets/ModelData.h"
#include "render/Projection.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"
#include "support/ModelFixtures.h"

namespace vantorix {
namespace {

namespace fs = std::filesystem;

constexpr float kDepth = 150.0f;  // copy (0, 0, 0) stands this far in front of the camera
constexpr double kPi = 3.14159265358979323846;
constexpr int kBlue = 255;  // the background is pure blue

class StaticModels : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    store = std::make_unique<ModelStore>();
    frame->store = store.get();
    // The GL context is shared by the whole suite: put back what earlier tests changed.
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    glDepthFunc(GL_LEQUAL);
    scene->environment.skyBoxOn = kFlagOff;
    scene->view.startupFrameCounter = 6.0f;
    scene->lighting.terrainFogOn = kFlagOff;
    for (ModelSlot& s : scene->slots) s.slotShown = kFlagOff;
    for (StaticModelSet& s : scene->staticSets) s.setShown = kFlagOff;
    // Copy (0, 0, 0) of set 1 at the centre of the view, kDepth away; copies step 45 units
    // to the left (i), away (j) and down (k).
    StaticModelSet& s = scene->staticSets[0];
    s.setPosition[0] = 200.0f;
    s.setPosition[1] = kDepth - 600.0f;
    s.setPosition[2] = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
      s.setRotation[axis] = 0.0f;
      s.setScale[axis] = 0.0f;
      s.setSpacing[axis] = 15.0f;
    }
    s.reflect = s.glass = s.shiny = kFlagOff;
    ModelData& model = store->record(store::kFirstStaticSet);
    model.objects = {rectangle(0, 20, -6, 6)};
    model.objectCount = 1;
  }

  // Triangles the set's grid sends, counted in feedback mode.
  int trianglesDrawn(int set) {
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    DrawStaticSet(*frame, set);
    const GLint used = glRenderMode(GL_RENDER);
    int polygons = 0;
    for (GLint at = 0; at < used;) {
      const GLfloat token = buffer[at];
      if (token == GL_POLYGON_TOKEN) {
        const int corners = static_cast<int>(buffer[at + 1]);
        ++polygons;
        at += 2 + corners * 3;
      } else {
        ADD_FAILURE() << "unexpected feedback token " << token;
        break;
      }
    }
    return polygons;
  }

  // Whether the point (x, y) of the plane kDepth away shows the background.
  bool clearAt(float x, float y) {
    const double pixelsPerUnit =
        (kHeight / 2.0) / (kDepth * std::tan(kFieldOfViewDegrees / 2.0 * kPi / 180.0));
    const Rgb p = pixel(static_cast<int>(std::floor(kWidth / 2.0 + x * pixelsPerUnit)),
                        static_cast<int>(std::floor(kHeight / 2.0 + y * pixelsPerUnit)));
    return p.r < 4 && p.g < 4 && std::abs(p.b - kBlue) < 4;
  }

  std::unique_ptr<ModelStore> store;
};

struct GridCase {
  const char* name;
  bool shown;
  float count;
  int triangles;  // 2 per copy
};

// clang-format off
const GridCase kGridCases[] = {
  {"one copy",                          true,  1.0f,  2},
  {"count 2 draws eight copies",        true,  2.0f,  16},
  {"a part count rounds up",            true,  1.5f,  16},
  {"count 0 draws nothing",             true,  0.0f,  0},
  {"a negative count draws nothing",    true,  -1.0f, 0},
  {"a hidden set draws nothing",        false, 2.0f,  0},
};
// clang-format on

TEST_F(StaticModels, GridHoldsCountCubedCopies) {
  for (const GridCase& c : kGridCases) {
    SCOPED_TRACE(c.name);
    StaticModelSet& s = scene->staticSets[0];
    s.setShown = c.shown ? kFlagOn : kFlagOff;
    s.setCount = c.count;
    EXPECT_EQ(trianglesDrawn(0), c.triangles);
  }
}

// Copies that cannot change a pixel are left out: those on the very spot of the copy drawn
// before, unless blending adds them up, and those wholly outside the view.
TEST_F(StaticModels, OnlyCopiesThatChangeThePictureAreSent) {
  if (noUsableGl()) return;
  StaticModelSet& s = scene->staticSets[0];
  s.setShown = kFlagOn;
  s.setCount = 3.0f;
  for (float& spacing : s.setSpacing) spacing = 0.0f;
  EXPECT_EQ(trianglesDrawn(0), 2) << "27 copies on one spot draw as one";
  s.glass = kFlagOn;
  EXPECT_EQ(trianglesDrawn(0), 54) << "glass adds every copy onto the frame";
  s.glass = kFlagOff;
  s.shiny = kFlagOn;
  EXPECT_EQ(trianglesDrawn(0), 108) << "each shiny copy draws its mesh and the overlay";
  s.shiny = kFlagOff;
  s.setPosition[0] = 5000.0f;  // every copy far beside the view
  EXPECT_EQ(trianglesDrawn(0), 0);
}

// The camera moves once per copy, drawn or not, as it always has.
TEST_F(StaticModels, EveryCopyMovesTheCameraWhetherDrawnOrNot) {
  if (noUsableGl()) return;
  StaticModelSet& s = scene->staticSets[0];
  s.setShown = kFlagOn;
  s.setCount = 2.0f;
  scene->camera.velocity = 1.0f;
  const float start = scene->camera.position[2];
  DrawStaticSet(*frame, 0);
  const float drawnMoves = scene->camera.position[2] - start;
  s.setPosition[0] = 5000.0f;
  const float before = scene->camera.position[2];
  DrawStaticSet(*frame, 0);
  EXPECT_NE(drawnMoves, 0.0f);
  EXPECT_FLOAT_EQ(scene->camera.position[2] - before, drawnMoves);
  scene->camera.velocity = 0.0f;
}

// A closed model seen from outside is drawn without the faces turned away from the eye, and
// the picture stays the very same as with every face drawn: cubes seen from the side, wound
// the other way, mirrored, and with the eye inside a copy, where the faces turned away are
// the ones that show.
TEST_F(StaticModels, ClosedModelsLeaveOutHiddenFacesWithoutChangingAPixel) {
  if (noUsableGl()) return;
  struct Case {
    const char* name;
    float half;   // of the cube
    bool inward;  // faces wound clockwise seen from outside
    float xScale;
    bool fewerSent;  // faces are left out
  };
  const Case cases[] = {
      {"cubes ahead", 6, false, 0, true},
      {"cubes wound the other way", 6, true, 0, true},
      {"mirrored cubes", 6, false, -20, true},  // a scale of 1 + 0.1 x -20 = -1
      {"the eye inside a cube", 400, false, 0, false},
  };
  StaticModelSet& s = scene->staticSets[0];
  s.setShown = kFlagOn;
  s.setCount = 2.0f;
  ModelData& model = store->record(store::kFirstStaticSet);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model.objects = {cube(c.half, 10, 0, 0, c.inward)};
    s.setScale[0] = c.xScale;
    std::vector<std::vector<int>> pictures;
    std::vector<int> sent;
    for (bool knownClosed : {false, true}) {
      if (knownClosed) {
        model.shellWinding.reset();  // worked out again for the new cube
      } else {
        model.shellWinding = ShellWinding::Open;
      }
      sent.push_back(trianglesDrawn(0));
      runFrame();
      std::vector<int> picture;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const Rgb p = pixel(x, y);
          picture.insert(picture.end(), {p.r, p.g, p.b});
        }
      }
      pictures.push_back(picture);
    }
    EXPECT_TRUE(model.shellWinding && *model.shellWinding != ShellWinding::Open);
    EXPECT_EQ(sent[1] < sent[0], c.fewerSent) << sent[0] << " then " << sent[1];
    EXPECT_GT(sent[1], 0);
    EXPECT_TRUE(pictures[0] == pictures[1]);
    EXPECT_FALSE(clearAt(c.xScale < 0 ? 10.0f : -10.0f, 0)) << "a copy shows";  // mirrored in x
  }
}

TEST_F(StaticModels, CopiesStandAlongTheSpacing) {
  StaticModelSet& s = scene->staticSets[0];
  s.setShown = kFlagOn;
  s.setCount = 2.0f;
  runFrame();
  // i steps 45 to the left, k 45 down; the j copies stand behind the front ones.
  for (auto [x, y] :
       {std::pair{-10.0f, 0.0f}, {-55.0f, 0.0f}, {-10.0f, -45.0f}, {-55.0f, -45.0f}}) {
    EXPECT_FALSE(clearAt(x, y)) << "copy expected at " << x << ", " << y;
  }
  for (auto [x, y] : {std::pair{-27.0f, 0.0f}, {-10.0f, -22.0f}, {10.0f, 0.0f}, {-10.0f, 20.0f}}) {
    EXPECT_TRUE(clearAt(x, y)) << "nothing expected at " << x << ", " << y;
  }
}

TEST_F(StaticModels, HiddenSetLeavesTheFrameEmptyAndItsRequestWaiting) {
  StaticModelSet& s = scene->staticSets[0];
  s.setCount = 2.0f;
  s.builtInSetRequest = 2.0f;
  runFrame();
  for (auto [x, y] : {std::pair{-10.0f, 0.0f}, {-55.0f, -45.0f}}) EXPECT_TRUE(clearAt(x, y));
  EXPECT_EQ(s.builtInSetRequest, 2.0f);
}

struct ColourCase {
  const char* name;
  bool withMaterial;      // the model has one green material
  int32_t materialIndex;  // the object's
  bool green;             // the copy shows the material's colour
};

// clang-format off
const ColourCase kColourCases[] = {
  {"material colour on an untextured object", true,  0,  true},
  {"an unmatched material leaves it white",   true,  -1, false},
  {"a model without materials stays white",   false, 0,  false},
};
// clang-format on

TEST_F(StaticModels, UntexturedObjectsTakeTheirMaterialColour) {
  StaticModelSet& s = scene->staticSets[0];
  s.setShown = kFlagOn;
  s.setCount = 1.0f;
  s.internalColoursOff = kFlagOff;  // colour tracking
  ModelData& model = store->record(store::kFirstStaticSet);
  for (const ColourCase& c : kColourCases) {
    SCOPED_TRACE(c.name);
    model.materials.assign(1, ModelMaterial{});
    model.materials[0].diffuse[1] = 255;
    model.materialCount = c.withMaterial ? 1 : 0;
    model.objects[0].materialIndex = c.materialIndex;
    runFrame();
    const Rgb p = pixel(kWidth / 2 - 4, kHeight / 2);
    EXPECT_EQ(p.g > 2 * p.r + 8, c.green) << p.r << ", " << p.g << ", " << p.b;
  }
}

// ---- loads from files -----------------------------------------------------------------------

// A folder of catalogue files made current for the test; the old current folder comes back.
class StaticModelFiles : public StaticModels {
 protected:
  void SetUp() override {
    StaticModels::SetUp();
    if (noUsableGl()) return;
    char old[PATH_MAX];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    previous = old;
    folder = fs::temp_directory_path() / ("vantorix-static-" + std::to_string(getpid()));
    fs::create_directories(folder / "Models");
    fs::create_directories(folder / "Textures");
    ASSERT_EQ(chdir(folder.c_str()), 0);
  }
  void TearDown() override {
    if (!previous.empty()) {
      EXPECT_EQ(chdir(previous.c_str()), 0);
    }
    if (!folder.empty()) fs::remove_all(folder);
    StaticModels::TearDown();
  }

  static void writeSquareModel(const std::string& name) {
    using namespace test3ds;
    testimage::writeFile(name, mainChunk({meshData({squareObject("Square")})}).bytes());
  }
  static void writeGreyPicture(const std::string& name) {
    testimage::writeFile(name, testimage::bmp(2, 2, std::vector<uint8_t>(12, 128)));
  }

  std::string previous;
  fs::path folder;
};

struct CatalogueCase {
  const char* name;
  int set;
  float code;
  bool served;
  const char* model;    // expected modelPath
  const char* texture;  // expected skinPath; null: the skin is kept
  float chosen;         // builtInModelChosen after the choice
  float shiny;
  float internalColoursOff;
};

// Every set starts with shiny on, internal colours off (2.0), builtInModelChosen 1.0.
// clang-format off
const CatalogueCase kCatalogueCases[] = {
  // name                               set code  served model                        texture                   chosen shiny internal
  {"Blocks with its texture",           0,  2.0f, true,  "Models/Blocks.3ds",         "Textures/coolshine.jpg", 2.0f,  0.0f, 2.0f},
  {"Tie Fighter on set 1 keeps skin",   0,  6.0f, true,  "Models/TieFighterMk1.3ds",  nullptr,                  0.0f,  2.0f, 0.0f},
  {"Tie Fighter on set 2",              1,  6.0f, true,  "Models/TieFighterMk1.3ds",  nullptr,                  2.0f,  0.0f, 0.0f},
  {"Canyon is not offered to set 2",    1,  12.0f, false, "",                         nullptr,                  1.0f,  2.0f, 2.0f},
  {"Tubes on set 1",                    0,  14.0f, true, "Models/Tubes.3ds",          "Textures/coolshine.jpg", 2.0f,  0.0f, 2.0f},
};
// clang-format on

TEST_F(StaticModelFiles, CatalogueChoiceLoadsTheNamedModel) {
  for (const char* name : {"Models/Blocks.3ds", "Models/TieFighterMk1.3ds",
                           "Models/GrandCanyon.3ds", "Models/Tubes.3ds"}) {
    writeSquareModel(name);
  }
  writeGreyPicture("Textures/coolshine.jpg");
  for (const CatalogueCase& c : kCatalogueCases) {
    SCOPED_TRACE(c.name);
    StaticModelSet& s = scene->staticSets[c.set];
    s = StaticModelSet{};
    s.shiny = kFlagOn;
    s.internalColoursOff = kFlagOn;
    s.builtInSetRequest = c.code;
    scene->slotsShared.builtInModelChosen = 1.0f;
    ModelData& model = store->record(store::kFirstStaticSet + c.set);
    model = ModelData{};

    EXPECT_EQ(ServeBuiltInSetRequest(*scene, *store, shell, c.set), c.served);
    EXPECT_EQ(s.builtInSetRequest, c.served ? 0.0f : c.code);
    EXPECT_EQ(model.objectCount, c.served ? 1 : 0);
    EXPECT_EQ(s.modelPath, c.model);
    EXPECT_EQ(s.modelPathLength, static_cast<float>(std::string(c.model).size()));
    EXPECT_EQ(s.skinPath, c.texture ? c.texture : "");
    EXPECT_EQ(s.skinTexture != 0, c.texture != nullptr);
    EXPECT_EQ(scene->slotsShared.builtInModelChosen, c.chosen);
    EXPECT_EQ(s.shiny, c.shiny);
    EXPECT_EQ(s.internalColoursOff, c.internalColoursOff);
  }
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(StaticModelFiles, ChoosersLoadTheModelAndTheSkin) {
  writeSquareModel("Models/Mine.3ds");
  StaticModelSet& s = scene->staticSets[1];
  s.loadSetModelRequest = kFlagOn;
  s.loadSetSkinRequest = kFlagOn;
  s.userSkinLoaded = kFlagOff;
  shell.fileAnswers.push_back({true, "Models/Mine.3ds"});
  // The texture chooser is cancelled: nothing about the set changes.
  ServeStaticSetFileRequests(*frame, 1);

  ASSERT_EQ(shell.fileRequests.size(), 2u);
  EXPECT_EQ(shell.fileRequests[0].filter, "3DS Files (*.3ds)|*.*|All Files (*.*)|*.*||");
  EXPECT_EQ(shell.fileRequests[1].filter, "Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||");
  EXPECT_EQ(store->record(store::kFirstStaticSet + 1).objectCount, 1);
  EXPECT_EQ(s.modelPath, "Models/Mine.3ds");
  EXPECT_TRUE(flagOn(scene->view.chooserUsed));
  EXPECT_EQ(s.loadSetModelRequest, 0.0f);
  EXPECT_EQ(s.loadSetSkinRequest, 0.0f);
  EXPECT_TRUE(flagOff(s.userSkinLoaded));
  EXPECT_TRUE(flagOn(s.materialTexturesOn));  // as the model load left it
  EXPECT_EQ(s.skinPath, "");
}

TEST_F(StaticModelFiles, CancelledModelChooserChangesNothing) {
  StaticModelSet& s = scene->staticSets[0];
  s.loadSetModelRequest = kFlagOn;
  ServeStaticSetFileRequests(*frame, 0);
  EXPECT_EQ(store->record(store::kFirstStaticSet).objectCount, 1);  // the fixture's rectangle
  EXPECT_EQ(s.modelPath, "");
  EXPECT_EQ(s.loadSetModelRequest, 0.0f);
}

// ---- the page's rules ------------------------------------------------------------------------

std::unique_ptr<SceneState> pageScene(float selectedSet) {
  auto scene = makeSceneState();
  scene->staticSetsShared.selectedSet = selectedSet;
  for (StaticModelSet& s : scene->staticSets) s.builtInSetRequest = -1.0f;  // untouched mark
  return scene;
}

TEST(StaticModelsPage, CatalogueItemsAskForTheirCodeOnTheSetsThatOfferThem) {
  struct Case {
    float selectedSet;
    int item;
    float set1Request;
    float set2Request;
  } cases[] = {
      {4, 1, 2, -1},  {4, 6, 12, -1}, {4, 7, 14, -1}, {2, 1, -1, 2},
      {2, 5, -1, 10}, {2, 6, -1, 12},  // "Canyon": asked for, and never served on set 2
      {2, 7, -1, -1},                  // "Tubes" is not set 2's
      {4, 0, -1, -1},                  // "Select a Model"
      {4, 8, -1, -1},                  // the empty last item
      {0, 1, -1, -1},                  // no set selected
  };
  for (const Case& c : cases) {
    auto scene = pageScene(c.selectedSet);
    chooseSetCatalogueItem(*scene, c.item);
    EXPECT_EQ(scene->staticSets[0].builtInSetRequest, c.set1Request)
        << "set " << c.selectedSet << " item " << c.item;
    EXPECT_EQ(scene->staticSets[1].builtInSetRequest, c.set2Request)
        << "set " << c.selectedSet << " item " << c.item;
  }
  EXPECT_FALSE(staticSetOffersCode(1, 12.0f));
}

TEST(StaticModelsPage, ChoosingASetShowsSet2ButNeverSet1) {
  auto scene = pageScene(4);
  StaticModelSet& set1 = scene->staticSets[0];
  StaticModelSet& set2 = scene->staticSets[1];
  set1.setShown = set2.setShown = kFlagOff;
  set2.shiny = kFlagOn;
  chooseStaticSet(*scene, 1);
  EXPECT_EQ(scene->staticSetsShared.selectedSet, 2);
  EXPECT_EQ(set2.setShown, kFlagOn);
  EXPECT_EQ(set2.shinyClicks, 1);
  chooseStaticSet(*scene, 0);
  EXPECT_EQ(scene->staticSetsShared.selectedSet, 4);
  EXPECT_EQ(set1.setShown, kFlagOff);
  EXPECT_EQ(set1.shinyClicks, 0);
  chooseStaticSet(*scene, 2);  // no such item
  EXPECT_EQ(scene->staticSetsShared.selectedSet, 4);
}

TEST(StaticModelsPage, SlidersAndTypedValuesReachTheSelectedSetsTriple) {
  struct Case {
    float mode;
    float* (*field)(StaticModelSet&);
  } cases[] = {
      {0, [](StaticModelSet& s) { return s.setRotation; }},
      {2, [](StaticModelSet& s) { return s.setPosition; }},
      {3, [](StaticModelSet& s) { return s.setSpacing; }},
      {4, [](StaticModelSet& s) { return s.setScale; }},
  };
  for (const Case& c : cases) {
    auto scene = pageScene(2);
    chooseSetSliderMode(*scene, c.mode);
    EXPECT_EQ(setSliderFields(*scene), c.field(scene->staticSets[1])) << c.mode;
    EXPECT_TRUE(typeSetSliderValue(*scene, 2, -45)) << c.mode;
    EXPECT_EQ(c.field(scene->staticSets[1])[2], -45) << c.mode;
    EXPECT_EQ(c.field(scene->staticSets[0])[2], 0) << c.mode;
  }
  auto scene = pageScene(2);
  chooseSetSliderMode(*scene, 1);  // no triple has this code
  EXPECT_EQ(setSliderFields(*scene), nullptr);
  EXPECT_FALSE(typeSetSliderValue(*scene, 0, 5));
  scene = pageScene(0);  // no set selected
  EXPECT_EQ(setSliderFields(*scene), nullptr);
  typeSetCount(*scene, 3);
  EXPECT_EQ(scene->staticSets[0].setCount, 0);
}

TEST(StaticModelsPage, NumberOfModelsIsAlsoTheMovementDivisor) {
  auto scene = pageScene(4);
  typeSetCount(*scene, 3);
  EXPECT_EQ(motionScale(*scene), 3);
  chooseStaticSet(*scene, 1);
  typeSetCount(*scene, 5);
  EXPECT_EQ(turnScale(*scene), 5);
  EXPECT_EQ(motionScale(*scene), 3);
}

TEST(StaticModelsPage, FileButtonsRaiseTheSelectedSetsRequests) {
  auto scene = pageScene(2);
  StaticModelSet& set2 = scene->staticSets[1];
  set2.userSkinLoaded = kFlagOn;
  requestSetModel(*scene);
  requestSetSkin(*scene);
  EXPECT_EQ(set2.loadSetModelRequest, kFlagOn);
  EXPECT_EQ(set2.loadSetSkinRequest, kFlagOn);
  EXPECT_EQ(set2.userSkinLoaded, kFlagOff);
  EXPECT_EQ(scene->staticSets[0].loadSetModelRequest, 0);
  EXPECT_EQ(scene->staticSets[0].loadSetSkinRequest, 0);
}

TEST(StaticModelsPage, ButtonCaptionsFollowTheirSwitches) {
  auto scene = pageScene(4);
  StaticModelSet& s = scene->staticSets[0];
  s.internalColoursOff = kFlagOn;
  s.internalColoursClicks = 0;
  EXPECT_STREQ(clickSetInternalColours(*scene), "Internal Colors On");
  EXPECT_EQ(s.internalColoursOff, kFlagOff);
  EXPECT_STREQ(clickSetInternalColours(*scene), "Internal Colors Off");
  EXPECT_EQ(s.internalColoursOff, kFlagOn);
  EXPECT_EQ(s.internalColoursClicks, 0);

  EXPECT_STREQ(reflectCaption(*scene), "Reflect");
  EXPECT_STREQ(clickSetReflect(*scene), "Textured");
  EXPECT_EQ(s.reflect, kFlagOn);
  EXPECT_STREQ(clickSetReflect(*scene), "Reflect");
  EXPECT_STREQ(glassCaption(*scene), "Glass");
  EXPECT_STREQ(clickSetGlass(*scene), "Glass On");
  EXPECT_STREQ(glassCaption(*scene), "Glass On");
  EXPECT_STREQ(clickSetGlass(*scene), "Glass Off");
  EXPECT_EQ(scene->staticSets[1].glass, 0);  // the other set is left alone
}

TEST(StaticModelsPage, CreationShowsTheSelectedSetAndMatchesTheCounters) {
  auto scene = pageScene(2);
  StaticModelSet& set1 = scene->staticSets[0];
  StaticModelSet& set2 = scene->staticSets[1];
  set1.internalColoursOff = kFlagOn;
  set2.internalColoursOff = kFlagOff;
  set2.shiny = kFlagOn;
  scene->staticSetsShared.staticTextureCoordinates = kFlagOn;
  openStaticModelsPage(*scene);
  EXPECT_EQ(set2.setShown, kFlagOn);
  EXPECT_EQ(set1.setShown, kFlagOff);
  EXPECT_EQ(set2.shinyClicks, 1);
  EXPECT_EQ(set1.internalColoursClicks, 0);
  EXPECT_EQ(set2.internalColoursClicks, 1);
  EXPECT_EQ(scene->staticSetsShared.staticTextureCoordinatesClicks, 1);
  // The button shows set 2's state whichever set is selected.
  EXPECT_STREQ(internalColoursCaption(*scene), "Internal Colors On");
  chooseStaticSet(*scene, 0);
  EXPECT_STREQ(internalColoursCaption(*scene), "Internal Colors On");
  // The counters are matched: the next click turns each switch the other way.
  EXPECT_STREQ(clickSetInternalColours(*scene), "Internal Colors On");
  EXPECT_EQ(set1.internalColoursOff, kFlagOff);
}

}  // namespace
}  // namespace vantorix
