// The "Settings", "Tunnel" and "Static Models" pages on Qt's offscreen platform, each made
// inside a host widget of the test's own and working on a scene of the test's own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/ControlDeck.h"
#include "environment/Tunnel.h"
#include "environment/TunnelPage.h"
#include "models/StaticModels.h"
#include "models/StaticModelsPage.h"
#include "platform/HeadlessShell.h"
#include "render/SettingsPage.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

// A control as the page tables name it: its number, what kind of widget, its text.
enum class Kind { Button, Slider, Edit, Combo };
// Each entry names a widget by its object name, the decimal form of number, which control() looks
// up; for Kind::Edit the text is left empty and only the widget's presence is checked.
struct Control {
  int number;
  Kind kind;
  QString text;  // button caption; for a slider "min..max"; for a combo its items joined by |
};

// gtest builds a fresh fixture for every test, so each test starts with its own scene, shell and
// host widget, and page_ holds only the page opened last.
class DeckPagesTest : public ::testing::Test {
 protected:
  // QApplication keeps using argc and argv for its whole life, so both have static storage; the
  // instance check lets several suites in one process share a single application object.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "app_ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  DeckContext context() {
    DeckContext c;
    c.shell = &shell_;
    // The lambda reads sceneGone_ on every call, so a test can hide the scene after the page is
    // made and the page then receives nullptr, as PagesChangeNothingWithoutAScene does.
    c.sceneOf = [this] { return sceneGone_ ? nullptr : scene_.get(); };
    return c;
  }

  // Makes the page's window as its tab does when first shown.
  template <typename Page>
  Page& open() {
    // The reference to the concrete page is taken before ownership moves into page_, whose type is
    // only CDeckPage, so callers still get the derived type; opening a second page destroys the
    // first.
    auto page = std::make_unique<Page>(context());
    Page& made = *page;
    page_ = std::move(page);
    page_->createWindow(&host_);
    return made;
  }

  template <typename Widget>
  Widget* control(int number) const {
    // findChild searches the whole window tree by object name; a missing control throws instead of
    // returning null, so the test fails with the control's number rather than crashing on a null
    // pointer.
    Widget* w = page_->window()->findChild<Widget*>(QString::number(number));
    if (!w) throw std::runtime_error("no control " + std::to_string(number));
    return w;
  }
  QAbstractButton* button(int number) const { return control<QAbstractButton>(number); }
  QSlider* slider(int number) const { return control<QSlider>(number); }
  QLineEdit* edit(int number) const { return control<QLineEdit>(number); }
  QComboBox* combo(int number) const { return control<QComboBox>(number); }

  // SCOPED_TRACE tags every failure with the control's number; for a combo an empty last item
  // still adds a trailing '|', which is why the Static Models model list ends with one.
  void expectControls(const std::vector<Control>& controls) const {
    for (const Control& c : controls) {
      SCOPED_TRACE(c.number);
      switch (c.kind) {
        case Kind::Button:
          EXPECT_EQ(button(c.number)->text(), c.text);
          break;
        case Kind::Slider:
          EXPECT_EQ(QStringLiteral("%1..%2")
                        .arg(slider(c.number)->minimum())
                        .arg(slider(c.number)->maximum()),
                    c.text);
          EXPECT_EQ(slider(c.number)->orientation(), Qt::Horizontal);
          break;
        case Kind::Edit:
          edit(c.number);
          break;
        case Kind::Combo: {
          QStringList items;
          for (int i = 0; i < combo(c.number)->count(); ++i) items << combo(c.number)->itemText(i);
          EXPECT_EQ(items.join('|'), c.text);
          break;
        }
      }
    }
  }

  // Collects every group box title under the window and checks each wanted title is among them;
  // extra groups and their order are ignored.
  void expectGroups(const QStringList& titles) const {
    QStringList found;
    for (const QGroupBox* group : page_->window()->findChildren<QGroupBox*>())
      found << group->title();
    for (const QString& title : titles) EXPECT_TRUE(found.contains(title)) << title.toStdString();
  }

  // The page fits a 1024 x 768 screen with the sheet's frame and tabs around it.
  void expectFitsTheScreen() const {
    // 1000 x 680 leaves 24 x 88 pixels of a 1024 x 768 screen for the sheet's frame and tabs.
    const QSize size = page_->window()->sizeHint();
    EXPECT_LE(size.width(), 1000);
    EXPECT_LE(size.height(), 680);
  }

  // As the user types: the box's text is replaced key by key.
  static void typeInto(QLineEdit* box, const QString& text) {
    // selectAll makes the first key replace the old text; each character is sent as a KeyPress
    // carrying only text and key code 0, with no release, so the box's text changes once per key,
    // for "-95" as "-", "-9", "-95".
    box->selectAll();
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(box, &press);
    }
  }

  // As the user picks an item from the list.
  static void chooseItem(QComboBox* box, int item) {
    // setCurrentIndex alone does not emit activated, which is the signal a user's pick raises, so
    // it is emitted by hand, and it fires even when the index was already current.
    box->setCurrentIndex(item);
    Q_EMIT box->activated(item);
  }

  // Each test gets a new scene from makeSceneState, so values set in one test never leak into the
  // next.
  std::unique_ptr<SceneState> scene_ = makeSceneState();
  bool sceneGone_ = false;
  HeadlessShell shell_;
  QWidget host_;
  // Declared last, page_ is destroyed before host_ and the scene; TearDown drops it even earlier,
  // while the rest of the fixture is still whole.
  std::unique_ptr<CDeckPage> page_;

  // The layout must exist before open() passes host_ to createWindow.
  void SetUp() override { host_.setLayout(new QVBoxLayout); }
  void TearDown() override { page_.reset(); }
};

