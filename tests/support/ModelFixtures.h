// Small meshes for the drawing tests.
#pragma once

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

}  // namespace vantorix
