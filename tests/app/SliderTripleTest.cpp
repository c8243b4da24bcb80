// The rules behind the deck pages' slider triples and toggle check boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/SliderTriple.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

struct ChooseCase {
  const char* name;
  SliderRange range;
  float value;
  int slider;  // expected position
  int edit;    // expected edit box value
};

TEST(SliderTriple, ChoosingATripleShowsItsValues) {
  const ChooseCase cases[] = {
      {"inside the range", kAngleRange, 45.0f, 45, 45},
      {"above the maximum keeps the box", kAngleRange, 400.0f, 360, 400},
      {"below the minimum keeps the box", kAngleRange, -400.0f, -360, -400},
      {"fraction truncates toward zero", kAngleRange, 12.7f, 12, 12},
      {"negative fraction truncates toward zero", kAngleRange, -12.7f, -12, -12},
      {"colour channel below zero", {0, 255}, -5.0f, 0, -5},
      {"colour channel at its top", {0, 255}, 255.0f, 255, 255},
      {"odd range", {-49, 360}, -50.0f, -49, -50},
      {"huge value does not overflow", kAngleRange, 1e30f, 360, 2147483520},
      {"not a number reads as zero", kAngleRange, std::numeric_limits<float>::quiet_NaN(), 0, 0},
  };
  for (const ChooseCase& c : cases) {
    SCOPED_TRACE(c.name);
    float x = c.value, y = 0.0f, z = 1.0f;
    TripleShown shown = showChosenTriple(c.range, TripleFields{{&x, &y, &z}});
    EXPECT_EQ(shown.sliderPosition[0], c.slider);
    EXPECT_EQ(shown.editValue[0], c.edit);
    EXPECT_EQ(shown.sliderPosition[2], 1);  // each slider reads its own field
    // Choosing only shows: the field keeps its value until a slider moves.
    if (!std::isnan(c.value)) {
      EXPECT_EQ(x, c.value);
    }
  }
}

TEST(SliderTriple, MovingWritesAllThreePositions) {
  float x = 400.0f, y = 7.5f, z = -3.0f;
  const int positions[3] = {360, 8, -3};
  TripleShown shown = moveTriple(positions, TripleFields{{&x, &y, &z}});
  EXPECT_EQ(x, 360.0f);  // the clamped position replaces the out-of-range value
  EXPECT_EQ(y, 8.0f);
  EXPECT_EQ(z, -3.0f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(shown.sliderPosition[i], positions[i]);
    EXPECT_EQ(shown.editValue[i], positions[i]);
  }
}

TEST(SliderTriple, WithoutAFullTripleNothingChanges) {
  float x = 400.0f;
  TripleFields partial{{&x, nullptr, nullptr}};
  EXPECT_FALSE(tripleComplete(partial));
  TripleShown shown = showChosenTriple(kAngleRange, partial);
  EXPECT_EQ(shown.sliderPosition[0], 0);
  EXPECT_EQ(x, 400.0f);
}

TEST(SliderTriple, ChoosingOneFlagModeClearsTheOthers) {
  float a = kFlagOn, b = 1.0f, c = 0.0f;
  float* flags[] = {&a, &b, &c};
  chooseOnlyFlag(flags, 3, 2);
  EXPECT_EQ(a, kFlagOff);
  EXPECT_EQ(b, kFlagOff);
  EXPECT_EQ(c, kFlagOn);
}

struct ClickCase {
  const char* name;
  float flag, clicks;  // before
  int clicksToMake;
  float flagAfter, clicksAfter;
};

TEST(ClickCounter, Table) {
  const ClickCase cases[] = {
      {"one click switches on", 0.0f, 0.0f, 1, 2.0f, 1.0f},
      {"two clicks return both to zero", 0.0f, 0.0f, 2, 0.0f, 0.0f},
      {"three clicks are on again", 0.0f, 0.0f, 3, 2.0f, 1.0f},
      {"a switch synced on is off after one click", 2.0f, 1.0f, 1, 0.0f, 0.0f},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    float flag = c.flag, clicks = c.clicks;
    for (int i = 0; i < c.clicksToMake; ++i) clickToggle(flag, clicks);
    EXPECT_EQ(flag, c.flagAfter);
    EXPECT_EQ(clicks, c.clicksAfter);
  }
}

TEST(ClickCounter, PageInitialisationSetsTheCounterOfASwitchThatIsOn) {
  float clicks = 0.0f;
  EXPECT_TRUE(syncClickCounter(2.0f, clicks));
  EXPECT_EQ(clicks, 1.0f);
  // A switch at 1.0 is off by the flag rule: no mark, counter untouched.
  clicks = 0.0f;
  EXPECT_FALSE(syncClickCounter(1.0f, clicks));
  EXPECT_EQ(clicks, 0.0f);
  // Synced on, then clicked: off, as the user expects of a box that showed its mark.
  float flag = 2.0f;
  clicks = 0.0f;
  syncClickCounter(flag, clicks);
  clickToggle(flag, clicks);
  EXPECT_EQ(flag, 0.0f);
}

}  // namespace
}  // namespace vantorix