// ---- "Settings" -----------------------------------------------------------------------------

TEST_F(DeckPagesTest, SettingsHasItsControls) {
  open<CmyPage4>();
  std::vector<Control> controls = {
      {1014, Kind::Slider, "0..100"},
      {1370, Kind::Slider, "0..100"},
      {1084, Kind::Slider, "-360..360"},
      {1085, Kind::Slider, "-360..360"},
      {1086, Kind::Slider, "-360..360"},
      {1087, Kind::Edit, {}},
      {1088, Kind::Edit, {}},
      {1089, Kind::Edit, {}},
      {1349, Kind::Button, "Environment Light"},
      {1350, Kind::Button, "Spot Light Top"},
      {1352, Kind::Button, "Spot Light Bottom"},
      {1351, Kind::Button, "Single Model Light"},
      {1368, Kind::Button, "Seperate Easrth Light"},
      {1003, Kind::Button, "Help"},
  };
  // The model light boxes are not numbered in one run (1369 follows 1367), so they are listed with
  // one number per slot, while the slot buttons run from 1353 upward; both kinds carry the caption
  // "Model N".
  const int modelLightBoxes[] = {1361, 1362, 1363, 1364, 1365, 1366, 1367, 1369};
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    const QString name = QStringLiteral("Model %1").arg(slot + 1);
    controls.push_back({1353 + slot, Kind::Button, name});
    controls.push_back({modelLightBoxes[slot], Kind::Button, name});
  }
  expectControls(controls);
  expectGroups({"Movement Speed", "Yaw Speed", "Spot Light Selector", "Model Light Selector"});
  EXPECT_EQ(slider(1084)->accessibleName(), "Slider1");
  expectFitsTheScreen();

  // Help records exactly one opened document, and its path names the light dialog's help file.
  button(1003)->click();
  ASSERT_EQ(shell_.openedDocuments.size(), 1u);
  EXPECT_NE(shell_.openedDocuments[0].find("LightDialog.rtf"), std::string::npos);
}

// Slot index 2 is slot 3, whose box is 1363; spotTarget 8 marks spot button 1356, which is 1353 +
// 3, slot 4, so the target holds twice the slot number, as 1357 giving 10 confirms below.
TEST_F(DeckPagesTest, SettingsCreationMarksLitSlotsAndShowsTheModelLight) {
  scene_->slots[2].modelLightOn = kFlagOn;
  scene_->lighting.modelLightPosition[1] = -40;
  scene_->navigation.movementSpeed = 25;
  scene_->navigation.yawSpeed = 400;  // beyond the slider: it stops at its end
  scene_->lighting.spotTarget = 8;
  open<CmyPage4>();
  // Creation itself counts one click on the lit slot and switches the light mode to 6.
  EXPECT_EQ(scene_->slots[2].modelLightClicks, 1);
  EXPECT_EQ(scene_->lighting.lightMode, 6);
  EXPECT_TRUE(button(1363)->isChecked());
  EXPECT_FALSE(button(1361)->isChecked());
  EXPECT_EQ(slider(1085)->value(), -40);
  EXPECT_EQ(edit(1088)->text(), "-40");
  EXPECT_EQ(slider(1014)->value(), 25);
  // yawSpeed 400 is clamped by the slider to its maximum of 100 for display only.
  EXPECT_EQ(slider(1370)->value(), 100);
  EXPECT_EQ(scene_->navigation.yawSpeed, 400);  // showing changes nothing
  EXPECT_TRUE(button(1356)->isChecked());       // spot light on slot 4
  for (int radio : {1349, 1350, 1351, 1352, 1368}) EXPECT_FALSE(button(radio)->isChecked());

  // The next click on the lit slot's box switches its light off.
  button(1363)->click();
  EXPECT_EQ(scene_->slots[2].modelLightOn, kFlagOff);
  EXPECT_FALSE(button(1363)->isChecked());
}

