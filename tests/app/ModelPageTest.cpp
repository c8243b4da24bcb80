// The eight model pages on Qt's offscreen platform, with a scene of the test's own: every
// control of the table on every page, then the behaviours worth a closer look.
#include "models/ModelPage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

// ---- what each control must change, written from the page's description ----------------

// One scene value a control writes: read it, and put a value no control stores into it, so
// that any write shows.
struct Written {
  // Values come back as double so the float fields and the int selectedMaterial can be compared
  // the same way.
  std::function<double(SceneState&, int slot)> read;
  std::function<void(SceneState&, int slot)> poison;
};

// No control stores this value, so a read that still equals it after a use means the control wrote
// nothing.
constexpr float kPoison = -1234.0f;

// Both lambdas copy the accessor, so the Written stays usable after the caller's temporary is
// gone.
Written floatField(std::function<float&(SceneState&, int slot)> field) {
  return {[field](SceneState& s, int k) { return double(field(s, k)); },
          [field](SceneState& s, int k) { field(s, k) = kPoison; }};
}

// Parameterised by a pointer to a float member of ModelSlot, so one helper covers every per-slot
// switch.
template <float ModelSlot::*Field>
Written slotField() {
  return floatField([](SceneState& s, int k) -> float& { return s.slots[k].*Field; });
}

// Axis 0, 1 or 2 of the page's own slot position; sliders and edit boxes share these entries.
Written positionAxis(int axis) {
  return floatField([axis](SceneState& s, int k) -> float& { return s.slots[k].position[axis]; });
}

struct Expected {
  const char* text;  // on "Model 1 "; null for controls without one
  Written written;   // no read: the control writes nothing (help, the hidden frame count)
};

