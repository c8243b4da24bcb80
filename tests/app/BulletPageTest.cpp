// The "Bullets" page on Qt's offscreen platform, made inside a host widget of the test's own
// and working on a scene of the test's own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>
#include <string>

#include "assets/ModelData.h"
#include "effects/BulletPage.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

class BulletPageTest : public ::testing::Test {
 protected:
  // Makes one QApplication for the binary unless another suite already made it; argc and argv are
  // static because QApplication keeps references to them.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "app_ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  // The effect values are set to what the page's fields hold at start-up, before any test opens
  // the page.
  void SetUp() override {
    host_.setLayout(new QVBoxLayout);
    // The start-up values of the page's fields.
    Effects& fx = scene_->effects;
    fx.bulletSpeed = fx.bulletSpeedCopy = 10.0f;
    fx.explosionSize = 30.0f;
    fx.explosionSpeed = 2.0f;
    fx.breakUpOn = kFlagOn;
    fx.breakUpSpeed = 1.0f;
    fx.explosionType1 = kFlagOn;
    fx.hitTestMode = 2.0f;
  }
  // The page is released before the fixture's members, so it never outlives the scene and host
  // that it uses.
  void TearDown() override { page_.reset(); }

  DeckContext context() {
    DeckContext c;
    c.shell = &shell_;
    // While sceneGone_ is set, the page sees no scene, as if the active view had none.
    c.sceneOf = [this] { return sceneGone_ ? nullptr : scene_.get(); };
    c.withRenderingContext = [this](const DeckContext::RenderingWork& work) {
      work(*scene_, store_, shell_);
    };
    return c;
  }

  void open() {
    // The page is built from the context and makes its window in createWindow, under host_.
    page_ = std::make_unique<CBullet>(context());
    page_->createWindow(&host_);
  }

  template <typename Widget>
  Widget* control(int number) const {
    // The search runs under the page's own window. A missing control throws, which gtest reports
    // as a failure of the test.
    Widget* w = page_->window()->findChild<Widget*>(QString::number(number));
    if (!w) throw std::runtime_error("no control " + std::to_string(number));
    return w;
  }
  QAbstractButton* button(int number) const { return control<QAbstractButton>(number); }
  QSlider* slider(int number) const { return control<QSlider>(number); }
  QLineEdit* edit(int number) const { return control<QLineEdit>(number); }
  QComboBox* combo(int number) const { return control<QComboBox>(number); }

  std::unique_ptr<SceneState> scene_ = makeSceneState();
  bool sceneGone_ = false;
  HeadlessShell shell_;
  ModelStore store_;
  QWidget host_;
  std::unique_ptr<CBullet> page_;
};

