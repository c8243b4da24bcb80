/*
 * Each stage function logs its name with traceStage and then passes the frame to one subsystem,
 * which either draws it or serves its pending file requests. The wireframe stage sets the OpenGL
 * polygon mode itself.
 */
#include "environment/EnvironmentStages.h"

#include <GL/gl.h>

#include "environment/Planets.h"
#include "environment/SkyBox.h"
#include "environment/Terrain.h"
#include "environment/Tunnel.h"
#include "render/FrameContext.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

void drawSkyBox(FrameContext& frame) {
  traceStage(frame, "skyBox");
  runSkyStage(frame.scene);
}
void serveSkyBoxFaceRequests(FrameContext& frame) {
  traceStage(frame, "skyBoxRequests");
  serveSkyFaceRequests(frame);
}

void drawTunnel(FrameContext& frame) {
  traceStage(frame, "tunnel");
  runTunnelStage(frame);
}
void drawTerrain(FrameContext& frame) {
  traceStage(frame, "terrain");
  runTerrainStage(frame);
}
void serveTerrainRequests(FrameContext& frame) {
  traceStage(frame, "terrainRequests");
  serveTerrainFileRequests(frame);
}
void drawPlanets(FrameContext& frame) {
  traceStage(frame, "planets");
  runPlanetStage(frame);
}

void applyWireframeSwitch(FrameContext& frame) {
  traceStage(frame, "wireframe");
  // The flag is tested with both flagOn and flagOff, so a value that counts as neither leaves the
  // polygon mode as it was.
  if (flagOn(frame.scene.environment.wireframeOn)) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  } else if (flagOff(frame.scene.environment.wireframeOn)) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Going back to filled polygons also turns off polygon offset fill.
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
}

}  // namespace vantorix
