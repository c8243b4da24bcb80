// Collision: placed triangle sets and an exact closed triangle-triangle test.
//
// The triangle test follows Moeller's interval method: each triangle must straddle (or touch)
// the other's plane, and the two segments in which the triangles meet the common line must
// overlap. Triangles in one plane fall back to a 2D test of edges and corners. Everything runs
// in double precision on float input; distances far below the triangles' own size are taken
// as zero so that touching shapes are found despite rounding.

#include "assets/Collision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantorix {

namespace {

using Vec = std::array<double, 3>;

Vec sub(const double a[3], const double b[3]) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vec& a, const double b[3]) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double dot(const Vec& a, const Vec& b) {
  return dot(a, b.data());
}
double length(const Vec& a) {
  return std::sqrt(dot(a, a));
}

constexpr double kRelativeZero = 1e-10;

// Largest coordinate magnitude over both triangles, the scale the tolerances are taken from.
double extentOf(const double a[3][3], const double b[3][3]) {
  double extent = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) extent = std::max({extent, std::fabs(a[i][k]), std::fabs(b[i][k])});
  return std::max(extent, 1e-30);
}

// Signed distances (scaled by |n|) of the corners of t to the plane of p; tiny ones become 0.
std::array<double, 3> planeDistances(const double p[3][3], const double t[3][3], const Vec& n,
                                     double tolerance) {
  std::array<double, 3> d;
  const double offset = dot(n, p[0]);
  for (int i = 0; i < 3; ++i) {
    d[i] = dot(n, t[i]) - offset;
    if (std::fabs(d[i]) <= tolerance) d[i] = 0.0;
  }
  return d;
}

bool allSameStrictSign(const std::array<double, 3>& d) {
  return (d[0] > 0 && d[1] > 0 && d[2] > 0) || (d[0] < 0 && d[1] < 0 && d[2] < 0);
}

// The interval that triangle t covers on the line of direction `dir`, where t meets the plane
// its distances `d` refer to: corners on the plane and edge crossings, projected on `dir`.
void intervalOnLine(const double t[3][3], const std::array<double, 3>& d, const Vec& dir,
                    double& low, double& high) {
  low = INFINITY;
  high = -INFINITY;
  auto take = [&](double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  };
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0) take(dot(dir, t[i]));
    const int j = (i + 1) % 3;
    if ((d[i] < 0 && d[j] > 0) || (d[i] > 0 && d[j] < 0)) {
      const double s = d[i] / (d[i] - d[j]);
      double point[3];
      for (int k = 0; k < 3; ++k) point[k] = t[i][k] + (t[j][k] - t[i][k]) * s;
      take(dot(dir, point));
    }
  }
}

// ---- the coplanar case, in the plane's 2D projection ------------------------------------

struct P2 {
  double x, y;
};

double orient(const P2& a, const P2& b, const P2& c, double tolerance) {
  const double value = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return std::fabs(value) <= tolerance ? 0.0 : value;
}

bool onSegment(const P2& a, const P2& b, const P2& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool segmentsMeet(const P2& a, const P2& b, const P2& c, const P2& d, double tolerance) {
  const double o1 = orient(a, b, c, tolerance), o2 = orient(a, b, d, tolerance);
  const double o3 = orient(c, d, a, tolerance), o4 = orient(c, d, b, tolerance);
  if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
    return true;
  return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) ||
         (o3 == 0 && onSegment(c, d, a)) || (o4 == 0 && onSegment(c, d, b));
}

bool pointInTriangle(const P2& p, const P2 t[3], double tolerance) {
  const double o0 = orient(t[0], t[1], p, tolerance), o1 = orient(t[1], t[2], p, tolerance),
               o2 = orient(t[2], t[0], p, tolerance);
  return (o0 >= 0 && o1 >= 0 && o2 >= 0) || (o0 <= 0 && o1 <= 0 && o2 <= 0);
}

bool coplanarTrianglesMeet(const double a[3][3], const double b[3][3], const Vec& n,
                           double tolerance) {
  // Drop the axis along which the normal is largest.
  int drop = 0;
  if (std::fabs(n[1]) > std::fabs(n[drop])) drop = 1;
  if (std::fabs(n[2]) > std::fabs(n[drop])) drop = 2;
  const int u = drop == 0 ? 1 : 0, v = drop == 2 ? 1 : 2;
  P2 pa[3], pb[3];
  for (int i = 0; i < 3; ++i) {
    pa[i] = {a[i][u], a[i][v]};
    pb[i] = {b[i][u], b[i][v]};
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (segmentsMeet(pa[i], pa[(i + 1) % 3], pb[j], pb[(j + 1) % 3], tolerance)) return true;
  return pointInTriangle(pa[0], pb, tolerance) || pointInTriangle(pb[0], pa, tolerance);
}

// ---- shapes -----------------------------------------------------------------------------

struct Box {
  double low[3] = {INFINITY, INFINITY, INFINITY};
  double high[3] = {-INFINITY, -INFINITY, -INFINITY};

  void add(const double p[3]) {
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], p[k]);
      high[k] = std::max(high[k], p[k]);
    }
  }
  bool overlaps(const Box& other, double slack) const {
    for (int k = 0; k < 3; ++k) {
      if (low[k] > other.high[k] + slack || other.low[k] > high[k] + slack) return false;
    }
    return true;
  }
};

