// "&Save Screenshot" and "Copy Image to Clipboard" over a headless shell: the order of the
// steps, cancel, failures, and the file an outside reader sees.
#include "export/ScreenshotCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "VideoProbe.h"
#include "platform/HeadlessShell.h"

namespace vantorix {
namespace {

using testing::ScratchFolder;

// Tests the screenshot and clipboard commands against a headless shell whose event log records
// hiding and showing of the Keyframes dialog, the wait cursor, the file chooser, rendering and
// message boxes. Each test scripts the shell's file-chooser answers, runs the command with a
// render callback that hands out a prepared frame, and then checks the outcome, the exact order of
// logged events and the written file. Files are read back with ImageMagick's identify and convert.
// kGreen marks the columns past the last multiple of 4, so any of them left in a capture would
// show up.
constexpr uint8_t kGreen[3] = {0, 255, 0};  // BGR

// A red-over-blue frame whose columns beyond the last multiple of 4 are green, so a capture
// that kept them would show.
RenderedFrame renderedRedOverBlue(int width, int height) {
  RenderedFrame frame;
  frame.width = width;
  frame.height = height;
  // Clearing the low two bits rounds down to a multiple of 4: 643 gives 640, so columns 640 to 642
  // are green.
  const int kept = width & ~3;
  const std::vector<uint8_t> picture = testing::redOverBlueFrame(kept, height);
  for (int row = 0; row < height; ++row) {
    // The source picture is only `kept` columns wide, so its rows are kept * 3 bytes apart, not
    // width * 3.
    const auto rowStart = picture.begin() + static_cast<long>(row) * kept * 3;
    frame.bgr.insert(frame.bgr.end(), rowStart, rowStart + kept * 3);
    for (int x = kept; x < width; ++x) frame.bgr.insert(frame.bgr.end(), kGreen, kGreen + 3);
  }
  return frame;
}

// A render callback that logs "render" among the shell's events and hands out `frame`.
RenderAndRead renderingInto(HeadlessShell& shell, const RenderedFrame& frame,
                            bool succeeds = true) {
  // The shell is captured by reference so "render" lands in the same event log as the command's
  // own steps. The frame is captured by copy so the callback can outlive the temporary. `out` is
  // filled even when the callback reports failure.
  return [&shell, frame, succeeds](RenderedFrame& out) {
    shell.events.push_back("render");
    out = frame;
    return succeeds;
  };
}

std::string pixelOf(const std::string& path, int x, int y) {
  // The '%[pixel:p{x,y}]' format makes convert print the colour of that one pixel as ImageMagick
  // reads it, for example "srgb(255,0,0)".
  return testing::runCommand("convert " + testing::quoted(path) + " -format '%[pixel:p{" +
                             std::to_string(x) + "," + std::to_string(y) + "}]' info:");
}

bool folderIsEmpty(const ScratchFolder& folder) {
  return std::filesystem::is_empty(folder.path());
}

// Puts message boxes among the events, so their place in the order shows.
struct RecordingShell : HeadlessShell {
  MessageAnswer messageBox(const std::string& text, const std::string& caption,
                           MessageButtons buttons, MessageIcon icon) override {
    // The event is logged before the base shell answers, so the message's place is recorded even
    // if the base answer has side effects.
    events.push_back("message");
    return HeadlessShell::messageBox(text, caption, buttons, icon);
  }
};

int dialogStandIn = 0;  // any non-null reference stands for an open Keyframes dialog

TEST(SaveScreenshot, HidesRendersAsksWritesAndShowsInThatOrder) {
  ScratchFolder folder;
  const std::string path = folder.file("shot.bmp");
  HeadlessShell shell;
  shell.fileAnswers.push_back({true, path});
  WindowRef keyframes = &dialogStandIn;

  const ScreenshotOutcome outcome =
      saveScreenshot(shell, keyframes, renderingInto(shell, renderedRedOverBlue(643, 480)));

  EXPECT_EQ(outcome, ScreenshotOutcome::Saved);
  // The frame is captured before the chooser opens, with the Keyframes dialog hidden. The dialog
  // is shown again only after the file is written under a second wait cursor.
  EXPECT_EQ(shell.events, (std::vector<std::string>{"modeless:hide", "wait:on", "render",
                                                    "wait:off", "chooser:Export Screenshot",
                                                    "wait:on", "modeless:show", "wait:off"}));
  ASSERT_EQ(shell.fileRequests.size(), 1u);
  const FileChooserRequest& request = shell.fileRequests[0];
  EXPECT_EQ(request.filter, "Export Bitmap (*.bmp)|*.*|All Files|*.*||");
  EXPECT_EQ(request.defaultExtension, "bmp");
  // An empty initial name means the chooser offers no file name.
  EXPECT_EQ(request.initialName, "");
  EXPECT_TRUE(request.save);
  EXPECT_TRUE(shell.messages.empty());

  // 643 columns rendered, 640 kept: 54 + 640 x 480 x 3 bytes, upright, no green column.
  EXPECT_EQ(std::filesystem::file_size(path), 921654u);
  EXPECT_EQ(testing::runCommand("identify -format '%w %h' " + testing::quoted(path)), "640 480");
  // Column 639 is the last kept one, so red at (639,0) and blue at (639,479) show that no green
  // column survived and that the rows are not stored upside down.
  EXPECT_EQ(pixelOf(path, 0, 0), "srgb(255,0,0)");
  EXPECT_EQ(pixelOf(path, 639, 0), "srgb(255,0,0)");
  EXPECT_EQ(pixelOf(path, 639, 479), "srgb(0,0,255)");
}

TEST(SaveScreenshot, CancelWritesNothingAndBringsTheDialogBack) {
  ScratchFolder folder;
  HeadlessShell shell;  // no scripted answer: the save dialog is cancelled
  WindowRef keyframes = &dialogStandIn;

  const ScreenshotOutcome outcome =
      saveScreenshot(shell, keyframes, renderingInto(shell, renderedRedOverBlue(64, 48)));

  EXPECT_EQ(outcome, ScreenshotOutcome::Cancelled);
  // On cancel the dialog still comes back, but there is no second wait cursor, because nothing is
  // written.
  EXPECT_EQ(shell.events,
            (std::vector<std::string>{"modeless:hide", "wait:on", "render", "wait:off",
                                      "chooser:Export Screenshot", "modeless:show"}));
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(folderIsEmpty(folder));
}

TEST(SaveScreenshot, WithoutAKeyframesDialogNothingIsHiddenOrShown) {
  ScratchFolder folder;
  HeadlessShell shell;
  shell.fileAnswers.push_back({true, folder.file("shot.bmp")});
  WindowRef keyframes = nullptr;

  saveScreenshot(shell, keyframes, renderingInto(shell, renderedRedOverBlue(64, 48)));

  // rfind with position 0 only matches at the very start, so this fails for any event that begins
  // with "modeless:".
  for (const std::string& event : shell.events) EXPECT_NE(event.rfind("modeless:", 0), 0u) << event;
  // 64 is already a multiple of 4, so nothing is dropped: 54 + 9216 bytes.
  EXPECT_EQ(std::filesystem::file_size(folder.file("shot.bmp")), 54u + 64u * 48u * 3u);
}

TEST(SaveScreenshot, FailuresAreReportedAndTheDialogComesBack) {
  RenderedFrame mismatched = renderedRedOverBlue(64, 48);
  // One byte short: 9215 bytes against the 9216 that 64 x 48 needs.
  mismatched.bgr.pop_back();
  const struct {
    const char* name;
    RenderedFrame rendered;
    bool renderSucceeds;
    std::string target;  // in the scratch folder
    ScreenshotOutcome outcome;
    bool asked;  // the save dialog was shown
  } cases[] = {
      {"view cannot render", renderedRedOverBlue(64, 48), false, "shot.bmp",
       ScreenshotOutcome::NoPicture, false},
      {"pixels do not match the size", mismatched, true, "shot.bmp", ScreenshotOutcome::NoPicture,
       false},
      {"view narrower than 4 pixels", renderedRedOverBlue(3, 48), true, "shot.bmp",
       ScreenshotOutcome::NoPicture, false},
      {"folder does not exist", renderedRedOverBlue(64, 48), true, "missing/shot.bmp",
       ScreenshotOutcome::WriteFailed, true},
  };
  // A fresh folder and shell for each case, so the checks never see another case's files or
  // events.
  for (const auto& c : cases) {
    ScratchFolder folder;
    RecordingShell shell;
    // An answer is always scripted; `asked` tells whether the command got as far as using it.
    shell.fileAnswers.push_back({true, folder.file(c.target)});
    WindowRef keyframes = &dialogStandIn;

    const ScreenshotOutcome outcome =
        saveScreenshot(shell, keyframes, renderingInto(shell, c.rendered, c.renderSucceeds));

    EXPECT_EQ(outcome, c.outcome) << c.name;
    EXPECT_EQ(shell.fileRequests.size(), c.asked ? 1u : 0u) << c.name;
    ASSERT_EQ(shell.messages.size(), 1u) << c.name;
    EXPECT_EQ(shell.messages[0].caption, "Vantorix") << c.name;
    EXPECT_EQ(shell.messages[0].icon, MessageIcon::Error) << c.name;
    // The message comes after the dialog is back and the wait cursor is off.
    ASSERT_GE(shell.events.size(), 2u) << c.name;
    EXPECT_EQ(shell.events.front(), "modeless:hide") << c.name;
    // Exactly one show means the dialog comes back once on every failure path, whether or not the
    // chooser opened.
    EXPECT_EQ(std::count(shell.events.begin(), shell.events.end(), "modeless:show"), 1) << c.name;
    EXPECT_EQ(std::count(shell.events.begin(), shell.events.end(), "wait:on"),
              std::count(shell.events.begin(), shell.events.end(), "wait:off"))
        << c.name;
    EXPECT_EQ(shell.events.back(), "message") << c.name;
    // Even the write failure leaves nothing behind, for example no partial file.
    EXPECT_TRUE(folderIsEmpty(folder)) << c.name;
  }
}

TEST(SaveScreenshot, AnExistingFileIsReplaced) {
  ScratchFolder folder;
  const std::string path = folder.file("shot.bmp");
  { std::ofstream(path) << "an older picture"; }
  HeadlessShell shell;
  shell.fileAnswers.push_back({true, path});
  WindowRef keyframes = nullptr;

  EXPECT_EQ(saveScreenshot(shell, keyframes, renderingInto(shell, renderedRedOverBlue(16, 4))),
            ScreenshotOutcome::Saved);
  // The 16-byte old content is gone and the size is exactly that of a 16 x 4 picture.
  EXPECT_EQ(std::filesystem::file_size(path), 54u + 16u * 4u * 3u);
  EXPECT_TRUE(shell.messages.empty());
}

TEST(CopyImage, CapturesWithoutTouchingTheKeyframesDialog) {
  HeadlessShell shell;
  CapturedFrame capture;
  ASSERT_TRUE(
      captureForClipboard(shell, renderingInto(shell, renderedRedOverBlue(803, 4)), capture));
  // The clipboard path never hides or shows the Keyframes dialog and never opens a chooser.
  EXPECT_EQ(shell.events, (std::vector<std::string>{"wait:on", "render", "wait:off"}));
  EXPECT_EQ(capture.width, 800);
  EXPECT_EQ(capture.height, 4);
  const auto block = dibBlockBytes(capture);
  // 803 rounds down to 800, so the block is a 40-byte info header plus 800 * 4 * 3 bytes.
  EXPECT_EQ(block.size(), 40u + 800u * 4u * 3u);
  // The header size 40 is stored little-endian, so its low byte comes first. A file would start
  // with 'B' instead.
  EXPECT_EQ(block[0], 40);  // the info header comes first, no "BM"
}

TEST(CopyImage, NoPictureIsReported) {
  HeadlessShell shell;
  CapturedFrame capture;
  EXPECT_FALSE(captureForClipboard(shell, renderingInto(shell, renderedRedOverBlue(64, 48), false),
                                   capture));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].icon, MessageIcon::Error);
}

TEST(CaptureFromRendered, KeepsTheLeftmostColumnsOfEveryRow) {
  CapturedFrame capture;
  ASSERT_TRUE(captureFromRendered(renderedRedOverBlue(7, 2), capture));
  EXPECT_EQ(capture.width, 4);
  // Comparing with a 4-column red-over-blue frame shows that the three extra columns are cut from
  // the end of every row, not from one place in the whole buffer.
  EXPECT_EQ(capture.bgr, testing::redOverBlueFrame(4, 2));
}

}  // namespace
}  // namespace vantorix
