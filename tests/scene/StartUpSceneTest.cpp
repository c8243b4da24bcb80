// The start-up scene in the headless GL context: the default composition built from the real
// catalogue, the demo read from a file (and reported when there is none), and the initial GL
// state read back from the context.

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "animation/Timeline.h"
#include "app/StartUpScene.h"
#include "assets/ModelData.h"
#include "persistence/Archive.h"
#include "persistence/SceneFile.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"
#include "support/HeadlessGl.h"

namespace vantorix {
namespace {

namespace fs = std::filesystem;

// The shipped Demo1.vtrx: 16 seconds keyed every half second.
constexpr int kShippedDemoKeys = 32;
constexpr int kShippedDemoFrames = 800;

// The build folder holds the generated catalogue; CMake passes it in.
fs::path catalogueFolder() {
  const char* dir = std::getenv("VANTORIX_BUILD_DIR");
  return dir ? fs::path(dir) : fs::current_path();
}

bool catalogueAvailable() {
  return fs::exists(catalogueFolder() / "Models" / "Enterprise.3ds");
}

// Start-up changes the current folder; every test gets its own back.
class StartUpSceneTest : public HeadlessGlTest {
 protected:
  void SetUp() override {
    HeadlessGlTest::SetUp();
    if (noUsableGl()) return;
    previousFolder_ = fs::current_path();
    char pattern[] = "/tmp/vantorix-startup-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    tempFolder = made;
    scene = makeSceneState();
    store = std::make_unique<ModelStore>();
  }

  void TearDown() override {
    if (!previousFolder_.empty()) fs::current_path(previousFolder_);
    std::error_code ignored;
    if (!tempFolder.empty()) fs::remove_all(tempFolder, ignored);
  }

  void startUp(const fs::path& folder, const std::string& demoFile = "Demo1.vtrx") {
    StartUpOptions options;
    options.programDirectory = folder.string();
    options.demoFile = demoFile;
    startUpScene(*scene, *store, shell, shapes, options);
  }

  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : shell.messages) texts.push_back(m.caption + ": " + m.text);
    return texts;
  }

  fs::path tempFolder;
  std::unique_ptr<SceneState> scene;
  std::unique_ptr<ModelStore> store;
  HeadlessShell shell;
  CollisionShapes shapes;

 private:
  fs::path previousFolder_;
};

struct NamedTexture {
  std::string name;
  TextureName value;
};

// Every texture field the catalogue fills, whatever "ShowDemo" says, plus the default skins.
std::vector<NamedTexture> catalogueTextures(const SceneState& s) {
  std::vector<NamedTexture> fields;
  const Environment& env = s.environment;
  for (int p = 0; p < kPlanetCount; ++p) {
    fields.push_back({"planet " + std::to_string(p), env.planetTexture[p]});
  }
  fields.push_back({"saturn rings", env.saturnRingTexture});
  fields.push_back({"earth clouds", env.earthCloudTexture});
  fields.push_back({"earth glow", env.earthGlowTexture});
  const int facesPerSet[kSkySetCount] = {6, 1, 6, 1, 6, 6, 6};
  for (int set = 0; set < kSkySetCount; ++set) {
    for (int face = 0; face < facesPerSet[set]; ++face) {
      fields.push_back({"sky " + std::to_string(set) + "/" + std::to_string(face),
                        env.skyBoxTextures[set][face]});
    }
  }
  fields.push_back({"banner", s.slotsShared.bannerTexture});
  for (int k = 0; k < kModelSlotCount; ++k) {
    const ModelSlot& slot = s.slots[k];
    const std::string n = std::to_string(k + 1);
    fields.push_back({"shiny " + n, slot.shinyTexture});
    fields.push_back({"lights " + n, slot.lightsTexture});
    fields.push_back({"skin " + n, slot.skinTexture});
    fields.push_back({"bullet " + n, slot.bulletTexture});
  }
  for (int k = 0; k < kStaticSetCount; ++k) {
    fields.push_back({"static skin " + std::to_string(k + 1), s.staticSets[k].skinTexture});
  }
  for (int k = 0; k < kAddOnPartCount; ++k) {
    fields.push_back({"part " + std::to_string(k + 1), s.addOnParts.parts[k].partTexture});
  }
  fields.push_back({"flight window", s.slotsShared.flightWindowTexture});
  fields.push_back({"star", s.slotsShared.starTexture});
  fields.push_back({"terrain map", env.mapTexture});
  fields.push_back({"terrain detail", env.detailTexture});
  fields.push_back({"tunnel", env.tunnelTexture});
  for (int i = 0; i < kExplosionPictures; ++i) {
    fields.push_back({"explosion A" + std::to_string(i + 1), s.effects.explosionSequenceA[i]});
    fields.push_back({"explosion B" + std::to_string(i + 1), s.effects.explosionSequenceB[i]});
  }
  fields.push_back({"fire", s.effects.fireTexture});
  fields.push_back({"trail", s.effects.trailTexture});
  fields.push_back({"radial blur", s.effects.radialBlurTexture});
  fields.push_back({"white", s.slotsShared.whiteTexture});
  return fields;
}

