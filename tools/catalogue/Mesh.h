// Meshes and the modelling operations the catalogue's craft are built from (lathe, extrude,
// loft, mirror), plus the 3DS writer and a reader for the contact sheets.
//
// Model space: y up, the nose along +z. Triangles wind counter-clockwise seen from outside,
// which is what the program's normal builder turns into outward normals.
#pragma once

#include "Raster.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace catalogue {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, float k) {
  return {a.x * k, a.y * k, a.z * k};
}
inline float dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) {
  return std::sqrt(dot(a, a));
}
inline Vec3 normalize(Vec3 a) {
  float l = length(a);
  return l > 0 ? a * (1.0f / l) : Vec3{0, 1, 0};
}

struct Vec2 {
  float x = 0, y = 0;
};

// Column-major 4x4 affine transform.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Vec3 apply(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  float determinant3() const;
};
Mat4 operator*(const Mat4& a, const Mat4& b);
Mat4 translate(Vec3 t);
Mat4 scaling(Vec3 s);
Mat4 rotateX(float degrees);
Mat4 rotateY(float degrees);
Mat4 rotateZ(float degrees);

// A piece of surface under construction; parts are transformed and appended into objects.
struct Part {
  std::vector<Vec3> v;
  std::vector<Vec2> uv;
  std::vector<std::array<int, 3>> tri;

  int vertex(Vec3 p, Vec2 t) {
    v.push_back(p);
    uv.push_back(t);
    return int(v.size()) - 1;
  }
  void triangle(int a, int b, int c) { tri.push_back({a, b, c}); }
  void quad(int a, int b, int c, int d) {  // a b c d counter-clockwise
    triangle(a, b, c);
    triangle(a, c, d);
  }
  void append(const Part& other);
};

// Applies a transform; a mirroring transform also reverses the winding so faces stay outward.
Part transformed(const Part& p, const Mat4& m);
Part mirroredX(const Part& p);
// Replaces the texture coordinates by a planar projection: u from axis `uAxis`, v from
// `vAxis` (0 x, 1 y, 2 z), mapped from the given ranges to [0,1].
void projectUv(Part& p, int uAxis, float u0, float u1, int vAxis, float v0, float v1);
// Gives every triangle its own corners and maps it from the side it faces most (x, y or z),
// one texture repeat per `tile` units: brickwork and plating keep their proportions on every
// face, and the part shades flat, plate by plate.
Part facetedBoxMapped(const Part& p, float tile);

// Surface of revolution about the z axis: profile points (z, radius), front to back.
// A radius of 0 closes the end. `creases` repeats profile points for hard edges.
Part lathe(const std::vector<Vec2>& profile, int segments, float startDeg = 0,
           float sweepDeg = 360);
// Prism from a simple polygon in the x-y plane (counter-clockwise), from z0 to z1.
Part extrude(const std::vector<Vec2>& polygon, float z0, float z1, bool caps = true);
// Skin through cross sections of equal point count (counter-clockwise in x-y, seen from +z),
// each at its own z; the ends are closed with fans.
struct Section {
  std::vector<Vec2> points;
  float z;
};
Part loft(const std::vector<Section>& sections, bool capFront = true, bool capBack = true);
Part box(Vec3 lo, Vec3 hi);
Part sphere(float radius, int segments, int rings);
Part cylinderZ(float radius, float z0, float z1, int segments, bool caps = true);
// Closed polygons helpers.
std::vector<Vec2> regularPolygon(int n, float radius, float startDeg = 90);
std::vector<Vec2> ellipse(int n, float rx, float ry);
std::vector<Vec2> roundedRect(float w, float h, float r, int cornerSegments);

struct Material {
  std::string name;  // at most 16 characters
  uint8_t r = 200, g = 200, b = 200;
  std::string map;  // texture file name relative to the program directory, or empty
};

struct MeshObject {
  std::string name;  // at most 10 characters, as classic 3DS tools expect
  std::string material;
  std::vector<Vec3> v;
  std::vector<Vec2> uv;
  std::vector<std::array<int, 3>> tri;
};

struct Model {
  enum class Up { Y, Z };
  Up fileUp = Up::Y;  // Z: written z-up with the nose along -y (models shown with "flip up")
  std::vector<Material> materials;
  std::vector<MeshObject> objects;

  void material(const std::string& name, Rgb colour, const std::string& map = "");
  void object(const std::string& name, const std::string& materialName, const Part& part);
};

std::vector<uint8_t> encode3ds(const Model& model);
// Reads what encode3ds writes (and any plain 3DS mesh file) back into model space.
bool read3ds(const std::string& path, Model::Up up, Model& out);

}  // namespace catalogue
