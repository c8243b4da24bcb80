// Collision: triangle-set shapes placed by a full 4x4 modelview matrix, and the test whether
// two placed shapes overlap.
//
// A shape is a set of triangles (no volume): a small shape wholly inside a larger one does
// not collide with it, since no triangle of one meets a triangle of the other. Triangles are
// closed sets, so shapes that only touch (a shared point or edge) do collide. A triangle
// whose corners lie on one line has no area and never collides.
#pragma once

#include <memory>
#include <vector>

namespace vantorix {

class CollisionModel3D {
 public:
  virtual ~CollisionModel3D() = default;

  // Adds one triangle in the shape's own coordinates. Ignored after Finalize.
  virtual void AddTriangle(float x1, float y1, float z1, float x2, float y2, float z2, float x3,
                           float y3, float z3) = 0;
  // Ends the triangle list; the shape can be placed and tested from now on.
  virtual void Finalize() = 0;
  // Places the shape: 16 floats in OpenGL's column-major order, as glGetFloatv returns the
  // modelview matrix. Scale and shear are honoured. The identity until first called.
  virtual void SetTransform(const float matrix[16]) = 0;
  // True exactly when the two placed triangle sets overlap. `accuracyDepth` and
  // `maxProcessingTime` are accepted for the callers' sake and change nothing: the answer is
  // always exact. With `otherTransform` null the other shape's own placement applies.
  virtual bool TestCollision(const CollisionModel3D& other, int accuracyDepth = -1,
                             int maxProcessingTime = 0,
                             const float* otherTransform = nullptr) const = 0;
};

// The factory. `static` (passed false by every caller) is accepted and has no effect.
std::unique_ptr<CollisionModel3D> newCollisionModel3D(bool isStatic = false);

// The four sides of a square pyramid without its base, apex (0, s, 0), base corners
// (+-s, -s, +-s), added and finalised: the shape of every model slot (s = collision size)
// and every bullet (s = 1).
std::unique_ptr<CollisionModel3D> newPyramidCollisionModel(float s);

// The triangle test on its own: true when the closed triangles (a0, a1, a2) and (b0, b1, b2)
// share at least one point.
bool trianglesIntersect(const double a[3][3], const double b[3][3]);

}  // namespace vantorix