// Keyed by the control's number on "Model 1 ", which every control of the pages has.
const std::map<int, Expected>& expectations() {
  using S = ModelSlot;
  // Built once on first use and keyed by number[0]. Several rows share a target: every mode radio
  // but Rotate writes sliderMode, Play and Stop both write flightPlaying, and the Remove and
  // Replace pairs write skipLast or skipFirst. Entries whose accessor ignores the slot point at
  // state shared by all pages: effects, lighting, navigation and slotsShared.
  static const std::map<int, Expected> table = {
      {1043, {"Rotate X,Y,Z", floatField([](SceneState& s, int k) -> float& {
                // The Rotate radio is checked through rotateSelected[0] rather than sliderMode.
                return s.slots[k].rotateSelected[0];
              })}},
      {1044, {"Pan and Zoom X,Y,Z", slotField<&S::sliderMode>()}},
      {1106, {"Scale", slotField<&S::sliderMode>()}},
      {1322, {"Fade Model", slotField<&S::sliderMode>()}},
      {1461, {"Spindle Model Rotate", slotField<&S::sliderMode>()}},
      {1462, {"Spindle Pan", slotField<&S::sliderMode>()}},
      {1487, {"Color Light", slotField<&S::sliderMode>()}},
      {1489, {"Ambiant Light", slotField<&S::sliderMode>()}},
      {1128, {"Select Blur", slotField<&S::sliderMode>()}},
      {1040, {nullptr, positionAxis(0)}},
      {1041, {nullptr, positionAxis(1)}},
      {1042, {nullptr, positionAxis(2)}},
      {1045, {nullptr, positionAxis(0)}},
      {1046, {nullptr, positionAxis(1)}},
      {1047, {nullptr, positionAxis(2)}},
      {1019, {"Blur On / Off", floatField([](SceneState& s, int) -> float& {
                return s.effects.radialBlurOn;
              })}},
      {1001, {"Color Blur", floatField([](SceneState& s, int) -> float& {
                return s.effects.radialBlurColourOn;
              })}},
      {1051, {"Internal Colors Off", slotField<&S::internalColoursOff>()}},
      {1110, {"Reflect", slotField<&S::reflect>()}},
      {1002, {"Glass Off", slotField<&S::glass>()}},
      {1018, {"Shiny On/Off", slotField<&S::shiny>()}},
      {1331, {"Texture Co-ordinats", slotField<&S::textureCoordinates>()}},
      {1521, {"Close Fog", slotField<&S::closeFog>()}},
      {1062, {"Flip Model Right", slotField<&S::flipRightState>()}},
      {1067, {"Flip Model Up", slotField<&S::flipUpState>()}},
      {1406, {"Lights On/Off", slotField<&S::lightsOverlay>()}},
      {1463, {"Disable Lighting", slotField<&S::disableLighting>()}},
      {1345, {"SpotLights", floatField([](SceneState& s, int) -> float& {
                return s.lighting.spotLightOn;
              })}},
      {1004, {nullptr, slotField<&S::builtInModelRequest>()}},
      {1038, {"Load Model", slotField<&S::loadModelRequest>()}},
      {1039, {"Load Texture", slotField<&S::loadSkinRequest>()}},
      {1013, {"Load Shiny", slotField<&S::loadShinyRequest>()}},
      {1014, {"Load Lights", slotField<&S::loadLightsRequest>()}},
      {1008, {"Load Texture Material", slotField<&S::loadMaterialTextureRequest>()}},
      {1469,
       {nullptr,
        {[](SceneState& s, int k) { return double(s.slots[k].selectedMaterial); },
         [](SceneState& s, int k) { s.slots[k].selectedMaterial = -7; }}}},
      {1010, {"Add On Model", floatField([](SceneState& s, int) -> float& {
                // Always slot 0, whichever page the button sits on; the slot isolation check makes
                // the same exception.
                return s.slots[0].addOnPartRequest;
              })}},
      {1003, {"Help", {}}},
      {1036, {"Fly Model", slotField<&S::flying>()}},
      {1009, {"Camera", floatField([](SceneState& s, int) -> float& {
                return s.navigation.cameraRecording;
              })}},
      {1048, {"Play Model", slotField<&S::flightPlaying>()}},
      {1060, {"Stop Model", slotField<&S::flightPlaying>()}},
      {1105, {"Chase Ship Off", slotField<&S::chaseShip>()}},
      {1129, {"Stop Model Banking", slotField<&S::stopBanking>()}},
      {1369, {"Manual Yaw Control", floatField([](SceneState& s, int) -> float& {
                return s.slotsShared.manualYaw;
              })}},
      {1000, {nullptr, {}}},
      {1015, {"Remove Object Up", slotField<&S::skipLast>()}},
      {1005, {"Replace Object Up", slotField<&S::skipLast>()}},
      {1006, {"Remove Object Down", slotField<&S::skipFirst>()}},
      {1007, {"Replace Object Down", slotField<&S::skipFirst>()}},
  };
  return table;
}

std::vector<unsigned char> bytesOf(const ModelSlot& slot) {
  // A raw byte snapshot of one slot, compared before and after a use to show that the slot was not
  // touched.
  const auto* first = reinterpret_cast<const unsigned char*>(&slot);
  return std::vector<unsigned char>(first, first + sizeof slot);
}

// Button text wins over accessibleName; a list reports its first item, or empty text when it has
// none.
std::string textOf(QWidget* widget) {
  QString text = widget->accessibleName();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
  if (auto* list = qobject_cast<QListWidget*>(widget))
    text = list->count() > 0 ? list->item(0)->text() : QString();
  return text.toStdString();
}

// ---- fixture ----------------------------------------------------------------------------

class ModelPageTest : public ::testing::Test {
 protected:
  // Same start-up as the main frame tests: one static argc and argv and at most one QApplication.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "app_ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  // A page with its window, as the deck makes it when its tab is first shown.
  struct OpenPage {
    std::unique_ptr<ModelPage> page;
    std::unique_ptr<QWidget> host;  // goes first: the windows before the page they call
    // Object names are control numbers as text, so find takes the page's own number.
    QWidget* find(const QString& name) const { return host->findChild<QWidget*>(name); }
    template <typename Widget>
    Widget* at(const char* name) const {
      return qobject_cast<Widget*>(find(QString::fromUtf8(name)));
    }
  };

