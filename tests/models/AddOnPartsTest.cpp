// The add-on parts: drawn with model slot 1 after its requests, lit by the size of its scale,
// and what the "Add Model Part" buttons do to them.
#include "models/AddOnParts.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "models/ModelFileFrame.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "support/ModelFixtures.h"

namespace vantorix {
namespace {

constexpr Colour kRed = {255, 0, 0};
// Red drawn with glass over the blue background is expected to add up to magenta.
constexpr Colour kMagenta = {255, 0, 255};

// Draws only the add-on parts. Part 1 is a square around the centre and part 2 a square off to one
// side, both textured solid red and hidden until a case shows them.
class AddOnPartDrawing : public ModelFileFrame {
 protected:
  void SetUp() override {
    ModelFileFrame::SetUp();
    if (noUsableGl()) return;
    // Slot 1 is shown with an empty model: whatever shows is a part.
    scene->slots[0].slotShown = kFlagOn;
    scene->slots[0].scale[0] = scene->slots[0].scale[1] = scene->slots[0].scale[2] = 0.0f;
    // Part 1 spans -10 to 10 on both axes, covering the centre pixel that at(0, 0) samples.
    putPart(0, rectangle(-10, 10, -10, 10));
    // Its x range of -50 to -40 is centred 45 units from the middle, where at(45, 0) samples.
    putPart(1, rectangle(-50, -40, -5, 5));  // right of the centre, as the slot turns it
    for (AddOnPart& p : scene->addOnParts.parts) {
      p.partShown = kFlagOff;
      p.partTexture = solidTexture(255, 0, 0);
    }
  }

