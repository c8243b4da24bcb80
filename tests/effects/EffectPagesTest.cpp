// The "Particles", "Fire" and "Motion Blur" pages on Qt's offscreen platform, each made inside
// a host widget of the test's own and working on a scene of the test's own.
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
#include "assets/ModelData.h"
#include "effects/FirePage.h"
#include "effects/MotionBlurPage.h"
#include "effects/Particles.h"
#include "effects/ParticlesPage.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

// Fixture that builds one page at a time inside host_ and gives it a DeckContext bound to this
// test's scene_, store_ and shell_, then reaches the page's controls by their numeric object
// names.
class EffectPages : public ::testing::Test {
 protected:
  // A QApplication has to exist before any widget is made. It is created once for the whole run
  // and never deleted. argc and argv are static because QApplication keeps referring to them while
  // it lives.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "effects_ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  // Both callbacks read scene_ and sceneGone_ each time they are called, not when the context is
  // made. So a test can swap scene_ for another scene, or set sceneGone_ to hand the page no
  // scene: sceneOf returns null and withRenderingContext skips the work.
  DeckContext context() {
    DeckContext c;
    c.shell = &shell_;
    c.sceneOf = [this] { return sceneGone_ ? nullptr : scene_.get(); };
    c.withRenderingContext = [this](const DeckContext::RenderingWork& work) {
      if (!sceneGone_) work(*scene_, store_, shell_);
    };
    return c;
  }

  // Makes the page's window as its tab does when first shown.
  template <typename Page>
  void open() {
    // When page_ already holds a page, the new one is constructed before the old one is released.
    // Both pages share the same scene for that moment, which is how the second-deck case is set
    // up.
    page_ = std::make_unique<Page>(context());
    // host_ is the parent passed in; the page's window is reached afterwards through
    // page_->window().
    page_->createWindow(&host_);
  }

  template <typename Widget>
  Widget* control(int number) const {
    // Controls carry their number as objectName, and findChild searches the whole tree below the
    // window. A missing control throws with its number, so the test fails with a message instead
    // of dereferencing null.
    Widget* w = page_->window()->findChild<Widget*>(QString::number(number));
    if (!w) throw std::runtime_error("no control " + std::to_string(number));
    return w;
  }
  QAbstractButton* button(int number) const { return control<QAbstractButton>(number); }
  QSlider* slider(int number) const { return control<QSlider>(number); }
  QLineEdit* edit(int number) const { return control<QLineEdit>(number); }
  QComboBox* combo(int number) const { return control<QComboBox>(number); }

  // Formats a slider's bounds as "min..max", e.g. "-360..360".
  static QString range(const QSlider* s) {
    return QStringLiteral("%1..%2").arg(s->minimum()).arg(s->maximum());
  }
  // Joins the three ranges with single spaces, e.g. "0..200 0..200 0..360".
  QString ranges(const int (&sliders)[3]) const {
    return range(slider(sliders[0])) + " " + range(slider(sliders[1])) + " " +
           range(slider(sliders[2]));
  }
  // Item texts joined with '|'. An empty item leaves nothing between its bars, so a trailing '|'
  // means the last item's text is empty.
  QString items(int number) const {
    QStringList texts;
    for (int i = 0; i < combo(number)->count(); ++i) texts << combo(number)->itemText(i);
    return texts.join('|');
  }
  // Titles of every group box at any depth under the page's window, in the order findChildren
  // returns them.
  QStringList groupTitles() const {
    QStringList found;
    for (const QGroupBox* group : page_->window()->findChildren<QGroupBox*>())
      found << group->title();
    return found;
  }

  // The page fits a 1024 x 768 screen with the sheet's frame and tabs around it.
  void expectFitsTheScreen() const {
    // Compares the size hint, not a shown size, so no layout pass on a real screen is needed. 1024
    // − 1000 leaves 24 pixels of width and 768 − 680 leaves 88 of height for the frame and tabs.
    const QSize size = page_->window()->sizeHint();
    EXPECT_LE(size.width(), 1000);
    EXPECT_LE(size.height(), 680);
  }

  // As the user types: the box's text is replaced key by key.
  static void typeInto(QLineEdit* box, const QString& text) {
    // Selecting everything first makes the first key replace the old text. After that each key
    // appends, so typing "500" takes the box through "5", "50" and "500".
    box->selectAll();
    for (QChar ch : text) {
      // Key code 0 with a text: the line edit inserts the text as a typed character.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(box, &press);
    }
  }

