// The "Background Controls" page on Qt's offscreen platform, against a scene of the test's own:
// its controls and their texts, what making the page shows, and a few actions through the
// widgets as the user works them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <iterator>
#include <memory>

#include "assets/ModelData.h"
#include "environment/BackgroundPage.h"
#include "environment/Planets.h"
#include "environment/SkyBox.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

class BackgroundPageTest : public ::testing::Test {
 protected:
  // Makes one QApplication for the whole test binary unless another suite already made it. argc
  // and argv are static because QApplication keeps references to them for as long as it lives.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "app_ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  // sceneOf reads scene_ each time it is called, so moving scene_ away in a test makes the page
  // see no scene. withRenderingContext also returns early without a scene. It counts each run in
  // renderingWork_, which lets the tests check how many loads went through the view's context.
  DeckContext context() {
    DeckContext c;
    c.shell = &shell_;
    c.sceneOf = [this] { return scene_.get(); };
    c.withRenderingContext = [this](const DeckContext::RenderingWork& work) {
      if (!scene_) return;
      ++renderingWork_;
      work(*scene_, *store_, shell_);
    };
    return c;
  }

  // The page's window made as its tab makes it the first time it shows.
  void makePage() {
    // A second call replaces both the host and the page, so a test can change the scene and make
    // the page again from it.
    host_ = std::make_unique<QWidget>();
    new QVBoxLayout(host_.get());
    // The page is built from the context alone and makes its widgets only in createWindow, under
    // the host's layout.
    page_ = std::make_unique<CmyPage2>(context());
    page_->createWindow(host_.get());
  }

  // Controls are found by an objectName that is their number in decimal. A missing one records a
  // non-fatal failure naming the number and yields nullptr, so callers that go on test the result.
  template <typename Control>
  Control* control(int number) {
    auto* found = host_->findChild<Control*>(QString::number(number));
    EXPECT_NE(found, nullptr) << "control " << number;
    return found;
  }

  // The user picks `item` from the list.
  static void pick(QComboBox* combo, int item) {
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is emitted by hand to match what a real pick sends.
    combo->setCurrentIndex(item);
    Q_EMIT combo->activated(item);
  }

  // Selecting all first makes the first key replace the old text. Each character goes in as a key
  // press carrying that text, so the box edits as under typing and emits textEdited, which setText
  // would not.
  static void type(QLineEdit* box, const QString& text) {
    box->selectAll();
    for (const QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QCoreApplication::sendEvent(box, &press);
    }
  }

  std::unique_ptr<SceneState> scene_ = makeSceneState();
  std::unique_ptr<ModelStore> store_ = std::make_unique<ModelStore>();
  HeadlessShell shell_;
  // Incremented only when withRenderingContext found a scene and ran the work.
  int renderingWork_ = 0;
  std::unique_ptr<CmyPage2> page_;  // goes after the host: its window lives there
  // Members are destroyed in reverse order, so host_ and the widgets under it go before page_.
  std::unique_ptr<QWidget> host_;
};

