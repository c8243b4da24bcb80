// "Generate Avi" headless: the command's way through the desk, the save dialog, the frames and
// the offer to play, with every video it writes read back by ffprobe, and its frames compared
// with those `vantorix render` writes for the same scene.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sstream>

#include "MovingSquareScene.h"
#include "VideoProbe.h"
#include "animation/Timeline.h"
#include "app/RenderCommand.h"
#include "app/StartUpScene.h"
#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "export/Compressors.h"
#include "export/VideoExport.h"
#include "frame/FramePipeline.h"
#include "persistence/SceneCommands.h"
#include "persistence/SceneFile.h"
#include "platform/HeadlessShell.h"
#include "render/FrameContext.h"
#include "render/FrameTarget.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"
#include "support/HeadlessGl.h"

namespace vantorix {
namespace {

using testing::ScratchFolder;

// The export as a test drives it: the suite's context, the scripted shell and chooser, and a
// "Cancel" pressed after a given number of frames.
class HeadlessExportHost : public VideoExportHost {
 public:
  // The scene and shell are held by reference, so the fixture must rebuild the host whenever it
  // replaces the scene, as the container test does. The chooser starts out scripted to pick
  // "rawvideo".
  HeadlessExportHost(SceneState& scene, HeadlessShell& shell)
      : chooser(ScriptedCompressorChooser::byName("rawvideo")), scene_(scene), shell_(shell) {}

  SceneState& scene() override { return scene_; }
  Shell& shell() override { return shell_; }
  CompressorChooser& compressorChooser() override { return chooser; }
  bool makeContextCurrent() override { return true; }
  // The store and shapes come through the pointers below. By default they point at the host's own
  // empty members; the batch comparison test points them at the store and shapes its scene was
  // loaded into.
  void completeFrameContext(FrameContext& frame) override {
    frame.store = modelStore;
    frame.shapes = collisionShapes;
  }
  // A running AND over every rendered frame: once any frame renders with videoExporting off, the
  // flag stays false. The preset test's EXPECT_TRUE therefore proves that the flag held through
  // the whole loop before the real renderer is called.
  void renderFrame(FrameContext& frame) override {
    exportingWhileRendering =
        exportingWhileRendering && flagOn(frame.scene.exportSettings.videoExporting);
    vantorix::renderFrame(frame);
  }
  // Keeps the count and size the loop announced, so tests can compare them with what ffprobe reads
  // back from the file.
  void framesBegin(int frames, int width, int height) override { begun = {frames, width, height}; }
  // Every step is kept, and only the size of the last BGR buffer is remembered. Returning false
  // asks the loop to stop. With cancelAfter -1 it never stops. With cancelAfter 5 the cancel test
  // expects exactly 5 steps, which relies on writtenSoFar counting the frame just written, so the
  // step that reports 5 is the last.
  bool frameWritten(const FrameLoopStep& step, const std::vector<uint8_t>& bgr) override {
    steps.push_back(step);
    // Three bytes per pixel. For the DV preset this is 720 * 576 * 3 = 1,244,160.
    pixelsSeen = bgr.size();
    return cancelAfter < 0 || step.writtenSoFar < cancelAfter;
  }
  // Set once the loop closes. The preset test uses it to check that the end was reached even after
  // all frames were written.
  void framesEnd() override { ended = true; }

  ScriptedCompressorChooser chooser;
  ModelStore store;
  CollisionShapes shapes;
  ModelStore* modelStore = &store;  // where the scene's models were loaded
  // Defaults to the host's own empty shapes, like modelStore above.
  CollisionShapes* collisionShapes = &shapes;
  // -1 means never press Cancel; any other value is the writtenSoFar at which the loop is told to
  // stop.
  int cancelAfter = -1;
  struct Begun {
    int frames = 0, width = 0, height = 0;
  } begun;
  std::vector<FrameLoopStep> steps;
  size_t pixelsSeen = 0;
  bool ended = false;
  // Starts true and can only turn false, as renderFrame computes it.
  bool exportingWhileRendering = true;