  // As the user picks an item from the list.
  static void chooseItem(QComboBox* box, int item) {
    // setCurrentIndex alone does not emit activated, which only follows a user's pick. The signal
    // is emitted by hand so handlers bound to it run.
    box->setCurrentIndex(item);
    Q_EMIT box->activated(item);
  }

  // A fresh scene for each test. A test may replace it, and the context callbacks follow the
  // replacement.
  std::unique_ptr<SceneState> scene_ = makeSceneState();
  // Set to true to make the page see no scene, and back to false before the scene is inspected.
  bool sceneGone_ = false;
  HeadlessShell shell_;
  ModelStore store_;
  // The parent for each page's window; SetUp gives it a layout.
  QWidget host_;
  // Held as the base type so open<> can build any of the three pages.
  std::unique_ptr<CDeckPage> page_;

  void SetUp() override { host_.setLayout(new QVBoxLayout); }
  // The page is released first, while the scene, shell, store and host it was handed still exist.
  void TearDown() override { page_.reset(); }
};

// ---- "Particles" ------------------------------------------------------------------------------

constexpr int kParticleSliders[3] = {1014, 1046, 1047};
// Boxes in slider order: 1051 shows and sets the first slider's field, 1048 the second's, 1049 the
// third's, as the age test below traces.
constexpr int kParticleBoxes[3] = {1051, 1048, 1049};

TEST_F(EffectPages, ParticlesHasItsControls) {
  open<CmyPage14>();
  // Twelve items. The trailing bar is a twelfth, empty item, index 11, which a later test picks.
  EXPECT_EQ(items(1004),
            "Particle Rotate (X)  Rotate (Y)  Rotate (Z)|Particles Position (XYZ)|"
            "Particle Gravity  Speed 1 (X)  Gravity Up/Down (Y)  Double Direction (Z)|"
            "Particle Gravity  Left/Right (X)  Gravity In/Out (Y)  Double Direction (Z)|"
            "Paeticles Scale (XYZ)|Particle Colours   Red (X)  Green (Y)  Blue (Z)|"
            "Particles Maximum Age (X) Minimum Age (Y)  Speed (Z)|Particles Direction 1 (XYZ)|"
            "Particles Direction 2 (XYZ)|Particles Size (X)|"
            "Particle Fog Start (X) Particle Fog End (Y)|");
  // Item 0, the rotation, is current when the page opens, so all three sliders span −360..360.
  EXPECT_EQ(ranges(kParticleSliders), "-360..360 -360..360 -360..360");
  EXPECT_EQ(slider(1014)->accessibleName(), "Slider1");
  // edit() throws when a box is missing, so these calls only check that the boxes exist.
  for (int box : kParticleBoxes) edit(box);
  edit(1000);
  const struct {
    int number;
    const char* text;
  } buttons[] = {
      {1314, "Turn Particles Off"},  // the page's first showing switched system 1 on
      {1003, "Turn Particles 2 On"},
      {1005, "Turn Particles 3 On"},
      {1449, "Control Particles 1"},
      {1450, "Control Particles 2"},
      {1451, "Control Particles 3"},
      {1315, "Simple Off"},
      {1384, "Activate Fog"},
      {1002, "Load Texture"},
      {1313, "Reset"},
      {1018, "Clamp to Model 1"},
      {1019, " Model 2"},
      {1020, "Model 3"},
      {1021, "Model 4"},
      {1026, "Model 5"},
      {1029, "Model 8"},
  };
  // SCOPED_TRACE puts the control number in any failure message from this pass of the loop.
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.number);
    EXPECT_EQ(button(b.number)->text(), b.text);
  }
  // System 1 is the edited system at first, so its control box is ticked.
  EXPECT_TRUE(button(1449)->isChecked());
  EXPECT_TRUE(button(1362)->isHidden());  // "Help" is there, hidden
  expectFitsTheScreen();

  // Load Texture on this page only raises the scene's request flag; no file request goes to the
  // shell.
  button(1002)->click();
  EXPECT_EQ(scene_->effects.particleTextureRequest, kFlagOn);
}