TEST_F(BackgroundPageTest, EveryControlIsThereWithItsText) {
  makePage();
  struct Labelled {
    int number;
    const char* text;
  };
  // Texts are compared exactly, doubled and trailing spaces included, e.g. "Key  Rotate Planets X
  // Y Z" and "Set Planet detail ".
  const Labelled buttons[] = {
      {1065, "Load Textures"},
      {1382, "Clouds"},
      {1018, "Set Planet detail "},
      {1125, "Load MapTexture"},
      {1002, "Load Map Detail"},
      {1003, "Load RAW Map"},
      {1010, "Multi Textured"},
      {1063, "Free Rotate Planets X Y Z"},
      {1414, "Key  Rotate Planets X Y Z"},
      {1025, "Pan and Zoom Planets X Y Z"},
      {1341, "Fade"},
      {1342, "Planet Colour"},
      {1343, "Planet Fog"},
      {1344, "Fog Colour"},
      {1106, "Scale Map"},
      {1114, "Move Map"},
      {1127, "Rotate Map"},
      {1126, "Fog Off"},
      {1520, "Wireframe On/Off"},
      {1410, "Set Anti-Aliasing"},
      {1263, "Front"},
      {1080, "Back"},
      {1260, "Top"},
      {1264, "Bottom"},
      {1261, "Left"},
      {1262, "Right"},
      {1317, "SkyBox On / Off"},
  };
  // QAbstractButton covers push buttons, radios and check boxes alike; the checks below then pin
  // down which kind each one is.
  for (const Labelled& b : buttons) {
    if (auto* button = control<QAbstractButton>(b.number)) {
      EXPECT_EQ(button->text(), b.text) << b.number;
    }
  }
  // Looked up by exact type, so a control that exists but is of another kind fails here.
  for (int radio : {1063, 1414, 1025, 1341, 1342, 1343, 1344, 1106, 1114, 1127})
    EXPECT_NE(host_->findChild<QRadioButton*>(QString::number(radio)), nullptr) << radio;
  for (int box : {1018, 1520, 1410, 1317})
    EXPECT_NE(host_->findChild<QCheckBox*>(QString::number(box)), nullptr) << box;

  struct Listed {
    int number;
    QStringList items;
  };
  const Listed combos[] = {
      {1381,
       {"Select Sequences", "Snow in The Mountains", "Patrol", "Desert Run", "Flying Blocks",
        "Grand Canyon", "Warp to Earth", "Spitfire quadron", "Chase Vader", "Shuttle Re-entry",
        "Lost Amongst the Stones", "X-Wing Vs Tie Fighters", "Vanishing point", "Crash Site"}},
      {1004, {"Universe Of Stars", "Plane Stars", "Sky 1", "Sky 2", "Sky 3", "Sky 4", "Sky 5"}},
      {1015, {"Planet Earth", "The Moon", "Mars", "Jupiter", "Saturn", "Venus"}},
      {1124, {"Select Terrain", "Mountains ", "Sunset", "Planet Edge", "Fields", "Snow", "Desert"}},
      {1411,
       {"Anti-Aliase Settings ", "Set  8   x  Aliase", "Set 16  x  Aliase", "Set 32  x  Aliase",
        "Set 64  x  Aliase"}},
  };
  for (const Listed& c : combos) {
    QComboBox* combo = control<QComboBox>(c.number);
    // A missing list was already reported by control, so it is skipped rather than dereferenced.
    if (!combo) continue;
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items, c.items) << c.number;
    // Each list starts on its first item, which for several is a prompt such as "Select
    // Sequences".
    EXPECT_EQ(combo->currentIndex(), 0) << c.number;
  }

  const int sliders[] = {1054, 1055, 1056};
  const int boxes[] = {1057, 1058, 1059};
  // Sliders and edit boxes pair by index: at i = 1 slider 1055 must be named "Slider2", and box
  // 1058 must exist.
  for (int i = 0; i < 3; ++i) {
    if (auto* slider = control<QSlider>(sliders[i])) {
      EXPECT_EQ(slider->accessibleName(), QStringLiteral("Slider%1").arg(i + 1));
    }
    // The result is unused; the lookup alone checks that the box is there.
    control<QLineEdit>(boxes[i]);
  }
  control<QLineEdit>(1000);

  QStringList groups;
  // Untitled groups are skipped. The check below asks only for presence, not order, and "Height
  // Map " keeps its trailing space.
  for (QGroupBox* group : host_->findChildren<QGroupBox*>())
    if (!group->title().isEmpty()) groups << group->title();
  for (const char* title :
       {"Sky Box Selection", "Planet Selection", "Height Map ", "Sky Box Backgrounds"})
    EXPECT_TRUE(groups.contains(title)) << title;
}

TEST_F(BackgroundPageTest, TabOrderFollowsTheLayoutAndThePageFitsASmallScreen) {
  makePage();
  // From the sequence list at the top, Tab passes the groups in reading order and ends at the
  // size box at the bottom.
  const int order[] = {1381, 1004, 1015, 1065, 1382, 1018, 1124, 1125, 1002, 1003,
                       1010, 1054, 1057, 1055, 1058, 1056, 1059, 1063, 1414, 1025,
                       1341, 1342, 1343, 1344, 1106, 1114, 1127, 1126, 1520, 1410,
                       1411, 1263, 1260, 1261, 1080, 1264, 1262, 1317, 1000};
  // The walk stops early if the chain runs out.
  QWidget* at = control<QWidget>(order[0]);
  for (size_t i = 1; i < std::size(order) && at; ++i) {
    // nextInFocusChain follows Qt's focus chain. Widgets with NoFocus, such as labels and group
    // boxes, are passed over, so only controls Tab can reach are compared with the list.
    at = at->nextInFocusChain();
    while (at && at->focusPolicy() == Qt::NoFocus) at = at->nextInFocusChain();
    ASSERT_NE(at, nullptr);
    // The message names the control expected just before, which places where the order broke.
    EXPECT_EQ(at->objectName(), QString::number(order[i])) << "after " << order[i - 1];
  }
  // The page's groups fit a 1024 x 768 screen beside the deck's own frame and tabs; on a
  // smaller one the page scrolls.
  auto* scroll = host_->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // The scroll area's content widget gives the page's natural size. The 1000 x 680 bounds leave
  // room in a 1024 x 768 screen for the sheet around it.
  const QSize content = scroll->widget()->sizeHint();
  EXPECT_LE(content.width(), 1000);
  EXPECT_LE(content.height(), 680);
}