 private:
  SceneState& scene_;
  HeadlessShell& shell_;
};

// A scene whose timeline moves slot 1 over `frames` frames.
void buildTimeline(SceneState& scene, int frames) {
  // The first key records the scene as it stands, at frame 0.
  AddKey(scene, 0);
  // The position is changed between the two keys so the timeline actually moves something.
  scene.slots[0].position[0] = 50.0f;
  // The second key at `frames` gives the timeline its length. With 6, the preset test expects 6
  // frames to be written.
  AddKey(scene, frames);
}

// Each test gets a fresh scene, shell and host built on the suite's headless GL. When no usable GL
// exists, SetUp stops before building the scene, leaving scene and host null.
class VideoExportCommand : public HeadlessGlTest {
 protected:
  void SetUp() override {
    HeadlessGlTest::SetUp();
    if (noUsableGl()) return;
    scene = makeSceneState();
    // An 800 x 610 client area differs from every preset, so the preset test can see that the
    // window's own size comes back after the export.
    scene->view.clientWidth = 800;
    scene->view.clientHeight = 610;
    // The keyframes dialog exists so that the first use and the desk cancel have a window to hide
    // and show again.
    scene->view.keyframesDialog = shell.createModeless(ModelessWindow::KeyframesDialog);
    host = std::make_unique<HeadlessExportHost>(*scene, shell);
  }

  // The desk is open, as after the first "Generate Avi" and one frame.
  void openDesk() { scene->exportSettings.videoDeskOpen = kFlagOn; }

  // Answers are queued in order, one per save dialog. A test that queues none sees the dialog as
  // cancelled, as ACancelledSaveDialogWritesNothingAndKeepsTheDesk shows.
  void answerSaveWith(const std::string& path) { shell.fileAnswers.push_back({true, path}); }

  // Only the texts are gathered, so whole message lists can be compared with a single EXPECT_EQ.
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : shell.messages) texts.push_back(m.text);
    return texts;
  }

  // Every video a test writes goes here. The cancelled-save test relies on the folder starting
  // empty.
  ScratchFolder folder;
  HeadlessShell shell;
  std::unique_ptr<SceneState> scene;
  std::unique_ptr<HeadlessExportHost> host;
};

// The desk is not open yet, so GenerateAvi only hides the open windows and the deck, stops the
// timeline and leaves a desk request for the next frame. No file is asked for and no message is
// shown.
TEST_F(VideoExportCommand, FirstUseHidesTheDialogsAndAsksForTheDeskOnly) {
  scene->view.cameraControlDialog = shell.createModeless(ModelessWindow::CameraControl);
  shell.deckOpen = true;
  buildTimeline(*scene, 6);
  // Creating the camera window logged events of its own. They are cleared so only the events from
  // GenerateAvi are compared.
  shell.events.clear();

  const VideoExportOutcome outcome = GenerateAvi(*host);

  EXPECT_EQ(outcome.end, VideoExportEnd::DeskRequested);
  EXPECT_EQ(shell.events,
            (std::vector<std::string>{"modeless:hide", "deck:hide", "modeless:hide"}));
  EXPECT_TRUE(flagOn(scene->exportSettings.videoDeskRequest));
  EXPECT_TRUE(shell.fileRequests.empty());
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_FALSE(scene->timelinePlaying);

  // The next frame makes the desk.
  FrameTarget target;
  // A 32 x 32 target is enough, since this frame only needs to run so the pending desk request is
  // acted on.
  ASSERT_TRUE(createFrameTarget(target, 32, 32));
  FrameContext frame{*scene, shell, target};
  renderFrame(frame);
  destroyFrameTarget(target);
  EXPECT_TRUE(flagOn(scene->exportSettings.videoDeskOpen));
  EXPECT_NE(scene->view.videoClipDesk, nullptr);
  EXPECT_TRUE(flagOff(scene->exportSettings.videoDeskRequest));
}

// A fresh scene has no timeline, flight or camera recording, so the message is the only outcome
// and the save dialog never opens.
TEST_F(VideoExportCommand, WithNothingToRecordOnlyTheMessageShows) {
  openDesk();
  const VideoExportOutcome outcome = GenerateAvi(*host);
  EXPECT_EQ(outcome.end, VideoExportEnd::NothingToRecord);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{kNothingToRecordText});
  EXPECT_TRUE(shell.fileRequests.empty());
  EXPECT_TRUE(flagOn(scene->exportSettings.videoDeskOpen)) << "the desk stays open";
}

