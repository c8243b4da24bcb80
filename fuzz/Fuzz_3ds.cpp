// Fuzz target: the 3DS reader, loading into one record again and again as the program does.

#include <cstdlib>

#include "assets/Loader3ds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vantorix::ModelData model;  // reused: stale entries behind the counts stay around
  model.objectCount = 0;
  model.materialCount = 0;
  const vantorix::LoadResult result = vantorix::Load3dsFromMemory(model, data, size, "fuzz.3ds");
  // A refusal or a damage warning always says so; a clean load says at most the version.
  if (!result.ok && result.messages.empty()) std::abort();
  for (int o = 0; o < model.objectCount; ++o) {
    const vantorix::ModelObject& object = model.objects[o];
    if (object.vertices.size() != static_cast<size_t>(object.vertexCount) ||
        object.normals.size() != object.vertices.size() ||
        object.faces.size() != static_cast<size_t>(object.faceCount) ||
        (!object.texCoords.empty() && object.texCoords.size() < object.vertices.size())) {
      std::abort();
    }
    for (const vantorix::ModelFace& face : object.faces) {
      for (int32_t corner : face.corner) {
        if (corner < 0 || corner >= object.vertexCount) std::abort();
      }
    }
  }
  return 0;
}