TEST_F(DeckPagesTest, SettingsRadiosChooseWhatTheSlidersEdit) {
  struct Case {
    int radio;
    float mode;
    float spotFromBelow;
    float* shown;  // the triple the sliders show afterwards
  };
  // Distinct first components (11, 22, 33, and offset 2) let each case tell which triple the
  // sliders show.
  LightingFog& l = scene_->lighting;
  l.environmentLightPosition[0] = 11;
  l.spotPosition[0] = 22;
  l.earthLightPosition[0] = 33;
  scene_->slots[0].slotLightOffset[0] = 2;
  // The cases run in this order on one page; spotFromBelow is expected at 2 only after the top
  // spot and at 4 from the bottom spot on.
  const Case cases[] = {
      {1350, 4, 2, l.spotPosition},
      {1352, 4, 4, l.spotPosition},
      {1368, 10, 4, l.earthLightPosition},
      {1351, 8, 4, nullptr},  // slot 1's offset, shown x 30
      {1349, 2, 4, l.environmentLightPosition},
  };
  open<CmyPage4>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    button(c.radio)->click();
    EXPECT_TRUE(button(c.radio)->isChecked());
    EXPECT_EQ(l.lightMode, c.mode);
    EXPECT_EQ(l.spotFromBelow, c.spotFromBelow);
    // For the single model light the sliders show slot 1's offset times 30: 2 x 30 gives 60.
    const int want = c.shown ? int(c.shown[0]) : 60;
    EXPECT_EQ(slider(1084)->value(), want);
    EXPECT_EQ(edit(1087)->text(), QString::number(want));
  }
  // After the spot radios have been clicked the spot light is left switched on.
  EXPECT_EQ(l.spotLightOn, kFlagOn);
}

TEST_F(DeckPagesTest, SettingsSingleModelLightStoresOffsetsInThirtieths) {
  open<CmyPage4>();
  button(1351)->click();
  EXPECT_TRUE(button(1361)->isChecked());  // the selector marks slot 1
  // 59 / 30 truncates to an offset of 1, and the box then shows 1 x 30 = 30 rather than the
  // slider's 59.
  slider(1084)->setValue(59);
  EXPECT_EQ(scene_->slots[0].slotLightOffset[0], 1);
  EXPECT_EQ(edit(1087)->text(), "30");

  typeInto(edit(1089), "-95");
  // -95 / 30 truncates toward zero to -3, and the slider snaps to -3 x 30 = -90.
  EXPECT_EQ(scene_->slots[0].slotLightOffset[2], -3);
  EXPECT_EQ(slider(1086)->value(), -90);
  EXPECT_EQ(scene_->slots[0].slotLightOffset[0], 1);  // typing moves no other value

  // The speed sliders are stored by the same move.
  slider(1370)->setValue(12);
  // Moving a speed slider stores yawSpeed directly (12), and the offset just stored stays at 1.
  EXPECT_EQ(scene_->navigation.yawSpeed, 12);
  EXPECT_EQ(scene_->slots[0].slotLightOffset[0], 1);

  // Outside the single model light typed values change nothing.
  button(1349)->click();
  typeInto(edit(1087), "50");
  // With the environment light chosen, typing 50 moves neither the stored position nor the slider.
  EXPECT_EQ(scene_->lighting.environmentLightPosition[0], 0);
  EXPECT_EQ(slider(1084)->value(), 0);
}

