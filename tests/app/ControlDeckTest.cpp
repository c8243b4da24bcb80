// The "Control Deck" sheet and the shared page pieces, on Qt's offscreen platform with a scene
// of the test's own in place of the active view's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>

#include "app/ControlDeck.h"
#include "app/PageConventions.h"
#include "app/QtShell.h"
#include "effects/BulletPage.h"
#include "environment/BackgroundPage.h"
#include "models/ModelPage.h"
#include "models/StaticModelsPage.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

class ControlDeckTest : public ::testing::Test {
 protected:
  // One QApplication for the binary, made only if none exists yet.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "app_ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  void TearDown() override {
    // QPointer turns null once a deck is deleted, so decks the user closed are skipped, and delete
    // of a null pointer does nothing.
    for (QPointer<CMySheet>& deck : decks_) delete deck.data();
  }

  DeckContext context() {
    DeckContext c;
    c.shell = &shell_;
    // No rendering context is set here; these tests only need sceneOf.
    c.sceneOf = [this] { return sceneGone_ ? nullptr : scene_.get(); };
    return c;
  }

  CMySheet* open() {
    CMySheet* deck = openControlDeck(context());
    decks_.push_back(deck);
    return deck;
  }

  // Closed as the user closes it: the close box, then the deferred deletion.
  static void closeByUser(CMySheet* deck) {
    deck->close();
    // Sending the posted DeferredDelete events now carries out any deletion the close queued,
    // before the test checks the pointers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::unique_ptr<SceneState> scene_ = makeSceneState();
  bool sceneGone_ = false;
  HeadlessShell shell_;
  // Guarded pointers let TearDown and the tests tell a deleted deck from a live one.
  std::vector<QPointer<CMySheet>> decks_;
};

TEST_F(ControlDeckTest, OpensWithTheSixteenPagesInTabOrder) {
  CMySheet* deck = open();
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(deck->windowTitle(), "Control Deck");
  EXPECT_TRUE(deck->isVisible());
  EXPECT_FALSE(deck->isModal());
  EXPECT_EQ(deck->parentWidget(), nullptr);
  EXPECT_TRUE(deck->windowFlags() & Qt::WindowStaysOnTopHint);
  // The deck is a top-level, non-modal window that stays on top and opens at the screen's corner.
  EXPECT_EQ(deck->pos(), QPoint(0, 0));

  // Captions are compared exactly, trailing spaces included, in tab order.
  const QStringList captions = {"Model 1 ",  "Model 2 ", "Model 3",
                                "Model 4 ",  "Model 5",  "Model 6",
                                "Model 7",   "Model 8",  "Background Controls",
                                "Settings",  "Tunnel",   "Motion Blur",
                                "Particles", "Fire",     "Static Models",
                                "Bullets"};
  QTabWidget* tabs = deck->tabs();
  ASSERT_EQ(tabs->count(), kDeckPageCount);
  ASSERT_EQ(deck->pageCount(), kDeckPageCount);
  for (int i = 0; i < kDeckPageCount; ++i) {
    EXPECT_EQ(tabs->tabText(i), captions[i]) << "tab " << i + 1;
    EXPECT_EQ(deck->page(i)->caption(), captions[i]);
  }
  EXPECT_EQ(tabs->currentIndex(), 0);
  // Spot checks of the page classes at indexes 0, 8, 14 and 15.
  EXPECT_NE(dynamic_cast<CmyPage1*>(deck->page(0)), nullptr);
  EXPECT_NE(dynamic_cast<CmyPage2*>(deck->page(8)), nullptr);
  EXPECT_NE(dynamic_cast<CmyPage5*>(deck->page(14)), nullptr);
  EXPECT_NE(dynamic_cast<CBullet*>(deck->page(15)), nullptr);
}

TEST_F(ControlDeckTest, SceneReferencesDesignateTheDeckAndItsPages) {
  CMySheet* deck = open();
  EXPECT_EQ(scene_->view.controlDeck, deck);
  for (int i = 0; i < kDeckPageCount; ++i) EXPECT_EQ(scene_->view.deckPages[i], deck->page(i));
}

TEST_F(ControlDeckTest, TheSheetGrowsToShowAPageWholeWithinTheScreen) {
  CMySheet* deck = open();
  // Processing events lets the shown sheet lay itself out before it is measured.
  QCoreApplication::processEvents();
  const QSize free = deck->screen()->availableGeometry().size();
  for (int tab : {0, 8}) {  // "Model 1 " is made with the sheet, "Background Controls" later
    deck->tabs()->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    QWidget* window = deck->page(tab)->window();
    ASSERT_NE(window, nullptr);
    const QSize wanted = window->sizeHint();
    // A page's window gets at least its size hint, or at most the free screen less 60 in width and
    // 120 in height. The sheet itself never exceeds the free screen.
    EXPECT_GE(window->width(), std::min(wanted.width(), free.width() - 60)) << tab;
    EXPECT_GE(window->height(), std::min(wanted.height(), free.height() - 120)) << tab;
    EXPECT_LE(deck->width(), free.width());
    EXPECT_LE(deck->height(), free.height());
  }
}

