/*
 * Exercises toggleHideSelection, which flips the shown switch of the scene item that a Hide
 * Selection command names and reports whether that item is shown afterwards. A switch equal to 0.0
 * (-0.0 included) counts as hidden and becomes 2.0; any other value, 1.0 and 0.5 among them,
 * becomes 0.0. The planets command acts on all six planet switches together, and commands that are
 * not menu items come back with known set to false.
 */
#include "app/HideSelection.h"

#include <gtest/gtest.h>

#include "app/Commands.h"

namespace vantorix {
namespace {

// Maps each command to the float it should toggle; any command not listed, kCmdHideTerrain among
// them, falls to the terrain switch, so this helper only suits the commands of the items array.
float& switchOf(SceneState& scene, int command) {
  switch (command) {
    case kCmdHideModel1:
      return scene.slots[0].slotShown;
    case kCmdHideModel2:
      return scene.slots[1].slotShown;
    case kCmdHideModel3:
      return scene.slots[2].slotShown;
    case kCmdHideModel4:
      return scene.slots[3].slotShown;
    case kCmdHideModel5:
      return scene.slots[4].slotShown;
    case kCmdHideModel6:
      return scene.slots[5].slotShown;
    case kCmdHideModel7:
      return scene.slots[6].slotShown;
    case kCmdHideModel8:
      return scene.slots[7].slotShown;
    case kCmdHideStatic1:
      return scene.staticSets[0].setShown;
    case kCmdHideStatic2:
      return scene.staticSets[1].setShown;
    default:
      return scene.environment.terrainShown;
  }
}

TEST(HideSelection, EachItemTogglesItsOwnSwitchOnTheExactZeroRule) {
  struct Case {
    float before;
    bool shown;  // check mark afterwards
    float after;
  };
  // 1.0 is "off" by the FloatFlag rule but not exactly 0.0: the item hides it.
  const Case cases[] = {{0.0f, true, 2.0f},  {2.0f, false, 0.0f}, {1.0f, false, 0.0f},
                        {3.0f, false, 0.0f}, {-0.0f, true, 2.0f}, {0.5f, false, 0.0f}};
  // Eleven single-switch items; kCmdHidePlanets is left out because it changes every planet switch
  // at once and has its own test.
  const int items[] = {kCmdHideModel1,  kCmdHideModel2,  kCmdHideModel3, kCmdHideModel4,
                       kCmdHideModel5,  kCmdHideModel6,  kCmdHideModel7, kCmdHideModel8,
                       kCmdHideStatic1, kCmdHideStatic2, kCmdHideTerrain};
  // One scene serves every item and case; each case writes its before value first, so the result
  // of an earlier case cannot leak into the next.
  auto scene = makeSceneState();
  for (int item : items) {
    for (const Case& c : cases) {
      switchOf(*scene, item) = c.before;
      HideToggleResult result = toggleHideSelection(*scene, item);
      EXPECT_TRUE(result.known);
      EXPECT_EQ(result.shown, c.shown) << item << " from " << c.before;
      EXPECT_EQ(switchOf(*scene, item), c.after) << item << " from " << c.before;
    }
  }
}

TEST(HideSelection, AnItemLeavesTheOtherSwitchesAlone) {
  auto scene = makeSceneState();
  toggleHideSelection(*scene, kCmdHideModel3);
  for (int k = 0; k < kModelSlotCount; ++k)
    EXPECT_EQ(scene->slots[k].slotShown, k == 2 ? 2.0f : 0.0f) << k;
  EXPECT_EQ(scene->staticSets[0].setShown, 0.0f);
  EXPECT_EQ(scene->environment.terrainShown, 0.0f);
  for (float shown : scene->environment.planetShown) EXPECT_EQ(shown, 0.0f);
}

TEST(HideSelection, AllPlanetsShowsAllWhenAnyIsHiddenAndHidesAllOtherwise) {
  auto scene = makeSceneState();
  // Five planets shown and one hidden: a single exactly-zero switch is enough for the command to
  // show all six.
  for (int k = 0; k < 5; ++k) scene->environment.planetShown[k] = 2.0f;
  scene->environment.planetShown[5] = 0.0f;

  HideToggleResult first = toggleHideSelection(*scene, kCmdHidePlanets);
  EXPECT_TRUE(first.shown);
  for (float shown : scene->environment.planetShown) EXPECT_EQ(shown, 2.0f);

  HideToggleResult second = toggleHideSelection(*scene, kCmdHidePlanets);
  EXPECT_FALSE(second.shown);
  for (float shown : scene->environment.planetShown) EXPECT_EQ(shown, 0.0f);

  // Planets holding 1.0 are none of them exactly 0.0: the item hides them all.
  for (float& shown : scene->environment.planetShown) shown = 1.0f;
  EXPECT_FALSE(toggleHideSelection(*scene, kCmdHidePlanets).shown);
  for (float shown : scene->environment.planetShown) EXPECT_EQ(shown, 0.0f);
}

TEST(HideSelection, OtherCommandsAreNotItems) {
  auto scene = makeSceneState();
  // Neither kCmdNew nor 0 is a Hide Selection item, so known is false; shown and the scene are not
  // checked for them.
  EXPECT_FALSE(toggleHideSelection(*scene, kCmdNew).known);
  EXPECT_FALSE(toggleHideSelection(*scene, 0).known);
}

}  // namespace
}  // namespace vantorix