TEST_F(DeckPagesTest, SettingsModelLightBoxesToggleOrPickTheEditedSlot) {
  open<CmyPage4>();
  // Outside the single model light a box toggles its slot's light.
  button(1364)->click();
  EXPECT_EQ(scene_->slots[3].modelLightOn, kFlagOn);
  EXPECT_EQ(scene_->lighting.lightMode, 6);
  EXPECT_TRUE(button(1364)->isChecked());
  slider(1086)->setValue(45);
  EXPECT_EQ(scene_->lighting.modelLightPosition[2], 45);

  // Slot 1's box switches slot 2's light off, and counts clicks in single model light mode.
  scene_->slots[1].modelLightOn = kFlagOn;
  // With slot 2 lit beforehand, the slot 1 box in single model light mode counts a click for slot
  // 1 and switches slot 2 off.
  button(1351)->click();
  button(1361)->click();
  EXPECT_EQ(scene_->slots[0].modelLightClicks, 1);
  EXPECT_EQ(scene_->slots[1].modelLightOn, kFlagOff);
  EXPECT_TRUE(button(1361)->isChecked());

  // Another slot's box picks the slot whose offset the sliders edit; only its box is marked.
  scene_->slots[4].slotLightOffset[1] = 3;
  // Box 1365 is slot 5: lightOffsetSlot becomes 10, twice the slot number, no click is counted,
  // and slider 1085 shows the offset 3 x 30 = 90.
  button(1365)->click();
  EXPECT_EQ(scene_->lighting.lightOffsetSlot, 10);
  EXPECT_EQ(scene_->slots[4].modelLightClicks, 0);
  EXPECT_EQ(slider(1085)->value(), 90);
  for (int box : {1361, 1362, 1363, 1364, 1366, 1367, 1369})
    EXPECT_FALSE(button(box)->isChecked()) << box;
  EXPECT_TRUE(button(1365)->isChecked());

  // "Environment Light" clears every mark; the lights themselves stay as they are.
  button(1349)->click();
  for (int box : {1361, 1364, 1365}) EXPECT_FALSE(button(box)->isChecked()) << box;
  EXPECT_EQ(scene_->slots[3].modelLightOn, kFlagOn);

  // Spot button 1357 is slot 5, so spotTarget becomes 2 x 5 = 10.
  button(1357)->click();
  EXPECT_EQ(scene_->lighting.spotTarget, 10);
}

// ---- "Tunnel" -------------------------------------------------------------------------------

TEST_F(DeckPagesTest, TunnelHasItsControls) {
  open<CmyPage12>();
  expectControls({
      {1058, Kind::Combo,
       "Tunnel Speed (X)  Tunnel Twist (Y)  Tunnel Rotate (Z)|"
       "Tunnel Position (X)  Position (Y)  Position (Z)|"
       "Tunnel Scale (X)  Scale (Y)  Scale (Z)|Tunnel Wrap (X) Wrap (Y)"},
      {1059, Kind::Slider, "-360..360"},
      {1060, Kind::Slider, "-360..360"},
      {1061, Kind::Slider, "-360..360"},
      {1062, Kind::Edit, {}},
      {1063, Kind::Edit, {}},
      {1064, Kind::Edit, {}},
      {1014, Kind::Slider, "0..360"},
      {1018, Kind::Button, "Fog On / Off"},
      {1001, Kind::Button, "Load Texture"},
      {1002, Kind::Button, "Change Color"},
      {1003, Kind::Button, "Reset"},
      {1004, Kind::Combo, "Starfield 1|Warp"},
  });
  expectFitsTheScreen();

  // Load Texture only raises a request flag in the scene; no file request reaches the shell.
  button(1001)->click();
  EXPECT_EQ(scene_->environment.tunnelTextureRequest, kFlagOn);
  EXPECT_TRUE(shell_.fileRequests.empty());
  // The preset request is twice the item index plus 2: Warp, item 1, gives 4, and Starfield 1,
  // item 0, gives 2.
  chooseItem(combo(1004), 1);
  EXPECT_EQ(scene_->environment.tunnelTypeRequest, 4);
  chooseItem(combo(1004), 0);  // chosen again, the preset is asked for again
  EXPECT_EQ(scene_->environment.tunnelTypeRequest, 2);
}

