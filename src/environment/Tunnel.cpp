/*
 * Draws a textured tunnel as a grid of quads that is rebuilt every frame. Vertices come from the
 * radius, wrap and narrowing settings; texture coordinates come from twist, rotate and a phase
 * that advances once per frame. runTunnelStage sets the GL state, places the tunnel with the
 * camera, draws it, then serves the texture and preset requests that the page raised. The page
 * functions only write Environment fields. tunnelSliderMode decides which fields the three sliders
 * and their boxes read and write; the rotate slider works in fifths of tunnelRotate.
 */
#include "environment/Tunnel.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "assets/PictureTexture.h"
#include "render/Camera.h"
#include "render/FileRequest.h"
#include "render/FrameContext.h"
#include "render/Lighting.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

constexpr int kLastIndex = kTunnelGridSize - 1;
// tunnelWrap[0] drives the x turn and tunnelWrap[1] the y turn, so unequal wraps turn the ring
// into other curves.
constexpr float kRingStep = 0.0009817477f;  // pi / 3200: wrap 200 closes the ring in 32 rows
// Each step along the tunnel shrinks the radius by 1/12: column 12 is one unit narrower than
// column 0.
constexpr float kNarrowingPerStep = 1.0f / 12.0f;
// At the preset speed 2 the phase grows by 0.0004 per frame.
constexpr float kPhasePerSpeed = 0.0002f;
constexpr float kPositionUnit = 100.0f;
// Values between -30 and -29.9 change neither mode, so the mapping keeps the one it already had.
constexpr float kWarpBelow = -30.0f;        // tunnelRotate at or below: warp mapping
constexpr float kNormalAbove = -29.9f;      // at or above: normal mapping
// Slider 3 holds tunnelRotate × 5; storeTunnelSliders divides by 5 with integer truncation, so a
// slider at 12 stores 2.
constexpr float kRotateSliderSteps = 5.0f;  // slider 3 moves tunnelRotate in fifths

const char* const kTunnelTextureFilter = "Tunnel Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||";

void set3(float v[3], float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

void prepareTunnelState() {
  glEnable(GL_TEXTURE_2D);
  // Generation is off so the grid's explicit texture coordinates are used.
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
}

void placeTunnel(FrameContext& frame) {
  const Environment& env = frame.scene.environment;
  glLoadIdentity();
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  applyCamera(frame);
  // Set before the quads; the preset white is 255 on each channel and the colour dialog gives
  // 0..1.
  glColor3f(env.tunnelColour[0], env.tunnelColour[1], env.tunnelColour[2]);
  // Position is in hundreds of units: the default z of 360 translates by 36000.
  glTranslatef(env.tunnelPosition[0] * kPositionUnit, env.tunnelPosition[1] * kPositionUnit,
               env.tunnelPosition[2] * kPositionUnit);
  glScalef(env.tunnelScale[0], env.tunnelScale[1], env.tunnelScale[2]);
}

void sendCorner(const TunnelGrid& grid, int r, int c) {
  glTexCoord2fv(grid.texCoord[r][c]);
  glVertex3fv(grid.vertex[r][c]);
}

void drawTunnelQuads(const TunnelGrid& grid, TextureName texture) {
  for (int r = 0; r < kLastIndex; ++r) {
    // Bound before glBegin, because a texture cannot be bound between glBegin and glEnd.
    bindPictureTexture(texture);
    glBegin(GL_QUADS);
    for (int c = 0; c < kLastIndex; ++c) {
      // Corners go (r, c), (r + 1, c), (r + 1, c + 1), (r, c + 1), one quad for each cell.
      sendCorner(grid, r, c);
      sendCorner(grid, r + 1, c);
      sendCorner(grid, r + 1, c + 1);
      sendCorner(grid, r, c + 1);
    }
    glEnd();
  }
}

void finishTunnelStage() {
  // Leaves lighting on and texturing, blending and fog off for the stages after it.
  glEnable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_FOG);
}

void loadTunnelPicture(SceneState& scene, const std::string& fileName) {
  scene.view.pictureAbsolutePath = kFlagOn;
  LoadPictureTexture(fileName, scene.environment.tunnelTexture, true);
}