  // sceneOf returns null while sceneGone is set, which lets a test take the scene away after the
  // page exists.
  DeckContext context() {
    DeckContext c;
    c.shell = &shell;
    c.sceneOf = [this] { return sceneGone ? nullptr : scene.get(); };
    // The at-once loads are the frame's business; here it is enough that they were asked for.
    c.withRenderingContext = [this](const DeckContext::RenderingWork&) { ++renderingWork; };
    return c;
  }

  // Builds the page for a 0-based slot and has it create its controls inside a host with a
  // vertical layout; the host stays hidden unless a test shows it.
  OpenPage open(int slot) {
    OpenPage open;
    open.page = std::make_unique<ModelPage>(slot, context());
    open.host = std::make_unique<QWidget>();
    new QVBoxLayout(open.host.get());
    open.page->createWindow(open.host.get());
    return open;
  }

  // The table row of the radio button that chooses `mode`.
  static int radioRow(float mode) {
    // Linear search of the control table; -1 when no radio chooses mode.
    const std::vector<ModelPageControl>& rows = modelPageControls();
    for (size_t row = 0; row < rows.size(); ++row)
      if (rows[row].kind == ModelControlKind::ModeRadio && rows[row].mode == mode) return int(row);
    return -1;
  }

  std::unique_ptr<SceneState> scene = makeSceneState();
  bool sceneGone = false;
  HeadlessShell shell;
  int renderingWork = 0;
};

// ---- every control on every page --------------------------------------------------------

TEST_F(ModelPageTest, EveryControlWritesItsOwnSlotOnEveryPage) {
  const std::vector<ModelPageControl>& rows = modelPageControls();
  // A control's object name is a number, optionally followed by a dash and a second number.
  const QRegularExpression controlName(QStringLiteral("^\\d+(-\\d+)?$"));
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    SCOPED_TRACE("page " + std::to_string(slot + 1));
    // A fresh scene per page, so a write from the previous page cannot hide or fake a write on
    // this one.
    scene = makeSceneState();
    // At rest, as the start-up scene leaves the labelled buttons.
    for (ModelSlot& s : scene->slots) s.internalColoursOff = kFlagOn;
    shell.deckOpen = true;
    OpenPage page = open(slot);
    // Creating the page marks its slot shown.
    EXPECT_EQ(scene->slots[slot].slotShown, kFlagOn);

    int present = 0;
    for (int row = 0; row < int(rows.size()); ++row) {
      const ModelPageControl& c = rows[size_t(row)];
      SCOPED_TRACE("control " + std::to_string(c.number[0]) + " (Model 1 number)");
      const auto expected = expectations().find(c.number[0]);
      ASSERT_NE(expected, expectations().end()) << "no expectation for this control";
      // A control absent from this page has no widget at its row.
      if (!c.presentOn(slot)) {
        EXPECT_EQ(page.page->control(row), nullptr);
        continue;
      }
      ++present;
      // The widget under the page's name for this row must be the same one control(row) returns
      // and carry the page's own number.
      QWidget* widget = page.find(modelControlName(row, slot));
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget, page.page->control(row));
      EXPECT_EQ(widget->objectName(), QString::number(c.number[slot]));
      // Model 1 texts come from the expectation table; on every page a row with its own text must
      // also match textOn for that page.
      if (slot == 0 && expected->second.text) {
        EXPECT_EQ(textOf(widget), expected->second.text);
      }
      if (c.text && *c.text) {
        EXPECT_EQ(textOf(widget), c.textOn(slot).toStdString());
      }
      // A control hidden on this page must also be disabled.
      EXPECT_EQ(widget->isHidden(), c.hiddenOnPage(slot));
      if (c.hiddenOnPage(slot)) {
        EXPECT_FALSE(widget->isEnabled());
      }
    }
    // Nothing else on the page carries a control number.
    int named = 0;
    // Counting every child whose name matches the pattern proves no stray widget carries a control
    // number.
    for (QWidget* child : page.host->findChildren<QWidget*>())
      if (controlName.match(child->objectName()).hasMatch()) ++named;
    EXPECT_EQ(named, present);

    // What the user does to each control within reach.
    for (int row = 0; row < int(rows.size()); ++row) {
      const ModelPageControl& c = rows[size_t(row)];
      if (!c.presentOn(slot) || c.hiddenOnPage(slot)) continue;
      SCOPED_TRACE("using control " + std::to_string(c.number[slot]));
      QWidget* widget = page.page->control(row);
      const Written& written = expectations().at(c.number[0]).written;
      std::function<void()> use;
      switch (c.kind) {
        case ModelControlKind::Slider:
        case ModelControlKind::EditBox:
          // Sliders and edit boxes first switch the page to position mode, so they write the
          // position axes the table expects.
          static_cast<QAbstractButton*>(page.page->control(radioRow(sliderModes::kPosition)))
              ->click();
          if (c.kind == ModelControlKind::Slider) {
            use = [widget] { static_cast<QSlider*>(widget)->setValue(17); };
          } else {
            use = [widget] {
              auto* edit = static_cast<QLineEdit*>(widget);
              edit->setText(QStringLiteral("77"));
              // setText does not emit textEdited, which Qt sends only for user edits, so the
              // signal is emitted by hand.
              Q_EMIT edit->textEdited(edit->text());
            };
          }
          break;
        case ModelControlKind::ModelCombo:
          // Index 2 is a real catalogue entry; index 0 asks for nothing.
          use = [widget] { static_cast<QComboBox*>(widget)->setCurrentIndex(2); };
          break;
        case ModelControlKind::MaterialList:
          // The list needs two names before row 1 can be chosen.
          page.page->appendMaterial(QStringLiteral("Hull"));
          page.page->appendMaterial(QStringLiteral("Windows"));
          use = [widget] { static_cast<QListWidget*>(widget)->setCurrentRow(1); };
          break;
        case ModelControlKind::FrameCountEdit:
          // No use is set, so the loop skips this row.
          break;
        default:
          use = [widget] { static_cast<QAbstractButton*>(widget)->click(); };
          break;
      }
      if (!use) continue;

      // Only this slot's target is poisoned, then every slot is snapshotted: the use must move the
      // target off kPoison and leave every other slot byte for byte as it was.
      if (written.poison) written.poison(*scene, slot);
      std::vector<std::vector<unsigned char>> others;
      for (int k = 0; k < kModelSlotCount; ++k) others.push_back(bytesOf(scene->slots[k]));
      const size_t documents = shell.openedDocuments.size();
      use();
      if (written.read) {
        EXPECT_NE(written.read(*scene, slot), kPoison);
      } else {
        // Help writes nothing to the scene; it must open exactly one document.
        EXPECT_EQ(shell.openedDocuments.size(), documents + 1);  // "Help"
      }
      for (int k = 0; k < kModelSlotCount; ++k) {
        // "Add On Model" asks for the parts of slot 1, whichever page has the button.
        if (k == slot || (c.number[0] == 1010 && k == 0)) continue;
        EXPECT_EQ(bytesOf(scene->slots[k]), others[size_t(k)]) << "slot " << k + 1 << " changed";
      }
    }
  }
}

