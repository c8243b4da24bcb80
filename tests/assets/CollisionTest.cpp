// Collision shapes: the triangle test and placed pyramids as the bullets use them.

#include <gtest/gtest.h>

#include <cmath>

#include "assets/Collision.h"

namespace vantorix {
namespace {

// Each row holds two triangles as three x, y, z corners and whether they should meet; the rows
// count touching at a corner, along an edge or coplanar contact as meeting.
struct TriangleCase {
  const char* name;
  double a[3][3];
  double b[3][3];
  bool meet;
};

// Two rows have no area on one side: "line without area" has collinear corners and must report no
// contact. "large coordinates" repeats "crossing" shifted by 1e4 to check the result there as
// well.
TEST(TrianglesIntersect, TableOfPositions) {
  const TriangleCase cases[] = {
      {"crossing",
       {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}},
       {{0.5, 0.5, -1}, {0.5, 0.5, 1}, {1, -1, 0}},
       true},
      {"piercing through the middle",
       {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}},
       {{1, 1, -1}, {1, 1, 1}, {1.5, 1.5, 1}},
       true},
      {"parallel planes",
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
       {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}},
       false},
      {"plane crossed beside the triangle",
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
       {{2, 2, -1}, {2, 2, 1}, {3, 2, 0}},
       false},
      {"corner touching the face",
       {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}},
       {{0.5, 0.5, 0}, {0.5, 0.5, 1}, {1, 0.5, 1}},
       true},
      {"shared edge at an angle",
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
       {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
       true},
      {"shared corner only",
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
       {{0, 0, 0}, {-1, 0, 1}, {0, -1, 1}},
       true},
      {"coplanar overlapping",
       {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}},
       {{1, 1, 0}, {3, 1, 0}, {1, 3, 0}},
       true},
      {"coplanar disjoint",
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
       {{2, 2, 0}, {3, 2, 0}, {2, 3, 0}},
       false},
      {"coplanar one inside the other",
       {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
       {{1, 1, 0}, {2, 1, 0}, {1, 2, 0}},
       true},
      {"coplanar touching at an edge",
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
       {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
       true},
      {"line without area",
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
       {{0, 0, -1}, {1, 0, 1}, {0, 1, 0}},
       false},
      {"large coordinates",
       {{1e4, 1e4, 1e4}, {1e4 + 2, 1e4, 1e4}, {1e4, 1e4 + 2, 1e4}},
       {{1e4 + 0.5, 1e4 + 0.5, 1e4 - 1}, {1e4 + 0.5, 1e4 + 0.5, 1e4 + 1}, {1e4 + 1, 1e4 - 1, 1e4}},
       true},
  };
  for (const TriangleCase& c : cases) {
    // Each row is checked in both argument orders, so the answer must not depend on which triangle
    // comes first.
    EXPECT_EQ(trianglesIntersect(c.a, c.b), c.meet) << c.name;
    EXPECT_EQ(trianglesIntersect(c.b, c.a), c.meet) << c.name << " (swapped)";
  }
}

// Column-major modelview: translate(t) * rotateY(degrees) * scale(s).
std::array<float, 16> placement(float tx, float ty, float tz, float degrees = 0, float s = 1) {
  // Degrees are turned into radians for std::cos and std::sin.
  const float r = degrees * static_cast<float>(M_PI) / 180.0f;
  // Cosine and sine are multiplied by the scale up front, so rotation and uniform scale share one
  // 3x3 block: degrees 0 and s 1.3 give c = 1.3, n = 0 and a diagonal of 1.3.
  const float c = std::cos(r) * s, n = std::sin(r) * s;
  // Column-major: every four values form one column, so the translation sits in elements 12 to 14.
  return {c, 0, -n, 0, 0, s, 0, 0, n, 0, c, 0, tx, ty, tz, 1};
}

// Each row places the size-25 slot and the size-1 bullet and says whether they should collide.
struct PlacementCase {
  const char* name;
  std::array<float, 16> slot;    // pyramid of size 25
  std::array<float, 16> bullet;  // pyramid of size 1
  bool hit;
};

