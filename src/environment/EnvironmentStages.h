// Frame stages of the environment: sky box, tunnel, terrain, planets, wireframe switch.
#pragma once

namespace vantorix {

struct FrameContext;

void drawSkyBox(FrameContext& frame);
void serveSkyBoxFaceRequests(FrameContext& frame);
void drawTunnel(FrameContext& frame);            // with its fog and its texture request
void drawTerrain(FrameContext& frame);           // terrain choice, terrain fog, the terrain itself
void serveTerrainRequests(FrameContext& frame);  // map, multi-texture and height-map choosers
void drawPlanets(FrameContext& frame);
void applyWireframeSwitch(FrameContext& frame);

}  // namespace vantorix