TEST_F(DeckPagesTest, TunnelCreationSwitchesTheTunnelOnAndShowsItsValues) {
  // resetTunnel gives known start values, so the slider positions below follow from them.
  resetTunnel(*scene_);
  scene_->environment.tunnelOn = kFlagOff;
  scene_->environment.tunnelRotate = -30;
  scene_->lighting.tunnelFogOn = kFlagOn;
  scene_->lighting.tunnelFogFar = 120;
  open<CmyPage12>();
  // Creation switches the tunnel on even though the scene had it off, and counts one click each
  // for the tunnel and its fog.
  EXPECT_EQ(scene_->environment.tunnelOn, kFlagOn);
  EXPECT_EQ(scene_->environment.tunnelClicks, 1);
  EXPECT_EQ(scene_->lighting.tunnelFogClicks, 1);
  EXPECT_TRUE(button(1018)->isChecked());
  EXPECT_EQ(slider(1014)->value(), 120);
  EXPECT_EQ(slider(1059)->value(), 2);
  // In the first combo item the rotate slider shows rotate times 5 (-30 x 5 = -150), while its box
  // shows the stored -30; speed is shown as is (2).
  EXPECT_EQ(slider(1061)->value(), -150);
  EXPECT_EQ(edit(1064)->text(), "-30");
  EXPECT_EQ(combo(1058)->currentIndex(), 0);

  // The button names what its next click does.
  EXPECT_EQ(button(1010)->text(), "Tunnel Off");
  button(1010)->click();
  EXPECT_EQ(scene_->environment.tunnelOn, kFlagOff);
  EXPECT_EQ(button(1010)->text(), "Tunnel On");
  button(1010)->click();
  EXPECT_EQ(scene_->environment.tunnelOn, kFlagOn);
  EXPECT_EQ(button(1010)->text(), "Tunnel Off");

  // Because creation counted a fog click, the first click turns the fog off.
  button(1018)->click();  // the fog, ticked on creation, goes off with one click
  EXPECT_EQ(scene_->lighting.tunnelFogOn, kFlagOff);
  EXPECT_FALSE(button(1018)->isChecked());
}

TEST_F(DeckPagesTest, TunnelSlidersStoreWhereTheComboSays) {
  resetTunnel(*scene_);
  open<CmyPage12>();
  // -150 / 5 stores rotate -30, and the same move writes speed and twist back from their own
  // sliders.
  slider(1061)->setValue(-150);
  EXPECT_EQ(scene_->environment.tunnelRotate, -30);
  EXPECT_EQ(edit(1064)->text(), "-30");
  EXPECT_EQ(scene_->environment.tunnelSpeed, 2);  // all three written back unchanged

  // Typing into the rotate box only moves its slider; rotate follows when a slider moves.
  typeInto(edit(1064), "10");
  // Typing 10 moves the rotate slider to 10 x 5 = 50 but stores nothing until a slider moves, when
  // rotate becomes 50 / 5 = 10.
  EXPECT_EQ(slider(1061)->value(), 50);
  EXPECT_EQ(scene_->environment.tunnelRotate, -30);
  slider(1059)->setValue(3);
  EXPECT_EQ(scene_->environment.tunnelRotate, 10);
  EXPECT_EQ(scene_->environment.tunnelSpeed, 3);

  // Any slider move, the position sliders too, copies the fog slider into tunnelFogFar.
  chooseItem(combo(1058), 1);
  EXPECT_EQ(slider(1061)->value(), 360);  // position z 360
  // The fog far value set directly to 7 is replaced by the fog slider's 50 as soon as any slider
  // moves.
  scene_->lighting.tunnelFogFar = 7;
  slider(1059)->setValue(-20);
  EXPECT_EQ(scene_->environment.tunnelPosition[0], -20);
  EXPECT_EQ(scene_->environment.tunnelPosition[2], 360);
  EXPECT_EQ(scene_->lighting.tunnelFogFar, 50);

  chooseItem(combo(1058), 2);
  typeInto(edit(1064), "-12");
  // In the scale item a typed value is stored at once and shown unscaled, unlike the rotate box.
  EXPECT_EQ(scene_->environment.tunnelScale[2], -12);
  EXPECT_EQ(slider(1061)->value(), -12);
  chooseItem(combo(1058), 3);
  // The wrap item shows wrap x as 200 on the first slider; moving the second stores wrap[1] and
  // leaves the scale just typed alone.
  EXPECT_EQ(slider(1059)->value(), 200);
  slider(1060)->setValue(150);
  EXPECT_EQ(scene_->environment.tunnelWrap[1], 150);
  EXPECT_EQ(scene_->environment.tunnelScale[2], -12);
}

