// The "Video Clip Desk" and the export's progress dialog on Qt's offscreen platform: the
// desk's controls by number, what typing and clicking store, how it closes; the progress
// dialog's counts, times, picture and "Cancel".
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/Commands.h"
#include "export/ExportProgressDialog.h"
#include "export/VideoClipDesk.h"
#include "export/VideoExport.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

// Drives the Video Clip Desk and the export progress dialog as real Qt widgets on the offscreen
// platform. The fixture builds a scene with known export settings and an open Keyframes dialog in
// a headless shell, then creates the desk over that scene and records every command it sends.
// Controls are found by object name, which holds their number. Typing goes key by key through the
// event system, so the desk's own validation and storing run as in use. Checks then read the
// scene's export settings, the shell's event log and the labels of the progress dialog.
class VideoExportDialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QApplication keeps references to argc and argv, so they must stay alive as long as it does,
    // hence the statics. The instance check lets several suites share the one application.
    static int argc = 1;
    static char name[] = "export_dialog_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  void SetUp() override {
    scene = makeSceneState();
    scene->exportSettings.videoManualFps = 25;
    scene->keyframes.builtLength = 40;
    scene->exportSettings.videoDeskOpen = kFlagOn;
    // The dialog's creation is cleared from the log, so tests see only the events caused by the
    // desk.
    scene->view.keyframesDialog = shell.createModeless(ModelessWindow::KeyframesDialog);
    shell.events.clear();
  }

  std::unique_ptr<VideoClipDesk> makeDesk() {
    DeckContext context;
    context.shell = &shell;
    // The desk reads the scene through this callback, so it sees the fixture's current scene, not
    // a copy.
    context.sceneOf = [this] { return scene.get(); };
    auto desk = std::make_unique<VideoClipDesk>(
        context, [this](int command) { commands.push_back(command); });
    desk->show();
    return desk;
  }

  template <typename Widget>
  static Widget* control(QWidget& desk, int number) {
    // Controls are found by an object name equal to their number, for example "1486".
    return desk.findChild<Widget*>(QString::number(number));
  }

  // Replaces the edit's text key by key, as the user types it.
  static void typeInto(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    // After selectAll, one Backspace removes the whole old text before the new characters go in.
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(edit, &erase);
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
    }
  }

  static void pressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
  }

  HeadlessShell shell;
  std::unique_ptr<SceneState> scene;
  std::vector<int> commands;
};

TEST_F(VideoExportDialogs, TheDeskShowsItsControlsWithNoPresetChosen) {
  auto desk = makeDesk();
  EXPECT_EQ(desk->windowTitle(), "Video Clip Desk");
  for (const VideoPreset& preset : kVideoPresets) {
    SCOPED_TRACE(preset.radioId);
    auto* radio = control<QRadioButton>(*desk, preset.radioId);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->text(), QString::fromLatin1(preset.text));
    EXPECT_FALSE(radio->isChecked());
  }
  const struct {
    int number;
    const char* text;
  } edits[] = {{1000, "40"}, {1484, "0"}, {1485, "0"}, {1486, "25"}};
  for (const auto& e : edits) {
    SCOPED_TRACE(e.number);
    auto* edit = control<QLineEdit>(*desk, e.number);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), e.text);
  }
  ASSERT_NE(control<QCheckBox>(*desk, 1018), nullptr);
  EXPECT_EQ(control<QCheckBox>(*desk, 1018)->text(), "Turn On/Off Display");
  EXPECT_FALSE(control<QCheckBox>(*desk, 1018)->isChecked());
  EXPECT_EQ(control<QPushButton>(*desk, kCmdGenerateAvi)->text(), "OK");
  EXPECT_EQ(control<QPushButton>(*desk, 1)->text(), "Cancel");
  EXPECT_EQ(scene->exportSettings.videoManualSize, 0) << "making the desk edits nothing";
  EXPECT_TRUE(flagOff(scene->exportSettings.videoFrameCountOn));
}

