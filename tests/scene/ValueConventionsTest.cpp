/*
 * Pins the float-encoded conventions that scene values use for switches, choices, angles and
 * one-shot requests. Each case is either a table of inputs with expected results or a short
 * sequence of calls, and the tests share no state.
 */
#include <gtest/gtest.h>

#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

struct FlagCase {
  float value;
  bool on;
  bool off;
};

// Values of 1 or less read as off and 2 or more as on. 1.5 and 1.999 are neither, so flagOff is
// not simply the negation of flagOn.
TEST(FloatFlag, OnOffAndTheGapBetween) {
  const FlagCase cases[] = {
      {-1.0f, false, true},   {0.0f, false, true}, {1.0f, false, true}, {1.5f, false, false},
      {1.999f, false, false}, {2.0f, true, false}, {3.0f, true, false}, {255.0f, true, false},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(flagOn(c.value), c.on);
    EXPECT_EQ(flagOff(c.value), c.off);
  }
}

// Only exact equality selects: 2.5 and 3 do not select 2, and 0 does select 0.
TEST(FloatSelector, MatchesOnlyItsOwnChoice) {
  struct Case {
    float selector;
    float choice;
    bool selected;
  } const cases[] = {
      {2.0f, 2.0f, true},  {4.0f, 2.0f, false}, {2.5f, 2.0f, false},
      {3.0f, 2.0f, false}, {3.0f, 4.0f, false}, {0.0f, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selector << " vs " << c.choice);
    EXPECT_EQ(selectorIs(c.selector, c.choice), c.selected);
  }
}

// Each value shifts by a whole multiple of 720 into [-360, 360]. For example, 1200 - 1440 = -240
// and -1500 + 1440 = -60, while ±360 are already inside and stay.
TEST(WrapAngle, StepsOf720IntoTheClosedRange) {
  const float cases[][2] = {
      {400.0f, -320.0f}, {-400.0f, 320.0f},  {360.0f, 360.0f},   {-360.0f, -360.0f},
      {0.0f, 0.0f},      {1200.0f, -240.0f}, {-1500.0f, -60.0f}, {361.0f, -359.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_FLOAT_EQ(wrapAngle(c[0]), c[1]);
  }
}

TEST(ClickToggle, TwoClicksReturnSwitchAndCounterToZero) {
  float flag = 0.0f;
  float clicks = 0.0f;
  // The first click raises the flag to the on value 2 and counts one; the second returns both to
  // 0.
  clickToggle(flag, clicks);
  EXPECT_EQ(flag, 2.0f);
  EXPECT_EQ(clicks, 1.0f);
  clickToggle(flag, clicks);
  EXPECT_EQ(flag, 0.0f);
  EXPECT_EQ(clicks, 0.0f);
}

// A raised request is reported once and reset to 0. A value of 1 is not a raise, so it is neither
// reported nor cleared.
TEST(RequestFlag, IsServedOncePerRaise) {
  float request = 2.0f;
  EXPECT_TRUE(takeRequest(request));
  EXPECT_EQ(request, 0.0f);
  EXPECT_FALSE(takeRequest(request));
  request = 1.0f;  // off by the FloatFlag rule
  EXPECT_FALSE(takeRequest(request));
  EXPECT_EQ(request, 1.0f);
}

}  // namespace
}  // namespace vantorix
