// Loader3ds: reads the geometry and the first texture map of each material from a 3D Studio
// mesh file (.3ds) into a ModelData record, then builds one normal per vertex.
//
// Only the geometry is read: no keyframes, lights, cameras or smoothing groups.
//
// The loaders show nothing themselves: they return a LoadResult whose messages the caller
// passes to showLoadMessages (the desktop) or prints (`vantorix info`). The result's `file`
// is the path given.
//
// On failure (ok false):
//   - a file that cannot be opened: "Unable to find the file: %s!" (caption "Error"); the
//     record is not touched;
//   - a file that does not start with the main chunk: "Unable to load PRIMARY chuck from
//     file: %s!" (caption "Error"), byte offset 0; the record stays as the caller left it
//     (empty, since callers zero the counts);
//   - a damaged file (a count or length that contradicts its chunk, a face naming a vertex
//     its object does not have, the file ending inside a chunk): one warning (caption
//     "Warning", warning icon) naming the file, the byte offset and the fault; the byte
//     offset is in the result too (-1 for a face fault, found after the walk). What was read
//     before the fault stays in the record, complete and safe to draw.
// A file above version 3 adds "This 3DS file is over version 3 so it may load incorrectly"
// (caption "Warning") per version chunk, before any damage warning, and still loads (ok true
// when nothing else is wrong).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/LoadResult.h"
#include "assets/ModelData.h"

namespace vantorix {

// Reads `path` into `model`. The caller sets model.objectCount and model.materialCount to 0
// first; the reader appends behind whatever counts it finds.
LoadResult Load3ds(ModelData& model, const std::string& path);

// Reads `path` into a record of its own and, only when that succeeded, moves it into
// `record`: a missing or damaged file leaves the model that was there. The caller shows the
// result's messages.
LoadResult Load3dsReplacing(ModelData& record, const std::string& path);

// The same walk over a file already in memory; `path` only names the file in messages.
// GL-free and file-free, for the fuzzer and the tests.
LoadResult Load3dsFromMemory(ModelData& model, const uint8_t* data, size_t size,
                             const std::string& path);

// One unit normal per vertex: the negated, normalised sum of the raw normals
// (a - c) x (c - b) of the faces that use the vertex, each face counted once per vertex.
// Linear in the number of faces.
void BuildVertexNormals(ModelData& model);

}  // namespace vantorix