// ---- texts and numbers that differ between the pages ------------------------------------

TEST_F(ModelPageTest, PagesCarryTheirOwnNumbersAndTexts) {
  struct Case {
    int slot;
    const char* name;
    const char* text;
  };
  // The same number can name different controls on different pages: 1018 is "Shiny On/Off" on page
  // 1, "Stop Model Banking" on page 2 and "Disable Light" on page 3.
  const Case cases[] = {
      {2, "1149", "Glass"},         {1, "1122", "Glass Off"},          {1, "1492", "Disable Light"},
      {2, "1018", "Disable Light"}, {1, "1018", "Stop Model Banking"}, {1, "1487", "Colour Light"},
      {0, "1487", "Color Light"},   {5, "1409", "Load Shiny"},         {2, "1408", "Load Shiny"},
      {1, "1002", "Load Lights"},   {0, "1002", "Glass Off"},          {1, "1407", "Lights On/Off"},
      {7, "1507", "Colour Light"},  {7, "1508", "Ambiant Light"},      {3, "1498", "Ambiant Light"},
      {4, "1498", "Ambiant Light"}, {1, "1103", "Shiny On/Off"},       {0, "1010", "Add On Model"},
  };
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    // internalColoursOff is set on so the labelled buttons start from their rest text.
    for (ModelSlot& s : scene->slots) s.internalColoursOff = kFlagOn;
    OpenPage page = open(slot);
    for (const Case& c : cases) {
      if (c.slot != slot) continue;
      QWidget* widget = page.find(QString::fromUtf8(c.name));
      ASSERT_NE(widget, nullptr) << c.name << " on page " << slot + 1;
      EXPECT_EQ(textOf(widget), c.text) << c.name << " on page " << slot + 1;
    }
  }
  // The catalogue of the page, "Select a Model" first, and the empty material list.
  OpenPage first = open(0);
  auto* combo = first.at<QComboBox>("1004");
  ASSERT_NE(combo, nullptr);
  // Thirteen entries: the "Select a Model" prompt at 0 and the catalogue after it.
  EXPECT_EQ(combo->count(), 13);
  EXPECT_EQ(combo->itemText(0), "Select a Model");
  EXPECT_EQ(combo->itemText(12), "Battlestar Galactica-Head");
  auto* list = first.at<QListWidget>("1469");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "Load a Model First");
  OpenPage eighth = open(7);
  // Page 8's combo has a number of its own and shows the same catalogue.
  EXPECT_EQ(eighth.at<QComboBox>("1254")->itemText(7), "Colonial One");
}

