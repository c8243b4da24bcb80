// ModelData: the in-memory form of one 3DS model, and the program-wide model store.
//
// A record keeps its lists across loads: a load sets the counts to 0 (the caller does that)
// and overwrites entries from the front, so entries behind the counts are stale leftovers of
// an earlier, larger model. Read only entries 0 .. count - 1.
//
// After a load every face names vertices below its object's vertex count, and an object with
// texture coordinates has at least one coordinate pair per vertex, so drawing and collision
// may index by vertex without checks. Material indices are NOT always valid: use
// objectMaterial() and materialTexture() rather than indexing by hand.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/MeshShell.h"

namespace vantorix {

using TextureName = uint32_t;  // GL texture object name, 0 = none

constexpr int kMaxModelNameLength = 254;  // names and map file names are cut to this
constexpr int kModelTextureCount = 100;   // material textures one model can show
constexpr int kModelStoreSize = 23;       // records of the model store
constexpr int kModelTextureTableCount = 10;

struct ModelVec3 {
  float x, y, z;
};

struct ModelTexCoord {
  float u, v;
};

struct ModelFace {
  int32_t corner[3];  // vertex indices: first, second, third corner
};

struct ModelMaterial {
  std::string name;          // at most 254 characters
  std::string mapFileName;   // texture map 1; empty when the material has none
  uint8_t diffuse[3] = {};   // red, green, blue
  int32_t textureIndex = 0;  // entry of the ModelTextureTable; set by BindMaterialTextures
};

struct ModelObject {
  int32_t vertexCount = 0;
  int32_t faceCount = 0;
  int32_t texCoordCount = 0;             // as stored in the file (may be below vertexCount)
  int32_t materialIndex = 0;             // into the material list; -1 when the name matched none
  uint8_t hasTexture = 0;                // the matched material has a map file; never cleared
  std::string name;                      // at most 254 characters
  std::vector<ModelVec3> vertices;       // vertexCount entries, y up (after the axis change)
  std::vector<ModelVec3> normals;        // vertexCount unit vectors
  std::vector<ModelTexCoord> texCoords;  // empty, or at least vertexCount entries (zero-padded)
  std::vector<ModelFace> faces;          // faceCount entries
};

struct ModelData {
  int32_t objectCount = 0;    // valid entries at the front of objects
  int32_t materialCount = 0;  // valid entries at the front of materials
  std::vector<ModelMaterial> materials;
  std::vector<ModelObject> objects;
  // Whether the held objects close around solid shells: worked out on first need by
  // shellWindingOf (assets/MeshShell) and kept; the 3DS reader forgets it with every read.
  std::optional<ShellWinding> shellWinding;
};

// GL texture names of a model's materials, indexed by material index.
struct ModelTextureTable {
  TextureName names[kModelTextureCount] = {};
};

// The object's material, or null when its index names none of the loaded materials
// (-1 after an unmatched face-material name, 0 in a model without materials).
const ModelMaterial* objectMaterial(const ModelData& model, const ModelObject& object);

// The texture to bind for an object's material index; 0 (no texture) for an index outside
// the table.
TextureName materialTexture(const ModelTextureTable& table, int32_t materialIndex);

// Record numbers of the store, counted from 1 as the rest of the program names them.
namespace store {
constexpr int kFirstSlot = 1;        // slots 1..8 use records 1..8
constexpr int kFirstStaticSet = 9;   // static sets 1 and 2: records 9 and 10
constexpr int kFirstAddOnPart = 11;  // add-on parts 1 and 2: records 11 and 12
constexpr int kFirstBullet = 13;     // bullets of slots 1..8: records 13..20
constexpr int kFlightMesh = 21;      // shown in front of the camera while a slot is flown
constexpr int kWindowMesh = 22;      // the window pass
constexpr int kStarSquare = 23;      // the star sprite
}  // namespace store

// The program-wide model store: 23 records, ten of them (slots 1..8, static sets 1 and 2,
// records 1..10) with a material texture table. Made once at start-up and kept for the run.
// Records are reached only by their number, counted from 1 (see namespace store); a number
// outside 1..23 is a programmer's mistake, caught by an assert in debug builds. Callers check
// numbers that come from input before asking.
struct ModelStore {
 public:
  ModelData& record(int number) { return records_[recordIndex(number)]; }
  const ModelData& record(int number) const { return records_[recordIndex(number)]; }

  // The texture table of record 1..10; null for the records 11..23, which own none.
  ModelTextureTable* textureTable(int number) {
    return ownsTextureTable(number) ? &textureTables_[number - 1] : nullptr;
  }
  const ModelTextureTable* textureTable(int number) const {
    return ownsTextureTable(number) ? &textureTables_[number - 1] : nullptr;
  }

 private:
  static int recordIndex(int number) {
    assert(number >= 1 && number <= kModelStoreSize && "model store records run from 1 to 23");
    return number - 1;
  }
  static bool ownsTextureTable(int number) {
    const int index = recordIndex(number);
    return index >= 0 && index < kModelTextureTableCount;
  }

  ModelData records_[kModelStoreSize];
  ModelTextureTable textureTables_[kModelTextureTableCount];
};

}  // namespace vantorix
