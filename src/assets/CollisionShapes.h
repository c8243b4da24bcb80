// CollisionShapes: the sixteen shapes that hit testing places and tests, one per model slot
// and one per slot's bullets. Program-wide like the model store: built once at start-up and
// kept for the run; the frame only places and tests them.
#pragma once

#include <memory>

#include "assets/Collision.h"

namespace vantorix {

constexpr int kCollisionShapeSlots = 8;   // model slots 1..8
constexpr float kBulletShapeSize = 1.0f;  // half size of every bullet's pyramid

struct CollisionShapes {
  std::unique_ptr<CollisionModel3D> slotShape[kCollisionShapeSlots];    // slot k at index k - 1
  std::unique_ptr<CollisionModel3D> bulletShape[kCollisionShapeSlots];  // bullets of slot k
};

// Gives every slot a finalised pyramid of half size `slotSize` and every bullet one of half
// size 1.
inline void buildCollisionShapes(CollisionShapes& shapes, float slotSize) {
  for (int k = 0; k < kCollisionShapeSlots; ++k) {
    shapes.slotShape[k] = newPyramidCollisionModel(slotSize);
    shapes.bulletShape[k] = newPyramidCollisionModel(kBulletShapeSize);
  }
}

}  // namespace vantorix
