// Terrain: the 256 x 256 height map drawn as one textured triangle strip under the scene,
// its six built-in choices and the user's own map texture, detail texture and height map.
//
// The grid has 17 x 17 vertices, one every 16 samples; the last column and row wrap round to
// the first samples. The map texture is stretched once over the grid; with multitexturing in
// force a detail texture repeats 16 times on the second unit, modulating the map at double
// brightness. With the default scale the terrain spans x -70000..66000, z -60000..68000, its
// floor at y -10000.
//
// Everything that draws or loads needs a current GL context; the page's rules (the last
// section) only write fields.
//
// Sections: heights and drawing; the stage and its requests; the Background page's terrain
// group.
#pragma once

#include <cstdint>

#include "environment/SliderTripleState.h"

namespace vantorix {

struct FrameContext;
struct SceneState;
class Shell;

// Height of sample (x, z): the byte at row z % 256, column x % 256 (a negative coordinate
// is not wrapped; the drawing never passes one). 0 without a buffer.
int TerrainHeight(const uint8_t* heights, int x, int z);

// Texture coordinate (x / 256, -z / 256), on both units with multitexturing, else the one.
void TerrainTexCoord(bool multitexture, float x, float z);

// The strip in the current model-view matrix, with the scene's map and (under
// multitextureReady) detail textures. Leaves 2D texturing on without multitexturing, off on
// both units with it (unit 0 active).
void DrawTerrain(const SceneState& scene, const uint8_t* heights);

// A pending built-in terrain (terrainChoice 2, 4 .. 12): from the program directory reads its
// height map and, unless the user set their own, its textures; applies its sky, fog and
// background settings. terrainChoice is 0 afterwards whatever it held.
void applyTerrainChoice(SceneState& scene, Shell& shell);

// The terrain stage: when the terrain is shown, the choice, the placement (moving and turning
// the terrain by one frame's velocity and spin in the frame's last pass), the terrain fog and
// the strip. Fog is off
// afterwards, shown or not.
void runTerrainStage(FrameContext& frame);

// The wireframe switch, for every stage drawn after it: lines on both faces while
// wireframeOn is on; filled polygons (polygon offset fill off) while it is off.
void applyWireframeSwitch(FrameContext& frame);

// "Load MapTexture", "Load Map Detail" and "Load RAW Map", in that order; they wait while the
// terrain is hidden.
void serveTerrainFileRequests(FrameContext& frame);

// ---- Background page: the terrain group ---------------------------------------------------
//
// Four terrain modes can drive the page's sliders (scale, fog, rotate, move); choosing one
// ends the others and the planet selection, so the planet cases that need a selected planet
// stop. The planet colour and fog cases do not need one and keep running beside a map mode.

// The "Height Map " combo, item 0..6: the user's own map and detail textures give way to the
// built-in ones again and no planet stays selected; items 1..6 show the terrain and ask for
// that built-in terrain (codes 2 .. 12). terrainSelection remembers what is pending, 0 for
// item 0. Other items change nothing.
void chooseTerrain(SceneState& scene, int item);

enum class MapMode { Scale, Move, Rotate };

// "Scale Map", "Move Map", "Rotate Map": the mode goes on and the other three terrain modes
// off, no planet stays selected, and "Scale Map" also hands the planet sliders back to
// rotation. The sliders show terrainScale, terrainVelocity or terrainSpin; their range and
// which of them are enabled stay as the planet controls left them.
SliderTripleState chooseMapMode(SceneState& scene, MapMode mode);

// The "Fog Off" button. Its first click switches the terrain fog on and lets sliders 1 and 2
// drive its far and near distances (ending the other terrain modes and the planet selection,
// planet sliders back to rotation); the second switches both off.
struct FogButtonClick {
  SliderTripleState sliders;
  const char* caption;  // "Fog On" or "Fog Off"
};
FogButtonClick clickTerrainFog(SceneState& scene);
// The fog button's caption for the scene as it stands.
const char* terrainFogCaption(const SceneState& scene);

// "Multi Textured" and "Wireframe On/Off": click-counter toggles. The wireframe box's mark is
// returned.
void toggleMultitexture(SceneState& scene);
bool toggleWireframe(SceneState& scene);

// The terrain cases of a slider move, after the planet cases, in the order scale, fog,
// rotate, move: each mode that is on takes the positions (fog: slider 1 the far distance,
// slider 2 the near one) and the boxes it uses show them.
void moveTerrainSliders(SceneState& scene, const int positions[3], SliderTripleState& shown);

}  // namespace vantorix