void serveTunnelRequests(FrameContext& frame) {
  SceneState& scene = frame.scene;
  serveFileRequest(frame, scene.environment.tunnelTextureRequest, kTunnelTextureFilter,
                   ChooserKind::Picture,
                   [&scene](const std::string& fileName) { loadTunnelPicture(scene, fileName); });
  // The type request is applied after any texture load in the same call.
  applyTunnelTypeRequest(scene.environment);
}

// Twist, rotate, wrap and radius are left alone; only speed, colour, position and scale change.
void applyTunnelPreset(Environment& env, float positionZ, float scaleZ) {
  env.tunnelSpeed = 2.0f;
  set3(env.tunnelColour, 255.0f, 255.0f, 255.0f);
  set3(env.tunnelPosition, 0.0f, 0.0f, positionZ);
  set3(env.tunnelScale, 100.0f, 100.0f, scaleZ);
}

}  // namespace

void buildTunnelVertices(const Environment& env, TunnelGrid& grid) {
  // The default radius 6000 becomes 60 units at column 0, shrinking to 60 - c/12 at column c.
  const float radiusX = env.tunnelRadius[0] * 0.01f;
  const float radiusY = env.tunnelRadius[1] * 0.01f;
  for (int r = 0; r < kTunnelGridSize; ++r) {
    const float turnX = static_cast<float>(r) * env.tunnelWrap[0] * kRingStep;
    const float turnY = static_cast<float>(r) * env.tunnelWrap[1] * kRingStep;
    for (int c = 0; c < kTunnelGridSize; ++c) {
      const float narrowing = static_cast<float>(c) * kNarrowingPerStep;
      float* v = grid.vertex[r][c];
      // With wrap 200, row 8 turns by pi/2, so its column 0 sits at (0, 60, 0).
      v[0] = std::cos(turnX) * (radiusX - narrowing);
      v[1] = std::sin(turnY) * (radiusY - narrowing);
      // Each column is one unit deeper along -z.
      v[2] = -static_cast<float>(c);
    }
  }
}

void buildTunnelTexCoords(const Environment& env, float phase, TunnelGrid& grid) {
  const float w = env.tunnelTwist;
  const float q = env.tunnelRotate;
  const bool warp = flagOn(env.tunnelWarpMode);
  for (int r = 0; r < kTunnelGridSize; ++r) {
    const float row = static_cast<float>(r);
    for (int c = 0; c < kTunnelGridSize; ++c) {
      const float step = static_cast<float>(c);
      // With twist 0 and phase 0 the swirl is 0.5, so normal mapping gives s = 0.5 + row/16.
      const float swirl = 0.5f * std::cos((step * w * 0.05f + 4.0f * phase) / 30.0f) + w * 0.05f;
      float* tc = grid.texCoord[r][c];
      if (warp) {
        tc[0] = swirl + row;
        // Warp mapping applies only once tunnelRotate has reached -30 or less, so the divisor q +
        // 28.9 is at most -1.1 there.
        tc[1] = step / (q + 28.9f) + (6.0f * phase + step) * 0.01f;
      } else {
        tc[0] = swirl + row * 0.0625f;
        // With rotate 0 and phase 0, t = 1.0625 × step.
        tc[1] = (step + 6.0f * phase) / (1.0f + 0.02f * q) + step * 0.0625f;
      }
    }
  }
}

void updateTunnelWarpMode(Environment& env) {
  if (env.tunnelRotate >= kNormalAbove) {
    env.tunnelWarpMode = kFlagOff;
  } else if (env.tunnelRotate <= kWarpBelow) {
    env.tunnelWarpMode = kFlagOn;
  }
}

void runTunnelStage(FrameContext& frame) {
  SceneState& scene = frame.scene;
  Environment& env = scene.environment;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (!flagOn(env.tunnelOn)) return;

  // Shared by every call; both builders overwrite every entry before drawing.
  static TunnelGrid grid;  // rebuilt every frame; kept off the stack for its size
  prepareTunnelState();
  buildTunnelVertices(env, grid);
  placeTunnel(frame);
  // Uses the phase from before this frame's advance.
  buildTunnelTexCoords(env, env.tunnelPhase, grid);
  // The phase and the mapping move with frames, not with anti-aliasing passes.
  if (frame.lastPass()) {
    updateTunnelWarpMode(env);
    env.tunnelPhase += env.tunnelSpeed * kPhasePerSpeed;
  }
  if (flagOn(scene.lighting.tunnelFogOn)) applyTunnelFog(scene);
  drawTunnelQuads(grid, env.tunnelTexture);
  // Requests are served only while the tunnel is on, because the stage returns earlier when it is
  // off.
  if (!scene.timelinePlaying) serveTunnelRequests(frame);
  finishTunnelStage();
}