void expectPath(const std::string& path, float length, const std::string& expected) {
  EXPECT_EQ(path, expected);
  EXPECT_EQ(length, static_cast<float>(expected.size())) << expected;
}

void expectVec3(const float (&v)[3], float x, float y, float z, const char* what) {
  EXPECT_EQ(v[0], x) << what;
  EXPECT_EQ(v[1], y) << what;
  EXPECT_EQ(v[2], z) << what;
}

TEST_F(StartUpSceneTest, ShowDemoTwoBuildsTheDefaultCompositionFromTheCatalogue) {
  if (!catalogueAvailable()) GTEST_SKIP() << "no generated catalogue in " << catalogueFolder();
  shell.writeProfileInt("ShowDemo", "Value", 2);
  startUp(catalogueFolder());

  EXPECT_TRUE(shell.messages.empty()) << ::testing::PrintToString(messageTexts());
  EXPECT_EQ(fs::current_path(), fs::canonical(catalogueFolder()));
  EXPECT_EQ(scene->showDemo, 2.0f);
  EXPECT_EQ(scene->keyframes.keyCount, 0);
  EXPECT_FALSE(scene->timelinePlaying);

  const ModelSlot& first = scene->slots[0];
  expectPath(first.modelPath, first.modelPathLength, "Models/Enterprise.3ds");
  expectPath(first.skinPath, first.skinPathLength, "Textures/EnterpriseTexture.jpg");
  expectVec3(first.position, 0, 0, -240, "slot 1 position");
  expectVec3(first.rotation, 0, 120, -10, "slot 1 rotation");
  EXPECT_TRUE(flagOn(first.slotShown));
  for (int k = 0; k < kModelSlotCount; ++k) {
    SCOPED_TRACE("slot " + std::to_string(k + 1));
    const ModelSlot& slot = scene->slots[k];
    if (k > 0) {
      expectPath(slot.modelPath, slot.modelPathLength, "Models/Spitfire.3ds");
      expectPath(slot.skinPath, slot.skinPathLength, "Textures/SpitfireTexture.jpg");
    }
    EXPECT_TRUE(flagOn(slot.modelLoaded));
    expectPath(slot.bulletModelPath, slot.bulletModelPathLength, "Models/PhotonTorpedo.3ds");
    expectPath(slot.bulletTexturePath, slot.bulletTexturePathLength, "Textures/Yellow.jpg");
  }
  for (int k = 0; k < kStaticSetCount; ++k) {
    SCOPED_TRACE("static set " + std::to_string(k + 1));
    const StaticModelSet& set = scene->staticSets[k];
    expectPath(set.modelPath, set.modelPathLength, "Models/Blocks.3ds");
    expectPath(set.skinPath, set.skinPathLength, "Textures/coolshine.jpg");
  }

  for (int record = 1; record <= kModelStoreSize; ++record) {
    EXPECT_GT(store->record(record).objectCount, 0) << "store record " << record;
  }
  // The flight marker is the Spitfire again, the bullets are not the stored torpedo.
  EXPECT_EQ(store->record(store::kFlightMesh).objectCount, store->record(2).objectCount);
  for (const NamedTexture& field : catalogueTextures(*scene)) {
    EXPECT_NE(field.value, 0u) << field.name;
    EXPECT_TRUE(glIsTexture(field.value)) << field.name;
  }
  EXPECT_EQ(scene->effects.particlePointTexture, scene->slotsShared.whiteTexture);
  EXPECT_EQ(scene->effects.trailTexture, store->textureTable(1)->names[0]);

  for (int k = 0; k < 8; ++k) {
    ASSERT_TRUE(shapes.slotShape[k] && shapes.bulletShape[k]) << "shapes of slot " << k + 1;
  }
}

