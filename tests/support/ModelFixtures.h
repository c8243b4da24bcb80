// Small meshes for the drawing tests.
#pragma once

#include <cmath>
#include <utility>

#include "assets/ModelData.h"

namespace vantorix {

// A flat rectangle in the model's x-z plane (y = 0), its normals facing -y. With no rotation a
// slot or a static set turns model x to the screen's -x and model z to the screen's -y, so the
// rectangle faces the camera.
inline ModelObject rectangle(float x0, float x1, float z0, float z1) {
  ModelObject object;
  object.vertexCount = 4;
  object.faceCount = 2;
  object.vertices = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
  object.normals.assign(4, ModelVec3{0.0f, -1.0f, 0.0f});
  object.faces = {{{0, 1, 2}}, {{0, 2, 3}}};
  return object;
}

// A cube of side 2 * half around (cx, cy, cz), its twelve faces running counter-clockwise
// seen from outside; `inward` turns every face the other way.
inline ModelObject cube(float half, float cx = 0, float cy = 0, float cz = 0, bool inward = false) {
  ModelObject object;
  object.vertexCount = 8;
  object.faceCount = 12;
  for (int v = 0; v < 8; ++v) {
    object.vertices.push_back(
        {cx + (v & 1 ? half : -half), cy + (v & 2 ? half : -half), cz + (v & 4 ? half : -half)});
    const ModelVec3& p = object.vertices.back();
    const float length =
        std::sqrt((p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) + (p.z - cz) * (p.z - cz));
    object.normals.push_back({(p.x - cx) / length, (p.y - cy) / length, (p.z - cz) / length});
  }
  // Bit 0 of a corner is +x, bit 1 +y, bit 2 +z.
  object.faces = {{{0, 2, 3}}, {{0, 3, 1}},   // -z
                  {{4, 5, 7}}, {{4, 7, 6}},   // +z
                  {{0, 1, 5}}, {{0, 5, 4}},   // -y
                  {{2, 6, 7}}, {{2, 7, 3}},   // +y
                  {{0, 4, 6}}, {{0, 6, 2}},   // -x
                  {{1, 3, 7}}, {{1, 7, 5}}};  // +x
  if (inward) {
    for (ModelFace& face : object.faces) std::swap(face.corner[1], face.corner[2]);
  }
  return object;
}

}  // namespace vantorix
