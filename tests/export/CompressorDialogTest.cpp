// CompressorDialog: the suggested choice shows, settings a codec ignores are greyed out, and
// the dialog hands back what the user set.
#include "export/CompressorDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QSpinBox>

namespace vantorix {
namespace {

// One QApplication serves every dialog test in the suite. It is created only when none exists yet.
class CompressorDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // argc and argv are static because QApplication keeps references to them for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "export_dialog_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  // Each test gets the AVI list fresh, with rawvideo as its first entry.
  std::vector<CompressorInfo> available = availableCompressors(VideoContainer::Avi);
};

TEST_F(CompressorDialogTest, ShowsTheSuggestedChoice) {
  CompressorChoice suggested;
  suggested.codec = "mjpeg";
  suggested.quality = 40;
  // A non-zero data rate must show as a ticked data-rate box. The key-frame interval is left at
  // its default, which is 1.
  suggested.dataRateKBps = 500;
  CompressorDialog dialog(available, suggested);
  EXPECT_EQ(dialog.compressorBox()->currentText(), "Motion JPEG");
  EXPECT_EQ(dialog.qualitySlider()->value(), 40);
  EXPECT_TRUE(dialog.qualitySlider()->isEnabled());
  EXPECT_TRUE(dialog.dataRateCheck()->isChecked());
  const CompressorChoice choice = dialog.choice();
  EXPECT_EQ(choice.codec, "mjpeg");
  EXPECT_EQ(choice.quality, 40);
  EXPECT_EQ(choice.keyFrameEvery, 1);
  EXPECT_EQ(choice.dataRateKBps, 500);
}

TEST_F(CompressorDialogTest, GreysOutWhatTheCodecIgnores) {
  // A default choice selects uncompressed frames, and every setting that codec ignores is
  // disabled.
  CompressorDialog dialog(available, CompressorChoice{});
  EXPECT_EQ(dialog.compressorBox()->currentText(), "Full Frames (Uncompressed)");
  EXPECT_FALSE(dialog.qualitySlider()->isEnabled());
  EXPECT_FALSE(dialog.keyFrameSpin()->isEnabled());
  EXPECT_FALSE(dialog.dataRateCheck()->isEnabled());

  dialog.compressorBox()->setCurrentText("MPEG-4 Part 2");
  EXPECT_TRUE(dialog.qualitySlider()->isEnabled());
  EXPECT_TRUE(dialog.keyFrameSpin()->isEnabled());
  EXPECT_TRUE(dialog.dataRateCheck()->isEnabled());
  // The data-rate spin box stays disabled until its check box is ticked, even for a codec that
  // uses a data rate.
  EXPECT_FALSE(dialog.dataRateSpin()->isEnabled());  // until the box is ticked
  dialog.keyFrameSpin()->setValue(12);
  dialog.dataRateCheck()->setChecked(true);
  EXPECT_TRUE(dialog.dataRateSpin()->isEnabled());
  dialog.dataRateSpin()->setValue(900);

  const CompressorChoice choice = dialog.choice();
  EXPECT_EQ(choice.codec, "mpeg4");
  EXPECT_EQ(choice.keyFrameEvery, 12);
  EXPECT_EQ(choice.dataRateKBps, 900);
}

// An unknown codec name selects the first entry, and choice() then reports that entry's codec.
TEST_F(CompressorDialogTest, UnknownSuggestionFallsBackToTheFirstEntry) {
  CompressorChoice suggested;
  suggested.codec = "nosuchcodec";
  CompressorDialog dialog(available, suggested);
  EXPECT_EQ(dialog.compressorBox()->currentIndex(), 0);
  EXPECT_EQ(dialog.choice().codec, available.front().name);
}

}  // namespace
}  // namespace vantorix