// ---- focused behaviours -----------------------------------------------------------------

TEST_F(ModelPageTest, TypingBeyondTheRangeStoresTheValueAndEndsTheSlider) {
  OpenPage page = open(0);
  page.at<QRadioButton>("1043")->click();  // "Rotate X,Y,Z"
  auto* box = page.at<QLineEdit>("1045");
  auto* slider = page.at<QSlider>("1040");
  // Typing 500 in rotate mode stores 500; the slider stops at its maximum, 360, and that clamped
  // move does not write 360 back over the typed value.
  box->setText(QStringLiteral("500"));
  Q_EMIT box->textEdited(box->text());
  EXPECT_EQ(scene->slots[0].rotation[0], 500.0f);
  EXPECT_EQ(slider->value(), 360);
  EXPECT_EQ(box->text(), "500");                   // the box keeps what was typed
  EXPECT_EQ(scene->slots[0].rotation[0], 500.0f);  // moving the slider there did not write 360

  // Half-typed or foreign text stores nothing; the box accepts whole numbers only.
  box->setText(QStringLiteral("-"));
  Q_EMIT box->textEdited(box->text());
  EXPECT_EQ(scene->slots[0].rotation[0], 500.0f);
  box->setText(QString());
  // insert passes through the box's validator, unlike setText, so the x is refused.
  box->insert(QStringLiteral("12x"));
  EXPECT_NE(box->text(), "12x");
}

TEST_F(ModelPageTest, FadeModeUsesSliderOneOnItsOwnRange) {
  OpenPage page = open(1);
  auto* slider1 = page.at<QSlider>("1068");
  auto* slider2 = page.at<QSlider>("1069");
  // Page 2's Fade radio gives slider 1 the range 0 to 255, disables slider 2 and makes the edit
  // box read-only.
  page.at<QRadioButton>("1323")->click();  // "Fade Model"
  EXPECT_EQ(slider1->minimum(), 0);
  EXPECT_EQ(slider1->maximum(), 255);
  EXPECT_FALSE(slider2->isEnabled());  // fade has one value
  slider1->setValue(255);
  EXPECT_EQ(scene->slots[1].fade, 255.0f);
  EXPECT_EQ(page.at<QLineEdit>("1071")->text(), "255");
  EXPECT_TRUE(page.at<QLineEdit>("1071")->isReadOnly());  // no typed fades

  // Back to Rotate restores -360 to 360 and re-enables slider 2, while the stored fade stays at
  // 255.
  page.at<QRadioButton>("1074")->click();  // "Rotate X,Y,Z"
  EXPECT_EQ(slider1->minimum(), -360);
  EXPECT_EQ(slider1->maximum(), 360);
  EXPECT_TRUE(slider2->isEnabled());
  EXPECT_EQ(scene->slots[1].fade, 255.0f);
}

