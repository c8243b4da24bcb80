/*
 * Tests accumulation anti-aliasing in runPassLoop, which calls a draw callback once per pass with
 * a FrameContext, averages the passes with equal weights and runs as many passes as the samples
 * setting. resolveFrameTarget then makes the finished frame readable through pixel(), and the
 * fixture's trace holds one "pass:N" entry for each pass the loop ran.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "render/PassLoop.h"
#include "render/Projection.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

class AccumulationTest : public FrameFixture {
 protected:
  void antiAlias(int samples) {
    // Samples and passes are set to the same count, matching the one-pass-per-sample check below.
    scene->view.antiAliasOn = 2.0f;
    scene->view.antiAliasSamples = samples;
    scene->view.antiAliasPasses = samples;
  }

  // Pixels of the finished frame that are neither background nor full white.
  int partlyCoveredPixels() {
    // Only values above 8 and below 247 count as partly covered, which leaves room for rounding
    // near pure black and pure white.
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int r = pixel(x, y).r;
        if (r > 8 && r < 247) ++count;
      }
    }
    return count;
  }
};

// Half of the passes white, half black: the average is mid grey.
void clearWhiteInFirstHalf(FrameContext& frame) {
  // Integer halving: with 8 passes, passes 0 to 3 clear to white and passes 4 to 7 clear to black.
  const bool white = frame.pass < frame.scene.view.antiAliasPasses / 2;
  glClearColor(white, white, white, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

// A white triangle with slanted edges, without multisampling so only accumulation smooths.
void drawSlantedTriangle(FrameContext&) {
  // Each pass clears and draws the triangle afresh, so any softening comes from averaging across
  // the passes.
  glDisable(GL_MULTISAMPLE);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3f(1, 1, 1);
  glBegin(GL_TRIANGLES);
  glVertex3f(-0.35f, -0.3f, -1.2f);
  glVertex3f(0.4f, -0.25f, -1.2f);
  glVertex3f(0.05f, 0.33f, -1.2f);
  glEnd();
}

TEST_F(AccumulationTest, EightPassesAreAveragedWithEqualWeights) {
  antiAlias(8);
  // Cleared so that the check sees only this loop's passes.
  trace.clear();
  runPassLoop(*frame, clearWhiteInFirstHalf);
  resolveFrameTarget(target);
  const std::vector<std::string> expectedPasses = {"pass:0", "pass:1", "pass:2", "pass:3",
                                                   "pass:4", "pass:5", "pass:6", "pass:7"};
  EXPECT_EQ(trace, expectedPasses);
  const Rgb p = pixel(10, 10);
  EXPECT_NEAR(p.r, 128, 1);  // 4 x 0.125 x 255
  EXPECT_EQ(p.r, p.g);
  EXPECT_EQ(p.g, p.b);
}

TEST_F(AccumulationTest, PassCountFollowsTheSamplesSetting) {
  for (int samples : {4, 8, 16, 32}) {
    SCOPED_TRACE(samples);
    antiAlias(samples);
    trace.clear();
    runPassLoop(*frame, clearWhiteInFirstHalf);
    EXPECT_EQ(static_cast<int>(trace.size()), samples);
  }
}

TEST_F(AccumulationTest, JitteredPassesSmoothAnEdgeThatOnePassLeavesHard) {
  applyJitteredProjection(0);  // the same view for the single pass
  runPassLoop(*frame, drawSlantedTriangle);
  resolveFrameTarget(target);
  // A single pass leaves every pixel either background or full white.
  EXPECT_EQ(partlyCoveredPixels(), 0);

  antiAlias(8);
  runPassLoop(*frame, drawSlantedTriangle);
  resolveFrameTarget(target);
  // Over eight jittered passes, pixels along the slanted edges are covered in only some passes, so
  // their averages fall in between.
  EXPECT_GT(partlyCoveredPixels(), 20);
}

}  // namespace
}  // namespace vantorix