TEST_F(ControlDeckTest, APageGetsItsWindowWhenItsTabIsFirstShown) {
  CMySheet* deck = open();
  // Only the first page, the one shown at open, has a window; the rest get theirs when their tab
  // is first shown.
  EXPECT_NE(deck->page(0)->window(), nullptr);  // the selected first page is shown
  for (int i = 1; i < kDeckPageCount; ++i) EXPECT_EQ(deck->page(i)->window(), nullptr) << i;

  deck->tabs()->setCurrentIndex(9);
  QWidget* settings = deck->page(9)->window();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(deck->page(10)->window(), nullptr);

  // Coming back to a tab keeps the window it made the first time.
  deck->tabs()->setCurrentIndex(0);
  deck->tabs()->setCurrentIndex(9);
  EXPECT_EQ(deck->page(9)->window(), settings);
}

TEST_F(ControlDeckTest, ClosingDeletesThePagesAndClearsTheReferences) {
  CMySheet* deck = open();
  QPointer<QObject> firstPage = deck->page(0);
  QPointer<QObject> lastPage = deck->page(15);
  closeByUser(deck);
  // After the close, the deck and its first and last pages are all deleted, and the scene's
  // references to them are cleared.
  EXPECT_TRUE(decks_.back().isNull());
  EXPECT_TRUE(firstPage.isNull());
  EXPECT_TRUE(lastPage.isNull());
  EXPECT_EQ(scene_->view.controlDeck, nullptr);
  for (WindowRef page : scene_->view.deckPages) EXPECT_EQ(page, nullptr);
}

TEST_F(ControlDeckTest, ASecondOpenMakesANewestDeckAndTheOlderKeepsWorking) {
  CMySheet* older = open();
  CMySheet* newer = open();
  ASSERT_NE(older, newer);
  // The scene points at the newest deck and its pages.
  EXPECT_EQ(scene_->view.controlDeck, newer);
  EXPECT_EQ(scene_->view.deckPages[3], newer->page(3));

  // Closing the older deck leaves the references of the newest alone.
  closeByUser(older);
  EXPECT_EQ(scene_->view.controlDeck, newer);
  EXPECT_EQ(scene_->view.deckPages[3], newer->page(3));

  closeByUser(newer);
  EXPECT_EQ(scene_->view.controlDeck, nullptr);
}

TEST_F(ControlDeckTest, ClosingTheNewestLeavesTheOlderWithoutReferences) {
  CMySheet* older = open();
  CMySheet* newer = open();
  closeByUser(newer);
  // Closing the newest clears the references even though the older deck stays open.
  EXPECT_EQ(scene_->view.controlDeck, nullptr);
  EXPECT_EQ(scene_->view.deckPages[0], nullptr);
  EXPECT_TRUE(older->isVisible());
}

TEST_F(ControlDeckTest, NoDeckWithoutAScene) {
  sceneGone_ = true;
  // openControlDeck returns nullptr when there is no scene.
  EXPECT_EQ(openControlDeck(context()), nullptr);
}

TEST_F(ControlDeckTest, ShellHidesAndShowsTheNewestDeckOnly) {
  QtShell shell;
  // With no deck set, hiding and showing do nothing.
  shell.hideControlDeck();  // nothing open: nothing happens
  shell.showControlDeck();
  EXPECT_FALSE(shell.controlDeckOpen());

  CMySheet* older = open();
  CMySheet* newer = open();
  // The shell acts only on the deck set in its controlDeck field, here the newer one.
  shell.controlDeck = newer;
  EXPECT_TRUE(shell.controlDeckOpen());
  shell.hideControlDeck();
  EXPECT_FALSE(newer->isVisible());
  EXPECT_TRUE(older->isVisible());
  shell.showControlDeck();
  EXPECT_TRUE(newer->isVisible());

  closeByUser(newer);
  // Once the newest has closed, the shell reports no deck, and hiding leaves the older one shown.
  EXPECT_FALSE(shell.controlDeckOpen());
  shell.hideControlDeck();
  EXPECT_TRUE(older->isVisible());
}

// ---- page pieces --------------------------------------------------------------------------

TEST_F(ControlDeckTest, ToggleCheckBoxCountsClicks) {
  // The box toggles the flag and its counter together: on and 1 after the first click, 0 and 0
  // after the second.
  ClickCounterBox box("Set Anti-Aliasing", context(), [](SceneState& s) {
    return ClickFields{&s.view.antiAliasOn, &s.view.antiAliasClicks};
  });
  box.click();
  EXPECT_EQ(scene_->view.antiAliasOn, kFlagOn);
  EXPECT_EQ(scene_->view.antiAliasClicks, 1.0f);
  EXPECT_TRUE(box.isChecked());
  box.click();
  EXPECT_EQ(scene_->view.antiAliasOn, 0.0f);
  EXPECT_EQ(scene_->view.antiAliasClicks, 0.0f);
  EXPECT_FALSE(box.isChecked());

  // A switch already on shows its mark, and the next click turns it off.
  scene_->view.antiAliasOn = kFlagOn;
  ClickCounterBox synced("Set Anti-Aliasing", context(), [](SceneState& s) {
    return ClickFields{&s.view.antiAliasOn, &s.view.antiAliasClicks};
  });
  // syncWithScene ticks the box from a flag that is already on, so the next click turns it off.
  synced.syncWithScene();
  EXPECT_TRUE(synced.isChecked());
  synced.click();
  EXPECT_EQ(scene_->view.antiAliasOn, 0.0f);
  EXPECT_FALSE(synced.isChecked());

  // Without a scene a click changes nothing in it.
  sceneGone_ = true;
  // Without a scene the click changes the box but writes nothing.
  synced.click();
  EXPECT_EQ(scene_->view.antiAliasOn, 0.0f);
}

