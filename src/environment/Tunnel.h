// Tunnel: a textured tube around the camera whose texture streams, twists and swirls.
//
// The tube is a ring of 33 x 33 vertices rebuilt every frame from a few parameters: rows run
// around the ring, columns along the tube, which narrows by 1/12 per step and runs down -z.
// Its texture coordinates move with `tunnelPhase`, which grows once per frame (not once per
// anti-aliasing pass) by tunnelSpeed x 0.0002 and is never reset.
//
// The drawing needs a current GL context; the page handlers below touch no GL.
#pragma once

#include <cstdint>

namespace vantorix {

struct Environment;
struct FrameContext;
struct SceneState;

constexpr int kTunnelGridSize = 33;  // vertices per ring and per step along the tube

struct TunnelGrid {
  float vertex[kTunnelGridSize][kTunnelGridSize][3];    // [row][step]
  float texCoord[kTunnelGridSize][kTunnelGridSize][2];  // [row][step]
};

// The tube's vertices before its placement (position x 100, then scale).
void buildTunnelVertices(const Environment& env, TunnelGrid& grid);

// The texture coordinates for `phase` under the current mapping (normal or warp).
void buildTunnelTexCoords(const Environment& env, float phase, TunnelGrid& grid);

// The mapping the next frame uses: warp at tunnelRotate -30 or below, normal from -29.9 up,
// unchanged in between.
void updateTunnelWarpMode(Environment& env);

// The tunnel stage of a frame: when tunnelOn, the tube (with its fog), then the texture and
// type requests, which wait while the timeline plays. Leaves lighting on and texturing,
// blending and fog off. The phase and the mapping advance in the frame's last pass only.
void runTunnelStage(FrameContext& frame);

// ---- "Tunnel" page (no GL) ----------------------------------------------------------------

// Page creation: the tunnel goes on, its button counting one click; the fog box counts one
// click when the fog is on; the sliders edit speed, twist and rotate.
void openTunnelPage(SceneState& scene);

// The caption of "Tunnel On": what the next click does.
const char* tunnelOnCaption(const SceneState& scene);

// The slider combo: item 0 speed, twist and rotate; 1 position; 2 scale; 3 wrap. Other items
// change nothing.
void chooseTunnelSliderMode(SceneState& scene, int item);

// What the three sliders and their boxes show in the combo's mode. Slider 3 counts rotate in
// fifths, so in the speed mode it stands at 5 x tunnelRotate while its box shows tunnelRotate.
// The wrap mode has no third value: `count` is 2 and slider 3 and its box are left as they are.
struct TunnelSliderValues {
  float slider[3];
  float box[3];
  int count;
};
TunnelSliderValues tunnelSliderValues(const SceneState& scene);

// A whole number typed into box `box` (0..2): the first two boxes set the mode's first and
// second field; the third sets position z or scale z. Returns where the box's slider moves
// to; in the speed mode the third box only moves slider 3 (to 5 x the value) and in the wrap
// mode it only moves slider 3 (to the value), so tunnelRotate waits for the slider to move.
float typeTunnelValue(SceneState& scene, int box, int value);

// "Tunnel On": the click-counter toggle. Returns whether the tunnel is now on (the button then
// reads "Tunnel Off").
bool clickTunnelOn(SceneState& scene);

// "Fog On / Off": the click-counter toggle of the tunnel fog. Returns whether it is now on.
bool clickTunnelFog(SceneState& scene);

// The type combo: item 0 "Starfield 1", item 1 "Warp"; raises the type request. Other items
// are ignored.
void chooseTunnelType(SceneState& scene, int item);

// Serves a raised type request at once: the preset's speed, colour, position and scale.
void applyTunnelTypeRequest(Environment& env);

// "Reset": every tunnel value back to its default; the fog off.
void resetTunnel(SceneState& scene);

// A slider moved: the fog end takes slider 1014, then the three sliders go where the combo's
// mode says (mode 0: speed, twist and rotate = slider 3 / 5 truncated toward zero).
void storeTunnelSliders(SceneState& scene, int fogSlider, const int sliders[3]);

// "Change Color" finished: on OK the picked colour is remembered; either way the drawing
// colour becomes the remembered one (0x00BBGGRR) x 1/255.
void finishTunnelColour(SceneState& scene, bool accepted, uint32_t picked);

}  // namespace vantorix