// A flight of slot 1 passes the first check, but no source counts frames for it: the message
// instead of an empty video.
TEST_F(VideoExportCommand, ASceneThatGivesNoFramesWritesNoEmptyVideo) {
  openDesk();
  // flightRecorded stays off for this slot, so the longest-flight count skips the track and the
  // frame count comes out 0.
  scene->motionTracks[0].replayLength = 40;
  const VideoExportOutcome outcome = GenerateAvi(*host);
  EXPECT_EQ(outcome.end, VideoExportEnd::NothingToRecord);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{kNothingToRecordText});
  EXPECT_TRUE(shell.fileRequests.empty());
}

TEST_F(VideoExportCommand, ASizeNoVideoCanHaveIsRefusedBeforeTheSaveDialog) {
  openDesk();
  buildTimeline(*scene, 4);
  // A width of 2 rounds down to the multiple of four below it, which is 0, hence "asks for 0 x
  // 480" in the message.
  deskWidthEdited(*scene, 2);
  deskHeightEdited(*scene, 480);
  const VideoExportOutcome outcome = GenerateAvi(*host);
  EXPECT_EQ(outcome.end, VideoExportEnd::BadFormat);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_NE(shell.messages[0].text.find("asks for 0 x 480"), std::string::npos);
  EXPECT_TRUE(shell.fileRequests.empty());
}