  // Replaces the store record of add-on part `part`, counted from store::kFirstAddOnPart, with one
  // object, keeping objectCount equal to the vector's size.
  void putPart(int part, ModelObject object) {
    ModelData& model = store->record(store::kFirstAddOnPart + part);
    model.objects = {std::move(object)};
    model.objectCount = 1;
  }
};

// One drawing scenario: which of slot 1 and the two parts are shown, where slot 1 stands and
// whether part 1 is glass, with the colours expected at the centre and 45 units right.
struct PartCase {
  const char* name;
  bool part1Shown;
  bool part2Shown;
  bool slotShown;
  float slotX;  // slot 1's position x
  bool glass;   // part 1's glass
  Colour centre;
  Colour right;  // 45 units right of slot 1
};

// clang-format off
const PartCase kPartCases[] = {
  {"part 1 with slot 1",                 true,  false, true,  0.0f,  false, kRed,        kBackground},
  {"both parts",                         true,  true,  true,  0.0f,  false, kRed,        kRed},
  {"the parts move with slot 1",         true,  true,  true,  45.0f, false, kBackground, kRed},
  {"glass adds the part onto the blue",  true,  false, true,  0.0f,  true,  kMagenta,    kBackground},
  {"a hidden part is not drawn",         false, true,  true,  0.0f,  false, kBackground, kRed},
  {"hiding slot 1 hides both parts",     true,  true,  false, 0.0f,  false, kBackground, kBackground},
};
// clang-format on

TEST_F(AddOnPartDrawing, PartsRideOnSlotOne) {
  // All cases share one scene, so each one sets every field it depends on instead of relying on
  // the case before.
  for (const PartCase& c : kPartCases) {
    SCOPED_TRACE(c.name);
    ModelSlot& slot1 = scene->slots[0];
    slot1.slotShown = c.slotShown ? kFlagOn : kFlagOff;
    // Moving slot 1 to x = 45 carries part 1 under the right-hand sample and leaves the centre
    // blue, as the third case expects.
    slot1.position[0] = c.slotX;
    AddOnParts& parts = scene->addOnParts;
    parts.parts[0].partShown = c.part1Shown ? kFlagOn : kFlagOff;
    parts.parts[1].partShown = c.part2Shown ? kFlagOn : kFlagOff;
    parts.parts[0].partGlass = c.glass ? kFlagOn : kFlagOff;
    // Each case draws a whole frame, then samples two pixels; near() allows up to 6 per channel.
    runFrame();
    EXPECT_TRUE(near(at(0, 0), c.centre)) << describe(at(0, 0));
    EXPECT_TRUE(near(at(45, 0), c.right)) << describe(at(45, 0));
  }
}

// The parts are drawn by slot 1's keyed values when the timeline plays.
TEST_F(AddOnPartDrawing, TimelineFrameDrawsThePartsToo) {
  scene->addOnParts.parts[0].partShown = kFlagOn;
  scene->keyframes.builtLength = 10;
  scene->timelinePlaying = true;
  const std::vector<std::string>& t = runFrame();
  // The part must be drawn after the timeline stage, so the search for "addOnPart:1" starts at the
  // timeline's position in the stage list.
  const auto timeline = std::find(t.begin(), t.end(), "timelineFrame");
  ASSERT_NE(timeline, t.end());
  EXPECT_NE(std::find(timeline, t.end(), "addOnPart:1"), t.end());
}

// One light check: slot 1's scale, and the red of light 1's diffuse and its eye-space position
// after the part is drawn.
struct LightCase {
  const char* name;
  float scale[3];
  float light1Diffuse;      // red of light 1's diffuse after the pass
  float light1Position[3];  // in eye space; the camera stands at the origin
};

// Slot 1's light offset is (1, 1, 1); the environment light sits at the origin.
// clang-format off
const LightCase kLightCases[] = {
  {"small: at the offset x 60 plus the scale",       {0, 0, 0},    1.0f, {60, 60, 60}},
  {"medium and small both apply, small last",        {25, 0, 0},   1.0f, {85, 60, 60}},
  {"large: six times over at offset x scale",        {50, 50, 50}, 6.0f, {50, 50, 50}},
};
// clang-format on

TEST_F(AddOnPartDrawing, ScaleOfSlotOneChoosesTheLights) {
  scene->addOnParts.parts[0].partShown = kFlagOn;
  ModelSlot& slot1 = scene->slots[0];
  // An offset of 1 on every axis makes the expected positions show the rule directly: 60 times 1
  // plus the scale when small, or 1 times the scale when large.
  for (float& offset : slot1.slotLightOffset) offset = 1.0f;
  for (const LightCase& c : kLightCases) {
    SCOPED_TRACE(c.name);
    for (int axis = 0; axis < 3; ++axis) slot1.scale[axis] = c.scale[axis];
    // Calls the part's draw directly, without a frame, and reads GL_LIGHT1 back from the GL state
    // the draw leaves behind.
    DrawAddOnPart(*frame, 0);
    GLfloat diffuse[4], position[4];
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glGetLightfv(GL_LIGHT1, GL_POSITION, position);
    EXPECT_FLOAT_EQ(diffuse[0], c.light1Diffuse);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(position[axis], c.light1Position[axis], 1e-3) << "axis " << axis;
    }
    EXPECT_FALSE(glIsEnabled(GL_LIGHT5)) << "lights 5 and 7 end switched off";
    EXPECT_FALSE(glIsEnabled(GL_LIGHT7));
  }
}

// ---- the dialog's buttons ---------------------------------------------------------------------

class AddOnPartSwitches : public ::testing::Test {
 protected:
  // The button handlers need only scene state, with no GL context.
  std::unique_ptr<SceneState> scene = makeSceneState();
};

TEST_F(AddOnPartSwitches, VisibleBoxesAndRadiosSetTheirFields) {
  // The index is 0-based: 1 toggles part 2 and leaves part 1 alone, and a second call toggles it
  // back.
  togglePartShown(*scene, 1);
  EXPECT_TRUE(flagOn(scene->addOnParts.parts[1].partShown));
  EXPECT_TRUE(flagOff(scene->addOnParts.parts[0].partShown));
  togglePartShown(*scene, 1);
  EXPECT_TRUE(flagOff(scene->addOnParts.parts[1].partShown));

  selectPart(*scene, 1);
  // selectPart stores a selectedParts constant, which selectedPartIndex turns back into the index.
  EXPECT_EQ(scene->addOnParts.selectedPart, selectedParts::kPart2);
  EXPECT_EQ(selectedPartIndex(*scene), 1);
  selectPart(*scene, 0);
  EXPECT_EQ(scene->addOnParts.selectedPart, selectedParts::kPart1);
  EXPECT_EQ(selectedPartIndex(*scene), 0);
}

TEST_F(AddOnPartSwitches, LabelledTogglesActOnTheSelectedPart) {
  // Both toggles follow one pattern. A case holds the click handler, a member pointer to the flag
  // it flips, and the label texts the click returns.
  struct ToggleCase {
    const char* name;
    const char* (*click)(SceneState&);
    float AddOnPart::*flag;
    const char* onText;
    const char* offText;
  };
  const ToggleCase cases[] = {
      {"glass", clickPartGlass, &AddOnPart::partGlass, "Glass On", "Glass Off"},
      {"reflect", clickPartReflect, &AddOnPart::partReflect, "Reflect On", "Reflect Off"},
  };
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.name);
    AddOnPart* parts = scene->addOnParts.parts;
    selectPart(*scene, 1);
    // The click returns the new label: the on text after switching on, the off text after
    // switching back.
    EXPECT_STREQ(c.click(*scene), c.onText);
    EXPECT_TRUE(flagOn(parts[1].*(c.flag)));
    EXPECT_TRUE(flagOff(parts[0].*(c.flag)));
    EXPECT_STREQ(c.click(*scene), c.offText);
    EXPECT_TRUE(flagOff(parts[1].*(c.flag)));

    scene->addOnParts.selectedPart = 1.0f;  // names no part
    // With no part selected, the click returns null and changes neither part's flag.
    EXPECT_EQ(c.click(*scene), nullptr);
    EXPECT_TRUE(flagOff(parts[0].*(c.flag)) && flagOff(parts[1].*(c.flag)));
  }
}

