// A flown and shot scene through the scene file and `vantorix render`: a Spitfire flies at the
// Enterprise of the start-up composition firing, the scene is saved and opened again, and the
// flight with its shots replays; the batch render of the file writes the frames the program
// draws itself.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/RenderCommand.h"
#include "app/StartUpScene.h"
#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "export/VideoProbe.h"
#include "frame/FramePipeline.h"
#include "models/ModelPageHandlers.h"
#include "animation/SequencePlayback.h"
#include "persistence/SceneCommands.h"
#include "persistence/SceneFile.h"
#include "platform/Shell.h"
#include "render/Projection.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

using testing::ScratchFolder;

constexpr int kFlyer = 1;   // a Spitfire
constexpr int kTarget = 0;  // the Enterprise, ahead of the camera
constexpr int kFlown = 40;  // frames flown before the space bar
constexpr int kRendered = 12;

// Frame `index` of a video decoded to rgb24, top row first.
std::vector<uint8_t> videoFrameRgb(const std::string& path, int index) {
  const std::string bytes = testing::runCommand(
      "ffmpeg -v error -i " + testing::quoted(path) + " -vf 'select=eq(n\\," +
      std::to_string(index) + ")' -frames:v 1 -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

class FlightSceneTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    // The catalogue of the build folder the tests run in.
    programFolder = std::filesystem::current_path().string();
  }

  void TearDown() override {
    // The batch render made and dropped a context of its own.
    sharedContext()->makeCurrent();
    FrameFixture::TearDown();
  }

  // The program as `vantorix render` starts it: the start-up scene with its default
  // composition, the catalogue loaded.
  void startProgram() {
    replaceScene();
    store = std::make_unique<ModelStore>();
    shapes = CollisionShapes{};
    frame->store = store.get();
    frame->shapes = &shapes;
    frame->trace = nullptr;
    shell.writeProfileInt("ShowDemo", "Value", 2);
    StartUpOptions options;
    options.programDirectory = programFolder;
    startUpScene(*scene, *store, shell, shapes, options);
  }

  // Opens a scene file as the batch render does, ready to draw at the fixture's size.
  void openScene(const std::string& path) {
    startProgram();
    StoreAssetReloader reloader(*scene, *store, shell);
    const SceneReadResult read = readSceneFile(path, *scene, reloader);
    ASSERT_TRUE(read.complete) << read.error;
    scene->view.clientWidth = kWidth;
    scene->view.clientHeight = kHeight;
    applyProjection(scene->view, kWidth, kHeight);
    scene->keyframes.currentFrame = 0;
    scene->demoOff = kFlagOn;
  }

  // The user shows two Spitfires beside the Enterprise, switches bullets on and flies the
  // first Spitfire at the Enterprise, firing all the way, then ends the flight.
  void flyAndShoot() {
    SceneState& s = *scene;
    for (int k : {1, 2}) s.slots[k].slotShown = kFlagOn;
    s.effects.bulletsOn = kFlagOn;
    s.navigation.movementSpeed = 5.0f;
    flyModel(s, kFlyer);
    shell.keys['F'] = true;
    for (int f = 0; f < kFlown; ++f) {
      shell.keys['W'] = f < 3;
      runFrame();
    }
    shell.keys['F'] = false;
    shell.keys[keys::kSpace] = true;
    runFrame();
    shell.keys[keys::kSpace] = false;
  }

  std::string programFolder;
  std::unique_ptr<ModelStore> store;
  CollisionShapes shapes;
};

TEST_F(FlightSceneTest, AFlownSceneRoundTripsAndRendersAsTheProgramDrawsIt) {
  ScratchFolder folder;
  const std::string path = folder.file("attack.vtrx");

  startProgram();
  flyAndShoot();
  const SceneState& flown = *scene;
  ASSERT_EQ(flown.motionTracks[kFlyer].replayLength, kFlown + 1);
  ASSERT_GT(flown.flightPaths[kFlyer].shotCount, 0);
  EXPECT_TRUE(flagOn(flown.slots[kFlyer].bulletRing.bulletsShown));
  std::string error;
  ASSERT_TRUE(writeSceneFile(path, *scene, error)) << error;
  std::unique_ptr<SceneState> saved = std::move(scene);

  // Opened again: the flight and its shots, and both replay.
  openScene(path);
  const SceneState& opened = *scene;
  const MotionTrack& track = saved->motionTracks[kFlyer];
  ASSERT_EQ(opened.motionTracks[kFlyer].replayLength, track.replayLength);
  for (int i = 0; i < track.replayLength; ++i)
    for (int channel = 0; channel < kMotionChannels; ++channel)
      ASSERT_EQ(opened.motionTracks[kFlyer].samples[channel][i], track.samples[channel][i]);
  const FlightPath& shots = saved->flightPaths[kFlyer];
  ASSERT_EQ(opened.flightPaths[kFlyer].shotCount, shots.shotCount);
  for (int e = 0; e < shots.shotCount; ++e)
    for (int channel : {0, 1, 2, 4, 6, 7, 8})
      ASSERT_EQ(opened.flightPaths[kFlyer].channels[channel][e], shots.channels[channel][e]);
  EXPECT_TRUE(flagOn(opened.slots[kFlyer].modelFlying));
  EXPECT_TRUE(flagOn(opened.slots[kFlyer].flightPlaying));
  EXPECT_TRUE(flagOn(opened.slots[kFlyer].slotShown)) << "a slot that flies is seen";
  EXPECT_TRUE(flagOff(opened.slots[2].slotShown)) << "one that does not, as the program starts";
  EXPECT_TRUE(flagOn(opened.flightPaths[kFlyer].shotPlaying));
  EXPECT_TRUE(flagOn(opened.slots[kFlyer].bulletRing.shotsLoaded));
  EXPECT_TRUE(flagOn(opened.slots[kFlyer].bulletRing.fireKeySeen));
  EXPECT_FALSE(opened.timelinePlaying) << "the flight runs the scene";

  // The program plays the opened scene from its start, as "Play Sequece" and the video export
  // do...
  startSequencePlayback(*scene);
  std::vector<std::vector<uint8_t>> drawn;
  for (int f = 0; f < kRendered; ++f) {
    runFrame();
    drawn.push_back(readFrameBgr(target));
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(opened.slots[kFlyer].position[axis],
              static_cast<float>(track.samples[axis][kRendered - 1]))
        << "the Spitfire is where it flew " << kRendered << " frames in";
  }

  // ... and the batch render writes the same frames.
  const std::string video = folder.file("attack.avi");
  std::ostringstream out, err;
  const int code = runRenderCommand(
      {path, "-o", video, "--size", "64x48", "--frames", std::to_string(kRendered)}, out, err);
  ASSERT_EQ(code, 0) << err.str();
  const testing::ProbedVideo v = testing::probeVideo(video);
  EXPECT_EQ(v.streams, 1);
  EXPECT_EQ(v.codec, "rawvideo");
  EXPECT_EQ(v.width, kWidth);
  EXPECT_EQ(v.height, kHeight);
  EXPECT_EQ(v.frames, kRendered);

  for (int f : {0, kRendered - 1}) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const std::vector<uint8_t> rgb = videoFrameRgb(video, f);
    ASSERT_EQ(rgb.size(), drawn[f].size());
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const uint8_t* bgr = &drawn[f][(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 3];
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
        if (std::abs(p[0] - bgr[2]) > 1 || std::abs(p[1] - bgr[1]) > 1 ||
            std::abs(p[2] - bgr[0]) > 1)
          ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << "pixels that differ from the program's frame";
  }
}

}  // namespace
}  // namespace vantorix
