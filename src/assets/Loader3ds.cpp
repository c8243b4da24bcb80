// Loader3ds: the chunk walk over a 3DS file held in memory.
//
// Every level follows one rule: read child headers while the parent's bytes read is below its
// length, add each child's bytes read to the parent, skip the unread rest of a child nobody
// handles. The face list (0x4120) and the diffuse colour (0xA020) count only what they read,
// so their own sub-chunks are met one level up as if they were siblings; the object level
// handles the face-material chunks (0x4130) it meets that way.
//
// Damage never leads outside the file or the arrays: a child longer than the room left in its
// parent ends the parent, a list whose count does not fit its chunk ends that chunk, the end
// of the file ends the walk, and nesting deeper than kMaxDepth is skipped.

#include "assets/Loader3ds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "assets/FileBytes.h"

namespace vantorix {

namespace {

constexpr uint16_t kMainChunk = 0x4D4D;
constexpr uint16_t kVersion = 0x0002;
constexpr uint16_t kMeshData = 0x3D3D;
constexpr uint16_t kNamedObject = 0x4000;
constexpr uint16_t kTriangleMesh = 0x4100;
constexpr uint16_t kVertexList = 0x4110;
constexpr uint16_t kFaceList = 0x4120;
constexpr uint16_t kFaceMaterial = 0x4130;
constexpr uint16_t kTexCoords = 0x4140;
constexpr uint16_t kMaterial = 0xAFFF;
constexpr uint16_t kMaterialName = 0xA000;
constexpr uint16_t kDiffuseColour = 0xA020;
constexpr uint16_t kTextureMap1 = 0xA200;
constexpr uint16_t kMapFileName = 0xA300;

constexpr uint32_t kHeaderSize = 6;
constexpr int kMaxDepth = 32;  // far beyond any real file; stops stack exhaustion on crafted ones
constexpr size_t kNoOffset = static_cast<size_t>(-1);  // a fault found after the walk

struct ChunkHeader {
  uint16_t id = 0;
  uint32_t length = 0;     // the whole chunk, header included
  uint32_t bytesRead = 0;  // 6 once the header is read
};

std::string hex4(uint16_t id) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", id);
  return text;
}

// Names end at the first NUL and keep at most kMaxModelNameLength characters.
std::string boundedName(const uint8_t* bytes, size_t count) {
  size_t length = 0;
  while (length < count && bytes[length] != 0) ++length;
  if (length > static_cast<size_t>(kMaxModelNameLength)) length = kMaxModelNameLength;
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

class Loader3ds {
 public:
  Loader3ds(ModelData& model, const uint8_t* data, size_t size, LoadResult& result)
      : model_(model), data_(data), size_(size), path_(result.file), result_(result) {}

  void load();

 private:
  // ---- reading inside a chunk -------------------------------------------------------------
  uint32_t room(const ChunkHeader& chunk) const { return chunk.length - chunk.bytesRead; }
  bool readHeader(ChunkHeader& chunk);
  bool take(ChunkHeader& chunk, size_t count, const uint8_t*& bytes);
  bool readU16(ChunkHeader& chunk, uint16_t& value);
  void skipRest(ChunkHeader& chunk);
  bool nextChild(ChunkHeader& parent, ChunkHeader& child);
  bool readCString(ChunkHeader& chunk, std::string& text);
  bool countFits(ChunkHeader& chunk, uint32_t count, uint32_t recordSize, const char* what);

  // ---- the levels -------------------------------------------------------------------------
  void readChunkTree(ChunkHeader& parent, int depth);
  void readMeshData(ChunkHeader& chunk, int depth);
  void readVersion(ChunkHeader& chunk);
  void readObjectChunks(int object, ChunkHeader& parent, int depth);
  void readVertexList(ModelObject& object, ChunkHeader& chunk);
  void readFaceList(ModelObject& object, ChunkHeader& chunk);
  void readFaceMaterial(ModelObject& object, ChunkHeader& chunk);
  void readTexCoords(ModelObject& object, ChunkHeader& chunk);
  void readMaterialChunks(int material, ChunkHeader& parent, int depth);
  void readDiffuseColour(ModelMaterial& material, ChunkHeader& chunk);

  int appendObject();
  int appendMaterial();
  void dropFacesBeyondVertices();
  void padTexCoords();

  void damaged(size_t offset, const std::string& fault);

  ModelData& model_;
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  const std::string& path_;
  LoadResult& result_;
  bool endOfFile_ = false;  // the walk stops once set
  bool damaged_ = false;
  size_t damageOffset_ = 0;
  std::string damage_;
};

bool Loader3ds::readHeader(ChunkHeader& chunk) {
  if (size_ - pos_ < kHeaderSize) {
    damaged(pos_, "the file ends inside a chunk header");
    pos_ = size_;
    endOfFile_ = true;
    return false;
  }
  const uint8_t* p = data_ + pos_;
  chunk.id = static_cast<uint16_t>(p[0] | p[1] << 8);
  chunk.length = static_cast<uint32_t>(p[2]) | static_cast<uint32_t>(p[3]) << 8 |
                 static_cast<uint32_t>(p[4]) << 16 | static_cast<uint32_t>(p[5]) << 24;
  chunk.bytesRead = kHeaderSize;
  pos_ += kHeaderSize;
  return true;
}

// Hands out `count` bytes of the chunk's body; the caller has checked they lie in the chunk.
bool Loader3ds::take(ChunkHeader& chunk, size_t count, const uint8_t*& bytes) {
  if (size_ - pos_ < count) {
    damaged(size_, "the file ends inside chunk " + hex4(chunk.id));
    chunk.bytesRead += static_cast<uint32_t>(size_ - pos_);
    pos_ = size_;
    endOfFile_ = true;
    return false;
  }
  bytes = data_ + pos_;
  pos_ += count;
  chunk.bytesRead += static_cast<uint32_t>(count);
  return true;
}

bool Loader3ds::readU16(ChunkHeader& chunk, uint16_t& value) {
  if (room(chunk) < 2) {
    damaged(pos_, "chunk " + hex4(chunk.id) + " is too short for its count");
    skipRest(chunk);
    return false;
  }
  const uint8_t* p = nullptr;
  if (!take(chunk, 2, p)) return false;
  value = static_cast<uint16_t>(p[0] | p[1] << 8);
  return true;
}

void Loader3ds::skipRest(ChunkHeader& chunk) {
  const uint8_t* ignored = nullptr;
  take(chunk, room(chunk), ignored);
}

// Reads the next child header of `parent`; false when the parent is done (or ended early).
bool Loader3ds::nextChild(ChunkHeader& parent, ChunkHeader& child) {
  if (endOfFile_ || parent.bytesRead >= parent.length) return false;
  const size_t at = pos_;
  if (room(parent) < kHeaderSize) {
    damaged(at, "chunk " + hex4(parent.id) + " ends inside a child's header");
    skipRest(parent);
    return false;
  }
  if (!readHeader(child)) return false;
  if (child.length < kHeaderSize || child.length > room(parent)) {
    damaged(at, "chunk " + hex4(child.id) + " of length " + std::to_string(child.length) +
                    " does not fit inside chunk " + hex4(parent.id));
    parent.bytesRead += kHeaderSize;
    skipRest(parent);
    return false;
  }
  return true;
}

// A NUL-terminated string read byte by byte; the terminator must lie inside the chunk.
bool Loader3ds::readCString(ChunkHeader& chunk, std::string& text) {
  const size_t at = pos_;
  const uint32_t available = room(chunk);
  const size_t inFile = std::min<size_t>(available, size_ - pos_);
  const void* nul = std::memchr(data_ + pos_, 0, inFile);
  if (nul == nullptr) {
    damaged(at, "the name in chunk " + hex4(chunk.id) + " has no end");
    skipRest(chunk);
    return false;
  }
  const size_t length = static_cast<const uint8_t*>(nul) - (data_ + pos_);
  const uint8_t* bytes = nullptr;
  take(chunk, length + 1, bytes);
  text = boundedName(bytes, length);
  return true;
}

bool Loader3ds::countFits(ChunkHeader& chunk, uint32_t count, uint32_t recordSize,
                          const char* what) {
  if (static_cast<uint64_t>(count) * recordSize <= room(chunk)) return true;
  damaged(pos_, std::string(what) + " of " + std::to_string(count) +
                    " entries is longer than chunk " + hex4(chunk.id));
  skipRest(chunk);
  return false;
}

void Loader3ds::damaged(size_t offset, const std::string& fault) {
  if (damaged_) return;  // the first fault explains the rest
  damaged_ = true;
  damageOffset_ = offset;
  damage_ = fault;
}

// ---- the levels ---------------------------------------------------------------------------

void Loader3ds::load() {
  ChunkHeader main;
  if (size_ < kHeaderSize || !readHeader(main) || main.id != kMainChunk) {
    result_.ok = false;
    result_.byteOffset = 0;
    addLoadMessage(result_, "Error", "Unable to load PRIMARY chuck from file: " + path_ + "!");
    result_.messages.back().toolText =
        path_ + " does not start with a PRIMARY chunk (0x4D4D): it is not a 3DS model.";
    return;
  }
  if (main.length < kHeaderSize) {
    damaged(0, "the main chunk has length " + std::to_string(main.length));
  } else {
    readChunkTree(main, 0);
  }
  dropFacesBeyondVertices();
  padTexCoords();
  BuildVertexNormals(model_);
  model_.shellWinding.reset();  // the record changed
  result_.ok = !damaged_;
  if (!damaged_) return;
  const bool located = damageOffset_ != kNoOffset;
  if (located) result_.byteOffset = static_cast<int64_t>(damageOffset_);
  const std::string where = located ? " at byte " + std::to_string(damageOffset_) : "";
  addLoadMessage(result_, "Warning",
                 "The 3DS file " + path_ + " is damaged" + where + ": " + damage_ +
                     ". Only what could be read was loaded.",
                 MessageIcon::Warning);
}

// The main chunk's and 0x3D3D's children.
void Loader3ds::readChunkTree(ChunkHeader& parent, int depth) {
  ChunkHeader child;
  while (nextChild(parent, child)) {
    if (depth >= kMaxDepth) {
      damaged(pos_ - kHeaderSize, "chunks are nested too deeply");
      skipRest(child);
    } else if (child.id == kVersion) {
      readVersion(child);
    } else if (child.id == kMeshData) {
      readMeshData(child, depth + 1);
    } else if (child.id == kNamedObject) {
      const int object = appendObject();
      if (readCString(child, model_.objects[object].name)) {
        readObjectChunks(object, child, depth + 1);
      }
    } else if (child.id == kMaterial) {
      readMaterialChunks(appendMaterial(), child, depth + 1);
    } else {
      skipRest(child);
    }
    parent.bytesRead += child.bytesRead;
  }
}

void Loader3ds::readVersion(ChunkHeader& chunk) {
  const uint8_t* p = nullptr;
  if (room(chunk) < 4) {
    damaged(pos_, "the version chunk is too short");
  } else if (take(chunk, 4, p)) {
    const uint32_t version = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                             static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    if (version > 3) {
      addLoadMessage(result_, "Warning",
                     "This 3DS file is over version 3 so it may load incorrectly");
    }
  }
  skipRest(chunk);
}

// 0x3D3D's first child is normally the mesh version, which the general rule skips as an
// unknown chunk. Exporters that leave the version out put an object or a material first;
// that child is read like any other instead of being passed over unseen.
void Loader3ds::readMeshData(ChunkHeader& chunk, int depth) {
  readChunkTree(chunk, depth);
}

void Loader3ds::readObjectChunks(int object, ChunkHeader& parent, int depth) {
  ChunkHeader child;
  while (nextChild(parent, child)) {
    ModelObject& target = model_.objects[object];
    if (depth >= kMaxDepth) {
      damaged(pos_ - kHeaderSize, "chunks are nested too deeply");
      skipRest(child);
    } else if (child.id == kTriangleMesh) {
      readObjectChunks(object, child, depth + 1);
    } else if (child.id == kVertexList) {
      readVertexList(target, child);
    } else if (child.id == kFaceList) {
      readFaceList(target, child);
    } else if (child.id == kFaceMaterial) {
      readFaceMaterial(target, child);
    } else if (child.id == kTexCoords) {
      readTexCoords(target, child);
    } else {
      skipRest(child);
    }
    parent.bytesRead += child.bytesRead;
  }
}

// File space is z up; the program's is y up: (x, y, z) -> (x, z, -y).
void Loader3ds::readVertexList(ModelObject& object, ChunkHeader& chunk) {
  uint16_t count = 0;
  if (!readU16(chunk, count) || !countFits(chunk, count, 12, "a vertex list")) return;
  const uint8_t* p = nullptr;
  if (!take(chunk, count * 12u, p)) return;
  object.vertices.resize(count);
  for (ModelVec3& vertex : object.vertices) {
    float xyz[3];
    std::memcpy(xyz, p, sizeof xyz);
    p += sizeof xyz;
    vertex = {xyz[0], xyz[2], -xyz[1]};
  }
  object.vertexCount = count;
  skipRest(chunk);
}

// Reads only the count and the records: sub-chunks that follow are met by the object level.
void Loader3ds::readFaceList(ModelObject& object, ChunkHeader& chunk) {
  uint16_t count = 0;
  if (!readU16(chunk, count) || !countFits(chunk, count, 8, "a face list")) return;
  const uint8_t* p = nullptr;
  if (!take(chunk, count * 8u, p)) return;
  object.faces.resize(count);
  for (ModelFace& face : object.faces) {
    for (int32_t& corner : face.corner) {
      corner = p[0] | p[1] << 8;
      p += 2;
    }
    p += 2;  // edge flags
  }
  object.faceCount = count;
}

// The first material of that name wins; each one passed over sets -1, so a name that matches
// nothing leaves -1, and with no materials yet the index stays as it was.
void Loader3ds::readFaceMaterial(ModelObject& object, ChunkHeader& chunk) {
  std::string name;
  if (!readCString(chunk, name)) return;
  for (int i = 0; i < model_.materialCount; ++i) {
    const ModelMaterial& material = model_.materials[i];
    if (material.name == name) {
      object.materialIndex = i;
      if (!material.mapFileName.empty()) object.hasTexture = 1;
      break;
    }
    object.materialIndex = -1;
  }
  skipRest(chunk);
}

void Loader3ds::readTexCoords(ModelObject& object, ChunkHeader& chunk) {
  uint16_t count = 0;
  if (!readU16(chunk, count) || !countFits(chunk, count, 8, "a texture-coordinate list")) return;
  const uint8_t* p = nullptr;
  if (!take(chunk, count * 8u, p)) return;
  object.texCoords.resize(count);
  for (ModelTexCoord& uv : object.texCoords) {
    std::memcpy(&uv.u, p, 4);
    std::memcpy(&uv.v, p + 4, 4);
    p += 8;
  }
  object.texCoordCount = count;
  skipRest(chunk);
}

void Loader3ds::readMaterialChunks(int material, ChunkHeader& parent, int depth) {
  ChunkHeader child;
  while (nextChild(parent, child)) {
    ModelMaterial& target = model_.materials[material];
    const uint8_t* body = nullptr;
    if (depth >= kMaxDepth) {
      damaged(pos_ - kHeaderSize, "chunks are nested too deeply");
      skipRest(child);
    } else if (child.id == kMaterialName || child.id == kMapFileName) {
      const uint32_t length = room(child);
      if (take(child, length, body)) {
        (child.id == kMaterialName ? target.name : target.mapFileName) = boundedName(body, length);
      }
    } else if (child.id == kDiffuseColour) {
      readDiffuseColour(target, child);
    } else if (child.id == kTextureMap1) {
      readMaterialChunks(material, child, depth + 1);
    } else {
      skipRest(child);
    }
    parent.bytesRead += child.bytesRead;
  }
}

// Only the first colour sub-chunk is read; anything after it is met by the material level.
void Loader3ds::readDiffuseColour(ModelMaterial& material, ChunkHeader& chunk) {
  ChunkHeader scratch;
  if (!nextChild(chunk, scratch)) return;
  const uint32_t count = std::min<uint32_t>(3, room(scratch));
  const uint8_t* rgb = nullptr;
  if (take(scratch, count, rgb)) std::memcpy(material.diffuse, rgb, count);
  skipRest(scratch);
  chunk.bytesRead += scratch.bytesRead;
}

// Entries behind the count are reused: a reload overwrites (and so releases) what they held.
int Loader3ds::appendObject() {
  const int index = model_.objectCount;
  if (model_.objects.size() <= static_cast<size_t>(index)) model_.objects.resize(index + 1);
  model_.objects[index] = ModelObject{};
  ++model_.objectCount;
  return index;
}

int Loader3ds::appendMaterial() {
  const int index = model_.materialCount;
  if (model_.materials.size() <= static_cast<size_t>(index)) model_.materials.resize(index + 1);
  model_.materials[index] = ModelMaterial{};
  ++model_.materialCount;
  return index;
}

// A face naming a vertex its object does not have would send drawing and collision outside
// the vertex array; such faces are left out.
void Loader3ds::dropFacesBeyondVertices() {
  for (int o = 0; o < model_.objectCount; ++o) {
    ModelObject& object = model_.objects[o];
    std::vector<ModelFace> kept;
    kept.reserve(object.faces.size());
    for (const ModelFace& face : object.faces) {
      bool inside = true;
      for (int32_t corner : face.corner) inside = inside && corner < object.vertexCount;
      if (inside) {
        kept.push_back(face);
      } else {
        damaged(kNoOffset, "object \"" + object.name + "\" has faces naming vertices beyond its " +
                               std::to_string(object.vertexCount));
      }
    }
    object.faces.swap(kept);
    object.faceCount = static_cast<int32_t>(object.faces.size());
  }
}

// Texture coordinates are indexed by vertex; a short list is padded with (0, 0) so that
// every vertex has one. The stored count stays the file's.
void Loader3ds::padTexCoords() {
  for (int o = 0; o < model_.objectCount; ++o) {
    ModelObject& object = model_.objects[o];
    if (!object.texCoords.empty() && object.texCoords.size() < object.vertices.size()) {
      object.texCoords.resize(object.vertices.size(), ModelTexCoord{0.0f, 0.0f});
    }
  }
}

ModelVec3 rawFaceNormal(const ModelVec3& a, const ModelVec3& b, const ModelVec3& c) {
  const ModelVec3 p{a.x - c.x, a.y - c.y, a.z - c.z};
  const ModelVec3 q{c.x - b.x, c.y - b.y, c.z - b.z};
  return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}

}  // namespace

LoadResult Load3dsFromMemory(ModelData& model, const uint8_t* data, size_t size,
                             const std::string& path) {
  LoadResult result;
  result.file = path;
  Loader3ds(model, data, size, result).load();
  return result;
}

LoadResult Load3dsReplacing(ModelData& record, const std::string& path) {
  ModelData loaded;
  LoadResult result = Load3ds(loaded, path);
  if (result.ok) record = std::move(loaded);
  return result;
}

LoadResult Load3ds(ModelData& model, const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!readFileBytes(path, bytes, &reason)) {
    LoadResult result;
    result.file = path;
    // Only a file that is not there is "not found"; a folder, a device or a file without
    // read permission gets the reason instead.
    const bool missing = openRegularFile(path).failure == OpenFailure::Missing;
    addLoadMessage(result, "Error", missing ? "Unable to find the file: " + path + "!" : reason);
    return result;
  }
  return Load3dsFromMemory(model, bytes.data(), bytes.size(), path);
}