TEST_F(EffectPages, ParticlesFirstShowingStartsSystemOneOnce) {
  open<CmyPage14>();
  ParticleSettings& p = scene_->effects.particles[0];
  EXPECT_EQ(p.on, kFlagOn);
  EXPECT_EQ(p.resetRequest, kFlagOn);
  EXPECT_EQ(scene_->effects.particlesPageSeen, kFlagOn);
  // The next click on its button switches it off, as the caption says.
  button(1314)->click();
  EXPECT_EQ(p.on, kFlagOff);
  EXPECT_EQ(button(1314)->text(), "Turn Particles On");

  // Cleared so the checks below show that the second page did not raise it again.
  p.resetRequest = kFlagOff;
  open<CmyPage14>();  // a second deck's page: the scene has seen one
  EXPECT_EQ(p.on, kFlagOff);
  EXPECT_EQ(p.resetRequest, kFlagOff);
}

TEST_F(EffectPages, ParticleItemsSetRangesShowValuesAndStoreMovesAndTypedNumbers) {
  ParticleSettings& p = scene_->effects.particles[0];
  p.ageA = 50;
  // 400 lies beyond the item's 0..200 range.
  p.ageB = 400;  // beyond the slider: it stops at its end, the box shows the value
  p.speed = 25;
  open<CmyPage14>();
  // Item 6 shows ageA, ageB and speed on the three sliders.
  chooseItem(combo(1004), 6);
  EXPECT_EQ(ranges(kParticleSliders), "0..200 0..200 0..360");
  // The slider is held at its maximum of 200, while the box beside it still shows 400.
  EXPECT_EQ(slider(1046)->value(), 200);
  EXPECT_EQ(edit(1048)->text(), "400");
  EXPECT_EQ(p.ageB, 400.0f);  // showing changes nothing

  // Moving one slider writes all three sliders' positions into the scene. ageB therefore drops
  // from 400 to the 200 its slider holds.
  slider(1047)->setValue(60);
  EXPECT_EQ(p.speed, 60.0f);
  EXPECT_EQ(p.ageB, 200.0f);  // a move stores all three positions
  EXPECT_EQ(edit(1049)->text(), "60");

  // Each key stores the box's number at once. The slider stays at its end of 200 while ageA keeps
  // 500.
  typeInto(edit(1051), "500");  // typed numbers are kept beyond the range
  EXPECT_EQ(p.ageA, 500.0f);
  EXPECT_EQ(slider(1014)->value(), 200);

  chooseItem(combo(1004), 9);  // the size has the first slider only
  const ParticleSettings before = p;
  // Item 9 has a single slider, so the second box is tied to no field.
  typeInto(edit(1048), "33");
  EXPECT_EQ(p.size, before.size);
  EXPECT_EQ(p.ageB, before.ageB);
  slider(1014)->setValue(7);
  EXPECT_EQ(p.size, 7.0f);

  chooseItem(combo(1004), 11);  // the empty item chooses nothing
  slider(1014)->setValue(9);
  EXPECT_EQ(p.size, 7.0f);
}

// The count box keeps its number within kMaxParticleCount and asks system 1 to start afresh.
TEST_F(EffectPages, ParticleCountIsHeldToThePageRange) {
  open<CmyPage14>();
  ParticleSettings& p = scene_->effects.particles[0];
  p.resetRequest = kFlagOff;
  typeInto(edit(1000), "50000");
  // Sent by hand because no focus change ends the edit offscreen. Afterwards the box shows the
  // held value rather than 50000.
  Q_EMIT edit(1000)->editingFinished();
  EXPECT_EQ(p.count, float(kMaxParticleCount));
  EXPECT_EQ(p.resetRequest, kFlagOn);
  EXPECT_EQ(edit(1000)->text(), QString::number(kMaxParticleCount));
  // 120 is stored with no editingFinished, so the count is taken as keys arrive.
  typeInto(edit(1000), "120");
  EXPECT_EQ(p.count, 120.0f);
}