TEST_F(ModelPageTest, LabelledButtonsShowTheirSwitch) {
  OpenPage first = open(0);
  auto* glass = first.at<QPushButton>("1002");
  EXPECT_EQ(glass->text(), "Glass Off");
  // The label names the state after each click: glass becomes kFlagOn with "Glass On", then 0.0
  // with "Glass Off".
  glass->click();
  EXPECT_EQ(scene->slots[0].glass, kFlagOn);
  EXPECT_EQ(glass->text(), "Glass On");
  glass->click();
  EXPECT_EQ(scene->slots[0].glass, 0.0f);
  EXPECT_EQ(glass->text(), "Glass Off");

  // Models 3 to 8 start with "Glass" and then name the state as the others do.
  OpenPage third = open(2);
  // Page 3's button 1149 starts as plain "Glass" and takes the On and Off texts from its first
  // click.
  auto* plain = third.at<QPushButton>("1149");
  EXPECT_EQ(plain->text(), "Glass");
  plain->click();
  EXPECT_EQ(plain->text(), "Glass On");
  plain->click();
  EXPECT_EQ(plain->text(), "Glass Off");

  scene->slots[0].internalColoursOff = kFlagOn;
  // refreshFromScene rereads the switch, so the label follows a change made to the scene outside
  // the page.
  first.page->refreshFromScene();
  auto* colours = first.at<QPushButton>("1051");
  EXPECT_EQ(colours->text(), "Internal Colors Off");
  colours->click();
  EXPECT_EQ(scene->slots[0].internalColoursOff, 0.0f);
  EXPECT_EQ(colours->text(), "Internal Colors On");
  auto* chase = first.at<QPushButton>("1105");
  chase->click();
  EXPECT_EQ(chase->text(), "Chase Ship On");
  auto* reflect = first.at<QPushButton>("1110");
  reflect->click();
  // Reflect's on text is "Textured" rather than an On or Off label.
  EXPECT_EQ(reflect->text(), "Textured");
}

TEST_F(ModelPageTest, ComboItemZeroAsksForNothing) {
  OpenPage page = open(0);
  auto* combo = page.at<QComboBox>("1004");
  EXPECT_EQ(combo->currentIndex(), 0);
  // Item 5 stores 10.0 as the slot's request and raises the shared chosen flag.
  combo->setCurrentIndex(5);
  EXPECT_EQ(scene->slots[0].builtInModelRequest, 10.0f);
  EXPECT_EQ(scene->slotsShared.builtInModelChosen, kFlagOn);
  scene->slots[0].builtInModelRequest = 0.0f;  // served
  scene->slotsShared.builtInModelChosen = 0.0f;
  // The request is cleared first as if served; going back to item 0 then raises nothing.
  combo->setCurrentIndex(0);
  EXPECT_EQ(scene->slots[0].builtInModelRequest, 0.0f);
  EXPECT_EQ(scene->slotsShared.builtInModelChosen, 0.0f);
}

TEST_F(ModelPageTest, CreatedPageShowsTheSceneValues) {
  ModelSlot& s = scene->slots[0];
  s.shiny = kFlagOn;
  s.glass = kFlagOn;
  s.chaseShip = kFlagOn;
  s.internalColoursOff = 0.0f;
  s.sliderMode = sliderModes::kPosition;
  s.position[0] = 10.0f;
  s.position[1] = -20.0f;
  s.position[2] = 400.0f;
  scene->effects.radialBlurOn = kFlagOn;
  // The frame count box on page 1 shows this track's sampleIndex.
  scene->motionTracks[0].sampleIndex = 321;

  OpenPage page = open(0);
  EXPECT_EQ(s.slotShown, kFlagOn);
  EXPECT_TRUE(page.at<QCheckBox>("1018")->isChecked());
  // Opening with shiny on sets shinyClicks to 1, so the next click switches shiny off, as the end
  // of the test shows.
  EXPECT_EQ(s.shinyClicks, 1.0f);
  EXPECT_FALSE(page.at<QCheckBox>("1331")->isChecked());
  EXPECT_TRUE(page.at<QCheckBox>("1019")->isChecked());
  EXPECT_EQ(page.at<QPushButton>("1002")->text(), "Glass On");
  EXPECT_EQ(page.at<QPushButton>("1105")->text(), "Chase Ship On");
  EXPECT_EQ(page.at<QPushButton>("1051")->text(), "Internal Colors On");
  EXPECT_TRUE(page.at<QRadioButton>("1044")->isChecked());
  EXPECT_FALSE(page.at<QRadioButton>("1043")->isChecked());
  EXPECT_FALSE(page.at<QRadioButton>("1128")->isChecked());
  EXPECT_EQ(page.at<QSlider>("1040")->value(), 10);
  EXPECT_EQ(page.at<QSlider>("1041")->value(), -20);
  // A position of 400 puts the slider at its 360 limit while the edit box shows the full 400.
  EXPECT_EQ(page.at<QSlider>("1042")->value(), 360);
  EXPECT_EQ(page.at<QLineEdit>("1047")->text(), "400");
  EXPECT_EQ(page.at<QLineEdit>("1000")->text(), "321");
  // Showing changed nothing the sliders drive.
  EXPECT_EQ(s.position[2], 400.0f);

  // The next press of a switch that was on switches it off.
  page.at<QCheckBox>("1018")->click();
  EXPECT_EQ(s.shiny, 0.0f);
  EXPECT_FALSE(page.at<QCheckBox>("1018")->isChecked());
}

