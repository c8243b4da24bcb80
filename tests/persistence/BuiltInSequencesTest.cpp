// The built-in sequences in the headless GL context: the shipped files read with their own
// readers and play; the numbered chain, its wrap, blocking and bounds; the listed sequences'
// one reset per run; damaged files reported with the scene left as it was; File New.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "animation/Timeline.h"
#include "app/StartUpScene.h"
#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "frame/FramePipeline.h"
#include "persistence/Archive.h"
#include "persistence/NewScene.h"
#include "persistence/PersistenceStages.h"
#include "persistence/SceneCommands.h"
#include "persistence/SceneFile.h"
#include "persistence/Sequences.h"
#include "platform/HeadlessShell.h"
#include "platform/ProgramDirectory.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

namespace fs = std::filesystem;

// Tests run in the build folder, which holds the generated catalogue and sequences.
// Taken once, before any test changes the current folder.
fs::path buildFolder() {
  static const fs::path folder = [] {
    const char* dir = std::getenv("VANTORIX_BUILD_DIR");
    return fs::absolute(dir ? fs::path(dir) : fs::current_path());
  }();
  return folder;
}

// The listed sequences and File New work in the program folder, which for a test is the
// folder of its executable: it gets links to the generated catalogue and sequences, made
// before anything looks for the program folder.
void linkCatalogueBesideTheExecutable() {
  const fs::path here = executableFolder();
  for (const char* name : {"Models", "Textures", "SkyBox", "Sequences"}) {
    std::error_code ignored;
    if (!fs::exists(here / name))
      fs::create_directory_symlink(buildFolder() / name, here / name, ignored);
  }
}

bool builtInFilesGenerated() {
  return fs::exists(buildFolder() / "Models" / "Enterprise.3ds") &&
         fs::exists(buildFolder() / "Sequences" / "Patrol.vtrx");
}

// Writes `scene` in the shape `reader` reads.
void writeShaped(const fs::path& path, SceneState& scene, SceneReader reader) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  ArchiveWriter out(file);
  WriteSceneStreamAs(out, scene, kSceneFileVersion, reader);
  ASSERT_TRUE(out.finish());
  std::fclose(file);
}

// A scene naming catalogue models and pictures, so that loading it says nothing.
std::unique_ptr<SceneState> catalogueScene() {
  auto scene = makeSceneState();
  auto name = [](std::string& path, float& length, const char* text) {
    path = text;
    length = static_cast<float>(path.size());
  };
  for (ModelSlot& m : scene->slots) {
    name(m.modelPath, m.modelPathLength, "Models/Spitfire.3ds");
    name(m.skinPath, m.skinPathLength, "Textures/SpitfireTexture.jpg");
    name(m.bulletModelPath, m.bulletModelPathLength, "Models/Bullet.3ds");
    name(m.bulletTexturePath, m.bulletTexturePathLength, "Textures/Yellow.jpg");
  }
  for (StaticModelSet& set : scene->staticSets) {
    name(set.modelPath, set.modelPathLength, "Models/Blocks.3ds");
    name(set.skinPath, set.skinPathLength, "Textures/coolshine.jpg");
  }
  return scene;
}

// A small sequence for the chain: keys at 0 and `lastKey`, slot 1 at `marker` x.
void writeMarkedSequence(const fs::path& path, float marker, int lastKey = 40) {
  auto scene = catalogueScene();
  scene->slots[0].position[0] = marker;
  AddKey(*scene, 0);
  AddKey(*scene, lastKey);
  writeShaped(path, *scene, SceneReader::Sequence);
}