TEST_F(ControlDeckTest, SliderTripleFollowsTheChosenMode) {
  float* rotation = scene_->slots[0].rotation;
  float* position = scene_->slots[0].position;
  rotation[0] = 400.0f;
  rotation[1] = -20.0f;
  rotation[2] = 7.0f;
  float mode = 0.0f;
  SliderTripleBox triple(context());
  QRadioButton rotate("Rotate"), move("Move");
  // Each mode ties a radio to a slider range, a getter for three fields and a callback run when
  // the mode is chosen.
  triple.addMode(
      &rotate, kAngleRange,
      [](SceneState& s) {
        float* r = s.slots[0].rotation;
        return TripleFields{{&r[0], &r[1], &r[2]}};
      },
      [&mode](SceneState&) { mode = 2.0f; });
  triple.addMode(
      &move, {-120, 120},
      [](SceneState& s) {
        float* p = s.slots[0].position;
        return TripleFields{{&p[0], &p[1], &p[2]}};
      },
      [&mode](SceneState&) { mode = 4.0f; });
  EXPECT_EQ(triple.slider(0)->objectName(), "Slider1");
  EXPECT_EQ(triple.slider(2)->objectName(), "Slider3");

  // Choosing rotation runs its callback and loads the sliders: 400 is clamped to 360 on the slider
  // while the box shows "400".
  rotate.click();
  EXPECT_EQ(mode, 2.0f);
  EXPECT_EQ(triple.slider(0)->value(), 360);
  EXPECT_EQ(triple.editBox(0)->text(), "400");
  EXPECT_EQ(rotation[0], 400.0f);  // kept until a slider moves
  EXPECT_EQ(triple.slider(1)->value(), -20);
  EXPECT_EQ(triple.editBox(2)->text(), "7");

  // Moving one slider writes all three fields from the sliders, so X becomes the clamped 360.
  triple.slider(1)->setValue(30);  // as the user drags it
  EXPECT_EQ(rotation[0], 360.0f);
  EXPECT_EQ(rotation[1], 30.0f);
  EXPECT_EQ(rotation[2], 7.0f);
  EXPECT_EQ(triple.editBox(0)->text(), "360");
  EXPECT_EQ(triple.editBox(1)->text(), "30");

  position[0] = -200.0f;
  // Moving switches the sliders to -120..120; a position of -200 shows as -120 on the slider and
  // "-200" in the box.
  move.click();
  EXPECT_EQ(mode, 4.0f);
  EXPECT_EQ(triple.slider(0)->minimum(), -120);
  EXPECT_EQ(triple.slider(0)->value(), -120);
  EXPECT_EQ(triple.editBox(0)->text(), "-200");
  triple.slider(2)->setValue(5);
  EXPECT_EQ(position[2], 5.0f);
  EXPECT_EQ(rotation[2], 7.0f);  // the other triple is left alone
}

TEST_F(ControlDeckTest, FileButtonsOnlyRaiseTheirRequest) {
  QPushButton load("Load Model");
  connectFileRequest(&load, context(), [](SceneState& s) { return &s.view.reprojectRequest; });
  // The click raises only the flag and asks the shell for no file.
  load.click();
  EXPECT_EQ(scene_->view.reprojectRequest, kFlagOn);
  EXPECT_TRUE(shell_.fileRequests.empty());
}

TEST_F(ControlDeckTest, HelpButtonOpensThePageDocument) {
  // The test owns the returned button and deletes it at the end.
  QPushButton* help = makeHelpButton(context(), "ModelDialog.rtf");
  EXPECT_EQ(help->text(), "Help");
  help->click();
  ASSERT_EQ(shell_.openedDocuments.size(), 1u);
  EXPECT_NE(shell_.openedDocuments[0].find("ModelDialog.rtf"), std::string::npos);
  delete help;
}

TEST_F(ControlDeckTest, PictureButtonTakesTheSizeOfItsPicture) {
  QPixmap up(40, 20), pressed(40, 20);
  up.fill(Qt::blue);
  pressed.fill(Qt::red);
  // The button takes its size from the pictures, 40 x 20 here, and still emits clicked.
  PictureButton button(up, pressed);
  EXPECT_EQ(button.size(), QSize(40, 20));
  int clicks = 0;
  QObject::connect(&button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
  button.click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vantorix