void openTunnelPage(SceneState& scene) {
  scene.environment.tunnelOn = kFlagOn;
  // The click counters are set to match the states being forced on.
  scene.environment.tunnelClicks = 1.0f;
  scene.environment.tunnelSliderMode = tunnelSliderModes::kSpeedTwistRotate;
  if (flagOn(scene.lighting.tunnelFogOn)) scene.lighting.tunnelFogClicks = 1.0f;
}

const char* tunnelOnCaption(const SceneState& scene) {
  // The caption names the action a click would take.
  return flagOn(scene.environment.tunnelOn) ? "Tunnel Off" : "Tunnel On";
}

void chooseTunnelSliderMode(SceneState& scene, int item) {
  // The item is stored as the mode value, so item i selects mode i, up to kWrap.
  if (item < 0 || item > static_cast<int>(tunnelSliderModes::kWrap)) return;
  scene.environment.tunnelSliderMode = static_cast<float>(item);
}

TunnelSliderValues tunnelSliderValues(const SceneState& scene) {
  const Environment& env = scene.environment;
  TunnelSliderValues v{};
  v.count = 3;
  const float* fields = nullptr;
  if (selectorIs(env.tunnelSliderMode, tunnelSliderModes::kSpeedTwistRotate)) {
    const float shown[3] = {env.tunnelSpeed, env.tunnelTwist, env.tunnelRotate};
    for (int i = 0; i < 3; ++i) v.slider[i] = v.box[i] = shown[i];
    // The box shows tunnelRotate and the slider five times it: rotate -6 puts the slider at -30.
    v.slider[2] = env.tunnelRotate * kRotateSliderSteps;
    return v;
  }
  if (selectorIs(env.tunnelSliderMode, tunnelSliderModes::kPosition)) fields = env.tunnelPosition;
  if (selectorIs(env.tunnelSliderMode, tunnelSliderModes::kScale)) fields = env.tunnelScale;
  if (selectorIs(env.tunnelSliderMode, tunnelSliderModes::kWrap)) {
    fields = env.tunnelWrap;
    v.count = 2;
  }
  // An unknown mode reports no sliders.
  if (!fields) {
    v.count = 0;
    return v;
  }
  for (int i = 0; i < v.count; ++i) v.slider[i] = v.box[i] = fields[i];
  return v;
}

float typeTunnelValue(SceneState& scene, int box, int value) {
  Environment& env = scene.environment;
  const float typed = static_cast<float>(value);
  const float mode = env.tunnelSliderMode;
  const bool speed = selectorIs(mode, tunnelSliderModes::kSpeedTwistRotate);
  float* fields = nullptr;
  if (selectorIs(mode, tunnelSliderModes::kPosition)) fields = env.tunnelPosition;
  if (selectorIs(mode, tunnelSliderModes::kScale)) fields = env.tunnelScale;
  if (selectorIs(mode, tunnelSliderModes::kWrap)) fields = env.tunnelWrap;
  if (box == 0 || box == 1) {
    // Box 0 writes speed and box 1 writes twist; position, scale and wrap take the same index.
    if (speed) (box == 0 ? env.tunnelSpeed : env.tunnelTwist) = typed;
    if (fields) fields[box] = typed;
    return typed;
  }
  // A box number other than 0, 1 or 2 changes nothing.
  if (box != 2) return typed;
  // In the speed mode box 2 stores nothing here; it only returns the slider position, five times
  // the typed value.
  if (speed) return typed * kRotateSliderSteps;
  // Wrap has no third value, so box 2 is ignored in that mode.
  if (fields && !selectorIs(mode, tunnelSliderModes::kWrap)) fields[2] = typed;
  return typed;
}

bool clickTunnelOn(SceneState& scene) {
  clickToggle(scene.environment.tunnelOn, scene.environment.tunnelClicks);
  return flagOn(scene.environment.tunnelOn);
}