TEST_F(EffectPages, ParticleSystemsSwitchesAndClampsActOnTheEditedSystem) {
  // A non-zero rotation on system 2 shows that the sliders reload from whichever system is being
  // edited.
  scene_->effects.particles[1].rotation[0] = 45;
  open<CmyPage14>();
  button(1003)->click();  // system 2 on: the page edits it
  EXPECT_EQ(scene_->effects.particles[1].on, kFlagOn);
  EXPECT_EQ(button(1003)->text(), "Turn Particles 2 Off");
  EXPECT_EQ(scene_->effects.particleControlled, particleSystems::kSystem2);
  EXPECT_TRUE(button(1450)->isChecked());
  EXPECT_EQ(slider(1014)->value(), 45);

  // Simple toggles on the edited system, system 2. Switching it on also asks for a reset, and the
  // caption alternates between "Simple On" and "Simple OFF".
  button(1315)->click();
  EXPECT_EQ(scene_->effects.particles[1].simple, kFlagOn);
  EXPECT_EQ(scene_->effects.particles[1].resetRequest, kFlagOn);
  EXPECT_EQ(button(1315)->text(), "Simple On");
  button(1315)->click();
  EXPECT_EQ(button(1315)->text(), "Simple OFF");

  button(1384)->click();
  EXPECT_EQ(scene_->effects.particles[1].particleFogOn, kFlagOn);
  EXPECT_EQ(button(1384)->text(), "De-Activate Fog");
  // System 1's fog is untouched: the fog button acts only on the edited system.
  EXPECT_EQ(scene_->effects.particles[0].particleFogOn, kFlagOff);

  button(1026)->click();  // Model 5
  button(1019)->click();  // then Model 2: only its box keeps the tick
  EXPECT_EQ(scene_->effects.particles[1].clampModel, 4.0f);
  EXPECT_TRUE(button(1019)->isChecked());
  EXPECT_FALSE(button(1026)->isChecked());
  // Clicking the ticked box again unticks it and turns the clamp off.
  button(1019)->click();
  EXPECT_EQ(scene_->effects.particles[1].clampOn, kFlagOff);

  // System 3 was never given a rotation, so the first slider reloads to 0 and the fog caption
  // shows its own state.
  button(1451)->click();  // system 3, which has its own values
  EXPECT_EQ(scene_->effects.particleControlled, particleSystems::kSystem3);
  EXPECT_EQ(slider(1014)->value(), 0);
  EXPECT_EQ(button(1384)->text(), "Activate Fog");

  // Picking item 5 before Reset shows that Reset returns the list to item 0 and the sliders to the
  // rotation ranges.
  chooseItem(combo(1004), 5);
  button(1313)->click();  // "Reset": system 1, item 0, its rotation
  EXPECT_EQ(scene_->effects.particleControlled, particleSystems::kSystem1);
  EXPECT_EQ(combo(1004)->currentIndex(), 0);
  EXPECT_TRUE(button(1449)->isChecked());
  EXPECT_EQ(ranges(kParticleSliders), "-360..360 -360..360 -360..360");
  EXPECT_EQ(scene_->effects.particles[0].count, 25.0f);
}

// ---- "Fire"
// ----------------------------------------------------------------------------------------

constexpr int kFireSliders[3] = {1452, 1453, 1454};

TEST_F(EffectPages, FireHasItsControlsAndItsOpeningLightsModelOne) {
  // Shows on the first slider and its box 1455 once the page opens on item 0.
  scene_->effects.firePosition[0] = -69;
  // slots[4] is Model 5, so the Star 5 box opens ticked and the slot's click counter is brought to
  // 1.
  scene_->slots[4].starMode = kFlagOn;
  open<CmyPage16>();
  EXPECT_EQ(items(1451),
            "Fire Position (XYZ)|Fire Speed [X] Fire Size {Y}|Fire Gravity (XYZ)|"
            "Fire Colours   Red (X)  Green (Y)  Blue (Z)|Fire Fog  Start Fog {X} End Fog {Y}");
  EXPECT_EQ(ranges(kFireSliders), "-360..360 -360..360 -360..360");
  EXPECT_EQ(slider(1452)->value(), -69);
  EXPECT_EQ(edit(1455)->text(), "-69");
  const struct {
    int number;
    const char* text;
  } buttons[] = {
      {1459, "Turn Fire Off"}, {1384, "Activate Fog"}, {1458, "Load Texture"},
      {1460, "Reset"},         {1018, "Model 1"},      {1019, " Model 2"},
      {1029, "Model 8"},       {1509, "Star 1"},       {1516, "Star 8"},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.number);
    EXPECT_EQ(button(b.number)->text(), b.text);
  }
  const QStringList groups = groupTitles();
  for (const char* title :
       {"Fire Controls", "Fire Settings", "Activate fire on models", "Set Star"})
    EXPECT_TRUE(groups.contains(title)) << title;
  expectFitsTheScreen();

  // Opening the page switches the fire on and lights model 1's fire.
  EXPECT_EQ(scene_->effects.fireOn, kFlagOn);
  EXPECT_EQ(scene_->slots[0].slotFireOn, kFlagOn);
  EXPECT_TRUE(button(1018)->isChecked());
  EXPECT_TRUE(button(1513)->isChecked());  // Star 5
  EXPECT_EQ(scene_->slots[4].starModeClicks, 1.0f);

  button(1459)->click();
  EXPECT_EQ(scene_->effects.fireOn, kFlagOff);
  EXPECT_EQ(button(1459)->text(), "Turn Fire On");
  // Model 3 is slots[2]; each click flips that slot's fire.
  button(1020)->click();  // Model 3
  EXPECT_EQ(scene_->slots[2].slotFireOn, kFlagOn);
  button(1020)->click();
  EXPECT_EQ(scene_->slots[2].slotFireOn, kFlagOff);
  EXPECT_FALSE(button(1020)->isChecked());
  button(1513)->click();
  EXPECT_EQ(scene_->slots[4].starMode, kFlagOff);
}

