// A frame comparison that fails on purpose: the failure is reported as before, and the frame,
// the expected picture and the difference mask appear in the test's artefact folder.
#include <GL/gl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/PictureDecoder.h"
#include "render/FrameTarget.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

namespace fs = std::filesystem;

class FailedFrame : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    clearFrameTo(255, 0, 0);
  }
  void TearDown() override {
    // The pictures were written on purpose; they must not look like a real failure.
    std::error_code ignored;
    fs::remove_all(artefactFolder(), ignored);
    fs::remove(artefactFolder().parent_path(), ignored);  // the suite's, once empty
    FrameFixture::TearDown();
  }

  void clearFrameTo(int r, int g, int b) {
    bindFrameTarget(target);
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    resolveFrameTarget(target);
    glClearColor(0, 0, 0, 0);
  }

  static Picture picture(const std::string& name) {
    Picture p;
    EXPECT_TRUE(DecodePictureFile((artefactFolder() / name).string(), p)) << name;
    return p;
  }

  static bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

  // RGB of an upright picture at frame coordinates (y from the bottom).
  static Rgb at(const Picture& p, int x, int y) {
    const size_t i = (static_cast<size_t>(p.height - 1 - y) * p.width + x) * 3;
    return {p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
  }
};

TEST_F(FailedFrame, MissedColourLeavesFrameExpectationAndDifference) {
  EXPECT_NONFATAL_FAILURE(expectPixelNear(5, 2, {0, 0, 255}, 3, "corner"),
                          "corner at (5, 2): got 255,0,0 want 0,0,255 within 3");

  ASSERT_TRUE(fs::exists(artefactFolder() / "actual.png"));
  const Picture actual = picture("actual.png");
  const Picture expected = picture("expected.png");
  const Picture difference = picture("difference.png");
  for (const Picture* p : {&actual, &expected, &difference}) {
    ASSERT_EQ(p->width, kWidth);
    ASSERT_EQ(p->height, kHeight);
  }
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, white{255, 255, 255}, black{0, 0, 0};
  // The asserted pixel, and one in the opposite corner that no assertion was about.
  EXPECT_TRUE(same(at(actual, 5, 2), red));
  EXPECT_TRUE(same(at(expected, 5, 2), blue));
  EXPECT_TRUE(same(at(difference, 5, 2), white));
  EXPECT_TRUE(same(at(actual, kWidth - 1, kHeight - 1), red));
  EXPECT_TRUE(same(at(expected, kWidth - 1, kHeight - 1), red));
  EXPECT_TRUE(same(at(difference, kWidth - 1, kHeight - 1), black));
}

TEST_F(FailedFrame, OnlyTheFirstFailureOfATestIsKept) {
  EXPECT_NONFATAL_FAILURE(expectPixelNear(0, 0, {0, 255, 0}, 0, "first"), "first");
  clearFrameTo(0, 0, 255);
  EXPECT_NONFATAL_FAILURE(expectPixelNear(0, 0, {0, 255, 0}, 0, "second"), "second");
  EXPECT_TRUE(same(at(picture("actual.png"), 0, 0), Rgb{255, 0, 0}));
}

TEST_F(FailedFrame, AMatchWithinTheToleranceWritesNothing) {
  expectPixelNear(5, 2, {252, 3, 0}, 3, "corner");
  EXPECT_FALSE(fs::exists(artefactFolder()));
}

}  // namespace
}  // namespace vantorix
