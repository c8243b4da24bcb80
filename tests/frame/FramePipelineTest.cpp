/*
 * Tests of the frame pipeline, run through the fixture's runFrame, which returns the trace of
 * stage names one frame produced. Most tests build an expected order out of trace groups and
 * compare it, or check the scene flags that stages set, mirror or clear: the keyframes dialog, the
 * pass count, the startup warm-up, the projection requests and multitexture. The second half
 * drives serveFileRequest directly and through runPassLoop. It checks the shell's recorded file
 * answers, requests and deck events, so a request flag raised before eight passes opens one
 * chooser and loads once.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "frame/FramePipeline.h"
#include "render/FileRequest.h"
#include "render/PassLoop.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

using Trace = std::vector<std::string>;

// Joins the groups in the order given, so an expected frame can be written stage group by stage
// group.
Trace concat(std::initializer_list<Trace> parts) {
  Trace all;
  for (const Trace& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Both ends are inclusive: numbered("fire", 1, 8) gives eight entries, "fire:1" through "fire:8".
Trace numbered(const std::string& name, int first, int last) {
  Trace t;
  for (int i = first; i <= last; ++i) t.push_back(name + ":" + std::to_string(i));
  return t;
}

const Trace kStaticSets = {"staticSet:1", "staticSet:2"};

class FramePipelineTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    // With the dialog marked as created, no frame adds "create:keyframes" to the shell's events or
    // its stage to the trace.
    scene->view.keyframesDialogCreated = kFlagOn;  // past the first frame
  }
};

// Only slot 1 is shown, so it alone gets "slot:1" and "explosion:1"; hidden slots 2 to 8 still
// appear through their requests.
TEST_F(FramePipelineTest, StagesRunInTheFixedOrder) {
  scene->slots[0].slotShown = kFlagOn;
  scene->effects.bulletsOn = kFlagOn;
  const Trace expected = concat({
      {"sequenceRequest", "videoDeskRequest"},
      {"pass:0", "motionBlurCapture", "motionBlurRequest", "radialBlur", "skyBox", "skyBoxRequests",
       "tunnel", "terrain", "terrainRequests", "planets", "wireframe", "slot:1", "explosion:1",
       "slotRequests:1", "keyFire", "keyFireBanner"},
      numbered("slotRequests", 2, 8),
      {"staticSet:1", "staticSetRequests:1", "staticSet:2", "staticSetRequests:2", "blurComposite"},
      numbered("fire", 1, 8),
      {"motionReplay", "bulletPass", "bulletRequests", "shotBooks", "particles", "particleRequest",
       "navigateKeyboard", "flightRecordingControls", "cameraPath"},
  });
  EXPECT_EQ(runFrame(), expected);
}

// While the timeline plays, the main pass shrinks to three stages, and "timelineFrame" then runs a
// second "pass:0" that does the drawing.
TEST_F(FramePipelineTest, PlayingTimelineDrawsThroughTheTimelineFrameOnly) {
  scene->timelinePlaying = true;
  scene->slots[0].slotShown = kFlagOn;
  scene->slots[4].slotShown = kFlagOn;
  const Trace expected = concat({
      {"sequenceRequest", "videoDeskRequest"},
      // the main pass keeps only sky-box faces, slot 1's requests and the key-fire banner
      {"pass:0", "skyBoxRequests", "slotRequests:1", "keyFireBanner"},
      {"motionReplay", "bulletRequests", "shotBooks", "timelineFrame"},
      {"pass:0", "motionBlurCapture", "radialBlur", "skyBox", "tunnel", "terrain", "planets",
       "wireframe", "slot:1", "keyFire", "slot:5"},
      // the sets' catalogue requests are served as they are drawn; the timeline frame opens
      // no file chooser
      {"staticSet:1", "staticSet:2", "blurComposite"},
      numbered("fire", 1, 8),
      {"timelineBulletPass", "particles", "navigateKeyboard", "flightRecordingControls",
       "cameraPath"},
  });
  EXPECT_EQ(runFrame(), expected);
}

TEST_F(FramePipelineTest, FlownSlotGetsWindowSampleAndMeshAndHiddenSlotKeepsItsRequests) {
  scene->slots[2].flying = kFlagOn;  // slot 3, hidden
  const Trace& t = runFrame();
  auto at = [&](const std::string& name) {
    // A name missing from the trace gives its size, so a missing stage sorts after every present
    // one in the comparisons below.
    return std::find(t.begin(), t.end(), name) - t.begin();
  };
  EXPECT_LT(at("planets"), at("flightWindow"));
  EXPECT_LT(at("flightWindow"), at("wireframe"));
  EXPECT_EQ(std::count(t.begin(), t.end(), "slot:3"), 0);
  EXPECT_LT(at("slotRequests:2"), at("flightSample:3"));
  EXPECT_EQ(at("flightSample:3") + 1, at("flightMesh:3"));
  EXPECT_EQ(at("flightMesh:3") + 1, at("slotRequests:3"));
}

// Eight samples give passes "pass:0" to "pass:7". Drawing stages such as "skyBox" repeat in each
// pass, while "particles" runs once. antiAliasPasses follows the sample count and returns to 1
// once anti-aliasing is off.
TEST_F(FramePipelineTest, AntiAliasingRepeatsTheDrawingStagesPerPass) {
  scene->view.antiAliasOn = kFlagOn;
  scene->view.antiAliasSamples = 8;
  const Trace& t = runFrame();
  EXPECT_EQ(std::count(t.begin(), t.end(), "skyBox"), 8);
  EXPECT_EQ(std::count(t.begin(), t.end(), "pass:7"), 1);
  EXPECT_EQ(std::count(t.begin(), t.end(), "particles"), 1);
  EXPECT_EQ(scene->view.antiAliasPasses, 8);
  scene->view.antiAliasOn = kFlagOff;
  runFrame();
  EXPECT_EQ(scene->view.antiAliasPasses, 1);
}

TEST_F(FramePipelineTest, FirstFrameCreatesTheKeyframesDialogOnce) {
  scene->view.keyframesDialogCreated = kFlagOff;
  runFrame();
  runFrame();
  EXPECT_EQ(std::count(shell.events.begin(), shell.events.end(), "create:keyframes"), 1);
  EXPECT_NE(scene->view.keyframesDialog, nullptr);
  EXPECT_EQ(scene->view.keyframesDialogCreated, kFlagOn);
}

// Frames one and two clear every slot's flag to 0. Frame three sets slots 1 to 5 to 2 and leaves
// slots 6 to 8 at 0, and the startup counter stands at 6. Frames four and five no longer touch the
// flag.
TEST_F(FramePipelineTest, WarmUpTouchesInternalColoursInFramesOneAndThreeOnly) {
  for (ModelSlot& s : scene->slots) s.internalColoursOff = kFlagOn;
  runFrame();
  for (const ModelSlot& s : scene->slots) EXPECT_EQ(s.internalColoursOff, 0.0f);
  runFrame();
  for (const ModelSlot& s : scene->slots) EXPECT_EQ(s.internalColoursOff, 0.0f);
  runFrame();
  for (int k = 0; k < kModelSlotCount; ++k) {
    EXPECT_EQ(scene->slots[k].internalColoursOff, k < 5 ? 2.0f : 0.0f) << "slot " << k + 1;
  }
  EXPECT_EQ(scene->view.startupFrameCounter, 6.0f);
  scene->slots[0].internalColoursOff = kFlagOff;  // a later user choice stays
  runFrame();
  runFrame();
  EXPECT_EQ(scene->slots[0].internalColoursOff, 0.0f);
}

TEST_F(FramePipelineTest, ReprojectionRequestsAreServedAndCleared) {
  scene->view.clientWidth = 32;
  scene->view.clientHeight = 16;
  scene->view.reprojectRequest = kFlagOn;
  runFrame();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 32);
  EXPECT_EQ(viewport[3], 16);
  EXPECT_EQ(scene->view.reprojectRequest, 0.0f);

  // Switching to the close near plane takes effect through the settings' request.
  scene->view.nearPlaneClose = kFlagOn;
  scene->view.nearPlaneRequest = kFlagOn;
  runFrame();
  GLdouble p[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  // For a perspective matrix, p[10] is -(f+n)/(f-n) and p[14] is -2fn/(f-n). Their ratio
  // p[14]/(p[10]-1) reduces to -2fn/(-2f) = n, the near plane.
  const double nearPlane = p[14] / (p[10] - 1.0);
  EXPECT_NEAR(nearPlane, 1.0, 1e-3);
  EXPECT_EQ(scene->view.nearPlaneRequest, 0.0f);
}

TEST_F(FramePipelineTest, FinishedFrameReadsBackWithTheClearColour) {
  // The clear colour only shows at pixel (0, 0) with the box off. It is reset afterwards so later
  // tests start from black.
  scene->environment.skyBoxOn = kFlagOff;  // the box would cover the whole picture
  glClearColor(1.0f, 0.0f, 0.0f, 0.0f);
  runFrame();
  expectPixelNear(0, 0, {255, 0, 0}, 0, "clear colour");
  glClearColor(0, 0, 0, 0);
}

TEST_F(FramePipelineTest, MultitextureSwitchIsMirroredWithoutQuitting) {
  scene->environment.multitextureOn = kFlagOn;
  runFrame();
  EXPECT_EQ(scene->view.multitextureReady, kFlagOn);
  EXPECT_FALSE(shell.quitPosted);
  scene->environment.multitextureOn = kFlagOff;
  runFrame();
  EXPECT_EQ(scene->view.multitextureReady, kFlagOff);
}

// ---- the file-request pattern -------------------------------------------------------------

float gRequest = 0.0f;
// Shared between serveTestRequest and the test, which clears the list before each run; the loader
// appends every chosen name.
std::vector<std::string> gLoaded;

void serveTestRequest(FrameContext& frame) {
  serveFileRequest(frame, gRequest, "Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||",
                   ChooserKind::Picture, [](const std::string& name) { gLoaded.push_back(name); });
}

// With the deck open it hides before the chooser and shows after it. Clearing the flag in the
// first pass keeps passes two to eight from opening the chooser again, hence one request and one
// load.
TEST_F(FramePipelineTest, RequestRaisedDuringEightPassesIsServedOnceInTheFirstPass) {
  scene->view.antiAliasOn = kFlagOn;
  scene->view.antiAliasPasses = 8;
  shell.deckOpen = true;
  shell.fileAnswers.push_back({true, "Textures/Moon.jpg"});
  gRequest = kFlagOn;
  gLoaded.clear();
  runPassLoop(*frame, serveTestRequest);
  EXPECT_EQ(gLoaded, std::vector<std::string>{"Textures/Moon.jpg"});
  ASSERT_EQ(shell.fileRequests.size(), 1u);
  EXPECT_EQ(shell.fileRequests[0].title, "Choose Files");
  EXPECT_EQ(shell.fileRequests[0].filter, "Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||");
  const std::vector<std::string> events = {"deck:hide", "chooser:Choose Files", "deck:show"};
  EXPECT_EQ(shell.events, events);
  EXPECT_EQ(gRequest, 0.0f);
}

TEST_F(FramePipelineTest, ChoosersLoadOnlyWhatTheUserChose) {
  const struct {
    ChooserKind kind;
    bool accepted;
    bool loads;
  } cases[] = {
      {ChooserKind::Picture, true, true},
      {ChooserKind::Picture, false, false},
      {ChooserKind::Model, true, true},
      {ChooserKind::Model, false, false},
  };
  for (const auto& c : cases) {
    float request = kFlagOn;
    int loads = 0;
    // Each case queues one answer. A declined answer has an empty name, and the loader must not be
    // called for it.
    shell.fileAnswers.push_back({c.accepted, c.accepted ? "Models/x.3ds" : ""});
    EXPECT_TRUE(
        serveFileRequest(*frame, request, "*3ds", c.kind, [&](const std::string&) { ++loads; }));
    EXPECT_EQ(loads, c.loads ? 1 : 0);
    // Only the Model chooser passes "3ds" as its default extension; the Picture chooser passes
    // none.
    EXPECT_EQ(shell.fileRequests.back().defaultExtension,
              c.kind == ChooserKind::Model ? "3ds" : "");
  }
  float idle = 0.0f;
  // A request flag at 0 is not served: the call returns false and shows no chooser.
  EXPECT_FALSE(serveFileRequest(*frame, idle, "", ChooserKind::Picture, [](const std::string&) {}));
  // Four events, one for each chooser above, and no deck events.
  EXPECT_TRUE(shell.events.size() == 4u);  // no deck events: no deck was open
}

}  // namespace
}  // namespace vantorix

namespace vantorix {
namespace {

TEST_F(FramePipelineTest, PrologueRequestsAreServedOnceAndTheDeskHidesDuringExport) {
  scene->exportSettings.videoDeskRequest = kFlagOn;
  scene->nextSequenceRequest = kFlagOn;
  // Two frames serve the prologue requests once: the desk is created a single time and the
  // sequence request is cleared to 0.
  runFrame();
  runFrame();
  EXPECT_EQ(std::count(shell.events.begin(), shell.events.end(), "create:videodesk"), 1);
  EXPECT_NE(scene->view.videoClipDesk, nullptr);
  EXPECT_EQ(scene->exportSettings.videoDeskOpen, kFlagOn);
  EXPECT_EQ(scene->nextSequenceRequest, 0.0f);

  scene->exportSettings.videoExporting = kFlagOn;
  runFrame();
  // Once exporting, the frame ends by hiding the modeless desk.
  EXPECT_EQ(shell.events.back(), "modeless:hide");
}

}  // namespace
}  // namespace vantorix
