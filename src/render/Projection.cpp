/*
 * Sets up the view's viewport and perspective, and for the anti-aliasing passes a frustum shifted
 * by a sub-pixel amount taken from the 32-entry jitter table. applyJitteredProjection builds its
 * frustum from the current viewport alone, so the viewport must be set first, and
 * view.nearPlaneClose has no effect on jittered passes.
 */
#include "render/Projection.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

const JitterOffset kJitterTable[32] = {
    {-0.334818f, 0.435331f},  {0.286438f, -0.393495f},  {0.459462f, 0.141540f},
    {-0.414498f, -0.192829f}, {-0.183790f, 0.082102f},  {-0.079263f, -0.317383f},
    {0.102254f, 0.299133f},   {0.164216f, -0.054399f},  {0.285561f, 0.188437f},
    {0.360176f, -0.065688f},  {-0.111751f, 0.275019f},  {-0.055918f, -0.215197f},
    {-0.080231f, -0.470965f}, {0.138721f, 0.409168f},   {0.384120f, 0.458500f},
    {-0.454968f, 0.134088f},  {0.179271f, -0.331196f},  {-0.307049f, -0.364927f},
    {0.105354f, -0.010099f},  {-0.154180f, 0.021794f},  {-0.370135f, -0.116425f},
    {0.451636f, -0.300013f},  {-0.370610f, 0.387504f},  {0.030245f, 0.136384f},
    {0.018865f, -0.348867f},  {-0.350114f, -0.472309f}, {0.222181f, 0.149524f},
    {-0.393670f, -0.266873f}, {0.404568f, 0.230436f},   {0.098381f, 0.465337f},
    {0.462671f, 0.442116f},   {0.400373f, -0.212720f},
};

void applyProjection(ViewWindow& view, int width, int height) {
  // Keeps the aspect division below from dividing by zero.
  if (height == 0) height = 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  view.reprojectRequest = kFlagOn;
  const double aspect = static_cast<double>(width) / static_cast<double>(height);
  // A nearPlaneClose value that is neither flag applies no perspective, leaving the identity
  // projection.
  if (flagOff(view.nearPlaneClose)) {
    gluPerspective(kFieldOfViewDegrees, aspect, kNearPlaneFar, kFarPlane);
  } else if (flagOn(view.nearPlaneClose)) {
    gluPerspective(kFieldOfViewDegrees, aspect, kNearPlaneClose, kFarPlane);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

FrustumBounds jitteredFrustumBounds(double left, double right, double bottom, double top,
                                    double nearPlane, double farPlane, double pixelDx,
                                    double pixelDy, double eyeDx, double eyeDy, double focus,
                                    int viewportWidth, int viewportHeight) {
  // The pixel offset becomes frustum units: width 800, right - left 2 and pixelDx 0.5 give 0.5 * 2
  // / 800 = 0.00125, then negated; the eye term is zero for applyJitteredProjection, which passes
  // 0 offsets.
  const double dx = -(pixelDx * (right - left) / viewportWidth + eyeDx * nearPlane / focus);
  const double dy = -(pixelDy * (top - bottom) / viewportHeight + eyeDy * nearPlane / focus);
  // Only the far plane is stretched: 15 * 800000 gives 12,000,000.
  return {left + dx, right + dx, bottom + dy, top + dy, nearPlane, farPlane * kJitterFarStretch};
}

void applyJitteredProjection(int pass) {
  GLint viewport[4] = {0, 0, 1, 1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int width = viewport[2] > 0 ? viewport[2] : 1;
  const int height = viewport[3] > 0 ? viewport[3] : 1;
  const double aspect = static_cast<double>(width) / height;
  const double halfAngle = kJitterFieldOfViewDegrees * M_PI / 180.0 * 0.5;
  // cos / sin is the cotangent, so top = near * tan(25 degrees), about 0.466; a 4:3 viewport then
  // gives right about 0.622.
  const double top = kJitterNear / (std::cos(halfAngle) / std::sin(halfAngle));
  const double right = top * aspect;
  // Passes past 31 wrap round: pass 33 reuses entry 1.
  const JitterOffset& jitter = kJitterTable[pass % 32];
  const FrustumBounds b = jitteredFrustumBounds(-right, right, -top, top, kJitterNear, kJitterFar,
                                                jitter.x, jitter.y, 0.0, 0.0, 1.0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(b.left, b.right, b.bottom, b.top, b.nearPlane, b.farPlane);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Eye offsets are 0, so the model-view translation is the identity.
}

}  // namespace vantorix