class BuiltInSequences : public FrameFixture {
 protected:
  // A folder of the test's own files beside links to the catalogue's models and pictures.
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    if (!builtInFilesGenerated()) GTEST_SKIP() << "no generated catalogue in " << buildFolder();
    linkCatalogueBesideTheExecutable();
    frame->store = store_.get();
    previous_ = fs::current_path();
    char pattern[] = "/tmp/vantorix-sequences-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    for (const char* catalogue : {"Models", "Textures"}) {
      fs::create_directory_symlink(fs::absolute(buildFolder() / catalogue), folder_ / catalogue);
    }
    fs::current_path(folder_);
  }
  void TearDown() override {
    if (!previous_.empty()) fs::current_path(previous_);
    if (!folder_.empty()) fs::remove_all(folder_);
    FrameFixture::TearDown();
  }

  ModelStore& store() { return *store_; }

  // The numbered files 0..9 as marked sequences in the current folder: slot 1 at x 100 + n.
  void writeNumberedChain() {
    for (int n = 1; n < kNumberedSequenceCount; ++n) {
      writeMarkedSequence(numberedSequence(n).file, 100.0f + static_cast<float>(n));
    }
  }

  std::unique_ptr<ModelStore> store_ = std::make_unique<ModelStore>();
  fs::path previous_;
  fs::path folder_;
};

TEST_F(BuiltInSequences, EveryShippedFileReadsWithItsReaderAndPlaysItsFirstFrames) {
  auto base = makeSceneState();
  CollisionShapes shapes;
  HeadlessShell startShell;
  startShell.writeProfileInt("ShowDemo", "Value", 2);
  StartUpOptions options;
  options.programDirectory = buildFolder().string();
  startUpScene(*base, store(), startShell, shapes, options);
  ASSERT_TRUE(startShell.messages.empty());

  for (const BuiltInFile& file : builtInSequenceFiles()) {
    SCOPED_TRACE(file.file);
    const std::string path = (buildFolder() / file.file).string();
    const SceneReadResult check = checkBuiltInFile(path, file.reader);
    ASSERT_TRUE(check.complete) << check.error;
    *scene = *base;
    scene->sequenceNumber = 0;
    showBuiltInSlots(*scene);
    StoreAssetReloader reloader(*scene, store(), shell);
    SceneReadOptions read;
    read.variant = file.reader;
    const SceneReadResult result = readSceneFile(path, *scene, reloader, read);
    ASSERT_TRUE(result.complete) << result.error;
    EXPECT_TRUE(shell.messages.empty()) << shell.messages.front().text;
    // 10 to 40 seconds at 50 frames a second, played by its timeline or, in a recorded
    // sequence, timed by its camera path with every recorded flight as long as the path.
    const MotionTrack& cameraPath = cameraTrack(*scene);
    const bool recorded = cameraPath.replayLength > 0;
    const int32_t length = recorded ? cameraPath.replayLength : scene->keyframes.builtLength;
    EXPECT_GE(length, 500);
    EXPECT_LE(length, 2000);
    EXPECT_EQ(scene->timelinePlaying, !recorded);
    if (recorded) {
      EXPECT_EQ(scene->keyframes.keyCount, 0);
      EXPECT_TRUE(flagOn(scene->navigation.cameraPlaying));
      for (int k = 0; k < kModelSlotCount; ++k) {
        if (!flagOn(scene->slots[k].flightRecorded)) continue;
        EXPECT_EQ(scene->motionTracks[k].replayLength, length) << "slot " << k + 1;
        EXPECT_TRUE(flagOn(scene->slots[k].flightPlaying)) << "slot " << k + 1;
      }
    }
    scene->demoOff = kFlagOn;  // the chain is tested on its own below
    for (int i = 0; i < 3; ++i) runFrame();
    EXPECT_EQ(recorded ? cameraPath.sampleIndex : scene->keyframes.currentFrame, 3);
    EXPECT_TRUE(shell.messages.empty());
  }
}