TEST_F(EffectPages, FireItemsRangesAndTypedValues) {
  open<CmyPage16>();
  chooseItem(combo(1451), 1);
  // Item 1 has two fields, so the third slider's range collapses to 0..0.
  EXPECT_EQ(ranges(kFireSliders), "-49..360 0..360 0..0");
  typeInto(edit(1455), "-30");
  EXPECT_EQ(scene_->effects.fireSpeed, -30.0f);
  EXPECT_EQ(slider(1452)->value(), -30);
  const float size = scene_->effects.fireSize;
  // Box 1457 pairs with the third slider, and item 1 has no third field.
  typeInto(edit(1457), "99");  // the third box has nothing to set here
  EXPECT_EQ(scene_->effects.fireSize, size);
  EXPECT_EQ(scene_->effects.fireSpeed, -30.0f);
  slider(1453)->setValue(120);
  EXPECT_EQ(scene_->effects.fireSize, 120.0f);

  chooseItem(combo(1451), 3);
  EXPECT_EQ(ranges(kFireSliders), "0..255 0..255 0..255");
  // 300 is kept in the scene while the slider stops at 255.
  typeInto(edit(1457), "300");
  EXPECT_EQ(scene_->effects.fireColour[2], 300.0f);
  EXPECT_EQ(slider(1454)->value(), 255);

  // Reset returns to item 0 and restores the defaults. The second slider then shows the reset
  // position's Y value, −195.
  button(1460)->click();
  EXPECT_EQ(combo(1451)->currentIndex(), 0);
  EXPECT_EQ(scene_->effects.fireColour[2], 100.0f);
  EXPECT_EQ(slider(1453)->value(), -195);
}

TEST_F(EffectPages, FireTextureIsChosenAtOnceWithTheDeckHidden) {
  open<CmyPage16>();
  // With the deck open, the shell records a hide before the file request and a show after it.
  shell_.deckOpen = true;
  button(1458)->click();  // cancelled: nothing loads
  // Exactly one file request: the dialog opens straight away, not on a later update.
  ASSERT_EQ(shell_.fileRequests.size(), 1u);
  EXPECT_EQ(shell_.fileRequests[0].title, "Choose Files");
  EXPECT_EQ(shell_.fileRequests[0].filter, "Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||");
  // The headless shell returns no file, so neither the request flag nor the texture changes.
  EXPECT_EQ(scene_->effects.fireTextureRequest, kFlagOff);
  EXPECT_EQ(scene_->effects.fireTexture, 0u);
  ASSERT_GE(shell_.events.size(), 2u);
  EXPECT_NE(shell_.events.front().find("hide"), std::string::npos);
  EXPECT_NE(shell_.events.back().find("show"), std::string::npos);
}

TEST_F(EffectPages, FirePageShowsAnOpenedSceneAndItsButtonStillDoesWhatItSays) {
  open<CmyPage16>();
  // A different scene is put in place of the one the page was made with; refreshFromScene reloads
  // the controls from it.
  auto opened = makeSceneState();
  opened->effects.fireOn = kFlagOff;
  opened->slots[3].slotFireOn = kFlagOn;
  scene_ = std::move(opened);
  page_->refreshFromScene();
  EXPECT_EQ(button(1459)->text(), "Turn Fire On");
  // slots[3] lights the Model 4 box, and Model 1's box is cleared because this scene's slot 0 fire
  // is off.
  EXPECT_TRUE(button(1021)->isChecked());
  EXPECT_FALSE(button(1018)->isChecked());
  // The caption read "On", so the click turns the fire on.
  button(1459)->click();
  EXPECT_EQ(scene_->effects.fireOn, kFlagOn);
}