TEST_F(BackgroundPageTest, MakingThePageTicksWhatIsOnAndShowsEarthsSpin) {
  // The scene is set before the page is made because making the page is what reads it.
  Environment& env = scene_->environment;
  env.wireframeOn = kFlagOn;
  scene_->view.antiAliasOn = kFlagOn;
  env.skyBoxOn = kFlagOff;
  env.earthCloudsOn = kFlagOn;
  env.planetSliderMode = planetSliderModes::kVelocity;
  env.selectedPlanet = selectedPlanets::kMoon;
  // Moon's velocity is set while velocity mode and the Moon are chosen, yet the sliders below show
  // planet 0's spin, and 77 shows nowhere.
  env.planetVelocity[kMoon][0] = 77.0f;
  env.planetSpin[0][0] = 12.0f;
  env.planetSpin[0][1] = -400.0f;
  env.planetSpin[0][2] = 3.0f;
  env.skyBoxSize = 1234;
  makePage();

  // Each ticked box finds its click counter at 1 and the unticked sky box keeps 0, so the next
  // click of a ticked box counts as switching it off.
  EXPECT_TRUE(control<QCheckBox>(1520)->isChecked());
  EXPECT_TRUE(control<QCheckBox>(1410)->isChecked());
  EXPECT_FALSE(control<QCheckBox>(1317)->isChecked());
  EXPECT_TRUE(control<QCheckBox>(1018)->isChecked());
  EXPECT_EQ(env.wireframeClicks, 1.0f);
  EXPECT_EQ(scene_->view.antiAliasClicks, 1.0f);
  EXPECT_EQ(env.skyBoxClicks, 0.0f);
  EXPECT_EQ(env.planetDetailClicks, 1.0f);

  // In velocity mode none of the seven mode radios is ticked.
  for (int radio : {1063, 1414, 1025, 1341, 1342, 1343, 1344})
    EXPECT_FALSE(control<QRadioButton>(radio)->isChecked()) << radio;
  QSlider* slider1 = control<QSlider>(1054);
  EXPECT_EQ(slider1->minimum(), -360);
  EXPECT_EQ(slider1->maximum(), 360);
  EXPECT_EQ(slider1->value(), 12);
  // Y spin -400 is clamped to the slider's -360 floor, while its box 1058 shows the unclamped
  // "-400".
  EXPECT_EQ(control<QSlider>(1055)->value(), -360);
  EXPECT_EQ(control<QLineEdit>(1058)->text(), "-400");
  EXPECT_EQ(control<QLineEdit>(1059)->text(), "3");
  // The size box shows 50000000 even though the scene holds 1234.
  EXPECT_EQ(control<QLineEdit>(1000)->text(), "50000000");
  EXPECT_EQ(env.skyBoxSize, 1234);  // showing the starting size does not store it

  // With the rotation mode the free-rotation radio is ticked.
  env.planetSliderMode = planetSliderModes::kRotation;
  // Making the page again, now in rotation mode, ticks the free-rotation radio.
  makePage();
  EXPECT_TRUE(control<QRadioButton>(1063)->isChecked());
}

TEST_F(BackgroundPageTest, SkyBoxControlsWriteTheScene) {
  makePage();
  Environment& env = scene_->environment;
  QCheckBox* onOff = control<QCheckBox>(1317);
  onOff->click();  // on since construction: the made page lets this click switch it off
  EXPECT_EQ(env.skyBoxOn, kFlagOff);
  EXPECT_FALSE(onOff->isChecked());

  // Item 3 of the list is "Sky 2". Picking it both sets the type and switches the sky box on.
  pick(control<QComboBox>(1004), 3);
  EXPECT_EQ(env.skyBoxType, skyBoxTypes::kSky2);
  EXPECT_EQ(env.skyBoxOn, kFlagOn);
  EXPECT_FALSE(onOff->isChecked());  // the box keeps its mark until the page is made again

  // Button 1261 is "Left". Only that face's request is raised, and the front face stays off.
  control<QPushButton>(1261)->click();
  EXPECT_EQ(env.skyFaceRequest[kSkyLeft], kFlagOn);
  EXPECT_EQ(env.skyFaceRequest[kSkyFront], kFlagOff);

  // "4000" is typed key by key and ends in the scene as 4000.
  type(control<QLineEdit>(1000), "4000");
  EXPECT_EQ(env.skyBoxSize, 4000);
  // The lone "x" replaces the text; it is no number, so the stored size keeps 4000.
  type(control<QLineEdit>(1000), "x");
  EXPECT_EQ(env.skyBoxSize, 4000);
}