TEST(CollisionModel3D, SlotAgainstBulletPlacements) {
  // "bullet wholly inside" and "scaled slot swallows it" expect no hit, so a pyramid enclosed by
  // the other does not count as contact here; only crossing surfaces do.
  const PlacementCase cases[] = {
      {"bullet on the apex, off centre", placement(0, 0, 0), placement(1, 25, 0), true},
      {"apex wholly inside the bullet", placement(0, 0, 0), placement(0, 25.5f, 0), false},
      {"bullet far away", placement(0, 0, 0), placement(100, 0, 0), false},
      {"bullet wholly inside", placement(0, 0, 0), placement(0, 0, 0), false},
      {"bullet through a side", placement(0, 0, 0), placement(0, 0, 12.5f), true},
      {"both moved together", placement(500, -40, 7), placement(500, -40, 19.5f), true},
      {"beside the side", placement(0, 0, 0), placement(0, -24, 26.5f), false},
      {"scaled slot reaches it", placement(0, 0, 0, 0, 1.3f), placement(0, -25, 30), true},
      {"unscaled slot misses it", placement(0, 0, 0, 0, 1.0f), placement(0, -25, 30), false},
      {"scaled slot swallows it", placement(0, 0, 0, 0, 2.0f), placement(0, -25, 30), false},
      {"rotated corner reaches it", placement(0, 0, 0, 45), placement(0, -24, 35), true},
      {"unrotated side misses it", placement(0, 0, 0, 0), placement(0, -24, 35), false},
  };
  // Both models are built once and reused; each row overwrites both transforms with SetTransform
  // before testing.
  auto slot = newPyramidCollisionModel(25.0f);
  auto bullet = newPyramidCollisionModel(1.0f);
  for (const PlacementCase& c : cases) {
    slot->SetTransform(c.slot.data());
    bullet->SetTransform(c.bullet.data());
    // The first call spells out -1, 0 and nullptr, and the second relies on the defaults; both
    // must give the row's answer.
    EXPECT_EQ(slot->TestCollision(*bullet, -1, 0, nullptr), c.hit) << c.name;
    EXPECT_EQ(bullet->TestCollision(*slot), c.hit) << c.name << " (other way round)";
  }
}

TEST(CollisionModel3D, TouchingAndBarelySeparatedPyramids) {
  auto left = newPyramidCollisionModel(1.0f);
  auto right = newPyramidCollisionModel(1.0f);
  const auto origin = placement(0, 0, 0);
  left->SetTransform(origin.data());
  // Size-1 pyramids reach x = 1 from their centre, so a centre distance of 2 makes the base edges
  // meet. The test expects that contact to count.
  const auto touching = placement(2, 0, 0);  // base edges x = 1 coincide
  right->SetTransform(touching.data());
  EXPECT_TRUE(left->TestCollision(*right));
  // A 0.001 gap must already report no collision.
  const auto apart = placement(2.001f, 0, 0);
  right->SetTransform(apart.data());
  EXPECT_FALSE(left->TestCollision(*right));
}

TEST(CollisionModel3D, ShearAndOtherTransformArgument) {
  auto slot = newPyramidCollisionModel(1.0f);
  auto probe = newPyramidCollisionModel(0.1f);
  // The probe sits at (2, 1, 0), away from the unsheared slot, so the first test misses.
  const auto at = placement(2, 1, 0);
  probe->SetTransform(at.data());
  EXPECT_FALSE(slot->TestCollision(*probe));
  // x += 2 y: the apex (0, 1, 0) moves to (2, 1, 0), right onto the probe.
  const float shear[16] = {1, 0, 0, 0, 2, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  slot->SetTransform(shear);
  EXPECT_TRUE(slot->TestCollision(*probe));
  const auto away = placement(50, 0, 0);
  // With the placement 50 along x passed as the last argument, the pair that hit just before must
  // miss, so that argument must change where one of the two is taken to be.
  EXPECT_FALSE(slot->TestCollision(*probe, -1, 0, away.data()));
}

TEST(CollisionModel3D, TrianglesAfterFinalizeAreIgnored) {
  // The probe's triangle lies exactly on the one added after Finalize, yet no hit is expected, so
  // a triangle added after Finalize must not join the shape.
  auto shape = newCollisionModel3D(false);
  shape->AddTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0);
  shape->Finalize();
  shape->AddTriangle(10, 10, -1, 10, 10, 1, 11, 10, 0);
  auto probe = newCollisionModel3D(false);
  probe->AddTriangle(10, 10, -1, 10, 10, 1, 11, 10, 0);
  probe->Finalize();
  EXPECT_FALSE(shape->TestCollision(*probe));
}

}  // namespace
}  // namespace vantorix
