// ChunkBuilder: writes small 3DS files for the tests and the fuzzers' seed corpus.
//
//   Chunk file = mainChunk({meshData({object("Box", {triMesh({vertices(...), faces(...)})})})});
//   std::vector<uint8_t> bytes = file.bytes();
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vantorix::test3ds {

struct Chunk {
  uint16_t id = 0;
  std::vector<uint8_t> body;  // bytes before the children
  std::vector<Chunk> children;
  std::optional<uint32_t> length;  // a length to write instead of the true one

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> inner = body;
    for (const Chunk& child : children) {
      const std::vector<uint8_t> c = child.bytes();
      inner.insert(inner.end(), c.begin(), c.end());
    }
    const uint32_t total = length ? *length : static_cast<uint32_t>(inner.size() + 6);
    std::vector<uint8_t> out;
    out.reserve(inner.size() + 6);
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(id >> (8 * i)));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(total >> (8 * i)));
    for (uint8_t b : inner) out.push_back(b);
    return out;
  }
};

inline void putU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void putFloat(std::vector<uint8_t>& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  putU32(out, v);
}
inline void putString(std::vector<uint8_t>& out, const std::string& s) {
  out.insert(out.end(), s.begin(), s.end());
  out.push_back(0);
}

using Vec = std::array<float, 3>;
using Tri = std::array<uint16_t, 3>;

inline Chunk chunk(uint16_t id, std::vector<Chunk> children = {}) {
  return Chunk{id, {}, std::move(children), std::nullopt};
}
inline Chunk mainChunk(std::vector<Chunk> children) {
  return chunk(0x4D4D, std::move(children));
}
inline Chunk version(uint32_t v) {
  Chunk c = chunk(0x0002);
  putU32(c.body, v);
  return c;
}
inline Chunk meshVersion() {
  Chunk c = chunk(0x3D3E);
  putU32(c.body, 3);
  return c;
}
// The mesh-data chunk, with the mesh version as the first child that the reader passes over.
inline Chunk meshData(std::vector<Chunk> children) {
  children.insert(children.begin(), meshVersion());
  return chunk(0x3D3D, std::move(children));
}
inline Chunk object(const std::string& name, std::vector<Chunk> children) {
  Chunk c = chunk(0x4000, std::move(children));
  putString(c.body, name);
  return c;
}
inline Chunk triMesh(std::vector<Chunk> children) {
  return chunk(0x4100, std::move(children));
}
inline Chunk vertices(const std::vector<Vec>& list) {
  Chunk c = chunk(0x4110);
  putU16(c.body, static_cast<uint16_t>(list.size()));
  for (const Vec& v : list)
    for (float f : v) putFloat(c.body, f);
  return c;
}
// Face list; its sub-chunks (face materials) follow the records inside the chunk.
inline Chunk faces(const std::vector<Tri>& list, std::vector<Chunk> subChunks = {}) {
  Chunk c = chunk(0x4120, std::move(subChunks));
  putU16(c.body, static_cast<uint16_t>(list.size()));
  for (const Tri& t : list) {
    for (uint16_t i : t) putU16(c.body, i);
    putU16(c.body, 7);  // edge flags
  }
  return c;
}
inline Chunk faceMaterial(const std::string& name, const std::vector<uint16_t>& faceList = {0}) {
  Chunk c = chunk(0x4130);
  putString(c.body, name);
  putU16(c.body, static_cast<uint16_t>(faceList.size()));
  for (uint16_t f : faceList) putU16(c.body, f);
  return c;
}
inline Chunk texCoords(const std::vector<std::array<float, 2>>& list) {
  Chunk c = chunk(0x4140);
  putU16(c.body, static_cast<uint16_t>(list.size()));
  for (const auto& uv : list) {
    putFloat(c.body, uv[0]);
    putFloat(c.body, uv[1]);
  }
  return c;
}
inline Chunk material(std::vector<Chunk> children) {
  return chunk(0xAFFF, std::move(children));
}
inline Chunk materialName(const std::string& name) {
  Chunk c = chunk(0xA000);
  putString(c.body, name);
  return c;
}
// Diffuse colour with a 24-bit colour sub-chunk (0x0011) and its gamma twin (0x0012).
inline Chunk diffuse(uint8_t r, uint8_t g, uint8_t b) {
  Chunk rgb = chunk(0x0011);
  rgb.body = {r, g, b};
  Chunk gamma = chunk(0x0012);
  gamma.body = {r, g, b};
  return chunk(0xA020, {rgb, gamma});
}
inline Chunk mapFile(const std::string& name) {
  Chunk c = chunk(0xA300);
  putString(c.body, name);
  return c;
}
inline Chunk textureMap(uint16_t id, const std::string& file) {
  Chunk strength = chunk(0x0030);
  putU16(strength.body, 100);
  return chunk(id, {strength, mapFile(file)});
}
inline Chunk textureMap1(const std::string& file) {
  return textureMap(0xA200, file);
}

// A unit square in the file's x/y plane, as two triangles sharing the edge 0-2.
inline Chunk squareObject(const std::string& name, std::vector<Chunk> faceSubChunks = {}) {
  return object(name, {triMesh({vertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                                faces({{0, 1, 2}, {0, 2, 3}}, std::move(faceSubChunks)),
                                texCoords({{0, 0}, {1, 0}, {1, 1}, {0, 1}})})});
}

}  // namespace vantorix::test3ds