TEST_F(DeckPagesTest, TunnelResetAndTheColourDialog) {
  resetTunnel(*scene_);
  open<CmyPage12>();
  // 0x0000FF00 in 0x00BBGGRR order has only the green byte set, so green becomes 1.0 and red 0.0.
  shell_.colourAnswers.push_back({true, 0x0000FF00u});  // 0x00BBGGRR: green
  button(1002)->click();
  EXPECT_EQ(scene_->environment.tunnelColourRef, 0x0000FF00u);
  EXPECT_EQ(scene_->environment.tunnelColour[1], 1.0f);
  EXPECT_EQ(scene_->environment.tunnelColour[0], 0.0f);

  chooseItem(combo(1058), 2);
  slider(1061)->setValue(40);
  scene_->lighting.tunnelFogOn = kFlagOn;
  // Reset returns the combo to its first item, clears the fog and its tick, puts the fog slider at
  // 50 and the rotate slider at 0.
  button(1003)->click();
  EXPECT_EQ(combo(1058)->currentIndex(), 0);
  EXPECT_EQ(scene_->environment.tunnelScale[2], 9000);
  EXPECT_EQ(scene_->environment.tunnelColour[0], 255);
  EXPECT_EQ(scene_->lighting.tunnelFogOn, kFlagOff);
  EXPECT_FALSE(button(1018)->isChecked());
  EXPECT_EQ(slider(1014)->value(), 50);
  EXPECT_EQ(slider(1061)->value(), 0);

  // Cancelled, the dialog still puts the last picked colour back.
  button(1002)->click();
  EXPECT_EQ(scene_->environment.tunnelColour[0], 0.0f);
  EXPECT_EQ(scene_->environment.tunnelColour[1], 1.0f);
}

// ---- "Static Models" ------------------------------------------------------------------------

class StaticModelsPageTest : public DeckPagesTest {
 protected:
  // Every set starts with one copy, so the count box shows 1 unless a test changes it.
  void SetUp() override {
    DeckPagesTest::SetUp();
    scene_->staticSetsShared.selectedSet = 4;
    for (StaticModelSet& s : scene_->staticSets) s.setCount = 1;
  }
};

TEST_F(StaticModelsPageTest, HasItsControls) {
  open<CmyPage5>();
  expectControls({
      {1004, Kind::Combo, "Static Model 1|Static Model 2"},
      {1176, Kind::Combo,
       "Select a Model|Blocks|Tree|Tie Fighter|Tie Bomber|Asteroid|Canyon|Tubes|"},
      {1101, Kind::Button, "Load Models"},
      {1002, Kind::Button, "Load Texture"},
      {1098, Kind::Button, "Rotate X Y Z"},
      {1099, Kind::Button, "Pan and Zoom X Y Z"},
      {1100, Kind::Button, "Spacing"},
      {1109, Kind::Button, "Scale"},
      {1091, Kind::Slider, "-360..360"},
      {1092, Kind::Slider, "-360..360"},
      {1093, Kind::Slider, "-360..360"},
      {1094, Kind::Edit, {}},
      {1095, Kind::Edit, {}},
      {1096, Kind::Edit, {}},
      {1000, Kind::Edit, {}},
      {1120, Kind::Button, "Reflect"},
      {1003, Kind::Button, "Glass"},
      {1123, Kind::Button, "Shiny"},
      {1339, Kind::Button, "Texture Co-ordinats"},
      {1330, Kind::Button, "Help"},
  });
  expectGroups({"Number of Models"});
  expectFitsTheScreen();

  button(1330)->click();
  ASSERT_EQ(shell_.openedDocuments.size(), 1u);
  EXPECT_NE(shell_.openedDocuments[0].find("StaticHelp.rtf"), std::string::npos);
  // Load Models and Load Texture act on the first set: both raise request flags, the texture one
  // clears userSkinLoaded, and the shell gets no file request.
  scene_->staticSets[0].userSkinLoaded = kFlagOn;
  button(1101)->click();
  button(1002)->click();
  EXPECT_EQ(scene_->staticSets[0].loadSetModelRequest, kFlagOn);
  EXPECT_EQ(scene_->staticSets[0].loadSetSkinRequest, kFlagOn);
  EXPECT_EQ(scene_->staticSets[0].userSkinLoaded, kFlagOff);
  EXPECT_TRUE(shell_.fileRequests.empty());
}

