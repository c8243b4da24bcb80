// Viewport and projection of the view, and the jittered projection of the anti-aliasing
// passes.
#pragma once

namespace vantorix {

struct ViewWindow;

constexpr double kFieldOfViewDegrees = 45.0;
constexpr double kNearPlaneFar = 11.0;   // near plane with nearPlaneClose off
constexpr double kNearPlaneClose = 1.0;  // near plane with nearPlaneClose on
constexpr double kFarPlane = 99800000.0;

// Jittered passes: a 50-degree perspective whose far plane is stretched 800,000 times.
constexpr double kJitterFieldOfViewDegrees = 50.0;
constexpr double kJitterNear = 1.0;
constexpr double kJitterFar = 15.0;
constexpr double kJitterFarStretch = 800000.0;

struct JitterOffset {
  float x;  // pixels
  float y;
};
extern const JitterOffset kJitterTable[32];

// Viewport (0, 0, width, height) with height 0 taken as 1, the 45-degree perspective, and a
// raised reprojectRequest, leaving the model-view matrix selected and reset.
void applyProjection(ViewWindow& view, int width, int height);

// The projection of anti-aliasing pass `pass`: jitter entry `pass` applied to the 50-degree
// perspective over the current viewport.
void applyJitteredProjection(int pass);

// The raw jittered frustum; exposed for the tests of its arithmetic.
struct FrustumBounds {
  double left, right, bottom, top, nearPlane, farPlane;
};
FrustumBounds jitteredFrustumBounds(double left, double right, double bottom, double top,
                                    double nearPlane, double farPlane, double pixelDx,
                                    double pixelDy, double eyeDx, double eyeDy, double focus,
                                    int viewportWidth, int viewportHeight);

}  // namespace vantorix