// Summing in face order and dividing by -k before normalising gives the very floats of the
// per-vertex scan over all faces, in one pass.
void BuildVertexNormals(ModelData& model) {
  for (int o = 0; o < model.objectCount; ++o) {
    ModelObject& object = model.objects[o];
    const size_t vertexCount = object.vertices.size();
    std::vector<ModelVec3> sum(vertexCount, ModelVec3{0.0f, 0.0f, 0.0f});
    std::vector<int> faceUses(vertexCount, 0);
    for (const ModelFace& face : object.faces) {
      const int32_t a = face.corner[0], b = face.corner[1], c = face.corner[2];
      const ModelVec3 n = rawFaceNormal(object.vertices[a], object.vertices[b], object.vertices[c]);
      const int32_t distinct[3] = {a, b != a ? b : -1, c != a && c != b ? c : -1};
      for (int32_t v : distinct) {
        if (v < 0) continue;
        sum[v].x += n.x;
        sum[v].y += n.y;
        sum[v].z += n.z;
        ++faceUses[v];
      }
    }
    object.normals.assign(vertexCount, ModelVec3{0.0f, 0.0f, 0.0f});
    for (size_t v = 0; v < vertexCount; ++v) {
      if (faceUses[v] == 0) continue;  // never drawn
      const float k = -static_cast<float>(faceUses[v]);
      const ModelVec3 mean{sum[v].x / k, sum[v].y / k, sum[v].z / k};
      const float length = std::sqrt(mean.x * mean.x + mean.y * mean.y + mean.z * mean.z);
      if (length > 0.0f) object.normals[v] = {mean.x / length, mean.y / length, mean.z / length};
    }
  }
}

const ModelMaterial* objectMaterial(const ModelData& model, const ModelObject& object) {
  if (object.materialIndex < 0 || object.materialIndex >= model.materialCount) return nullptr;
  return &model.materials[object.materialIndex];
}

TextureName materialTexture(const ModelTextureTable& table, int32_t materialIndex) {
  if (materialIndex < 0 || materialIndex >= kModelTextureCount) return 0;
  return table.names[materialIndex];
}

}  // namespace vantorix
