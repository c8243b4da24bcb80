/*
 * Checks the projection helpers without a GL context: the fixed sub-pixel jitter table, the
 * frustum bounds that pixel and eye offsets shift, and whole-word lookup in extension strings.
 */
#include <gtest/gtest.h>

#include "render/GlSupport.h"
#include "render/Projection.h"

namespace vantorix {
namespace {

TEST(JitterTable, HoldsThe32OffsetsInOrder) {
  EXPECT_FLOAT_EQ(kJitterTable[0].x, -0.334818f);
  EXPECT_FLOAT_EQ(kJitterTable[0].y, 0.435331f);
  EXPECT_FLOAT_EQ(kJitterTable[7].x, 0.164216f);
  EXPECT_FLOAT_EQ(kJitterTable[15].y, 0.134088f);
  EXPECT_FLOAT_EQ(kJitterTable[16].x, 0.179271f);
  EXPECT_FLOAT_EQ(kJitterTable[31].x, 0.400373f);
  EXPECT_FLOAT_EQ(kJitterTable[31].y, -0.212720f);
  for (const JitterOffset& j : kJitterTable) {
    EXPECT_LT(std::abs(j.x), 0.5f);  // every offset stays inside its pixel
    EXPECT_LT(std::abs(j.y), 0.5f);
  }
}

// The bounds move against the pixel offset: left is -1 - 0.5 x 0.02 = -1.01, and bottom is -1 -
// (-0.25 x 0.04) = -0.99.
TEST(JitteredFrustum, ShiftsByPixelOffsetsAndStretchesTheFarPlane) {
  // A 2 x 2 frustum over a 100 x 50 viewport: one pixel is 0.02 wide and 0.04 high.
  const FrustumBounds b =
      jitteredFrustumBounds(-1, 1, -1, 1, 1.0, 15.0, 0.5, -0.25, 0, 0, 1.0, 100, 50);
  EXPECT_DOUBLE_EQ(b.left, -1.01);
  EXPECT_DOUBLE_EQ(b.right, 0.99);
  EXPECT_DOUBLE_EQ(b.bottom, -0.99);
  EXPECT_DOUBLE_EQ(b.top, 1.01);
  EXPECT_DOUBLE_EQ(b.nearPlane, 1.0);
  EXPECT_DOUBLE_EQ(b.farPlane, 12000000.0);
}

// Eye offsets of 0.5 and 1, scaled by near 2 over focus 4, give 0.25 and 0.5, so left becomes
// -1.25 and bottom -1.5.
TEST(JitteredFrustum, EyeOffsetsMoveTheWindowByNearOverFocus) {
  const FrustumBounds b =
      jitteredFrustumBounds(-1, 1, -1, 1, 2.0, 15.0, 0, 0, 0.5, 1.0, 4.0, 10, 10);
  EXPECT_DOUBLE_EQ(b.left, -1.25);
  EXPECT_DOUBLE_EQ(b.bottom, -1.5);
}

// A name that is only the prefix or suffix of a longer token does not count, but the same name
// appearing later as a whole token does.
TEST(ExtensionList, MatchesWholeWordsOnly) {
  const struct {
    const char* list;
    bool found;
  } cases[] = {
      {"WGL_ARB_multisample", true},
      {"A WGL_ARB_multisample B", true},
      {"A WGL_ARB_multisample", true},
      {"WGL_ARB_multisample_extra B", false},
      {"XWGL_ARB_multisample", false},
      {"", false},
      {"WGL_ARB_multisampleX WGL_ARB_multisample", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(extensionListed(c.list, "WGL_ARB_multisample"), c.found);
  }
}

}  // namespace
}  // namespace vantorix