TEST_F(BuiltInSequences, TheTimelineEndRequestsTheNextNumberAndNineWrapsToZero) {
  writeNumberedChain();
  writeMarkedSequence(numberedSequence(0).file, 100.0f);
  scene->sequenceNumber = 8.0f;
  scene->nextSequenceRequest = kFlagOn;
  runFrame();  // serves 8
  EXPECT_EQ(scene->slots[0].position[0], 108.0f);
  EXPECT_TRUE(scene->timelinePlaying);
  EXPECT_EQ(scene->keyframes.keyCount, 1);

  // Played to 5 frames before its last key, the timeline raises the request for 9.
  int frames = 0;
  while (scene->sequenceNumber < 9.0f && frames++ < 100) runFrame();
  EXPECT_EQ(scene->sequenceNumber, 9.0f);
  EXPECT_LE(frames, 40 - 5 + 1);
  runFrame();  // serves 9, then the number wraps to -1
  EXPECT_EQ(scene->slots[0].position[0], 109.0f);
  EXPECT_EQ(scene->sequenceNumber, -1.0f);

  PlayNextSequence(*scene);  // asks for 0: "Orbiter1.vtrx" again
  runFrame();
  EXPECT_EQ(scene->slots[0].position[0], 100.0f);
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(BuiltInSequences, BlockedOffAndOutOfRangeRequestsLoadNothing) {
  writeNumberedChain();
  struct Case {
    const char* name;
    int32_t blocked;
    float number;
    float demoOff;
  };
  const Case cases[] = {
      {"blocked after an instant recording", 2, 3.0f, kFlagOff},
      {"a number past 9", 0, 12.0f, kFlagOff},
      {"a negative number", 0, -3.0f, kFlagOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene->slots[0].position[0] = -7.0f;
    scene->keyframes.keyCount = 0;
    scene->sequencesBlocked = c.blocked;
    scene->sequenceNumber = c.number;
    scene->nextSequenceRequest = kFlagOn;
    runFrame();
    EXPECT_TRUE(flagOff(scene->nextSequenceRequest));
    EXPECT_EQ(scene->slots[0].position[0], -7.0f);
    EXPECT_TRUE(shell.messages.empty());
  }
  // With the demonstration off, "Play Next Sequence" raises nothing.
  scene->sequencesBlocked = 0;
  scene->sequenceNumber = 2.0f;
  scene->demoOff = kFlagOn;
  PlayNextSequence(*scene);
  EXPECT_TRUE(flagOff(scene->nextSequenceRequest));
  EXPECT_EQ(scene->sequenceNumber, 2.0f);
}

TEST_F(BuiltInSequences, AMissingOrDamagedFileIsReportedOnceAndTheSceneStaysAsItWas) {
  writeMarkedSequence(numberedSequence(3).file, 103.0f);
  // A file cut short, and a whole scene file where a built-in sequence is expected.
  fs::resize_file(numberedSequence(3).file, fs::file_size(numberedSequence(3).file) - 9);
  {
    auto full = catalogueScene();
    AddKey(*full, 0);
    AddKey(*full, 40);
    writeShaped(numberedSequence(4).file, *full, SceneReader::Full);
  }
  struct Case {
    const char* name;
    int number;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", 5, "missing"},
      {"cut short", 3, "byte offset"},
      {"written for another reader", 4, "another reader"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.messages.clear();
    scene->slots[0].position[0] = -7.0f;
    scene->keyframes.keyCount = 2;
    scene->keyframes.keyFrames[2] = 77;
    LoadNumberedSequence(*scene, store(), shell, c.number);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_NE(shell.messages[0].text.find(numberedSequence(c.number).file), std::string::npos)
        << shell.messages[0].text;
    EXPECT_NE(shell.messages[0].text.find(c.reason), std::string::npos) << shell.messages[0].text;
    EXPECT_EQ(scene->slots[0].position[0], -7.0f);
    EXPECT_EQ(scene->keyframes.keyCount, 2);
    EXPECT_EQ(scene->keyframes.keyFrames[2], 77);
  }
}

TEST_F(BuiltInSequences, OnlyTheFirstListedSequenceOfARunResetsTheScene) {
  scene->view.keyframesDialog = shell.createModeless(ModelessWindow::KeyframesDialog);
  scene->slots[4].position[0] = 999.0f;  // File New puts slot 5 back at x 30
  LoadListedSequence(*scene, store(), shell, 3);
  EXPECT_TRUE(flagOn(scene->listedSequencesStarted));
  EXPECT_TRUE(flagOn(scene->navigation.rewindTimelineOnLoop));
  EXPECT_TRUE(flagOn(scene->demoOff));
  EXPECT_EQ(scene->view.keyframesDialog, nullptr);
  EXPECT_EQ(shell.events.back(), "wait:off");
  EXPECT_TRUE(scene->timelinePlaying);
  EXPECT_EQ(scene->listedSequenceSelection, 0.0f);  // only the combo remembers its item
  EXPECT_TRUE(shell.messages.empty()) << shell.messages.front().text;

  // The second keeps the dialog and whatever the first left that the file does not hold.
  void* dialog = shell.createModeless(ModelessWindow::KeyframesDialog);
  scene->view.keyframesDialog = dialog;
  scene->navigation.movementSpeed = 42.0f;
  LoadListedSequence(*scene, store(), shell, 8);
  EXPECT_EQ(scene->view.keyframesDialog, dialog);
  EXPECT_EQ(scene->navigation.movementSpeed, 42.0f);
  EXPECT_EQ(scene->environment.terrainPosition[0], 0.0f);
  EXPECT_TRUE(shell.messages.empty()) << shell.messages.front().text;
}

TEST_F(BuiltInSequences, FileNewRestoresTheDefaultSceneAndEndsTheDemonstration) {
  fs::current_path(buildFolder());
  LoadNumberedSequence(*scene, store(), shell, 2);
  ASSERT_TRUE(shell.messages.empty()) << shell.messages.front().text;
  ASSERT_TRUE(scene->timelinePlaying);
  scene->navigation.cameraRecording = kFlagOn;
  cameraTrack(*scene).replayLength = 30;
  scene->slots[2].flightPlaying = kFlagOn;
  scene->slots[2].flightRecorded = kFlagOn;
  scene->view.keyframesDialog = shell.createModeless(ModelessWindow::KeyframesDialog);

  NewScene(*scene, store(), shell);

  EXPECT_TRUE(shell.messages.empty()) << shell.messages.front().text;
  EXPECT_FALSE(scene->timelinePlaying);
  EXPECT_EQ(scene->keyframes.keyCount, 0);
  EXPECT_EQ(scene->keyframes.builtLength, 0);
  EXPECT_TRUE(flagOn(scene->demoOff));
  EXPECT_TRUE(flagOn(scene->chainingOff));
  EXPECT_EQ(cameraTrack(*scene).replayLength, 0);
  EXPECT_TRUE(flagOff(scene->navigation.cameraRecording));
  EXPECT_TRUE(flagOff(scene->slots[2].flightPlaying));
  EXPECT_TRUE(flagOff(scene->slots[2].flightRecorded));
  EXPECT_EQ(scene->view.keyframesDialog, nullptr);
  EXPECT_EQ(shell.events.back(), "modeless:close");

  struct Slot {
    const char* model;  // null: slots 5 to 8 keep what they held
    float position[3];
    float rotation[3];
  };
  const Slot slots[kModelSlotCount] = {
      {"Models/Enterprise.3ds", {0, 0, -240}, {0, 120, -10}},
      {"Models/Spitfire.3ds", {100, 0, -100}, {0, 0, 0}},
      {"Models/Spitfire.3ds", {-50, 0, -100}, {0, 0, 0}},
      {"Models/Spitfire.3ds", {20, 30, -100}, {0, 0, 0}},
      {nullptr, {30, -50, -120}, {0, 0, 0}},
      {nullptr, {20, 50, -140}, {0, 0, 0}},
      {nullptr, {10, -50, -120}, {0, 0, 0}},
      {nullptr, {40, -10, -170}, {0, 0, 0}},
  };
  for (int k = 0; k < kModelSlotCount; ++k) {
    SCOPED_TRACE("slot " + std::to_string(k + 1));
    const ModelSlot& m = scene->slots[k];
    if (slots[k].model) {
      EXPECT_EQ(m.modelPath, slots[k].model);
      EXPECT_EQ(m.modelPathLength, static_cast<float>(m.modelPath.size()));
      EXPECT_TRUE(flagOn(m.modelLoaded));
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(m.position[axis], slots[k].position[axis]);
      EXPECT_EQ(m.rotation[axis], slots[k].rotation[axis]);
    }
    EXPECT_TRUE(flagOn(m.slotShown));
    EXPECT_TRUE(flagOn(m.internalColoursOff));
    EXPECT_EQ(m.fade, 100.0f);
  }
  EXPECT_EQ(scene->staticSets[0].setPosition[0], 200.0f);
  EXPECT_EQ(scene->staticSets[1].setPosition[0], -200.0f);
  EXPECT_EQ(scene->staticSets[1].modelPath, "Models/Blocks.3ds");
  EXPECT_EQ(scene->effects.particles[1].position[2], -249.0f);
  EXPECT_EQ(scene->effects.firePosition[0], -69.0f);
  EXPECT_EQ(scene->environment.tunnelScale[2], 9000.0f);
  EXPECT_EQ(scene->exportSettings.videoFrameRate, 50);
  // A timeline built from here starts from the new values, also at a scrub to frame 0.
  const KeyTrack& slot2x = scene->keyframes.tracks[43 - 1];
  EXPECT_EQ(slot2x.initial, 100.0f);
  EXPECT_EQ(slot2x.frameValue[0], 100.0f);

  // After File New the demonstration cannot be chained into again.
  PlayNextSequence(*scene);
  EXPECT_TRUE(flagOff(scene->nextSequenceRequest));
}

TEST_F(BuiltInSequences, ShowDemoTwoSkipsTheDemoAtStartUp) {
  writeShaped("Demo1.vtrx", *catalogueScene(), SceneReader::Demo);
  struct Case {
    int stored;  // -1: no entry
    bool loads;
  };
  for (const Case c : {Case{-1, true}, Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.stored);
    HeadlessShell settings;
    if (c.stored >= 0) settings.writeProfileInt("ShowDemo", "Value", c.stored);
    EXPECT_EQ(LoadDemo(*scene, store(), settings, "Demo1.vtrx"), c.loads);
    EXPECT_EQ(scene->showDemo, c.stored < 0 ? 1.0f : static_cast<float>(c.stored));
    EXPECT_TRUE(settings.messages.empty());
    EXPECT_EQ(settings.events.empty(), !c.loads);  // the wait cursor only while reading
  }
}

// Starts the program's scene as the desktop does, with the hit shapes the bullets test.
void startUpWithShapes(SceneState& scene, ModelStore& store, CollisionShapes& shapes) {
  HeadlessShell startShell;
  startShell.writeProfileInt("ShowDemo", "Value", 2);
  StartUpOptions options;
  options.programDirectory = buildFolder().string();
  startUpScene(scene, store, startShell, shapes, options);
}

TEST_F(BuiltInSequences, TheDogfightsRecordedShotsHitTheTiesWhichExplodeBreakUpAndFade) {
  CollisionShapes shapes;
  startUpWithShapes(*scene, store(), shapes);
  frame->shapes = &shapes;
  shell.messages.clear();
  LoadListedSequence(*scene, store(), shell, 11);  // "X-Wing Vs Tie Fighters"
  ASSERT_TRUE(shell.messages.empty()) << shell.messages.front().text;
  ASSERT_FALSE(scene->timelinePlaying);  // hits are tested only outside the timeline frame
  ASSERT_TRUE(flagOn(scene->effects.bulletsOn));

  // Slots 1-3 are the X-wings, 4-6 their TIEs: each TIE is hit within its hunter's burst.
  constexpr int kTies[] = {3, 4, 5};
  int firstHit[kModelSlotCount];
  bool brokeUp[kModelSlotCount] = {};
  float lowestFade[kModelSlotCount];
  for (int k = 0; k < kModelSlotCount; ++k) {
    firstHit[k] = -1;
    lowestFade[k] = 100.0f;
  }
  const int frames = scene->motionTracks[0].replayLength;
  ASSERT_GT(frames, 600);
  for (int f = 0; f < frames; ++f) {
    runFrame();
    for (int k = 0; k < kModelSlotCount; ++k) {
      const ModelSlot& m = scene->slots[k];
      if (firstHit[k] < 0 && flagOn(m.exploding)) firstHit[k] = f;
      if (m.breakUpCounter >= 2.0f) brokeUp[k] = true;
      if (m.fade < lowestFade[k]) lowestFade[k] = m.fade;
    }
  }
  for (int k : kTies) {
    SCOPED_TRACE("slot " + std::to_string(k + 1));
    EXPECT_GE(firstHit[k], 0);
    EXPECT_TRUE(brokeUp[k]);
    EXPECT_LE(lowestFade[k], 0.0f);
  }
  // The hunters are never hit: each shoots only down its own TIE's line.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(firstHit[k], -1) << "slot " << k + 1;

  // The camera path's loop puts every TIE back together for the next round.
  runFrame();
  for (int k : kTies) {
    EXPECT_EQ(scene->slots[k].fade, 100.0f) << "slot " << k + 1;
    EXPECT_TRUE(flagOff(scene->slots[k].breakingUp)) << "slot " << k + 1;
  }
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(BuiltInSequences, TheSquadronReplaysRecordedFlightsAndItsCameraLoopChainsOn) {
  fs::current_path(buildFolder());
  scene->sequenceNumber = 3.0f;
  scene->nextSequenceRequest = kFlagOn;
  PlayNextSequence(*scene);  // asks for 4: "Squadron.vtrx"
  runFrame();
  ASSERT_TRUE(shell.messages.empty()) << shell.messages.front().text;
  ASSERT_EQ(scene->sequenceNumber, 4.0f);
  EXPECT_FALSE(scene->timelinePlaying);
  const int32_t length = cameraTrack(*scene).replayLength;
  ASSERT_GE(length, 500);
  float before[7];
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE("slot " + std::to_string(k + 1));
    EXPECT_TRUE(flagOn(scene->slots[k].flightRecorded));
    EXPECT_TRUE(flagOn(scene->slots[k].flightPlaying));
    EXPECT_EQ(scene->motionTracks[k].replayLength, length);
    before[k] = scene->slots[k].position[0];
  }
  runFrame();
  for (int k = 0; k < 7; ++k) EXPECT_NE(scene->slots[k].position[0], before[k]) << k + 1;

  // At the end of its camera path the demonstration goes on with "CloseUp.vtrx".
  cameraTrack(*scene).sampleIndex = length - 1;
  for (int i = 0; i < 3 && scene->sequenceNumber == 4.0f; ++i) runFrame();
  runFrame();
  EXPECT_EQ(scene->sequenceNumber, 5.0f);
  EXPECT_GT(scene->keyframes.keyCount, 0);
  EXPECT_TRUE(scene->timelinePlaying);
  EXPECT_TRUE(shell.messages.empty());
}

// A scene without a camera path loaded after one that had a path: nothing replays a path of
// no samples, so the new timeline runs on instead of being rewound at every camera step.
TEST_F(BuiltInSequences, AKeyedSequenceAfterARecordedOnePlaysItsTimeline) {
  LoadListedSequence(*scene, store(), shell, 11);  // recorded: camera path, no keys
  ASSERT_TRUE(flagOn(scene->navigation.cameraPlaying));
  for (int i = 0; i < 3; ++i) runFrame();
  LoadListedSequence(*scene, store(), shell, 2);  // "Patrol": keys, no camera path
  ASSERT_TRUE(shell.messages.empty()) << shell.messages.front().text;
  ASSERT_TRUE(scene->timelinePlaying);
  EXPECT_TRUE(flagOff(scene->navigation.cameraPlaying));
  for (int i = 0; i < 5; ++i) runFrame();
  EXPECT_EQ(scene->keyframes.currentFrame, 5);
}

}  // namespace
}  // namespace vantorix