// Loads need the scratch folder and store of ModelFileFrame, but none of the part drawing set-up.
class AddOnPartLoads : public ModelFileFrame {};

TEST_F(AddOnPartLoads, LoadModelReplacesTheSelectedPartOnlyWhenTheFileLoads) {
  const std::string file = folder() + "/Models/Part.3ds";
  struct LoadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool answered;
    bool replaced;
  };
  // A valid 3DS file holding one square object; cutting off its last 9 bytes gives the damaged
  // case.
  const std::vector<uint8_t> good = squareFile(3.0f, "Paint").bytes();
  const LoadCase cases[] = {
      {"a good file", good, true, true},
      {"a damaged file", std::vector<uint8_t>(good.begin(), good.end() - 9), true, false},
      {"cancelled", good, false, false},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    testimage::writeFile(file, c.bytes);
    // Part 2 is filled with 5 objects beforehand, so a replacement (1 object) can be told apart
    // from an untouched record (5).
    ModelData& part1 = store->record(store::kFirstAddOnPart);
    ModelData& part2 = store->record(store::kFirstAddOnPart + 1);
    part1 = ModelData{};
    part2 = ModelData{};
    part2.objects.resize(5);
    part2.objectCount = 5;
    shell.messages.clear();
    shell.fileRequests.clear();
    // Queues the chooser's answer, answered or cancelled, naming the file just written.
    shell.fileAnswers.push_back({c.answered, file});
    selectPart(*scene, 1);

    loadPartModel(*scene, *store, shell);

    ASSERT_EQ(shell.fileRequests.size(), 1u);
    EXPECT_EQ(shell.fileRequests[0].filter, "3DS Files (*.3ds)|*.*|All Files (*.*)|*.*||");
    EXPECT_EQ(shell.fileRequests[0].defaultExtension, "3ds");
    EXPECT_EQ(shell.fileRequests[0].initialName, "*3ds");
    // The part's load request is cleared on every path, including cancel and a failed load.
    EXPECT_EQ(scene->addOnParts.parts[1].partLoadRequest, 0.0f);
    EXPECT_EQ(part2.objectCount, c.replaced ? 1 : 5);
    EXPECT_EQ(part1.objectCount, 0);
    // Only an answered file that fails to load raises a message; a cancel stays silent.
    EXPECT_EQ(shell.messages.size(), c.answered && !c.replaced ? 1u : 0u);
    EXPECT_EQ(flagOn(scene->view.chooserUsed), c.answered);
    // chooserUsed is reset so that the next case sees only its own effect.
    scene->view.chooserUsed = kFlagOff;
  }
  EXPECT_TRUE(shell.materialListed.empty()) << "parts keep no material list";
}

TEST_F(AddOnPartLoads, LoadTextureGoesToTheSelectedPartOnly) {
  writePicture("Textures/Part.jpg", kRed);
  shell.deckOpen = true;
  // The second pass answers with cancel and an empty name; the chosen picture is a BMP despite its
  // .jpg name.
  for (const char* answer : {"Textures/Part.jpg", ""}) {
    const bool cancelled = std::string(answer).empty();
    SCOPED_TRACE(cancelled ? "cancelled" : "chosen");
    AddOnParts& parts = scene->addOnParts;
    // Distinct texture names 5 and 6 show which part received the new texture.
    parts.parts[0].partTexture = 5;
    parts.parts[1].partTexture = 6;
    parts.parts[0].partTextureTarget = kFlagOn;  // left over; the selection decides
    scene->slots[0].userSkinLoaded = kFlagOff;
    scene->view.pictureAbsolutePath = kFlagOff;
    shell.fileRequests.clear();
    shell.fileAnswers.push_back({!cancelled, answer});
    selectPart(*scene, 1);

    loadPartTexture(*scene, shell);

    ASSERT_EQ(shell.fileRequests.size(), 1u);
    EXPECT_EQ(shell.fileRequests[0].title, "Choose Files");
    EXPECT_EQ(shell.fileRequests[0].filter, "Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||");
    EXPECT_EQ(parts.partTextureRequest, 0.0f);
    EXPECT_EQ(parts.parts[0].partTexture, 5u);
    // Part 2's texture changes only when a file was chosen; part 1's stays 5 either way.
    EXPECT_EQ(parts.parts[1].partTexture != 6u, !cancelled);
    EXPECT_TRUE(flagOff(parts.parts[0].partTextureTarget));
    EXPECT_TRUE(flagOff(parts.parts[1].partTextureTarget));
    EXPECT_EQ(flagOn(scene->slots[0].userSkinLoaded), !cancelled);
    EXPECT_EQ(flagOn(scene->view.pictureAbsolutePath), !cancelled);
  }
  // The deck is open, yet no event starting with "deck:" may be raised by the texture load.
  for (const std::string& event : shell.events) {
    EXPECT_EQ(event.rfind("deck:", 0), std::string::npos) << "the deck is left alone: " << event;
  }
  EXPECT_TRUE(shell.messages.empty());
}

}  // namespace
}  // namespace vantorix