TEST_F(VideoExportCommand, ACancelledSaveDialogWritesNothingAndKeepsTheDesk) {
  openDesk();
  buildTimeline(*scene, 4);
  // No save answer is queued, so the dialog comes back cancelled.
  const VideoExportOutcome outcome = GenerateAvi(*host);
  EXPECT_EQ(outcome.end, VideoExportEnd::SaveCancelled);
  ASSERT_EQ(shell.fileRequests.size(), 1u);
  const FileChooserRequest& asked = shell.fileRequests[0];
  EXPECT_EQ(asked.title, "Save a Vantorix Video Clip");
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(asked.defaultExtension, "avi");
  EXPECT_EQ(asked.filter.find("AVI Files (*.avi)|*.avi|"), 0u) << "AVI is offered first";
  EXPECT_NE(asked.filter.find("*.mp4"), std::string::npos);
  EXPECT_NE(asked.filter.find("*.mkv"), std::string::npos);
  // The compressor is only asked for after a name is chosen.
  EXPECT_EQ(host->chooser.timesAsked, 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  EXPECT_TRUE(flagOn(scene->exportSettings.videoDeskOpen));
  EXPECT_TRUE(flagOff(scene->exportSettings.videoExporting));
}

TEST_F(VideoExportCommand, APresetGivesItsSizeAndRateForEveryFrameOfTheTimeline) {
  openDesk();
  buildTimeline(*scene, 6);
  // preset 0 sets 720 x 576 at 25 fps.
  deskPresetChosen(*scene, 0);  // "DV AVI   NTSC 720 x 576  (25 fps)"
  const std::string path = folder.file("clip.avi");
  answerSaveWith(path);
  // The answer to the offer to play, which comes after the file is closed.
  shell.messageAnswers.push_back(MessageAnswer::Yes);

  const VideoExportOutcome outcome = GenerateAvi(*host);

  EXPECT_EQ(outcome.end, VideoExportEnd::Finished);
  EXPECT_EQ(outcome.framesWritten, 6);
  const testing::ProbedVideo v = testing::probeVideo(path);
  EXPECT_EQ(v.streams, 1);
  EXPECT_EQ(v.width, 720);
  EXPECT_EQ(v.height, 576);
  EXPECT_EQ(v.frameRate, "25/1");
  EXPECT_EQ(v.frames, 6);
  EXPECT_EQ(host->begun.frames, 6);
  EXPECT_EQ(host->begun.width, 720);
  // One BGR frame at the preset's size: 720 * 576 * 3.
  EXPECT_EQ(host->pixelsSeen, 720u * 576u * 3u);
  EXPECT_TRUE(host->exportingWhileRendering);
  EXPECT_TRUE(host->ended);
  // The offer to play, and the video opened with the desktop's player.
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, kViewVideoQuestion);
  EXPECT_EQ(shell.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(shell.messages[0].icon, MessageIcon::Question);
  EXPECT_EQ(shell.openedDocuments, std::vector<std::string>{path});
  // The desk is closed, the window's own size and projection come back.
  const ExportSettings& video = scene->exportSettings;
  EXPECT_TRUE(flagOff(video.videoDeskOpen));
  EXPECT_TRUE(flagOff(video.videoExporting));
  EXPECT_EQ(video.videoFrameRate, 25);
  EXPECT_TRUE(flagOn(scene->demoOff));
  EXPECT_EQ(scene->view.clientWidth, 800);
  EXPECT_EQ(scene->view.clientHeight, 610);
  // A projection is requested again so the window's own size and projection take effect once more.
  EXPECT_TRUE(flagOn(scene->view.reprojectRequest));
}

TEST_F(VideoExportCommand, ATypedSizeIsRoundedDownAndPlaysAtTheTypedRate) {
  openDesk();
  buildTimeline(*scene, 3);
  // 641 and 481 round down to multiples of four, giving 640 x 480.
  deskWidthEdited(*scene, 641);
  deskHeightEdited(*scene, 481);
  deskRateEdited(*scene, 12);
  const std::string path = folder.file("typed.avi");
  answerSaveWith(path);
  // With No, the video is not opened.
  shell.messageAnswers.push_back(MessageAnswer::No);

  EXPECT_EQ(GenerateAvi(*host).end, VideoExportEnd::Finished);

  const testing::ProbedVideo v = testing::probeVideo(path);
  EXPECT_EQ(v.width, 640);
  EXPECT_EQ(v.height, 480);
  EXPECT_EQ(v.frameRate, "12/1");
  EXPECT_EQ(v.frames, 3);
  EXPECT_TRUE(shell.openedDocuments.empty()) << "the user said No";
}

TEST_F(VideoExportCommand, TheTypedNumberOfFramesIsWrittenAndMustBeTypedAgainAfterwards) {
  openDesk();
  buildTimeline(*scene, 3);
  // Preset 6 keeps the frames small, so the longer run stays quick.
  deskPresetChosen(*scene, 6);  // mini cam, 60 x 40
  // The typed 9 overrides the timeline's 3.
  deskFrameCountEdited(*scene, 9);
  const std::string path = folder.file("long.avi");
  answerSaveWith(path);

  EXPECT_EQ(GenerateAvi(*host).framesWritten, 9);
  EXPECT_EQ(testing::probeVideo(path).frames, 9);
  // The typed count is switched off after use, so the next export falls back to its other sources.
  EXPECT_TRUE(flagOff(scene->exportSettings.videoFrameCountOn));
}

// The name's extension picks the container; a name without one becomes an AVI, and the file
// offered to the player is the one written.
TEST_F(VideoExportCommand, TheChosenTypeDecidesTheContainerAndTheCodecsOffered) {
  const struct {
    const char* chosen;
    const char* written;
    VideoContainer container;
    const char* codec;
  } cases[] = {
      {"plain", "plain.avi", VideoContainer::Avi, "rawvideo"},
      {"clip.mp4", "clip.mp4", VideoContainer::Mp4, "mpeg4"},
      {"clip.mkv", "clip.mkv", VideoContainer::Matroska, "mjpeg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    // Each case starts from a fresh scene so one case's desk and timeline do not carry over. The
    // host is rebuilt because it refers to the scene just replaced.
    scene = makeSceneState();
    host = std::make_unique<HeadlessExportHost>(*scene, shell);
    host->chooser = ScriptedCompressorChooser::byName(c.codec);
    // The shell is shared across cases, so earlier opened documents are dropped.
    shell.openedDocuments.clear();
    openDesk();
    buildTimeline(*scene, 2);
    deskPresetChosen(*scene, 6);
    answerSaveWith(folder.file(c.chosen));

    const VideoExportOutcome outcome = GenerateAvi(*host);

    // lastVideoPath keeps the name as chosen, while fileName is the file actually written. For
    // example, "plain" becomes "plain.avi".
    EXPECT_EQ(outcome.lastVideoPath, folder.file(c.chosen));
    EXPECT_EQ(outcome.fileName, folder.file(c.written));
    EXPECT_EQ(shell.openedDocuments, std::vector<std::string>{folder.file(c.written)});
    const std::vector<CompressorInfo> fitting = availableCompressors(c.container);
    // The chooser is offered exactly as many compressors as fit the container the extension
    // picked.
    EXPECT_EQ(host->chooser.lastOffered.size(), fitting.size());
    const testing::ProbedVideo v = testing::probeVideo(folder.file(c.written));
    EXPECT_EQ(v.codec, c.codec);
    EXPECT_EQ(v.frames, 2);
  }
}

TEST_F(VideoExportCommand, CancelKeepsAPlayableFileWithTheFramesWrittenSoFar) {
  openDesk();
  // A 40-frame timeline leaves plenty of frames after the cancel at 5.
  buildTimeline(*scene, 40);
  deskPresetChosen(*scene, 3);  // VCD, 352 x 240
  const std::string path = folder.file("cut.avi");
  answerSaveWith(path);
  host->cancelAfter = 5;

  const VideoExportOutcome outcome = GenerateAvi(*host);

  EXPECT_EQ(outcome.end, VideoExportEnd::Cancelled);
  EXPECT_EQ(outcome.framesWritten, 5);
  EXPECT_EQ(host->steps.size(), 5u);
  const testing::ProbedVideo v = testing::probeVideo(path);
  EXPECT_EQ(v.streams, 1);
  EXPECT_EQ(v.width, 352);
  EXPECT_EQ(v.frames, 5);
  // The cancel report comes first, and a cut file is still offered for viewing. No answer is
  // queued, so nothing is opened.
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[0].text,
            "Export cancelled: 5 of 40 frames were written to " + path + ".");
  EXPECT_EQ(shell.messages[1].text, kViewVideoQuestion);
}

// The disk fills up just before the end of the file: the writer says so, the export ends as
// failed and the cut file is not offered for viewing.
TEST_F(VideoExportCommand, AFileWhoseEndCannotBeWrittenIsAFailure) {
  openDesk();
  buildTimeline(*scene, 4);
  deskPresetChosen(*scene, 3);
  const std::string whole = folder.file("whole.avi");
  answerSaveWith(whole);
  // This first, complete run measures how large the same 4 frames at the same preset make a whole
  // file.
  ASSERT_EQ(GenerateAvi(*host).end, VideoExportEnd::Finished);
  EXPECT_EQ(testing::probeVideo(whole).frames, 4);
  const auto size = static_cast<rlim_t>(std::filesystem::file_size(whole));

  // The finished export closed the desk, so it is opened again for the second run.
  openDesk();
  buildTimeline(*scene, 4);
  const std::string cut = folder.file("cut.avi");
  answerSaveWith(cut);
  // The first run's offer to play is dropped so only the failure's messages are counted.
  shell.messages.clear();
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  // With SIGXFSZ ignored, a write past the file size limit fails with an error instead of ending
  // the test process.
  const auto xfsz = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = previous;
  limited.rlim_cur = size - 8;  // the frames fit, the index does not
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const VideoExportOutcome outcome = GenerateAvi(*host);
  // Restored right away, because ffprobe and later writes would otherwise inherit the lower limit.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, xfsz);

  EXPECT_EQ(outcome.end, VideoExportEnd::WriterFailed);
  EXPECT_EQ(outcome.framesWritten, 4);
  // A failed export shows the writer's message and no offer to play.
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "Unable to write data to stream.");
  // Even the cut file still carries its one stream.
  EXPECT_EQ(testing::probeVideo(cut).streams, 1);
}