TEST_F(VideoExportDialogs, TypingAndClickingStoreWhatTheExportUses) {
  auto desk = makeDesk();
  const ExportSettings& video = scene->exportSettings;

  typeInto(control<QLineEdit>(*desk, 1486), "12");
  // Typing only the frame rate leaves videoManualSize at 0.
  EXPECT_EQ(video.videoManualFps, 12);
  EXPECT_EQ(video.videoManualSize, 0);
  typeInto(control<QLineEdit>(*desk, 1484), "641");
  typeInto(control<QLineEdit>(*desk, 1485), "481");
  // Once width and height are both typed, videoManualSize becomes 2.
  EXPECT_EQ(video.videoManualSize, 2);
  EXPECT_EQ(video.videoManualWidth, 641);
  EXPECT_EQ(video.videoManualHeight, 481);
  const VideoFormat typed = chosenVideoFormat(video);
  // The stored 641 x 481 comes down to 640 x 480 in the format the export uses.
  EXPECT_EQ(typed.width, 640);
  EXPECT_EQ(typed.height, 480);
  EXPECT_EQ(typed.framesPerSecond, 12);

  // Letters are refused; the field keeps what it had.
  auto* height = control<QLineEdit>(*desk, 1485);
  typeInto(height, "abc");
  EXPECT_EQ(video.videoManualHeight, 481);
  // The Backspace emptied the edit and the letters were refused, yet the stored height keeps 481.
  EXPECT_TRUE(height->text().isEmpty());

  control<QRadioButton>(*desk, 1412)->click();  // H D 1280 x 720
  // Choosing a preset clears the manual size and stores the preset's index.
  EXPECT_EQ(video.videoManualSize, 0);
  EXPECT_EQ(video.videoPresetIndex, 9);

  typeInto(control<QLineEdit>(*desk, 1000), "75");
  // Typing a count switches the frame-count flag on and stores the value as a float.
  EXPECT_TRUE(flagOn(video.videoFrameCountOn));
  EXPECT_EQ(video.videoFrameCount, 75.0f);

  control<QCheckBox>(*desk, 1018)->click();
  EXPECT_TRUE(flagOn(video.videoDisplayOff));
  control<QCheckBox>(*desk, 1018)->click();
  EXPECT_TRUE(flagOff(video.videoDisplayOff));
}

TEST_F(VideoExportDialogs, TheDisplayBoxShowsADisplaySwitchedOffEarlier) {
  scene->exportSettings.videoDisplayOff = kFlagOn;
  auto desk = makeDesk();
  EXPECT_TRUE(control<QCheckBox>(*desk, 1018)->isChecked());
  // The desk's toggle value is set to 1 when it opens over a display that was already off.
  EXPECT_EQ(scene->exportSettings.videoDisplayToggle, 1.0f);
  control<QCheckBox>(*desk, 1018)->click();
  EXPECT_TRUE(flagOff(scene->exportSettings.videoDisplayOff)) << "one click switches it back";
}

TEST_F(VideoExportDialogs, OkSendsTheExportCommandToTheFrame) {
  auto desk = makeDesk();
  control<QPushButton>(*desk, kCmdGenerateAvi)->click();
  EXPECT_EQ(commands, std::vector<int>{kCmdGenerateAvi});
}

