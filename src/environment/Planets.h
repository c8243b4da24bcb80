// Planets: six lit, textured spheres far out in the world (Earth with clouds and a glow, the
// Moon, Mars, Jupiter, Saturn with its rings, Venus), each placed, turned and faded by its
// own fields of the environment group and optionally fogged.
//
// Planets are indexed as the scene's planet arrays: Earth, Moon, Mars, Jupiter, Saturn, Venus.
// Everything that draws needs a current GL context; advancePlanets does not.
#pragma once

namespace vantorix {

struct Environment;
struct FrameContext;
struct SceneState;

enum PlanetIndex { kEarth, kMoon, kMars, kJupiter, kSaturn, kVenus };

// The planet stage of a frame: every shown planet, in index order, with light 1 placed for
// it, its fade as the blended colour and the planet fog when planetFogOn. Earth serves its
// detail request and draws its clouds and glow; Saturn draws its rings from both sides.
// Leaves lighting and back-face culling on, blending and fog off.
//
// Planet motion and the turn of Earth's clouds run once per frame, after the last
// anti-aliasing pass has been drawn, so the passes of one frame all see the same sky.
void runPlanetStage(FrameContext& frame);

// One frame of planet motion, for every planet whether shown or not: rotation += spin / 300
// for Earth and spin / 100 for the others, position += velocity x 20. Saturn moves three
// times per frame (x 0.03 and x 60).
void advancePlanets(Environment& environment);

// earthDetailRequest 2 loads the detailed Earth and its clouds under the wait cursor, 4 the
// plain Earth (pictures relative to the current directory); any pending value is then
// cleared. A picture that does not load keeps the old texture. Earth serves it while drawn.
void serveEarthDetailRequest(FrameContext& frame);

}  // namespace vantorix
