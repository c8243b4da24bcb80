// Loader3ds: reads the geometry and the first texture map of each material from a 3D Studio
// mesh file (.3ds) into a ModelData record, then builds one normal per vertex.
//
// Only the geometry is read: no keyframes, lights, cameras or smoothing groups.
//
// On failure:
//   - a file that cannot be opened shows "Unable to find the file: %s!" and returns false;
//   - a file that does not start with the main chunk shows the PRIMARY message and returns
//     false; the record stays as the caller left it (empty, since callers zero the counts);
//   - a damaged file (a count or length that contradicts its chunk, a face naming a vertex
//     its object does not have, the file ending inside a chunk) shows one warning naming the
//     file, the byte offset and the fault, keeps what was read intact and returns false.
// Callers ignore the result; the message box is the report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/ModelData.h"

namespace vantorix {

class Shell;

// Reads `path` into `model`. The caller sets model.objectCount and model.materialCount to 0
// first; the reader appends behind whatever counts it finds.
bool Load3ds(ModelData& model, const std::string& path, Shell& shell);

// The same walk over a file already in memory; `path` only names the file in messages.
// GL-free and file-free, for the fuzzer and the tests.
bool Load3dsFromMemory(ModelData& model, const uint8_t* data, size_t size, const std::string& path,
                       Shell& shell);

// One unit normal per vertex: the negated, normalised sum of the raw normals
// (a - c) x (c - b) of the faces that use the vertex, each face counted once per vertex.
// Linear in the number of faces.
void BuildVertexNormals(ModelData& model);

}  // namespace vantorix