TEST_F(BackgroundPageTest, PlanetComboAndSlidersDriveTheChosenPlanet) {
  makePage();
  Environment& env = scene_->environment;
  // Saturn's spin is set after the page is made, so the slider can only show it once Saturn is
  // picked.
  env.planetSpin[kSaturn][0] = 25.0f;
  control<QRadioButton>(1106)->click();  // "Scale Map" first: the planet takes it back
  EXPECT_EQ(env.scaleMapMode, kFlagOn);

  // Item 4 is "Saturn". Picking it shows the planet, takes scale-map mode away from the terrain,
  // ticks free rotation and loads Saturn's X spin into slider 1.
  pick(control<QComboBox>(1015), 4);
  EXPECT_EQ(env.selectedPlanet, selectedPlanets::kSaturn);
  EXPECT_EQ(env.planetShown[kSaturn], kFlagOn);
  EXPECT_EQ(env.scaleMapMode, kFlagOff);
  EXPECT_FALSE(control<QRadioButton>(1106)->isChecked());
  EXPECT_TRUE(control<QRadioButton>(1063)->isChecked());
  EXPECT_EQ(control<QSlider>(1054)->value(), 25);
  // For Saturn the "Clouds" button is enabled and reads "Rings". Picking the Moon at the end
  // disables it.
  QPushButton* clouds = control<QPushButton>(1382);
  EXPECT_TRUE(clouds->isEnabled());
  EXPECT_EQ(clouds->text(), "Rings");

  // setValue emits valueChanged as a drag does. Only Saturn's Y spin changes, X keeps 25, and box
  // 1058 follows the slider.
  control<QSlider>(1055)->setValue(-90);  // as the user drags it
  EXPECT_EQ(env.planetSpin[kSaturn][0], 25.0f);
  EXPECT_EQ(env.planetSpin[kSaturn][1], -90.0f);
  EXPECT_EQ(control<QLineEdit>(1058)->text(), "-90");

  // Fade: slider 1 alone on 0..100; typing in its box sets the fade too.
  control<QRadioButton>(1341)->click();
  // Fade mode sets slider 1 to 0..100 and disables the Y slider and the Z box.
  EXPECT_EQ(control<QSlider>(1054)->maximum(), 100);
  EXPECT_FALSE(control<QSlider>(1055)->isEnabled());
  EXPECT_FALSE(control<QLineEdit>(1059)->isEnabled());
  // Box 1057 belongs to slider 1, so typing 40 sets Saturn's fade and moves the slider to 40.
  type(control<QLineEdit>(1057), "40");
  EXPECT_EQ(env.planetFade[kSaturn], 40.0f);
  EXPECT_EQ(control<QSlider>(1054)->value(), 40);

  pick(control<QComboBox>(1015), 1);
  EXPECT_FALSE(clouds->isEnabled());
}

TEST_F(BackgroundPageTest, TerrainControlsWriteTheScene) {
  makePage();
  Environment& env = scene_->environment;
  // Item 2 of the terrain list is "Sunset". Picking it also switches the terrain on.
  pick(control<QComboBox>(1124), 2);
  EXPECT_EQ(env.terrainChoice, terrainChoices::kSunset);
  EXPECT_EQ(env.terrainShown, kFlagOn);

  control<QRadioButton>(1106)->click();
  // In scale-map mode slider 3 writes the terrain's Z scale and its box 1059.
  control<QSlider>(1056)->setValue(30);
  EXPECT_EQ(env.terrainScale[2], 30.0f);
  EXPECT_EQ(control<QLineEdit>(1059)->text(), "30");
  type(control<QLineEdit>(1057), "99");  // the boxes reach only the planets
  // The terrain's X scale stays 0 after the 99 typed in box 1057.
  EXPECT_EQ(env.terrainScale[0], 0.0f);

  QPushButton* fog = control<QPushButton>(1126);
  // The first click turns the fog on, relabels the button "Fog On" and unticks "Scale Map", so
  // slider 1 then drives the fog's far distance: 70.
  fog->click();
  EXPECT_EQ(fog->text(), "Fog On");
  EXPECT_EQ(scene_->lighting.terrainFogOn, kFlagOn);
  EXPECT_FALSE(control<QRadioButton>(1106)->isChecked());
  control<QSlider>(1054)->setValue(70);
  EXPECT_EQ(scene_->lighting.terrainFogFar, 70.0f);
  // A second click turns the fog off again and restores the "Fog Off" label.
  fog->click();
  EXPECT_EQ(fog->text(), "Fog Off");
  EXPECT_EQ(scene_->lighting.terrainFogOn, kFlagOff);

  // "Load RAW Map" only raises the scene's request flag.
  control<QPushButton>(1003)->click();
  EXPECT_EQ(env.loadHeightMapRequest, kFlagOn);
  EXPECT_TRUE(shell_.fileRequests.empty());  // the frame opens the chooser
  control<QPushButton>(1010)->click();
  EXPECT_EQ(env.multitextureOn, kFlagOn);
  control<QCheckBox>(1520)->click();
  // Clicking the box turns the wireframe on.
  EXPECT_EQ(env.wireframeOn, kFlagOn);
}