TEST_F(ModelPageTest, TheHiddenFrameCountShowsTheFlight) {
  OpenPage page = open(1);
  // The host is shown because the count is refreshed each time the host shows again.
  page.host->show();
  auto* count = page.at<QLineEdit>("1269");
  page.at<QAbstractButton>("1080")->click();  // "Fly Model"
  EXPECT_EQ(count->text(), "0");

  // The deck hides while the slot is flown and comes back when the flight ends.
  page.host->hide();
  scene->motionTracks[1].sampleIndex = 57;
  page.host->show();
  EXPECT_EQ(count->text(), "57");

  page.at<QAbstractButton>("1081")->click();  // "Play Model"
  EXPECT_EQ(count->text(), "57");
  scene->motionTracks[1].sampleIndex = 12;    // replaying
  page.at<QAbstractButton>("1082")->click();  // "Stop Model"
  EXPECT_EQ(count->text(), "57") << "the flight's length, not the replay position";
}

TEST_F(ModelPageTest, OpeningASceneFileShowsItsValues) {
  OpenPage page = open(3);
  // Choices made on the page before the scene changes; refreshFromScene must replace them with the
  // scene's values.
  page.at<QRadioButton>("1163")->click();  // "Pan and Zoom X,Y,Z"
  page.at<QCheckBox>("1171")->click();     // "Shiny On/Off"
  page.at<QComboBox>("1161")->setCurrentIndex(2);

  // The scene file brings other values.
  ModelSlot& s = scene->slots[3];
  s.sliderMode = sliderModes::kFade;
  s.fade = 120.0f;
  s.shiny = 0.0f;
  s.reflect = kFlagOn;
  s.selectedMaterial = 0;
  page.page->appendMaterial(QStringLiteral("Hull"));
  page.page->refreshFromScene();

  // 1325 is this page's Fade radio, now checked because sliderMode is kFade.
  EXPECT_TRUE(page.at<QRadioButton>("1325")->isChecked());
  EXPECT_FALSE(page.at<QRadioButton>("1163")->isChecked());
  auto* slider1 = page.at<QSlider>("1165");
  EXPECT_EQ(slider1->maximum(), 255);
  EXPECT_EQ(slider1->value(), 120);
  EXPECT_FALSE(page.at<QCheckBox>("1171")->isChecked());
  EXPECT_EQ(s.shinyClicks, 0.0f);
  EXPECT_EQ(page.at<QPushButton>("1174")->text(), "Textured");
  EXPECT_EQ(page.at<QComboBox>("1161")->currentIndex(), 0);
  // The material list selects the row named by selectedMaterial, here 0.
  EXPECT_EQ(page.at<QListWidget>("1474")->currentRow(), 0);
  // Only controls were brought in line.
  EXPECT_EQ(s.fade, 120.0f);
  EXPECT_EQ(s.sliderMode, sliderModes::kFade);
  // builtInModelRequest still holds the 4.0 that choosing item 2 wrote; moving the combo back to
  // item 0 wrote nothing.
  EXPECT_EQ(s.builtInModelRequest, 4.0f);
}

