// The model page's requests as the frame and the page's at-once buttons serve them: catalogue
// items, the user's 3DS files (a file that cannot be read costs nothing), skins, the overlay
// and material pictures, the "Add Model Part" dialog.
#include "models/ModelSlotRequests.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "models/ModelFileFrame.h"
#include "platform/ProgramDirectory.h"
#include "scene/Selectors.h"

namespace vantorix {
namespace {

// Pure red is the colour of every picture these tests write, so a red pixel shows that the model
// was drawn with its skin or texture.
constexpr Colour kRed = {255, 0, 0};
// The slot arrays are zero-based, so index 1 is the page's "Model 2".
constexpr int kSlot2 = 1;

// What a slot shows and keeps, to compare before and after a request.
struct SlotSnapshot {
  int32_t objectCount;
  // Reads 0 when the record has no objects; otherwise it tells the marker model from
  // giveSlotAModel (x = 7) apart from a newly loaded one.
  float firstVertexX;
  std::string modelPath;
  float modelPathLength;
  std::string skinPath;
  TextureName skinTexture;
  float materialTexturesOn;
  float internalColoursOff;
  float flipFamily;
  float modelLoaded;
  // Scene-wide rather than per slot, but kept here so a request that flips it shows up as a
  // changed snapshot.
  float builtInModelChosen;

  // Floats are compared exactly, because an untouched request must leave every value bit-for-bit
  // as it was.
  bool operator==(const SlotSnapshot& o) const {
    return objectCount == o.objectCount && firstVertexX == o.firstVertexX &&
           modelPath == o.modelPath && modelPathLength == o.modelPathLength &&
           skinPath == o.skinPath && skinTexture == o.skinTexture &&
           materialTexturesOn == o.materialTexturesOn &&
           internalColoursOff == o.internalColoursOff && flipFamily == o.flipFamily &&
           modelLoaded == o.modelLoaded && builtInModelChosen == o.builtInModelChosen;
  }
};

// Uses the scene, store, shell and frame that ModelFileFrame sets up; each test drives one request
// through either a serve function or a whole frame.
class ModelSlotRequests : public ModelFileFrame {
 protected:
  void SetUp() override {
    ModelFileFrame::SetUp();
    // Without GL the base fixture has nothing usable, so the setup stops here and the deck stays
    // as it was.
    if (noUsableGl()) return;
    shell.deckOpen = true;
  }

  // The slot as a scene would have it after an earlier load: a model, its paths and switches.
  void giveSlotAModel(int slot) {
    // Slot records sit in the store at kFirstSlot + slot, so slot 1 is record kFirstSlot + 1.
    ModelData& model = store->record(store::kFirstSlot + slot);
    // Resets the whole record first, so objects or materials left by an earlier loop case cannot
    // leak into the snapshot.
    model = ModelData{};
    ModelObject object;
    object.vertexCount = 1;
    // x = 7 is the marker that snapshot() reads back to tell whether this model is still in place.
    object.vertices = {{7.0f, 0.0f, 0.0f}};
    object.normals = {{0.0f, 1.0f, 0.0f}};
    model.objects = {object};
    model.objectCount = 1;
    ModelSlot& s = scene->slots[slot];
    s.modelPath = "Models/Old.3ds";
    // 14 is the character count of "Models/Old.3ds".
    s.modelPathLength = 14.0f;
    s.skinPath = "Textures/Old.jpg";
    // 77 is an arbitrary texture name; the skin test checks whether it was replaced.
    s.skinTexture = 77;
    s.materialTexturesOn = kFlagOff;
    s.internalColoursOff = kFlagOff;
    s.flipFamily = flipFamilies::kUp;
    s.modelLoaded = kFlagOn;
    scene->slotsShared.builtInModelChosen = kFlagOn;
  }