TEST_F(BackgroundPageTest, AntiAliasingBoxAndCombo) {
  makePage();
  ViewWindow& view = scene_->view;
  // The sample count starts at 8 so the change made by the pick can be seen.
  view.antiAliasSamples = 8;
  // Item 4 gives 32 samples. Item 0, the prompt, leaves the count at 32.
  pick(control<QComboBox>(1411), 4);
  EXPECT_EQ(view.antiAliasSamples, 32);
  pick(control<QComboBox>(1411), 0);
  EXPECT_EQ(view.antiAliasSamples, 32);
  // Ticking the box turns anti-aliasing on and sets mode 2.
  control<QCheckBox>(1410)->click();
  EXPECT_EQ(view.antiAliasOn, kFlagOn);
  EXPECT_EQ(view.antiAliasMode, 2);
}

TEST_F(BackgroundPageTest, SelectSequencesLoadsNothingAndAListedOneLoadsWithTheViewsContext) {
  makePage();
  QComboBox* sequences = control<QComboBox>(1381);
  // Item 0 is the "Select Sequences" prompt: it runs no work in the view's context and leaves the
  // selection at 0.
  pick(sequences, 0);
  EXPECT_EQ(renderingWork_, 0);
  EXPECT_EQ(scene_->listedSequenceSelection, 0.0f);

  // Item 8 runs one piece of work in the view's context and stores 8 as the selection.
  pick(sequences, 8);
  EXPECT_EQ(renderingWork_, 1);
  EXPECT_EQ(scene_->listedSequenceSelection, 8.0f);
}

TEST_F(BackgroundPageTest, PlanetPicturesLoadAtOnceWithTheViewsContext) {
  makePage();
  // Earth is picked first so that "Clouds" is enabled and can be clicked.
  pick(control<QComboBox>(1015), 0);
  control<QPushButton>(1065)->click();
  control<QPushButton>(1382)->click();
  // Each of the two buttons ran its load once in the view's context, and each load asked the shell
  // for a file.
  EXPECT_EQ(renderingWork_, 2);
  ASSERT_EQ(shell_.fileRequests.size(), 2u);  // cancelled: the textures stay
  // The filter text is compared exactly as the shell received it.
  EXPECT_EQ(shell_.fileRequests[1].filter, "C++ Files (*.jpg)|*.*|All Files (*.*)|*.*||");
}

TEST_F(BackgroundPageTest, WithoutASceneTheControlsChangeNothing) {
  makePage();
  // With scene_ moved out, sceneOf returns nullptr and withRenderingContext returns before doing
  // any work.
  std::unique_ptr<SceneState> kept = std::move(scene_);
  pick(control<QComboBox>(1004), 2);
  pick(control<QComboBox>(1015), 3);
  control<QRadioButton>(1106)->click();
  control<QPushButton>(1126)->click();
  control<QSlider>(1054)->setValue(10);
  type(control<QLineEdit>(1000), "5");
  scene_ = std::move(kept);
  // After the scene is put back, every value is still what the fresh scene started with, 50000000
  // for the sky box size among them.
  EXPECT_EQ(scene_->environment.skyBoxType, 0.0f);
  EXPECT_EQ(scene_->environment.selectedPlanet, 0.0f);
  EXPECT_EQ(scene_->environment.scaleMapMode, kFlagOff);
  EXPECT_EQ(scene_->lighting.terrainFogOn, kFlagOff);
  EXPECT_EQ(scene_->environment.skyBoxSize, 50000000);
}

}  // namespace
}  // namespace vantorix