TEST_F(VideoExportDialogs, CancelAndEnterCloseTheDeskEscapeOnlyHidesIt) {
  const struct {
    const char* how;
    bool closes;
  } cases[] = {{"Cancel", true}, {"Enter", true}, {"Escape", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // The flag and the event log are reset for each case, so each closing way starts from the same
    // open desk.
    scene->exportSettings.videoDeskOpen = kFlagOn;
    shell.events.clear();
    auto desk = makeDesk();
    const std::string how = c.how;
    if (how == "Cancel") {
      control<QPushButton>(*desk, 1)->click();
    } else {
      pressKey(desk.get(), how == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
    }
    EXPECT_FALSE(desk->isVisible());
    EXPECT_EQ(flagOff(scene->exportSettings.videoDeskOpen), c.closes);
    EXPECT_EQ(shell.events,
              c.closes ? std::vector<std::string>{"modeless:show"} : std::vector<std::string>{});
    EXPECT_TRUE(commands.empty());
  }
}

TEST_F(VideoExportDialogs, ProgressShowsTheCountTheTimesAndThePicture) {
  constexpr int kWidth = 64;
  constexpr int kHeight = 32;
  ExportProgressDialog progress(10, kWidth, kHeight);
  progress.show();
  EXPECT_TRUE(progress.isModal());
  EXPECT_EQ(progress.frameLabel()->text(), "Frame 0 of 10");
  const QSize box = progress.previewLabel()->size();
  // 64 x 32 is 2:1, so the preview box is twice as wide as high.
  EXPECT_EQ(box.width(), 2 * box.height()) << "the picture keeps the video's shape";

  // Top half red, bottom half blue, delivered bottom row first.
  std::vector<uint8_t> bgr(kWidth * kHeight * 3);
  for (int row = 0; row < kHeight; ++row)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &bgr[(row * kWidth + x) * 3];
      // Bytes are BGR: buffer rows 0 to 15 are blue and rows 16 to 31 are red. Since row 0 is the
      // bottom, the picture is red on top, blue below.
      p[0] = row < kHeight / 2 ? 255 : 0;
      p[2] = row < kHeight / 2 ? 0 : 255;
    }
  progress.showFrame(3, bgr, true);
  EXPECT_EQ(progress.frameLabel()->text(), "Frame 3 of 10");
  EXPECT_TRUE(progress.timeLabel()->text().startsWith("Elapsed 0:0"));
  EXPECT_TRUE(progress.timeLabel()->text().contains("Remaining"));
  const QImage shown = progress.previewLabel()->pixmap().toImage();
  ASSERT_FALSE(shown.isNull());
  EXPECT_GT(qRed(shown.pixel(shown.width() / 2, 2)), 200) << "upright: red on top";
  EXPECT_GT(qBlue(shown.pixel(shown.width() / 2, shown.height() - 3)), 200);

  // With the display off and no pixels, the picture is cleared and a text naming the display
  // switch is shown instead.
  progress.showFrame(4, {}, false);
  EXPECT_TRUE(progress.previewLabel()->pixmap().isNull());
  EXPECT_TRUE(progress.previewLabel()->text().contains("Turn On/Off Display"));
  progress.showFrame(10, {}, false);
  // At frame 10 of 10 nothing remains, so no remaining time is shown.
  EXPECT_FALSE(progress.timeLabel()->text().contains("Remaining"));
}

TEST_F(VideoExportDialogs, CancelEscapeAndTheCloseBoxAllAskToStop) {
  for (const char* how : {"Cancel", "Escape", "close"}) {
    SCOPED_TRACE(how);
    ExportProgressDialog progress(10, 64, 48);
    progress.show();
    EXPECT_FALSE(progress.cancelRequested());
    const std::string way = how;
    if (way == "Cancel") {
      progress.cancelButton()->click();
    } else if (way == "Escape") {
      pressKey(&progress, Qt::Key_Escape);
    } else {
      progress.close();
    }
    EXPECT_TRUE(progress.cancelRequested());
    // Each way only asks the export to stop and greys out Cancel so it can't be asked twice.
    // Stopping itself is left to the export loop.
    EXPECT_FALSE(progress.cancelButton()->isEnabled());
  }
}

TEST(VideoExportDuration, MinutesAndSecondsThenHours) {
  EXPECT_EQ(formatDuration(0), "0:00");
  // The argument is in milliseconds: 65400 ms is 65.4 s and shows as 1:05. Hours appear only from
  // 3600 s on.
  EXPECT_EQ(formatDuration(65'400), "1:05");
  EXPECT_EQ(formatDuration(3'605'000), "1:00:05");
}

}  // namespace
}  // namespace vantorix
