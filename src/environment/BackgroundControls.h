// The Background page as a whole, without Qt: what making the page does to the scene, what its
// sliders show when it is made, and the one slider move that serves the planets and the
// terrain together. Each group's own controls are beside their subsystems (SkyBox.h,
// Planets.h, Terrain.h, render/AntiAliasing.h).
#pragma once

#include "environment/SliderTripleState.h"

namespace vantorix {

struct SceneState;

// Making the page: each toggle whose switch is on ("Wireframe On/Off", "Set Anti-Aliasing",
// "SkyBox On / Off", and "Set Planet detail " for Earth's clouds) gets a click counter of 1,
// so that its next click switches it off.
void syncBackgroundCounters(SceneState& scene);

// What the sliders show on a page just made (and after a scene file was opened): the angle
// range, all enabled, Earth's spin, whatever mode the scene is in.
SliderTripleState backgroundPageSliders(const SceneState& scene);

// A slider moved: the planet cases, then the terrain cases. Every case that is in force takes
// the positions, so a planet colour and a terrain move can both follow one slider.
SliderTripleState moveBackgroundSliders(SceneState& scene, const int positions[3]);

}  // namespace vantorix