// The scripted chooser cancels, so the export ends as a writer failure before any frame. It shows
// no message, and the desk and export flags are cleared all the same.
TEST_F(VideoExportCommand, ACancelledCompressorChoiceWritesNoFramesAndOffersNothing) {
  openDesk();
  buildTimeline(*scene, 4);
  deskPresetChosen(*scene, 6);
  answerSaveWith(folder.file("none.avi"));
  host->chooser = ScriptedCompressorChooser::cancelling();

  const VideoExportOutcome outcome = GenerateAvi(*host);

  EXPECT_EQ(outcome.end, VideoExportEnd::WriterFailed);
  EXPECT_EQ(outcome.framesWritten, 0);
  EXPECT_TRUE(host->steps.empty());
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(flagOff(scene->exportSettings.videoExporting));
  EXPECT_TRUE(flagOff(scene->exportSettings.videoDeskOpen));
}

// The scene as `vantorix render` reads it: start-up composition, then the file.
std::unique_ptr<SceneState> readAsRenderDoes(const std::string& path, HeadlessShell& shell,
                                             ModelStore& store, CollisionShapes& shapes) {
  // The ShowDemo profile value is written before startUpScene so the start-up composition reads
  // it. The scene file then loads over that composition, with assets reloaded into the caller's
  // store and shapes, which must outlive the scene's use.
  auto scene = makeSceneState();
  shell.writeProfileInt("ShowDemo", "Value", 2);
  startUpScene(*scene, store, shell, shapes, StartUpOptions{});
  StoreAssetReloader reloader(*scene, store, shell);
  // A file that reads back incomplete fails the test here but still returns the scene.
  EXPECT_TRUE(readSceneFile(path, *scene, reloader).complete);
  return scene;
}