// A bullet shape inside the slot's pyramid wall collides; one beyond its size does not: the
// slot shapes were built with the collision size 25, not the bullets' 1.
TEST_F(StartUpSceneTest, CollisionShapesUseTheStartUpSize) {
  shell.writeProfileInt("ShowDemo", "Value", 2);
  startUp(tempFolder);
  EXPECT_TRUE(flagOn(scene->effects.collisionOn));
  EXPECT_EQ(scene->effects.collisionSize, 25.0f);
  const float at = 24.0f;  // near the slot's base corner (25, -25, 25)
  const float nearCorner[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, at, -at, at, 1};
  const float farAway[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 40, -40, 40, 1};
  shapes.bulletShape[0]->SetTransform(nearCorner);
  EXPECT_TRUE(shapes.slotShape[0]->TestCollision(*shapes.bulletShape[0]));
  shapes.bulletShape[0]->SetTransform(farAway);
  EXPECT_FALSE(shapes.slotShape[0]->TestCollision(*shapes.bulletShape[0]));
}

TEST_F(StartUpSceneTest, MissingDemoIsReportedAndTheStartUpValuesStay) {
  // A key table from before: the demo empties it before it reads.
  scene->keyframes.keyCount = 3;
  scene->keyframes.keyFrames[1] = 12;
  startUp(tempFolder);

  EXPECT_EQ(scene->showDemo, 1.0f);  // no entry: the demo runs
  ASSERT_FALSE(shell.messages.empty());
  const ShownMessage& last = shell.messages.back();
  EXPECT_NE(last.text.find("Demo1.vtrx"), std::string::npos) << last.text;
  EXPECT_EQ(last.caption, "Vantorix");
  EXPECT_EQ(last.icon, MessageIcon::Warning);
  // Everything before it is the 3DS reader missing the models of an empty folder.
  for (size_t i = 0; i + 1 < shell.messages.size(); ++i) {
    EXPECT_EQ(shell.messages[i].text.rfind("Unable to find the file: ", 0), 0u)
        << shell.messages[i].text;
  }
  EXPECT_EQ(shell.events, (std::vector<std::string>{"wait:on", "wait:off"}));

  EXPECT_EQ(scene->keyframes.keyCount, 0);
  EXPECT_EQ(scene->keyframes.keyFrames[1], 0);
  EXPECT_FALSE(scene->timelinePlaying);
  // The demo's own values, set before the read.
  EXPECT_EQ(scene->environment.earthDetailRequest, 4.0f);
  EXPECT_TRUE(flagOn(scene->view.reprojectRequest));
  EXPECT_TRUE(flagOn(scene->staticSets[1].setShown));
  EXPECT_EQ(scene->staticSets[1].builtInSetRequest, 10.0f);
  // Start-up values stay; the default skins and slot models are not loaded on this path.
  expectPath(scene->slots[0].modelPath, scene->slots[0].modelPathLength, "Models/Enterprise.3ds");
  expectVec3(scene->slots[0].position, 0, 0, -240, "slot 1 position");
  EXPECT_TRUE(scene->slots[0].skinPath.empty());
  EXPECT_TRUE(flagOff(scene->slots[0].modelLoaded));
  EXPECT_EQ(scene->view.antiAliasSamples, 8);
  EXPECT_EQ(scene->lighting.lightMode, 2.0f);
  EXPECT_EQ(scene->effects.explosionSize, 30.0f);
  EXPECT_EQ(scene->effects.particles[2].position[1], -100.0f);
  EXPECT_EQ(motionScale(*scene), 1.0f);
}

// Writes `source` as the demo reader expects its file.
void writeDemoFile(const fs::path& path, SceneState& source) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  ArchiveWriter out(file);
  WriteSceneStreamAs(out, source, kSceneFileVersion, SceneReader::Demo);
  ASSERT_TRUE(out.finish());
  std::fclose(file);
}

// A scene saved right after a start-up plays as the demo of the next one, without a message:
// every path it stores names a catalogue file.
TEST_F(StartUpSceneTest, DemoFileIsReadAndItsTimelinePlays) {
  if (!catalogueAvailable()) GTEST_SKIP() << "no generated catalogue in " << catalogueFolder();
  shell.writeProfileInt("ShowDemo", "Value", 2);
  startUp(catalogueFolder());
  scene->keyframes.keyCount = 2;
  scene->keyframes.keyFrames[1] = 30;
  scene->keyframes.keyFrames[2] = 60;
  const fs::path demo = tempFolder / "Demo1.vtrx";
  writeDemoFile(demo, *scene);

  auto second = makeSceneState();
  auto secondStore = std::make_unique<ModelStore>();
  HeadlessShell secondShell;  // no "ShowDemo": the demo runs
  CollisionShapes secondShapes;
  StartUpOptions options;
  options.programDirectory = catalogueFolder().string();
  options.demoFile = demo.string();
  startUpScene(*second, *secondStore, secondShell, secondShapes, options);

  std::vector<std::string> texts;
  for (const ShownMessage& m : secondShell.messages) texts.push_back(m.text);
  EXPECT_TRUE(texts.empty()) << ::testing::PrintToString(texts);
  EXPECT_EQ(second->keyframes.keyCount, 2);
  EXPECT_EQ(second->keyframes.keyFrames[2], 60);
  EXPECT_GT(second->keyframes.builtLength, 0);
  EXPECT_TRUE(second->timelinePlaying);
  // The reload put the stored models into the store, including the torpedo bullets.
  EXPECT_TRUE(flagOn(second->slots[0].modelLoaded));
  EXPECT_GT(secondStore->record(store::kFirstBullet).objectCount, 0);
}