TEST_F(BulletPageTest, HasItsControls) {
  open();
  EXPECT_EQ(page_->caption(), "Bullets");
  struct Labelled {
    int number;
    const char* text;
  };
  const Labelled buttons[] = {
      {1003, "Bullets Off"},    {1398, "Model 1 Bullet"}, {1405, "Model 8 Bullet"},
      {1395, "Load model"},     {1396, "Load Texture"},   {1423, "Very Small"},
      {1424, "Small"},          {1429, "XX-Large"},       {1018, "Activate Break Up Model"},
      {1431, "Explosion 1"},    {1432, "Explosion 2"},    {1440, "Explosion 3"},
      {1439, "Test Explosion"}, {1441, "Key Fire"},       {1442, "Reset Keyfire"},
      {1448, "Enable Fade"},
  };
  for (const Labelled& b : buttons) EXPECT_EQ(button(b.number)->text(), b.text) << b.number;
  // Each of the eight model buttons must exist; button throws for one that is missing.
  for (int number = 1398; number <= 1405; ++number) button(number);
  struct Range {
    int number;
    int minimum, maximum;
  };
  const Range ranges[] = {{1389, 0, 100},    {1014, 0, 100},    {1430, 0, 100},   {1433, 0, 100},
                          {1434, -360, 360}, {1311, -360, 360}, {1435, -360, 360}};
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.number);
    EXPECT_EQ(slider(r.number)->minimum(), r.minimum);
    EXPECT_EQ(slider(r.number)->maximum(), r.maximum);
  }
  // The three explosion-position boxes only show values and cannot be typed into.
  for (int number : {1436, 1437, 1438}) EXPECT_TRUE(edit(number)->isReadOnly()) << number;
  QStringList items;
  for (int i = 0; i < combo(1004)->count(); ++i) items << combo(1004)->itemText(i);
  EXPECT_EQ(items.join('|'), "Bullet 1|Bullet 2|Bullet 3|Lasers|Photons");

  // The hit-test sizes are there but out of reach.
  for (int number = 1423; number <= 1429; ++number) {
    EXPECT_TRUE(button(number)->isHidden()) << number;
    EXPECT_FALSE(button(number)->isEnabled()) << number;
  }

  QStringList titles;
  for (const QGroupBox* g : page_->window()->findChildren<QGroupBox*>()) titles << g->title();
  for (const char* title :
       {"Select bullet on Model for loading ", "Bullet Speed", "Explosion Size", "Explosion Speed",
        "Break Up Speed", "Explosion Types", "Explosion Position"})
    EXPECT_TRUE(titles.contains(title)) << title;
  QStringList texts;
  for (const QLabel* l : page_->window()->findChildren<QLabel*>()) texts << l->text();
  for (const char* text : {"Turn the \"Bullets Off\" to On Then Select Model 1 to 8 ",
                           "Press \"F\" On keyboard to Fire Bullets",
                           "On model tab and Press \"Fly Model\" Button", "Bullet Model Selection"})
    EXPECT_TRUE(texts.contains(text)) << text;

  // It fits a 1024 x 768 screen with the sheet around it.
  const QSize size = page_->window()->sizeHint();
  EXPECT_LE(size.width(), 1000);
  EXPECT_LE(size.height(), 680);
}

TEST_F(BulletPageTest, CreationShowsTheSceneValues) {
  Effects& fx = scene_->effects;
  fx.bulletsOn = kFlagOn;
  fx.explosionDrift[0] = 5.0f;
  fx.explosionDrift[1] = -7.9f;
  fx.fadeHold = kFlagOff;
  fx.fadeHoldClicks = 1.0f;
  open();
  EXPECT_EQ(button(1003)->text(), "Bullets On");
  // Model 1 is the target, and "Small" is checked because hitTestMode is 2.
  EXPECT_TRUE(button(1398)->isChecked()) << "model 1 is the target";
  EXPECT_TRUE(button(1424)->isChecked()) << "\"Small\" while hit testing is on";
  // Sliders 1389, 1014, 1430, 1433 and 1434 show the bullet speed, explosion size, explosion
  // speed, break-up speed and X drift.
  EXPECT_EQ(slider(1389)->value(), 10);
  EXPECT_EQ(slider(1014)->value(), 30);
  EXPECT_EQ(slider(1430)->value(), 2);
  EXPECT_EQ(slider(1433)->value(), 1) << "the break-up speed shows where it is";
  EXPECT_EQ(slider(1434)->value(), 5);
  EXPECT_EQ(edit(1436)->text(), "5");
  // -7.9 shows as "-7": the fraction is cut toward zero, not rounded to -8.
  EXPECT_EQ(edit(1437)->text(), "-7");
  EXPECT_TRUE(button(1018)->isChecked());
  EXPECT_TRUE(button(1431)->isChecked());
  EXPECT_FALSE(button(1432)->isChecked());
  EXPECT_TRUE(button(1448)->isChecked()) << "\"Enable Fade\" while the fade is not held";
  // Making the page sets the click counters to match the checks: 1 for the ticked explosion type,
  // and 0 for the fade hold, which is off.
  EXPECT_EQ(fx.explosionType1Clicks, 1.0f);
  EXPECT_EQ(fx.fadeHoldClicks, 0.0f);

  // Moving one slider writes them all: the break-up speed keeps its value.
  slider(1389)->setValue(40);
  EXPECT_EQ(fx.bulletSpeed, 40.0f);
  EXPECT_EQ(fx.bulletSpeedCopy, 40.0f);
  EXPECT_EQ(fx.breakUpSpeed, 1.0f);
  EXPECT_EQ(fx.explosionDrift[1], -7.0f);
  // Slider 1311 drives the Y drift, and box 1437 mirrors it.
  slider(1311)->setValue(-200);
  EXPECT_EQ(fx.explosionDrift[1], -200.0f);
  EXPECT_EQ(edit(1437)->text(), "-200");
}

