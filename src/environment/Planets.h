// Planets: six lit, textured spheres far out in the world (Earth with clouds and a glow, the
// Moon, Mars, Jupiter, Saturn with its rings, Venus), each placed, turned and faded by its
// own fields of the environment group and optionally fogged.
//
// Planets are indexed as the scene's planet arrays: Earth, Moon, Mars, Jupiter, Saturn, Venus.
// Everything that draws or loads needs a current GL context; advancePlanets and the page's
// rules (the last section) do not.
//
// Sections: the planet stage and motion; the Background page's planet group.
#pragma once

#include <cstdint>
#include <vector>

#include "environment/SliderTripleState.h"

namespace vantorix {

struct Environment;
using TextureName = uint32_t;
struct FrameContext;
struct SceneState;
class Shell;

enum PlanetIndex { kEarth, kMoon, kMars, kJupiter, kSaturn, kVenus };

// The planet stage of a frame: every shown planet, in index order, with light 1 placed for
// it, its fade as the blended colour and the planet fog when planetFogOn. Earth serves its
// detail request and draws its clouds and glow; Saturn draws its rings from both sides.
// Leaves lighting and back-face culling on, blending and fog off.
//
// Planet motion and the turn of Earth's clouds run once per frame, after the last
// anti-aliasing pass has been drawn, so the passes of one frame all see the same sky.
void runPlanetStage(FrameContext& frame);

// The textures the planet stage binds for the environment as it stands, in drawing order.
std::vector<TextureName> planetPicturesShown(const Environment& environment);

// One frame of planet motion, for every planet whether shown or not: rotation += spin / 300
// for Earth and spin / 100 for the others, position += velocity x 20. Saturn moves three
// times per frame (x 0.03 and x 60).
void advancePlanets(Environment& environment);

// earthDetailRequest 2 loads the detailed Earth and its clouds under the wait cursor, 4 the
// plain Earth (pictures relative to the current directory); any pending value is then
// cleared. A picture that does not load keeps the old texture. Earth serves it while drawn.
void serveEarthDetailRequest(FrameContext& frame);

// ---- Background page: the planet group ----------------------------------------------------
//
// The page's sliders drive one planet triple at a time, chosen by planetSliderMode; rotation,
// velocity and fade belong to the planet selectedPlanet names, and do nothing while none is
// selected. Colour and fog are shared by all planets and work whatever is selected.

// The planet a selectedPlanet code names (kEarth .. kVenus), or -1 for none.
int selectedPlanetIndex(float selectedPlanet);

// The planet combo, item 0..5 (Earth .. Venus): the sliders go back to rotation, the four
// terrain slider modes end, the planet is selected and shown, and the sliders show its spin
// (on whatever range they have). Jupiter and Saturn, being far out, ask for a re-projection.
// Other items change nothing.
SliderTripleState choosePlanet(SceneState& scene, int item);

// The seven planet mode radios, in the page's order.
enum class PlanetMode { FreeRotate, KeyRotate, PanAndZoom, Fade, Colour, Fog, FogColour };

// A planet mode radio: stores the mode (and planetKeyRotate, planetFogOn where the mode
// implies them), ends the terrain's fog, move and rotate modes (not "Scale Map", which keeps
// driving the sliders beside it), and says what the sliders show: the range, the values of
// the chosen triple, and for fade slider 1 alone on 0..100 with sliders 2 and 3 disabled.
SliderTripleState choosePlanetMode(SceneState& scene, PlanetMode mode);

// The planet cases of a slider move: the positions go into the fields of the current mode
// (fade: slider 1 only; fog: sliders 1 and 2), and the boxes they use show them. Under key
// rotation the rotation sliders set the fixed angles, otherwise the spin.
void movePlanetSliders(SceneState& scene, const int positions[3], SliderTripleState& shown);

// A whole number typed into edit box `box` (0..2) goes into the field that box stands for in
// the current planet mode. Returns false when the box stands for nothing now.
bool typePlanetValue(SceneState& scene, int box, int value);

// The "Clouds" button: Earth's clouds, Saturn's rings, disabled for the others. A null text
// keeps the caption the button has.
struct CloudsButton {
  bool enabled;
  const char* text;
};
CloudsButton cloudsButtonFor(float selectedPlanet);

// "Set Planet detail ": the first click asks for the detailed Earth with its clouds (and a
// re-projection), the second for the plain Earth without. Returns whether the box is ticked.
bool togglePlanetDetail(SceneState& scene);

// "Load Textures" and "Clouds" / "Rings" load at once, with the view's context current: the
// deck hides, the user picks a picture, it becomes the selected planet's texture (Earth's
// clouds or Saturn's rings), the deck shows again. A picture that does not load, or a
// cancelled chooser, keeps the old texture. With nothing to load into (no planet selected, or
// clouds for a planet that has none) no chooser opens.
void loadPlanetTexture(SceneState& scene, Shell& shell);
void loadCloudsOrRingsTexture(SceneState& scene, Shell& shell);

}  // namespace vantorix