TEST_F(StaticModelsPageTest, CreationShowsTheSelectedSet) {
  StaticModelSet& set1 = scene_->staticSets[0];
  StaticModelSet& set2 = scene_->staticSets[1];
  set1.setShown = kFlagOff;
  set1.shiny = kFlagOn;
  set1.setCount = 4;
  set1.setRotation[1] = -80;
  set1.internalColoursOff = kFlagOn;
  set2.internalColoursOff = kFlagOff;
  scene_->staticSetsShared.staticTextureCoordinates = kFlagOn;
  open<CmyPage5>();
  // Creation forces set 1 to be shown, ticks Shiny from the scene and counts one shiny click, so
  // the next click switches it off.
  EXPECT_EQ(set1.setShown, kFlagOn);
  EXPECT_TRUE(button(1123)->isChecked());
  EXPECT_EQ(set1.shinyClicks, 1);
  EXPECT_EQ(edit(1000)->text(), "4");
  EXPECT_EQ(slider(1092)->value(), -80);
  EXPECT_EQ(edit(1095)->text(), "-80");
  EXPECT_TRUE(button(1098)->isChecked());
  EXPECT_TRUE(button(1339)->isChecked());
  EXPECT_EQ(combo(1004)->currentIndex(), 0);
  EXPECT_EQ(combo(1176)->currentIndex(), 0);
  // The "Internal Colors" button shows set 2's switch; a click works on the selected set.
  EXPECT_EQ(button(1102)->text(), "Internal Colors On");
  button(1102)->click();
  EXPECT_EQ(set1.internalColoursOff, kFlagOff);
  EXPECT_EQ(button(1102)->text(), "Internal Colors On");
  button(1102)->click();
  EXPECT_EQ(button(1102)->text(), "Internal Colors Off");

  button(1123)->click();  // ticked on creation: one click switches shiny off
  EXPECT_EQ(set1.shiny, kFlagOff);
  EXPECT_FALSE(button(1123)->isChecked());
}

TEST_F(StaticModelsPageTest, ChoosingSet2ShowsItAndItsValues) {
  StaticModelSet& set2 = scene_->staticSets[1];
  set2.setShown = kFlagOff;  // hidden by the menu
  set2.shiny = kFlagOn;
  set2.setCount = 6;
  set2.setRotation[0] = 30;
  open<CmyPage5>();
  EXPECT_FALSE(button(1123)->isChecked());
  // Picking set 2 stores 2 as the selected set, forces it shown, and loads its count, shiny state
  // and rotation into the controls.
  chooseItem(combo(1004), 1);
  EXPECT_EQ(scene_->staticSetsShared.selectedSet, 2);
  EXPECT_EQ(set2.setShown, kFlagOn);
  EXPECT_EQ(edit(1000)->text(), "6");
  EXPECT_TRUE(button(1123)->isChecked());
  EXPECT_EQ(slider(1091)->value(), 30);

  // "Tubes" is not offered to set 2: nothing changes; "Tree" is.
  chooseItem(combo(1176), 7);
  EXPECT_EQ(set2.builtInSetRequest, 0);
  EXPECT_EQ(scene_->staticSets[0].builtInSetRequest, 0);
  chooseItem(combo(1176), 2);
  EXPECT_EQ(set2.builtInSetRequest, 4);

  typeInto(edit(1000), "3");
  EXPECT_EQ(set2.setCount, 3);
  EXPECT_EQ(scene_->staticSets[0].setCount, 1);
  // The box takes no more copies than a set may have, and shows what the set holds.
  typeInto(edit(1000), "999");
  // The stored count is capped at kMaxSetCount; editingFinished then rewrites the box with the
  // stored value, and typing 3 afterwards restores a small count.
  EXPECT_LE(set2.setCount, kMaxSetCount);
  Q_EMIT edit(1000)->editingFinished();
  EXPECT_EQ(edit(1000)->text(), QString::number(int(set2.setCount)));
  typeInto(edit(1000), "3");

  // Back on set 1 its switches and values show, and set 1 stays as the menu left it.
  scene_->staticSets[0].setShown = kFlagOff;
  chooseItem(combo(1004), 0);
  // Choosing set 1 again does not force it shown, unlike set 2 when picked.
  EXPECT_EQ(scene_->staticSets[0].setShown, kFlagOff);
  EXPECT_EQ(edit(1000)->text(), "1");
  typeInto(edit(1000), "3");
  // The test expects motionScale to report 3 once set 1 holds three copies.
  EXPECT_EQ(motionScale(*scene_), 3);
  chooseItem(combo(1176), 7);
  EXPECT_EQ(scene_->staticSets[0].builtInSetRequest, 14);
}