TEST_F(StartUpSceneTest, ShippedDemoStartsWithoutAMessageAndPlays) {
  if (!catalogueAvailable()) GTEST_SKIP() << "no generated catalogue in " << catalogueFolder();
  // The build leaves the demo out only where its generator found no headless GL context.
  if (!fs::exists(catalogueFolder() / "Demo1.vtrx")) VANTORIX_NO_GL("no Demo1.vtrx generated");
  startUp(catalogueFolder());  // no "ShowDemo" entry: the demo runs
  EXPECT_TRUE(messageTexts().empty()) << ::testing::PrintToString(messageTexts());
  EXPECT_EQ(scene->keyframes.keyCount, kShippedDemoKeys);
  EXPECT_EQ(scene->keyframes.builtLength, kShippedDemoFrames);
  EXPECT_TRUE(scene->timelinePlaying);
  EXPECT_EQ(scene->slots[0].modelPath, "Models/Enterprise.3ds");
  EXPECT_GT(store->record(store::kFirstSlot).objectCount, 0);
}

// A scene of the user's: the default composition with Model 1 swapped for the Viper and two
// keys, saved with the program's own writer. Leaves `scene` started from the catalogue.
class StartUpSceneFileTest : public StartUpSceneTest {
 protected:
  fs::path writeUsersScene() {
    shell.writeProfileInt("ShowDemo", "Value", 2);
    startUp(catalogueFolder());
    ModelSlot& first = scene->slots[0];
    first.modelPath = "Models/Viper.3ds";
    first.modelPathLength = static_cast<float>(first.modelPath.size());
    scene->keyframes.keyCount = 2;
    scene->keyframes.keyFrames[1] = 30;
    scene->keyframes.keyFrames[2] = 90;
    const fs::path file = tempFolder / "mine.vtrx";
    std::string error;
    EXPECT_TRUE(writeSceneFile(file.string(), *scene, error)) << error;
    return file;
  }

  // A second start-up, as the program makes one for a file named on its command line.
  struct Started {
    std::unique_ptr<SceneState> scene = makeSceneState();
    std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
    HeadlessShell shell;
    CollisionShapes shapes;
  };
  void startWithFile(Started& run, const std::string& sceneFile, int showDemo) {
    if (showDemo > 0) run.shell.writeProfileInt("ShowDemo", "Value", showDemo);
    StartUpOptions options;
    options.programDirectory = catalogueFolder().string();
    options.sceneFile = sceneFile;
    startUpScene(*run.scene, *run.store, run.shell, run.shapes, options);
  }
};

TEST_F(StartUpSceneFileTest, NamedFileIsOpenedInsteadOfTheDemo) {
  if (!catalogueAvailable()) GTEST_SKIP() << "no generated catalogue in " << catalogueFolder();
  const fs::path file = writeUsersScene();
  // Named relative to where the user stands, which is not the program folder.
  fs::current_path(tempFolder);
  Started run;
  startWithFile(run, "mine.vtrx", 0);  // no "ShowDemo" entry: the demo would run

  std::vector<std::string> texts;
  for (const ShownMessage& m : run.shell.messages) texts.push_back(m.text);
  EXPECT_TRUE(texts.empty()) << ::testing::PrintToString(texts);
  EXPECT_EQ(fs::current_path(), fs::canonical(catalogueFolder()));
  EXPECT_EQ(run.scene->keyframes.keyCount, 2);
  EXPECT_EQ(run.scene->keyframes.keyFrames[2], 90);
  EXPECT_TRUE(run.scene->timelinePlaying);
  expectPath(run.scene->slots[0].modelPath, run.scene->slots[0].modelPathLength,
             "Models/Viper.3ds");
  EXPECT_TRUE(flagOn(run.scene->slots[0].modelLoaded));
  EXPECT_GT(run.store->record(store::kFirstSlot).objectCount, 0);
  // None of what the demo sets before its read.
  EXPECT_NE(run.scene->staticSets[1].builtInSetRequest, 10.0f);
  EXPECT_EQ(run.shell.events, (std::vector<std::string>{"wait:on", "wait:off"}));
}

