// Terrain: the 256 x 256 height map drawn as one textured triangle strip under the scene,
// its six built-in choices and the user's own map texture, detail texture and height map.
//
// The grid has 17 x 17 vertices, one every 16 samples; the last column and row wrap round to
// the first samples. The map texture is stretched once over the grid; with multitexturing in
// force a detail texture repeats 16 times on the second unit, modulating the map at double
// brightness. With the default scale the terrain spans x -70000..66000, z -60000..68000, its
// floor at y -10000.
//
// Everything that draws or loads needs a current GL context.
#pragma once

#include <cstdint>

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

}  // namespace vantorix