TEST_F(StaticModelsPageTest, RadiosSwitchTheTripleTheSlidersDrive) {
  struct Case {
    int radio;
    float mode;
    // Captureless lambdas convert to this function pointer, so each case names the triple its
    // radio selects.
    float* (*triple)(StaticModelSet&);
  } cases[] = {
      {1099, 2, [](StaticModelSet& s) { return s.setPosition; }},
      {1100, 3, [](StaticModelSet& s) { return s.setSpacing; }},
      {1109, 4, [](StaticModelSet& s) { return s.setScale; }},
      {1098, 0, [](StaticModelSet& s) { return s.setRotation; }},
  };
  StaticModelSet& set1 = scene_->staticSets[0];
  int value = 10;
  // Assigns 20, 30, 40 and 50 to the first component of position, spacing, scale and rotation in
  // that order.
  for (const Case& c : cases) c.triple(set1)[0] = float(value += 10);
  open<CmyPage5>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    button(c.radio)->click();
    EXPECT_EQ(scene_->staticSetsShared.setSliderMode, c.mode);
    float* triple = c.triple(set1);
    EXPECT_EQ(slider(1091)->value(), int(triple[0]));
    EXPECT_EQ(edit(1094)->text(), QString::number(int(triple[0])));
    // In every mode the third slider stores the third component, and typing into the second box
    // stores the second component and moves its slider one to one.
    slider(1093)->setValue(-7);
    EXPECT_EQ(triple[2], -7);
    typeInto(edit(1095), "123");
    EXPECT_EQ(triple[1], 123);
    EXPECT_EQ(slider(1092)->value(), 123);
  }
  // Rotation keeps its 50 and scale its 40 although the sliders and boxes edited other components,
  // and set 2 is untouched.
  EXPECT_EQ(set1.setRotation[0], 50);  // each triple kept its own values
  EXPECT_EQ(set1.setScale[0], 40);
  EXPECT_EQ(scene_->staticSets[1].setPosition[2], 0);
}

TEST_F(StaticModelsPageTest, ReopenedSceneShowsWithoutChangingIt) {
  open<CmyPage5>();
  StaticModelSet& set2 = scene_->staticSets[1];
  scene_->staticSetsShared.selectedSet = 2;
  scene_->staticSetsShared.setSliderMode = 3;
  set2.setSpacing[2] = 500;
  set2.reflect = kFlagOn;
  set2.glass = kFlagOn;
  set2.internalColoursOff = kFlagOn;
  set2.setShown = kFlagOff;
  // The scene is changed behind the page's back, and refreshFromScene must show it without writing
  // anything back.
  page_->refreshFromScene();
  EXPECT_EQ(combo(1004)->currentIndex(), 1);
  EXPECT_TRUE(button(1100)->isChecked());
  // Spacing z 500 is clamped to 360 on the slider while its box shows 500, and the stored 500 and
  // the hidden set 2 stay as they were.
  EXPECT_EQ(slider(1093)->value(), 360);
  EXPECT_EQ(edit(1096)->text(), "500");
  EXPECT_EQ(set2.setSpacing[2], 500);
  EXPECT_EQ(set2.setShown, kFlagOff);
  EXPECT_EQ(button(1120)->text(), "Textured");
  EXPECT_EQ(button(1003)->text(), "Glass On");
  EXPECT_EQ(button(1102)->text(), "Internal Colors Off");
}

TEST_F(DeckPagesTest, PagesChangeNothingWithoutAScene) {
  open<CmyPage12>();
  // While sceneOf returns nullptr the slider, the tunnel toggle and Reset must leave the scene
  // alone, so afterwards it still holds the values it had once the page was made.
  sceneGone_ = true;
  slider(1059)->setValue(100);
  button(1010)->click();
  button(1003)->click();
  sceneGone_ = false;
  EXPECT_EQ(scene_->environment.tunnelSpeed, 0);
  EXPECT_EQ(scene_->environment.tunnelOn, kFlagOn);
}

}  // namespace
}  // namespace vantorix