TEST_F(BulletPageTest, ControlsActOnTheScene) {
  open();
  Effects& fx = scene_->effects;
  // The button switches bullets on and off and relabels itself each time.
  button(1003)->click();
  EXPECT_TRUE(flagOn(fx.bulletsOn));
  EXPECT_EQ(button(1003)->text(), "Bullets On");
  button(1003)->click();
  EXPECT_EQ(button(1003)->text(), "Bullets Off");

  button(1400)->click();  // "Model 3 Bullet"
  EXPECT_EQ(fx.bulletTarget, 3.0f);
  // With model 3 as the target, the "Photons" pick goes to slot 2, the target less one.
  combo(1004)->setCurrentIndex(4);
  Q_EMIT combo(1004)->activated(4);
  EXPECT_EQ(scene_->slots[2].bulletChoiceRequest, 10.0f) << "\"Photons\" for model 3";

  // "Test Explosion" toggles slot 0's explosion and stays checked while the explosion runs.
  button(1439)->click();
  EXPECT_TRUE(flagOn(scene_->slots[0].exploding));
  EXPECT_TRUE(button(1439)->isChecked());
  button(1439)->click();
  EXPECT_TRUE(flagOff(scene_->slots[0].exploding));
  // Clicking "Enable Fade" holds the fade and clears the check.
  button(1448)->click();
  EXPECT_TRUE(flagOn(fx.fadeHold));
  EXPECT_FALSE(button(1448)->isChecked());
  button(1440)->click();
  EXPECT_TRUE(flagOn(fx.explosionType3));

  // "Key Fire" starts both recording and the burst; "Reset Keyfire" clears both.
  button(1441)->click();
  EXPECT_TRUE(flagOn(fx.keyFireRecording));
  EXPECT_TRUE(flagOn(fx.keyFireBurst));
  button(1442)->click();
  EXPECT_TRUE(flagOff(fx.keyFireRecording));
  EXPECT_TRUE(flagOff(fx.keyFireBurst));
}

TEST_F(BulletPageTest, LoadModelRunsTheChooserAtOnceForTheTarget) {
  open();
  // With the deck marked open, the shell records that it is hidden around the chooser.
  shell_.deckOpen = true;
  button(1399)->click();  // "Model 2 Bullet"
  // The queued answer stands for a confirmed choice of that path in the file chooser.
  shell_.fileAnswers.push_back({true, "Models/LaserBeam.3ds"});
  button(1395)->click();
  // Target 2 loads into the store at kFirstBullet + 1, and the path goes to slot 1.
  EXPECT_GT(store_.record(store::kFirstBullet + 1).objectCount, 0);
  EXPECT_EQ(scene_->slots[1].bulletModelPath, "Models/LaserBeam.3ds");
  EXPECT_EQ(shell_.events.front(), "deck:hide");
  EXPECT_EQ(shell_.events.back(), "deck:show");
}

TEST_F(BulletPageTest, WithoutASceneNothingHappens) {
  open();
  sceneGone_ = true;
  // Every button is clicked and a slider is moved while no scene is seen. Afterwards the start-up
  // values are still in place and no file was asked for.
  for (int number : {1003, 1400, 1395, 1396, 1439, 1441, 1442, 1448}) button(number)->click();
  slider(1389)->setValue(77);
  sceneGone_ = false;
  EXPECT_TRUE(flagOff(scene_->effects.bulletsOn));
  EXPECT_EQ(scene_->effects.bulletTarget, 0.0f);
  EXPECT_EQ(scene_->effects.bulletSpeed, 10.0f);
  EXPECT_TRUE(shell_.fileRequests.empty());
  EXPECT_TRUE(flagOff(scene_->effects.keyFireRecording));
}

}  // namespace
}  // namespace vantorix