// ---- "Motion Blur"
// ---------------------------------------------------------------------------------

constexpr int kTrailSliders[3] = {1278, 1279, 1280};

TEST_F(EffectPages, MotionBlurHasItsControlsAndSwitchesTheTrailOn) {
  // Shown on the third slider, whose range on the settings item is −360..360.
  scene_->effects.trailScroll = -40;
  // Model 7's button is 1018 + 6, that is 1024.
  scene_->slots[6].trailModelOn = kFlagOn;
  open<CmyPage13>();
  EXPECT_EQ(items(1284), "Motion Blur Settings|Colour Motion Blur");
  EXPECT_EQ(ranges(kTrailSliders), "0..360 0..360 -360..360");
  EXPECT_EQ(slider(1280)->value(), -40);
  // All three value boxes are disabled on this page.
  for (int box : {1281, 1282, 1283}) EXPECT_FALSE(edit(box)->isEnabled());
  EXPECT_EQ(button(1285)->text(), "Load Texture");
  EXPECT_EQ(button(1286)->text(), "Reset");
  // One on/off button per model slot, numbered from 1018 upwards.
  for (int k = 0; k < kModelSlotCount; ++k)
    EXPECT_EQ(button(1018 + k)->text(), QStringLiteral("Model %1 On / Off").arg(k + 1));
  EXPECT_TRUE(groupTitles().contains("On / Off Keyframe"));
  expectFitsTheScreen();

  // Opening the page switches the trail on.
  EXPECT_EQ(scene_->effects.motionTrailOn, kFlagOn);
  EXPECT_TRUE(button(1024)->isChecked());
  button(1024)->click();  // the counter followed the switch: one click turns it off
  EXPECT_EQ(scene_->slots[6].trailModelOn, kFlagOff);
  EXPECT_FALSE(button(1024)->isChecked());

  // As on the Particles page, Load Texture only raises a request flag.
  button(1285)->click();
  EXPECT_EQ(scene_->effects.trailPictureRequest, kFlagOn);
}

TEST_F(EffectPages, MotionBlurColourItemHoldsTheTintToItsSliders) {
  Effects& fx = scene_->effects;
  // 2.5 is not a whole number on the 0..9 sliders.
  fx.trailTint[1] = 2.5f;
  open<CmyPage13>();
  // Choosing the colour item holds each tint to what its slider can show, so 2.5 becomes 2.
  chooseItem(combo(1284), 1);
  EXPECT_EQ(fx.trailMode, trailModes::kColour);
  EXPECT_EQ(ranges(kTrailSliders), "0..9 0..9 0..9");
  EXPECT_EQ(fx.trailTint[1], 2.0f);
  slider(1278)->setValue(7);
  EXPECT_EQ(fx.trailTint[0], 7.0f);
  // In colour mode the boxes stay blank even though the slider moved.
  EXPECT_TRUE(edit(1281)->text().isEmpty());  // the boxes show nothing

  chooseItem(combo(1284), 0);
  // On the settings item the second slider drives trailRate; the tint keeps its 7.
  slider(1279)->setValue(30);
  EXPECT_EQ(fx.trailRate, 30.0f);
  EXPECT_EQ(fx.trailTint[0], 7.0f);

  // Reset sets the rate back to 0 and the tint's second value to 2.
  button(1286)->click();
  EXPECT_EQ(fx.trailRate, 0.0f);
  EXPECT_EQ(fx.trailTint[1], 2.0f);
  EXPECT_EQ(slider(1279)->value(), 0);
}

TEST_F(EffectPages, HandlersChangeNothingWithoutAScene) {
  open<CmyPage14>();
  // From here on sceneOf returns null and rendering work is skipped, so none of the three handlers
  // below may touch the scene.
  sceneGone_ = true;
  button(1003)->click();
  button(1313)->click();
  slider(1014)->setValue(20);
  // Cleared only after the handlers ran; the checks read scene_ directly.
  sceneGone_ = false;
  EXPECT_EQ(scene_->effects.particles[1].on, kFlagOff);
  EXPECT_EQ(scene_->effects.particles[0].rotation[0], 0.0f);
}

}  // namespace
}  // namespace vantorix
