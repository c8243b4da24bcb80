#include "render/ViewCulling.h"

#include <algorithm>

#include "assets/ModelData.h"
#include "render/StoreMesh.h"

namespace vantorix {

MeshBox meshBox(const ModelData& model) {
  MeshBox box;
  const int objects = objectsHeld(model);
  for (int i = 0; i < objects; ++i) {
    const ModelObject& object = model.objects[i];
    const int vertices =
        std::clamp(object.vertexCount, 0, static_cast<int>(object.vertices.size()));
    for (int v = 0; v < vertices; ++v) {
      const float p[3] = {object.vertices[v].x, object.vertices[v].y, object.vertices[v].z};
      for (int axis = 0; axis < 3; ++axis) {
        if (box.empty || p[axis] < box.low[axis]) box.low[axis] = p[axis];
        if (box.empty || p[axis] > box.high[axis]) box.high[axis] = p[axis];
      }
      box.empty = false;
    }
  }
  return box;
}

void multiplyMatrices(const float a[16], const float b[16], float product[16]) {
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
      product[column * 4 + row] = sum;
    }
  }
}

bool boxOutsideView(const MeshBox& box, const float m[16]) {
  if (box.empty) return false;
  // Bit s is set while every corner so far is beyond side s: -x, +x, -y, +y, -z (near), +z.
  int beyondAll = 0x3f;
  for (int corner = 0; corner < 8 && beyondAll; ++corner) {
    const float x = corner & 1 ? box.high[0] : box.low[0];
    const float y = corner & 2 ? box.high[1] : box.low[1];
    const float z = corner & 4 ? box.high[2] : box.low[2];
    float clip[4];
    for (int row = 0; row < 4; ++row) {
      clip[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    }
    const float w = clip[3];
    int beyond = 0;
    for (int axis = 0; axis < 3; ++axis) {
      if (clip[axis] < -w) beyond |= 1 << (2 * axis);
      if (clip[axis] > w) beyond |= 2 << (2 * axis);
    }
    beyondAll &= beyond;  // a NaN compares false and so clears every side
  }
  return beyondAll != 0;
}

namespace {

// glFrustum, gluPerspective and glOrtho keep x and y apart, scale them by positive factors and
// take w from z alone, so a face keeps the turn it has in eye space, seen from the eye.
bool ordinaryProjection(const float p[16]) {
  const bool keepsXAndYApart = p[1] == 0.0f && p[4] == 0.0f && p[0] > 0.0f && p[5] > 0.0f;
  const bool wFromZAlone = p[3] == 0.0f && p[7] == 0.0f;
  const bool perspective = p[11] < 0.0f && p[15] == 0.0f;
  const bool parallel = p[11] == 0.0f && p[15] > 0.0f;
  return keepsXAndYApart && wFromZAlone && (perspective || parallel);
}

// The sign of the model-view's upper 3 x 3 determinant: negative when it mirrors.
int handedness(const float m[16]) {
  const double det = static_cast<double>(m[0]) *
                         (static_cast<double>(m[5]) * m[10] - static_cast<double>(m[9]) * m[6]) -
                     static_cast<double>(m[4]) *
                         (static_cast<double>(m[1]) * m[10] - static_cast<double>(m[9]) * m[2]) +
                     static_cast<double>(m[8]) *
                         (static_cast<double>(m[1]) * m[6] - static_cast<double>(m[5]) * m[2]);
  if (det > 0.0) return 1;
  if (det < 0.0) return -1;
  return 0;  // flat, or NaN
}

// Every corner in front of the near plane: z > -w in clip space, with w > 0.
bool boxBeyondNearPlane(const MeshBox& box, const float m[16]) {
  for (int corner = 0; corner < 8; ++corner) {
    const float x = corner & 1 ? box.high[0] : box.low[0];
    const float y = corner & 2 ? box.high[1] : box.low[1];
    const float z = corner & 4 ? box.high[2] : box.low[2];
    const float clipZ = m[2] * x + m[6] * y + m[10] * z + m[14];
    const float clipW = m[3] * x + m[7] * y + m[11] * z + m[15];
    if (!(clipW > 0.0f && clipZ > -clipW)) return false;  // NaN keeps every face
  }
  return true;
}

}  // namespace

HiddenFaces hiddenFaces(ShellWinding winding, const MeshBox& box, const float projection[16],
                        const float modelView[16]) {
  if (winding == ShellWinding::Open || box.empty || !ordinaryProjection(projection)) {
    return HiddenFaces::None;
  }
  const int hand = handedness(modelView);
  if (hand == 0) return HiddenFaces::None;
  float clip[16];
  multiplyMatrices(projection, modelView, clip);
  if (!boxBeyondNearPlane(box, clip)) return HiddenFaces::None;
  const bool outsideTurnsCounterClockwise =
      (winding == ShellWinding::CounterClockwise) == (hand > 0);
  return outsideTurnsCounterClockwise ? HiddenFaces::Back : HiddenFaces::Front;
}

}  // namespace vantorix