TEST_F(ModelPageTest, LoadsRaiseRequestsHideTheDeckAndRunAtOnceWhereNamed) {
  shell.deckOpen = true;
  OpenPage page = open(1);
  page.page->appendMaterial(QStringLiteral("Hull"));
  page.page->appendMaterial(QStringLiteral("Windows"));
  auto* list = page.at<QListWidget>("1470");
  ASSERT_EQ(list->count(), 2);  // the first name replaced "Load a Model First"
  EXPECT_EQ(list->item(0)->text(), "Hull");

  page.at<QAbstractButton>("1076")->click();  // "Load Model"
  // The names stay until a new model has loaded: a cancelled or failed load keeps the model.
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(scene->slots[1].loadModelRequest, kFlagOn);
  // Load Model only hides the deck and leaves the load to the frame, so no rendering work runs.
  EXPECT_EQ(shell.events, std::vector<std::string>{"deck:hide"});
  EXPECT_EQ(renderingWork, 0);  // the frame serves it
  page.page->clearMaterials();
  page.page->appendMaterial(QStringLiteral("Saucer"));
  EXPECT_EQ(list->count(), 1);

  // Shiny, lights and material texture each hide the deck and run one piece of work in the
  // rendering context at once.
  for (const char* name : {"1013", "1002", "1471"}) {  // shiny, lights, material texture
    shell.events.clear();
    const int before = renderingWork;
    page.at<QPushButton>(name)->click();
    EXPECT_EQ(renderingWork, before + 1) << name;
    EXPECT_EQ(shell.events, std::vector<std::string>{"deck:hide"}) << name;
  }
  EXPECT_EQ(scene->slots[1].loadShinyRequest, kFlagOn);
  EXPECT_EQ(scene->slots[1].loadLightsRequest, kFlagOn);
  EXPECT_EQ(scene->slots[1].loadMaterialTextureRequest, kFlagOn);
}

TEST_F(ModelPageTest, WithoutASceneNothingHappens) {
  OpenPage page = open(0);
  // With sceneOf returning null, the handlers and refreshFromScene must leave the scene untouched
  // and request no rendering work.
  sceneGone = true;
  page.at<QAbstractButton>("1038")->click();
  page.at<QAbstractButton>("1013")->click();
  page.at<QCheckBox>("1018")->click();
  page.at<QRadioButton>("1044")->click();
  page.at<QSlider>("1040")->setValue(99);
  page.at<QComboBox>("1004")->setCurrentIndex(3);
  page.page->refreshFromScene();
  sceneGone = false;
  EXPECT_EQ(scene->slots[0].loadModelRequest, 0.0f);
  EXPECT_EQ(scene->slots[0].shiny, 0.0f);
  EXPECT_EQ(scene->slots[0].sliderMode, 0.0f);
  EXPECT_EQ(scene->slots[0].builtInModelRequest, 0.0f);
  EXPECT_EQ(renderingWork, 0);
}

TEST_F(ModelPageTest, PagesFitTheScreenAndTabFollowsTheLayout) {
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    OpenPage page = open(slot);
    auto* scroll = page.host->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The scroll area's content must fit 1024 wide and 768 high less 80 for the tabs and title
    // bar.
    const QSize needed = scroll->widget()->sizeHint();
    EXPECT_LE(needed.width(), 1024) << "page " << slot + 1;
    EXPECT_LE(needed.height(), 768 - 80) << "page " << slot + 1;  // tabs and title bar
  }
  // Each slider is followed by its own edit box, then the next slider.
  OpenPage page = open(0);
  QWidget* slider1 = page.find(QStringLiteral("1040"));
  // Tab order runs from each slider to its edit box, then on to the next slider.
  EXPECT_EQ(slider1->nextInFocusChain(), page.find(QStringLiteral("1045")));
  EXPECT_EQ(page.find(QStringLiteral("1045"))->nextInFocusChain(),
            page.find(QStringLiteral("1041")));
}

}  // namespace
}  // namespace vantorix