bool clickTunnelFog(SceneState& scene) {
  clickToggle(scene.lighting.tunnelFogOn, scene.lighting.tunnelFogClicks);
  return flagOn(scene.lighting.tunnelFogOn);
}

void chooseTunnelType(SceneState& scene, int item) {
  // Only raises the request; runTunnelStage applies it when it serves requests.
  if (item == 0) scene.environment.tunnelTypeRequest = tunnelTypes::kStarfield1;
  if (item == 1) scene.environment.tunnelTypeRequest = tunnelTypes::kWarp;
}

void applyTunnelTypeRequest(Environment& env) {
  if (selectorIs(env.tunnelTypeRequest, tunnelTypes::kStarfield1)) {
    // The request is cleared before the preset, so it applies once.
    env.tunnelTypeRequest = 0.0f;
    applyTunnelPreset(env, 360.0f, 9000.0f);
  } else if (selectorIs(env.tunnelTypeRequest, tunnelTypes::kWarp)) {
    env.tunnelTypeRequest = 0.0f;
    applyTunnelPreset(env, 11360.0f, 1199960.0f);
  }
}

// The on state, phase, texture and stored colour are left as they are.
void resetTunnel(SceneState& scene) {
  Environment& env = scene.environment;
  scene.environment.tunnelSliderMode = tunnelSliderModes::kSpeedTwistRotate;
  set3(env.tunnelColour, 255.0f, 255.0f, 255.0f);
  set3(env.tunnelScale, 100.0f, 100.0f, 9000.0f);
  env.tunnelWrap[0] = env.tunnelWrap[1] = 200.0f;
  scene.lighting.tunnelFogFar = 50.0f;
  env.tunnelWarpMode = kFlagOff;
  env.tunnelTwist = 0.0f;
  env.tunnelRotate = 0.0f;
  env.tunnelSpeed = 2.0f;
  set3(env.tunnelPosition, 0.0f, 0.0f, 360.0f);
  env.tunnelRadius[0] = env.tunnelRadius[1] = 6000.0f;
  scene.lighting.tunnelFogOn = kFlagOff;
  scene.lighting.tunnelFogClicks = 0.0f;
}

void storeTunnelSliders(SceneState& scene, int fogSlider, const int sliders[3]) {
  Environment& env = scene.environment;
  // The fog slider always sets the far distance, whatever the mode.
  scene.lighting.tunnelFogFar = static_cast<float>(fogSlider);
  const float a = static_cast<float>(sliders[0]);
  const float b = static_cast<float>(sliders[1]);
  const float c = static_cast<float>(sliders[2]);
  if (selectorIs(env.tunnelSliderMode, tunnelSliderModes::kSpeedTwistRotate)) {
    env.tunnelSpeed = a;
    env.tunnelTwist = b;
    // Integer division truncates toward zero: a slider at -7 gives -1.
    env.tunnelRotate = static_cast<float>(sliders[2] / static_cast<int>(kRotateSliderSteps));
  } else if (selectorIs(env.tunnelSliderMode, tunnelSliderModes::kPosition)) {
    set3(env.tunnelPosition, a, b, c);
  } else if (selectorIs(env.tunnelSliderMode, tunnelSliderModes::kScale)) {
    set3(env.tunnelScale, a, b, c);
  } else if (selectorIs(env.tunnelSliderMode, tunnelSliderModes::kWrap)) {
    // Wrap has two values, so slider 3 is ignored in this mode.
    env.tunnelWrap[0] = a;
    env.tunnelWrap[1] = b;
  }
}

void finishTunnelColour(SceneState& scene, bool accepted, uint32_t picked) {
  Environment& env = scene.environment;
  // A cancelled dialog reapplies the stored colour; 0x0000FF gives (1, 0, 0).
  if (accepted) env.tunnelColourRef = picked;
  const uint32_t ref = env.tunnelColourRef;
  set3(env.tunnelColour, static_cast<float>(ref & 0xFFu) / 255.0f,
       static_cast<float>((ref >> 8) & 0xFFu) / 255.0f,
       static_cast<float>((ref >> 16) & 0xFFu) / 255.0f);
}

}  // namespace vantorix