// A file that cannot be opened whole is reported once, naming it, and the start-up is what it
// would have been without it: nothing of a partial read reaches the scene.
TEST_F(StartUpSceneFileTest, UnreadableFileIsReportedAndTheStartUpGoesOnWithoutIt) {
  if (!catalogueAvailable()) GTEST_SKIP() << "no generated catalogue in " << catalogueFolder();
  if (!fs::exists(catalogueFolder() / "Demo1.vtrx")) VANTORIX_NO_GL("no Demo1.vtrx generated");
  const fs::path good = writeUsersScene();
  const fs::path shortened = tempFolder / "short.vtrx";
  fs::copy_file(good, shortened);
  fs::resize_file(shortened, fs::file_size(good) - 4);  // all but the last value
  const fs::path folder = tempFolder / "folder.vtrx";
  fs::create_directory(folder);

  struct Case {
    const char* name;
    fs::path file;
    int showDemo;        // 0: no entry, the demo runs
    const char* reason;  // in the message
    int keys;            // 0 for the default composition, kShippedDemoKeys for the demo
  };
  const Case cases[] = {
      {"missing", tempFolder / "gone.vtrx", 2, "could not be opened", 0},
      {"cut short", shortened, 2, "byte offset", 0},
      {"a folder", folder, 2, "not a regular file", 0},
      {"missing, demo on", tempFolder / "gone.vtrx", 0, "could not be opened", kShippedDemoKeys},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Started run;
    startWithFile(run, c.file.string(), c.showDemo);
    ASSERT_EQ(run.shell.messages.size(), 1u);
    const ShownMessage& message = run.shell.messages[0];
    EXPECT_NE(message.text.find(c.file.string()), std::string::npos) << message.text;
    EXPECT_NE(message.text.find(c.reason), std::string::npos) << message.text;
    EXPECT_EQ(message.caption, "Vantorix");
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    EXPECT_EQ(run.scene->keyframes.keyCount, c.keys);
    expectPath(run.scene->slots[0].modelPath, run.scene->slots[0].modelPathLength,
               "Models/Enterprise.3ds");
  }
}

struct GlFloats {
  const char* name;
  GLenum light;  // 0: a plain glGetFloatv query
  GLenum pname;
  std::vector<float> expected;
};

TEST_F(StartUpSceneTest, InitialGlState) {
  // The opposite of every value start-up must set.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearDepth(0.25);
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_GREATER);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
  glDisable(GL_LIGHT1);
  glDisable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_BACK, GL_EMISSION);
  const GLfloat zero[] = {0, 0, 0, 0};
  glLightfv(GL_LIGHT1, GL_AMBIENT, zero);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, zero);
  glLightfv(GL_LIGHT1, GL_POSITION, zero);

  shell.writeProfileInt("ShowDemo", "Value", 2);
  startUp(tempFolder);

  const std::vector<GlFloats> cases = {
      {"clear depth", 0, GL_DEPTH_CLEAR_VALUE, {1.0f}},
      {"light 1 ambient", GL_LIGHT1, GL_AMBIENT, {0.5f, 0.5f, 0.5f, 1.0f}},
      {"light 1 diffuse", GL_LIGHT1, GL_DIFFUSE, {1.0f, 1.0f, 1.0f, 1.0f}},
      {"light 1 position", GL_LIGHT1, GL_POSITION, {0.0f, 0.0f, 2.0f, 1.0f}},
  };
  for (const GlFloats& c : cases) {
    std::vector<float> got(4, -1.0f);
    if (c.light) {
      glGetLightfv(c.light, c.pname, got.data());
    } else {
      glGetFloatv(c.pname, got.data());
    }
    got.resize(c.expected.size());
    EXPECT_EQ(got, c.expected) << c.name;
  }
  GLint value = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &value);
  EXPECT_EQ(value, GL_LEQUAL);
  glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &value);
  EXPECT_EQ(value, GL_NICEST);
  glGetIntegerv(GL_COLOR_MATERIAL_FACE, &value);
  EXPECT_EQ(value, GL_FRONT);
  glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &value);
  EXPECT_EQ(value, GL_SPECULAR);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // The blur targets are made even without a catalogue.
  GLint width = 0;
  glBindTexture(GL_TEXTURE_2D, scene->effects.trailTexture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  EXPECT_EQ(width, 512);
  glBindTexture(GL_TEXTURE_2D, scene->effects.radialBlurTexture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  EXPECT_EQ(width, 256);
}

}  // namespace
}  // namespace vantorix