TEST_F(VideoExportCommand, TheDesktopWritesTheFramesTheBatchRendererWrites) {
  // Eight frames of moving square, so the hashes can differ from frame to frame.
  const std::string scenePath = testing::writeMovingSquareScene(folder, 8);

  const std::string batch = folder.file("batch.avi");
  std::ostringstream out, err;
  // The batch size and rate match VCD preset 3, so both videos should be frame for frame the same.
  ASSERT_EQ(
      runRenderCommand({scenePath, "-o", batch, "--size", "352x240", "--fps", "30"}, out, err), 0)
      << err.str();
  ASSERT_TRUE(sharedContext()->makeCurrent());  // the renderer had a context of its own

  // A separate shell, store and shapes build the desktop scene the way the batch renderer does,
  // untouched by the fixture's scene.
  HeadlessShell desktopShell;
  ModelStore store;
  CollisionShapes shapes;
  auto desktop = readAsRenderDoes(scenePath, desktopShell, store, shapes);
  HeadlessExportHost desktopHost(*desktop, desktopShell);
  // The host must render with the models and shapes this scene was loaded into, not its own empty
  // ones.
  desktopHost.modelStore = &store;
  desktopHost.collisionShapes = &shapes;
  // The desk is opened directly to skip the first-use step, which only asks for the desk.
  desktop->exportSettings.videoDeskOpen = kFlagOn;
  deskPresetChosen(*desktop, 3);  // VCD NTSC, 352 x 240 at 30
  const std::string exported = folder.file("desktop.avi");
  desktopShell.fileAnswers.push_back({true, exported});
  ASSERT_EQ(GenerateAvi(desktopHost).end, VideoExportEnd::Finished);

  const testing::ProbedVideo a = testing::probeVideo(batch);
  const testing::ProbedVideo b = testing::probeVideo(exported);
  EXPECT_EQ(a.frames, 8);
  EXPECT_EQ(b.frames, 8);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.frameRate, b.frameRate);
  // One hash per decoded frame of the batch video.
  const std::vector<std::string> batchFrames = testing::frameHashes("-i " + testing::quoted(batch));
  EXPECT_EQ(batchFrames.size(), 8u);
  EXPECT_GT(std::set<std::string>(batchFrames.begin(), batchFrames.end()).size(), 1u)
      << "the frames move, so equal frames say something";
  // The desktop's frames must match the batch frames exactly and in order.
  EXPECT_EQ(testing::frameHashes("-i " + testing::quoted(exported)), batchFrames);
}

}  // namespace
}  // namespace vantorix