struct PlacedTriangle {
  double corner[3][3];
  Box box;
};

class TriangleSetShape : public CollisionModel3D {
 public:
  void AddTriangle(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                   float z3) override {
    if (finalized_) return;
    triangles_.push_back({x1, y1, z1, x2, y2, z2, x3, y3, z3});
  }

  void Finalize() override { finalized_ = true; }

  void SetTransform(const float matrix[16]) override { std::copy(matrix, matrix + 16, transform_); }

  bool TestCollision(const CollisionModel3D& other, int, int,
                     const float* otherTransform) const override {
    const auto& shape = static_cast<const TriangleSetShape&>(other);
    Box ourBox, theirBox;
    const std::vector<PlacedTriangle> ours = placed(transform_, ourBox);
    const std::vector<PlacedTriangle> theirs =
        shape.placed(otherTransform ? otherTransform : shape.transform_, theirBox);
    const double slack = boxSlack(ourBox, theirBox);
    if (ours.empty() || theirs.empty() || !ourBox.overlaps(theirBox, slack)) return false;
    for (const PlacedTriangle& a : ours) {
      if (!a.box.overlaps(theirBox, slack)) continue;
      for (const PlacedTriangle& b : theirs) {
        if (a.box.overlaps(b.box, slack) && trianglesIntersect(a.corner, b.corner)) return true;
      }
    }
    return false;
  }

 private:
  std::vector<PlacedTriangle> placed(const float* m, Box& all) const {
    std::vector<PlacedTriangle> result(triangles_.size());
    for (size_t t = 0; t < triangles_.size(); ++t) {
      for (int c = 0; c < 3; ++c) {
        const double x = triangles_[t][3 * c], y = triangles_[t][3 * c + 1],
                     z = triangles_[t][3 * c + 2];
        double w = m[3] * x + m[7] * y + m[11] * z + m[15];
        if (w == 0.0) w = 1.0;
        for (int k = 0; k < 3; ++k) {
          result[t].corner[c][k] = (m[k] * x + m[4 + k] * y + m[8 + k] * z + m[12 + k]) / w;
        }
        result[t].box.add(result[t].corner[c]);
        all.add(result[t].corner[c]);
      }
    }
    return result;
  }

  // Boxes that only touch must still reach the exact test.
  static double boxSlack(const Box& a, const Box& b) {
    double extent = 0.0;
    for (int k = 0; k < 3; ++k) {
      extent = std::max({extent, std::fabs(a.low[k]), std::fabs(a.high[k]), std::fabs(b.low[k]),
                         std::fabs(b.high[k])});
    }
    return extent * 1e-9;
  }

  std::vector<std::array<float, 9>> triangles_;  // x, y, z of three corners, own coordinates
  bool finalized_ = false;
  float transform_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

}  // namespace

bool trianglesIntersect(const double a[3][3], const double b[3][3]) {
  const double extent = extentOf(a, b);
  const Vec na = cross(sub(a[1], a[0]), sub(a[2], a[0]));
  const Vec nb = cross(sub(b[1], b[0]), sub(b[2], b[0]));
  const double lengthA = length(na), lengthB = length(nb);
  if (lengthA <= kRelativeZero * extent * extent || lengthB <= kRelativeZero * extent * extent)
    return false;  // a triangle without area

  const std::array<double, 3> db = planeDistances(a, b, na, kRelativeZero * lengthA * extent);
  if (allSameStrictSign(db)) return false;
  const std::array<double, 3> da = planeDistances(b, a, nb, kRelativeZero * lengthB * extent);
  if (allSameStrictSign(da)) return false;

  const Vec direction = cross(na, nb);
  const bool coplanar = (db[0] == 0.0 && db[1] == 0.0 && db[2] == 0.0) ||
                        (da[0] == 0.0 && da[1] == 0.0 && da[2] == 0.0) ||
                        length(direction) <= kRelativeZero * lengthA * lengthB;
  if (coplanar) return coplanarTrianglesMeet(a, b, na, kRelativeZero * extent * extent);
  double lowA, highA, lowB, highB;
  intervalOnLine(a, da, direction, lowA, highA);
  intervalOnLine(b, db, direction, lowB, highB);
  const double slack = kRelativeZero * length(direction) * extent;
  return std::max(lowA, lowB) <= std::min(highA, highB) + slack;
}

std::unique_ptr<CollisionModel3D> newCollisionModel3D(bool) {
  return std::make_unique<TriangleSetShape>();
}

std::unique_ptr<CollisionModel3D> newPyramidCollisionModel(float s) {
  std::unique_ptr<CollisionModel3D> shape = newCollisionModel3D(false);
  shape->AddTriangle(0, s, 0, -s, -s, s, s, -s, s);
  shape->AddTriangle(0, s, 0, s, -s, s, s, -s, -s);
  shape->AddTriangle(0, s, 0, s, -s, -s, -s, -s, -s);
  shape->AddTriangle(0, s, 0, -s, -s, -s, -s, -s, s);
  shape->Finalize();
  return shape;
}

}  // namespace vantorix
