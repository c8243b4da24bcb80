/*
 * Three plain functions stand behind the Background page. One sets the click counters of switches
 * that are already on, one builds the slider state for a fresh page from Earth's spin, and one
 * passes a slider move to the planet rules and then the terrain rules, which both write into one
 * returned state.
 */
#include "environment/BackgroundControls.h"

#include "environment/Planets.h"
#include "environment/Terrain.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// Only a switch that is on changes its counter; a switch that is off keeps whatever count it
// already had.
void oneClickIfOn(float flag, float& clicks) {
  if (flagOn(flag)) clicks = 1.0f;
}

}  // namespace

void syncBackgroundCounters(SceneState& scene) {
  Environment& env = scene.environment;
  oneClickIfOn(env.wireframeOn, env.wireframeClicks);
  oneClickIfOn(scene.view.antiAliasOn, scene.view.antiAliasClicks);
  oneClickIfOn(env.skyBoxOn, env.skyBoxClicks);
  oneClickIfOn(env.earthCloudsOn, env.planetDetailClicks);
}

SliderTripleState backgroundPageSliders(const SceneState& scene) {
  SliderTripleState shown;
  shown.setsRange = true;
  shown.range = kAngleSpan;
  shown.startsFromMiddle = true;
  shown.setsEnabled = true;
  shown.secondAndThirdOn = true;
  shown.showTriple(scene.environment.planetSpin[kEarth]);
  return shown;
}

SliderTripleState moveBackgroundSliders(SceneState& scene, const int positions[3]) {
  SliderTripleState shown;
  // The planet rules run first and the terrain rules second, so if both write the same field of
  // shown, the page gets the terrain value.
  movePlanetSliders(scene, positions, shown);
  moveTerrainSliders(scene, positions, shown);
  return shown;
}

}  // namespace vantorix