  SlotSnapshot snapshot(int slot) {
    const ModelData& model = store->record(store::kFirstSlot + slot);
    const ModelSlot& s = scene->slots[slot];
    return {model.objectCount,
            model.objects.empty() ? 0.0f : model.objects[0].vertices[0].x,
            s.modelPath,
            s.modelPathLength,
            s.skinPath,
            s.skinTexture,
            s.materialTexturesOn,
            s.internalColoursOff,
            s.flipFamily,
            s.modelLoaded,
            scene->slotsShared.builtInModelChosen};
  }
};

// ---- catalogue items ------------------------------------------------------------------------

// "Plane" is item 2 of "Model 2"'s combo: colours off, no flip, glass off, chosen.
TEST_F(ModelSlotRequests, CatalogueItemFillsTheSlotAndIsDrawn) {
  writeModel("Models/Spitfire.3ds", squareFile(15.0f));
  writePicture("Textures/SpitfireTexture.jpg", kRed);
  ModelSlot& s = scene->slots[kSlot2];
  s.slotShown = kFlagOn;
  s.glass = kFlagOn;
  s.flipFamily = flipFamilies::kUp;
  s.flipUpState = flipStates::kTwoQuarters;
  s.internalColoursOff = kFlagOff;
  scene->slotsShared.builtInModelChosen = kFlagOff;
  s.materialTexturesOn = kFlagOn;  // left by a user's model before
  // Request codes are twice the item number, so 4 asks for item 2 ("Plane"), and an odd code such
  // as 3 names no item.
  s.builtInModelRequest = 4.0f;

  // Returns true only when the code named an item the slot offers and the request was served.
  ASSERT_TRUE(ServeBuiltInModelRequest(*scene, *store, shell, kSlot2));
  EXPECT_TRUE(shell.messages.empty());
  // A served request is cleared to 0 so the next frame does not load it again.
  EXPECT_EQ(s.builtInModelRequest, 0.0f);
  EXPECT_EQ(store->record(store::kFirstSlot + kSlot2).objectCount, 1);
  EXPECT_EQ(s.modelPath, "Models/Spitfire.3ds");
  // 19 is the character count of "Models/Spitfire.3ds".
  EXPECT_EQ(s.modelPathLength, 19.0f);
  EXPECT_EQ(s.skinPath, "Textures/SpitfireTexture.jpg");
  // 28 is the character count of "Textures/SpitfireTexture.jpg".
  EXPECT_EQ(s.skinPathLength, 28.0f);
  EXPECT_TRUE(flagOn(s.modelLoaded));
  EXPECT_TRUE(flagOn(s.internalColoursOff));
  // The item's preset replaces the flip family, resets the flip state, turns glass off and sets
  // the switches that were set up the other way above.
  EXPECT_EQ(s.flipFamily, flipFamilies::kRight);
  EXPECT_EQ(s.flipUpState, flipStates::kNoTurn);
  EXPECT_TRUE(flagOff(s.glass));
  EXPECT_TRUE(flagOn(scene->slotsShared.builtInModelChosen));
  // Off means the catalogue's paths stay relative to the folder.
  EXPECT_TRUE(flagOff(scene->view.pictureAbsolutePath));
  // The previous model's material textures and names do not carry over.
  EXPECT_TRUE(flagOff(s.materialTexturesOn));
  // The slot's material list gets only a clear entry: the catalogue item adds no material names of
  // its own.
  EXPECT_EQ(shell.materialListed, (std::vector<std::pair<int, std::string>>{{kSlot2, "<clear>"}}));

  // The drawn square must show its red skin at the centre, with background 25 units to the side.
  runFrame();
  EXPECT_TRUE(near(at(0, 0), kRed)) << describe(at(0, 0));
  EXPECT_TRUE(near(at(25, 0), kBackground)) << describe(at(25, 0));
}

struct LookCase {
  const char* name;
  float x;       // slot position x
  float fade;    // 0..255
  bool glass;    // additive
  // Worked example: fade 50 acts as one half, so red 255 is dimmed to about 128 and blended by
  // half to about 64, while the blue background keeps half, 128.
  Colour where;  // at the point (x, 0); a fade f both dims the colour and blends by f
};

// clang-format off
const LookCase kLookCases[] = {
  {"moved with its position",  30.0f, 100.0f, false, {255, 0, 0}},
  {"faded to half",            0.0f,  50.0f,  false, {64, 0, 128}},
  {"glass adds onto the blue", 0.0f,  100.0f, true,  {255, 0, 255}},
};
// clang-format on

TEST_F(ModelSlotRequests, LoadedItemMovesFadesAndTurnsToGlass) {
  writeModel("Models/Spitfire.3ds", squareFile(15.0f));
  writePicture("Textures/SpitfireTexture.jpg", kRed);
  ModelSlot& s = scene->slots[kSlot2];
  s.slotShown = kFlagOn;
  s.builtInModelRequest = 4.0f;
  // The item is served once; each case then changes position, fade and glass and draws another
  // frame. All three fields are set in every case, so nothing carries over from the case before.
  ASSERT_TRUE(ServeBuiltInModelRequest(*scene, *store, shell, kSlot2));
  for (const LookCase& c : kLookCases) {
    SCOPED_TRACE(c.name);
    s.position[0] = c.x;
    s.fade = c.fade;
    s.glass = c.glass ? kFlagOn : kFlagOff;
    runFrame();
    // Sampled at the model's new x, because the model moves with its position.
    EXPECT_TRUE(near(at(c.x, 0), c.where)) << describe(at(c.x, 0));
    if (c.x != 0.0f) {
      // Only a moved model must have left the origin empty.
      EXPECT_TRUE(near(at(0, 0), kBackground)) << describe(at(0, 0));
    }
  }
}

struct OfferCase {
  const char* name;
  int slot;
  float code;
};

// clang-format off
const OfferCase kNotOffered[] = {
  {"item 0 asks for nothing",                    kSlot2, 0.0f},
  {"an odd code names no item",                  kSlot2, 3.0f},
  {"item 10 is beyond Model 2's nine",           kSlot2, 20.0f},
  {"Model 1's item 12 is not Model 8's",         7,      24.0f},
};
// clang-format on

TEST_F(ModelSlotRequests, CodesThePageDoesNotOfferLoadNothing) {
  writeModel("Models/Spitfire.3ds", squareFile(15.0f));
  for (const OfferCase& c : kNotOffered) {
    SCOPED_TRACE(c.name);
    // Each case starts from the marker model so that the snapshot can prove nothing was loaded.
    giveSlotAModel(c.slot);
    const SlotSnapshot before = snapshot(c.slot);
    scene->slots[c.slot].builtInModelRequest = c.code;
    EXPECT_FALSE(ServeBuiltInModelRequest(*scene, *store, shell, c.slot));
    // Unlike a served or failed load, a refused code stays in the slot untouched.
    EXPECT_EQ(scene->slots[c.slot].builtInModelRequest, c.code);
    EXPECT_TRUE(snapshot(c.slot) == before);
  }
  // Refused codes are silent: no message in any case.
  EXPECT_TRUE(shell.messages.empty());
}

// Through the frame the catalogue is read from the program's folder, which holds none beside
// a test: the item's model is missing, and the slot keeps what it had.
TEST_F(ModelSlotRequests, MissingCatalogueModelKeepsTheSlot) {
  // Frame-driven requests read the catalogue relative to the program's folder, not the folder the
  // fixture writes into.
  const std::filesystem::path program = programDirectory();
  if (std::filesystem::exists(program / "Models" / "Spitfire.3ds"))
    GTEST_SKIP() << "a catalogue stands beside the test in " << program;
  giveSlotAModel(kSlot2);
  const SlotSnapshot before = snapshot(kSlot2);
  scene->slots[kSlot2].builtInModelRequest = 4.0f;
  // The frame serves the pending request; no serve function is called directly here.
  runFrame();

  // The request is cleared even though the load failed, unlike a code the slot does not offer.
  EXPECT_EQ(scene->slots[kSlot2].builtInModelRequest, 0.0f);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "Unable to find the file: Models/Spitfire.3ds!");
  // A missing file must leave the earlier model, paths and switches exactly as they were.
  EXPECT_TRUE(snapshot(kSlot2) == before) << "no preset, no paths, the old model";
}

// ---- the user's model -------------------------------------------------------------------------

enum class FileState { Good, Damaged, NotA3ds, Cancelled };

struct UserModelCase {
  const char* name;
  FileState state;
};

// clang-format off
const UserModelCase kUserModelCases[] = {
  {"a good file replaces the model",                  FileState::Good},
  {"a file ending inside a chunk keeps the old one",  FileState::Damaged},
  {"a file of another kind keeps the old one",        FileState::NotA3ds},
  {"a cancelled chooser changes nothing",             FileState::Cancelled},
};
// clang-format on

TEST_F(ModelSlotRequests, UserModelReplacesTheSlotOnlyWhenItLoads) {
  writePicture("Textures/Paint.jpg", kRed);
  // The good file carries one material, "Paint", whose picture is the red JPEG written above.
  const std::vector<uint8_t> good = squareFile(15.0f, "Paint", "Textures/Paint.jpg").bytes();
  for (const UserModelCase& c : kUserModelCases) {
    SCOPED_TRACE(c.name);
    // The shell keeps its records across loop iterations, so each case clears them before checking
    // counts.
    shell.messages.clear();
    shell.events.clear();
    shell.fileRequests.clear();
    shell.materialListed.clear();
    const std::string file = folder() + "/Models/Mine.3ds";
    std::vector<uint8_t> bytes = good;
    // Dropping the last 9 bytes leaves the file ending partway through a chunk.
    if (c.state == FileState::Damaged) bytes.resize(bytes.size() - 9);
    // Eight bytes that start like a BMP image, not a 3DS chunk.
    if (c.state == FileState::NotA3ds) bytes = {'B', 'M', 0, 0, 0, 0, 0, 0};
    testimage::writeFile(file, bytes);
    // With no answer queued, the chooser comes back as if the user had cancelled it.
    if (c.state != FileState::Cancelled) shell.fileAnswers.push_back({true, file});
    giveSlotAModel(0);
    // Reset so that the check below shows whether this request set it.
    scene->view.chooserUsed = kFlagOff;
    const SlotSnapshot before = snapshot(0);
    scene->slots[0].loadModelRequest = kFlagOn;

    serveModelSlotRequests(*frame, 0);

    ModelSlot& s = scene->slots[0];
    // The request is cleared in all four cases, whether the load worked, failed or was cancelled.
    EXPECT_EQ(s.loadModelRequest, 0.0f);
    ASSERT_EQ(shell.fileRequests.size(), 1u);
    EXPECT_EQ(shell.fileRequests[0].title, "Load 3DS Model");
    EXPECT_EQ(shell.fileRequests[0].filter, "3DS Model Files (*.3ds)|*.3ds");
    EXPECT_EQ(shell.fileRequests[0].defaultExtension, "3ds");
    EXPECT_EQ(shell.fileRequests[0].initialName, "*3ds");
    ASSERT_FALSE(shell.events.empty());
    // The deck is shown again after the chooser in every case, including a cancel.
    EXPECT_EQ(shell.events.back(), "deck:show");
    EXPECT_EQ(flagOn(scene->view.chooserUsed), c.state != FileState::Cancelled);
    if (c.state == FileState::Good) {
      EXPECT_TRUE(shell.messages.empty());
      EXPECT_EQ(store->record(store::kFirstSlot).objectCount, 1);
      EXPECT_EQ(s.modelPath, file);
      // The stored path is the full absolute path, so its length is that string's size.
      EXPECT_EQ(s.modelPathLength, static_cast<float>(file.size()));
      EXPECT_TRUE(flagOn(s.materialTexturesOn));
      // A user file clears the scene-wide catalogue choice.
      EXPECT_TRUE(flagOff(scene->slotsShared.builtInModelChosen));
      // Material 0's texture name becomes nonzero once the Paint picture is uploaded.
      EXPECT_NE(store->textureTable(store::kFirstSlot)->names[0], 0u) << "material texture built";
      // The old model's names go first.
      EXPECT_EQ(shell.materialListed,
                (std::vector<std::pair<int, std::string>>{{0, "<clear>"}, {0, "Paint"}}));
      // The remaining checks apply only to the cases where the load did not happen.
      continue;
    }
    EXPECT_TRUE(snapshot(0) == before);
    // The old names are cleared only once a file has loaded; a failure or cancel lists nothing.
    EXPECT_TRUE(shell.materialListed.empty());
    if (c.state == FileState::Cancelled) {
      EXPECT_TRUE(shell.messages.empty());
    } else {
      ASSERT_EQ(shell.messages.size(), 1u);
      // The message must name the file that could not be read.
      EXPECT_NE(shell.messages[0].text.find(file), std::string::npos) << shell.messages[0].text;
    }
  }
}

TEST_F(ModelSlotRequests, UserModelFindsThePicturesBesideItsFile) {
  // The model's folder holds its picture; the current directory does not.
  writePicture("Models/Hull.jpg", kRed);
  const std::string file = folder() + "/Models/Beside.3ds";
  // The material names "Hull.jpg" with no folder; only Models/Hull.jpg exists, so the load
  // succeeds only if pictures are looked up next to the model.
  testimage::writeFile(file, squareFile(15.0f, "Hull", "Hull.jpg").bytes());
  shell.fileAnswers.push_back({true, file});
  scene->slots[2].loadModelRequest = kFlagOn;

  serveModelSlotRequests(*frame, 2);

  EXPECT_TRUE(shell.messages.empty());
  // The built texture shows that the picture beside the model was found and uploaded.
  EXPECT_NE(store->textureTable(store::kFirstSlot + 2)->names[0], 0u);
}

// ---- pictures ---------------------------------------------------------------------------------

TEST_F(ModelSlotRequests, SkinReplacesMaterialTexturesAndACancelKeepsTheOldPicture) {
  writePicture("Textures/Skin.jpg", kRed);
  // An empty answer stands for a cancelled chooser.
  for (const char* answer : {"Textures/Skin.jpg", ""}) {
    const bool cancelled = std::string(answer).empty();
    SCOPED_TRACE(cancelled ? "cancelled" : "chosen");
    // Each pass starts again from skin path "Textures/Old.jpg" and texture 77.
    giveSlotAModel(kSlot2);
    ModelSlot& s = scene->slots[kSlot2];
    s.materialTexturesOn = kFlagOn;
    s.userSkinLoaded = kFlagOff;
    scene->view.pictureAbsolutePath = kFlagOff;
    shell.fileRequests.clear();
    // Each queued answer holds whether the chooser was confirmed and the path it returns.
    shell.fileAnswers.push_back({!cancelled, answer});
    s.loadSkinRequest = kFlagOn;

    serveModelSlotRequests(*frame, kSlot2);

    ASSERT_EQ(shell.fileRequests.size(), 1u);
    EXPECT_EQ(shell.fileRequests[0].title, "Choose Files");
    EXPECT_EQ(shell.fileRequests[0].filter, "Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||");
    EXPECT_EQ(s.loadSkinRequest, 0.0f);
    // A cancelled chooser changes nothing the user would see.
    EXPECT_EQ(flagOn(s.userSkinLoaded), !cancelled);
    EXPECT_EQ(flagOff(s.materialTexturesOn), !cancelled);
    EXPECT_EQ(flagOn(scene->view.pictureAbsolutePath), !cancelled);
    // 77 comes from giveSlotAModel; any other name means a new picture was uploaded.
    EXPECT_EQ(s.skinTexture != 77u, !cancelled);
    EXPECT_EQ(s.skinPath, cancelled ? "Textures/Old.jpg" : answer)
        << "the path names the picture shown";
  }
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(ModelSlotRequests, ShinyAndLightsPicturesLoadAtOnce) {
  writePicture("Textures/Glow.jpg", kRed);
  using Serve = void (*)(SceneState&, ModelStore&, Shell&, int);
  struct OverlayCase {
    const char* name;
    Serve serve;
    // Pointers to members let each case name its own request flag and texture field.
    float ModelSlot::*request;
    TextureName ModelSlot::*texture;
  };
  const OverlayCase cases[] = {
      {"Load Shiny", serveLoadShinyRequest, &ModelSlot::loadShinyRequest, &ModelSlot::shinyTexture},
      {"Load Lights", serveLoadLightsRequest, &ModelSlot::loadLightsRequest,
       &ModelSlot::lightsTexture},
  };
  for (const OverlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    ModelSlot& s = scene->slots[kSlot2];
    s.userSkinLoaded = kFlagOff;
    // Zeroed first, so a nonzero name afterwards proves this request loaded the picture.
    s.*(c.texture) = 0;
    shell.events.clear();
    shell.fileAnswers.push_back({true, "Textures/Glow.jpg"});
    s.*(c.request) = kFlagOn;
    c.serve(*scene, *store, shell, kSlot2);
    EXPECT_EQ(s.*(c.request), 0.0f);
    EXPECT_NE(s.*(c.texture), 0u);
    EXPECT_TRUE(flagOn(s.userSkinLoaded));
    EXPECT_TRUE(flagOn(scene->view.chooserUsed));
    // Events were cleared before the call, so this is exactly one chooser followed by one reshow
    // of the deck.
    EXPECT_EQ(shell.events, (std::vector<std::string>{"chooser:Choose Files", "deck:show"}));
  }
}

struct MaterialCase {
  const char* name;
  int32_t selected;     // selectedMaterial
  bool answered;        // the chooser was confirmed with a picture
  // Traced through the objects below: selection 0 gives object 0, whose material is 2; selection 1
  // gives object 1, whose material is 0.
  int changedMaterial;  // the table entry that changes, -1 none
  int texturedObject;   // the object that becomes textured, -1 none
};

// The model has three objects on materials 2, 0 and -1 (a name that matched none).
// clang-format off
const MaterialCase kMaterialCases[] = {
  {"the first line textures object 0's material",  0,  true,  2,  0},
  {"the second line textures object 1's material", 1,  true,  0,  1},
  {"an object without material loads nothing",     2,  true,  -1, -1},
  {"a line below the objects loads nothing",       3,  true,  -1, -1},
  {"no selection loads nothing",                   -1, true,  -1, -1},
  {"a cancelled chooser keeps colour and picture", 0,  false, -1, -1},
};
// clang-format on

TEST_F(ModelSlotRequests, MaterialTextureGoesToTheSelectedObjectsMaterial) {
  writePicture("Textures/Hull.jpg", kRed);
  for (const MaterialCase& c : kMaterialCases) {
    SCOPED_TRACE(c.name);
    ModelData& model = store->record(store::kFirstSlot + kSlot2);
    model = ModelData{};
    model.materials.resize(3);
    model.materialCount = 3;
    model.objects.resize(3);
    model.objectCount = 3;
    const int32_t materialOf[3] = {2, 0, -1};
    // Object 2's material index of -1 means its name matched none of the model's materials.
    for (int i = 0; i < 3; ++i) model.objects[i].materialIndex = materialOf[i];
    ModelTextureTable& table = *store->textureTable(store::kFirstSlot + kSlot2);
    // All entries start at 0, so any nonzero entry afterwards was set by this request.
    for (TextureName& name : table.names) name = 0;
    ModelSlot& s = scene->slots[kSlot2];
    s.selectedMaterial = c.selected;
    s.materialTexturesOn = kFlagOff;
    shell.fileAnswers.push_back({c.answered, c.answered ? "Textures/Hull.jpg" : ""});
    shell.events.clear();
    s.loadMaterialTextureRequest = kFlagOn;

    serveMaterialTextureRequest(*scene, *store, shell, kSlot2);

    EXPECT_EQ(s.loadMaterialTextureRequest, 0.0f);
    // Confirming the chooser turns material textures on even in the cases where no table entry
    // changes.
    EXPECT_EQ(flagOn(s.materialTexturesOn), c.answered);
    for (int m = 0; m < kModelTextureCount; ++m) {
      // Every entry is checked, so a texture written to the wrong material also fails.
      EXPECT_EQ(table.names[m] != 0, m == c.changedMaterial) << "table entry " << m;
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(model.objects[i].hasTexture != 0, i == c.texturedObject) << "object " << i;
    }
    // The chooser opens and the deck is shown again in every case, including the cancelled one.
    EXPECT_EQ(shell.events, (std::vector<std::string>{"chooser:Choose Files", "deck:show"}));
  }
}

// No model is put into slot 0 here, so selection 0 names no object and the confirmed picture has
// nowhere to go.
TEST_F(ModelSlotRequests, MaterialTextureWithoutAModelLoadsNothing) {
  ModelSlot& s = scene->slots[0];
  s.selectedMaterial = 0;
  writePicture("Textures/Hull.jpg", kRed);
  shell.fileAnswers.push_back({true, "Textures/Hull.jpg"});
  s.loadMaterialTextureRequest = kFlagOn;
  serveMaterialTextureRequest(*scene, *store, shell, 0);
  EXPECT_EQ(store->textureTable(store::kFirstSlot)->names[0], 0u);
  EXPECT_TRUE(shell.messages.empty());
}

// ---- the "Add Model Part" dialog ----------------------------------------------------------------

TEST_F(ModelSlotRequests, EveryAddOnRequestOpensAnotherDialog) {
  // Holds the dialog that each of the two requests leaves in view.addModelPartDialog.
  void* opened[2] = {};
  for (void*& dialog : opened) {
    scene->slots[0].addOnPartRequest = kFlagOn;
    serveModelSlotRequests(*frame, 0);
    // Serving clears the request, so it does not open a dialog again on the next frame.
    EXPECT_EQ(scene->slots[0].addOnPartRequest, 0.0f);
    dialog = scene->view.addModelPartDialog;
    EXPECT_NE(dialog, nullptr);
  }
  // A second request opens a new dialog rather than reusing the first.
  EXPECT_NE(opened[0], opened[1]);
  EXPECT_EQ(shell.events, (std::vector<std::string>{"create:addmodelpart", "create:addmodelpart"}));
}

}  // namespace
}  // namespace vantorix
