/*
 * Builds triangle meshes (Part) from primitives such as lathes, extrusions, lofts, boxes, spheres
 * and cylinders, places them with column-major Mat4 transforms and planar UV projections, and
 * gathers them into a Model with materials. encode3ds turns a Model into nested 3DS chunks through
 * ChunkWriter's begin/end stack, and read3ds parses such a file back with a bounds-checked Reader
 * and a recursive chunk walk. Vertices are kept with Y up in memory; the Model's fileUp decides
 * whether they are turned to Z-up on writing and turned back on reading.
 */
#include "Mesh.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace catalogue {

namespace {
constexpr float kPi = 3.14159265358979f;
float radians(float d) {
  return d * kPi / 180.0f;
}
}  // namespace

// This is the determinant of the upper-left 3×3 block. A negative value means the transform
// mirrors geometry.
float Mat4::determinant3() const {
  return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
         m[8] * (m[1] * m[6] - m[5] * m[2]);
}

// Element (row, c) is stored at m[c*4 + row]. Applying a*b to a point applies b first, then a.
Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  return r;
}

Mat4 translate(Vec3 t) {
  // Only the translation column is written; every other element keeps the value from a
  // default-constructed Mat4.
  Mat4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 scaling(Vec3 s) {
  Mat4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

// A positive angle turns y toward z: at 90°, (0,1,0) becomes (0,0,1).
Mat4 rotateX(float deg) {
  Mat4 r;
  float c = std::cos(radians(deg)), s = std::sin(radians(deg));
  r.m[5] = c;
  r.m[6] = s;
  r.m[9] = -s;
  r.m[10] = c;
  return r;
}

Mat4 rotateY(float deg) {
  Mat4 r;
  float c = std::cos(radians(deg)), s = std::sin(radians(deg));
  r.m[0] = c;
  r.m[2] = -s;
  r.m[8] = s;
  r.m[10] = c;
  return r;
}

Mat4 rotateZ(float deg) {
  Mat4 r;
  float c = std::cos(radians(deg)), s = std::sin(radians(deg));
  r.m[0] = c;
  r.m[1] = s;
  r.m[4] = -s;
  r.m[5] = c;
  return r;
}

void Part::append(const Part& other) {
  // The other part's indices are shifted by the current vertex count. With 8 vertices already
  // present, its triangle {0,1,2} becomes {8,9,10}.
  int base = int(v.size());
  v.insert(v.end(), other.v.begin(), other.v.end());
  uv.insert(uv.end(), other.uv.begin(), other.uv.end());
  for (auto t : other.tri) tri.push_back({t[0] + base, t[1] + base, t[2] + base});
}

Part transformed(const Part& p, const Mat4& m) {
  Part out = p;
  for (Vec3& q : out.v) q = m.apply(q);
  // A mirroring transform reverses the winding, so two indices are swapped to keep triangles
  // facing the same side as before.
  if (m.determinant3() < 0)
    for (auto& t : out.tri) std::swap(t[1], t[2]);
  return out;
}

Part mirroredX(const Part& p) {
  return transformed(p, scaling({-1, 1, 1}));
}

// Maps coordinate u0 to 0 and u1 to 1, and likewise for v. p.uv must already have one entry per
// vertex, and each range must have non-zero width.
void projectUv(Part& p, int uAxis, float u0, float u1, int vAxis, float v0, float v1) {
  auto comp = [](Vec3 q, int axis) { return axis == 0 ? q.x : axis == 1 ? q.y : q.z; };
  for (size_t i = 0; i < p.v.size(); ++i)
    p.uv[i] = {(comp(p.v[i], uAxis) - u0) / (u1 - u0), (comp(p.v[i], vAxis) - v0) / (v1 - v0)};
}

// Every triangle gets its own three vertices, so each face can use its own projection. The largest
// component of the face normal picks the plane; ties favour x, then z over y.
Part facetedBoxMapped(const Part& p, float tile) {
  Part out;
  for (auto t : p.tri) {
    Vec3 a = p.v[size_t(t[0])], b = p.v[size_t(t[1])], c = p.v[size_t(t[2])];
    Vec3 n = cross(b - a, c - a);
    float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // Walls facing x run along z, walls facing z along x; tops and bottoms take x and z.
    auto uvOf = [&](Vec3 q) {
      if (ax >= ay && ax >= az) return Vec2{q.z / tile, q.y / tile};
      if (az >= ay) return Vec2{q.x / tile, q.y / tile};
      return Vec2{q.x / tile, q.z / tile};
    };
    int ia = out.vertex(a, uvOf(a)), ib = out.vertex(b, uvOf(b)), ic = out.vertex(c, uvOf(c));
    out.triangle(ia, ib, ic);
  }
  return out;
}

// Profile x is the position along z and profile y the radius; the profile is revolved around the z
// axis. The grid has segments + 1 columns, and the duplicated seam column lets u reach exactly 1.
// v is the fraction of the profile's arc length.
Part lathe(const std::vector<Vec2>& profile, int segments, float startDeg, float sweepDeg) {
  Part p;
  std::vector<float> along(profile.size(), 0.0f);
  for (size_t i = 1; i < profile.size(); ++i)
    along[i] =
        along[i - 1] + std::hypot(profile[i].x - profile[i - 1].x, profile[i].y - profile[i - 1].y);
  // Guards against a zero-length profile dividing by zero.
  float total = std::max(1e-6f, along.back());
  int cols = segments + 1;
  for (size_t i = 0; i < profile.size(); ++i)
    for (int j = 0; j < cols; ++j) {
      float a = radians(startDeg + sweepDeg * float(j) / segments);
      float r = profile[i].y;
      p.vertex({r * std::cos(a), r * std::sin(a), profile[i].x},
               {float(j) / segments, along[i] / total});
    }
  for (size_t i = 0; i + 1 < profile.size(); ++i)
    for (int j = 0; j < segments; ++j) {
      int a = int(i) * cols + j, b = a + 1, d = a + cols, c = d + 1;
      // On the axis, where the radius is 0, two corners of a quad coincide. If row i is on the
      // axis, only a,c,d is kept; if row i+1 is, only a,b,c. If both are, a,c,d is still emitted.
      if (profile[i].y > 1e-6f) p.triangle(a, b, c);
      if (profile[i + 1].y > 1e-6f || profile[i].y <= 1e-6f) p.triangle(a, c, d);
    }
  return p;
}

namespace {

// The result is positive when o→a→b turns counter-clockwise.
float cross2(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Edges count as inside, so a vertex lying on an ear's edge blocks that ear.
  return cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon; indices into the polygon.
std::vector<std::array<int, 3>> triangulate(const std::vector<Vec2>& poly) {
  std::vector<std::array<int, 3>> out;
  std::vector<int> idx(poly.size());
  for (size_t i = 0; i < poly.size(); ++i) idx[i] = int(i);
  int guard = 0;
  // Each clip removes one index. The guard caps the loop at 10000 passes.
  while (idx.size() > 3 && guard++ < 10000) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
      // In a counter-clockwise polygon, corners with a non-positive turn are reflex or collinear
      // and cannot be ears.
      if (cross2(poly[a], poly[b], poly[c]) <= 1e-9f) continue;
      bool empty = true;
      for (int k : idx)
        if (k != a && k != b && k != c && insideTriangle(poly[k], poly[a], poly[b], poly[c])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.push_back({a, b, c});
      idx.erase(idx.begin() + long(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate remainder: fan it
  }
  // Whatever remains is fanned from idx[0]. When exactly 3 indices remain, this yields their
  // single triangle.
  for (size_t i = 1; i + 1 < idx.size(); ++i) out.push_back({idx[0], idx[i], idx[i + 1]});
  return out;
}

void bounds2(const std::vector<Vec2>& poly, Vec2& lo, Vec2& hi) {
  // poly must not be empty.
  lo = hi = poly.front();
  for (Vec2 q : poly) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
}

}  // namespace

// Each side wall gets its own four vertices, which gives hard edges. u follows the running
// perimeter scaled by 1/(4 × the larger extent): for a 2×2 square each edge adds 0.25, so the full
// perimeter spans 0 to 1. v is 0 at z0 and 1 at z1.
Part extrude(const std::vector<Vec2>& poly, float z0, float z1, bool caps) {
  Part p;
  Vec2 lo, hi;
  bounds2(poly, lo, hi);
  float perimeter = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    float len = std::hypot(b.x - a.x, b.y - a.y);
    float u0 = perimeter, u1 = perimeter + len;
    perimeter = u1;
    float scale = 1.0f / std::max(1e-6f, std::max(hi.x - lo.x, hi.y - lo.y) * 4);
    int ia = p.vertex({a.x, a.y, z0}, {u0 * scale, 0});
    int ib = p.vertex({b.x, b.y, z0}, {u1 * scale, 0});
    int ic = p.vertex({b.x, b.y, z1}, {u1 * scale, 1});
    int id = p.vertex({a.x, a.y, z1}, {u0 * scale, 1});
    p.quad(ia, ib, ic, id);
  }
  if (caps) {
    auto tris = triangulate(poly);
    auto uvOf = [&](Vec2 q) {
      return Vec2{(q.x - lo.x) / std::max(1e-6f, hi.x - lo.x),
                  (q.y - lo.y) / std::max(1e-6f, hi.y - lo.y)};
    };
    int front = int(p.v.size());
    for (Vec2 q : poly) p.vertex({q.x, q.y, z0}, uvOf(q));
    int back = int(p.v.size());
    for (Vec2 q : poly) p.vertex({q.x, q.y, z1}, uvOf(q));
    for (auto t : tris) {
      // The triangles of a counter-clockwise polygon face +z. The z0 cap reverses them to face −z,
      // while the z1 cap keeps +z.
      p.triangle(front + t[0], front + t[2], front + t[1]);
      p.triangle(back + t[0], back + t[1], back + t[2]);
    }
  }
  return p;
}

// Every section must have as many points as the first. The seam column repeats point 0 through i %
// n, and v = k/(count − 1) needs at least two sections.
Part loft(const std::vector<Section>& sections, bool capFront, bool capBack) {
  Part p;
  size_t n = sections.front().points.size();
  int cols = int(n) + 1;
  for (size_t k = 0; k < sections.size(); ++k)
    for (int i = 0; i < cols; ++i) {
      Vec2 q = sections[k].points[size_t(i) % n];
      p.vertex({q.x, q.y, sections[k].z},
               {float(i) / float(n), float(k) / float(sections.size() - 1)});
    }
  for (size_t k = 0; k + 1 < sections.size(); ++k)
    for (int i = 0; i < int(n); ++i) {
      int a = int(k) * cols + i, b = a + 1, d = a + cols, c = d + 1;
      p.quad(a, b, c, d);
    }
  // Fans the section from the average of its points, with opposite winding for the front and back
  // caps.
  auto cap = [&](const Section& s, bool front) {
    Vec2 centre{0, 0};
    for (Vec2 q : s.points) centre = {centre.x + q.x / float(n), centre.y + q.y / float(n)};
    Vec2 lo, hi;
    bounds2(s.points, lo, hi);
    auto uvOf = [&](Vec2 q) {
      return Vec2{(q.x - lo.x) / std::max(1e-6f, hi.x - lo.x),
                  (q.y - lo.y) / std::max(1e-6f, hi.y - lo.y)};
    };
    int c = p.vertex({centre.x, centre.y, s.z}, uvOf(centre));
    int first = int(p.v.size());
    for (Vec2 q : s.points) p.vertex({q.x, q.y, s.z}, uvOf(q));
    for (int i = 0; i < int(n); ++i) {
      int a = first + i, b = first + (i + 1) % int(n);
      if (front)
        p.triangle(c, b, a);
      else
        p.triangle(c, a, b);
    }
  };
  if (capFront) cap(sections.front(), true);
  if (capBack) cap(sections.back(), false);
  return p;
}

Part box(Vec3 lo, Vec3 hi) {
  return extrude({{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}}, lo.z, hi.z);
}

Part sphere(float radius, int segments, int rings) {
  std::vector<Vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    float a = kPi * float(i) / rings;
    // The profile runs from z = −radius to +radius, with radius sin(a) giving 0 at both poles.
    profile.push_back({-radius * std::cos(a), radius * std::sin(a)});
  }
  return lathe(profile, segments);
}

Part cylinderZ(float radius, float z0, float z1, int segments, bool caps) {
  std::vector<Vec2> profile;
  if (caps) profile.push_back({z0, 0});
  profile.push_back({z0, radius});
  profile.push_back({z1, radius});
  if (caps) profile.push_back({z1, 0});
  if (!caps) return lathe(profile, segments);
  // Separate rings for the cap edges keep the caps flat-shaded.
  Part side = lathe({{z0, radius}, {z1, radius}}, segments);
  // Starting at radius 0 puts this ring's first row on the axis, which lathe handles as a pole.
  Part front = lathe({{z0, 0}, {z0, radius}}, segments);
  Part back = lathe({{z1, radius}, {z1, 0}}, segments);
  side.append(front);
  side.append(back);
  return side;
}

std::vector<Vec2> regularPolygon(int n, float radius, float startDeg) {
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i) {
    float a = radians(startDeg + 360.0f * float(i) / n);
    out.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return out;
}

std::vector<Vec2> ellipse(int n, float rx, float ry) {
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * float(i) / n;
    out.push_back({rx * std::cos(a), ry * std::sin(a)});
  }
  return out;
}

// Builds four corner arcs of seg + 1 points each, starting at the bottom-right and going
// counter-clockwise, for 4(seg + 1) points in all.
std::vector<Vec2> roundedRect(float w, float h, float r, int seg) {
  std::vector<Vec2> out;
  Vec2 centres[4] = {{w / 2 - r, -h / 2 + r},
                     {w / 2 - r, h / 2 - r},
                     {-w / 2 + r, h / 2 - r},
                     {-w / 2 + r, -h / 2 + r}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= seg; ++i) {
      float a = radians(-90.0f + 90.0f * c + 90.0f * float(i) / seg);
      out.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
    }
  return out;
}

void Model::material(const std::string& name, Rgb c, const std::string& map) {
  Material m;
  m.name = name;
  // Channels are clamped to 0..1 and rounded to bytes: 0.5 gives lround(127.5) = 128.
  m.r = uint8_t(std::lround(clamp01(c.r) * 255));
  m.g = uint8_t(std::lround(clamp01(c.g) * 255));
  m.b = uint8_t(std::lround(clamp01(c.b) * 255));
  m.map = map;
  materials.push_back(m);
}

void Model::object(const std::string& name, const std::string& materialName, const Part& part) {
  // 3DS counts are 16-bit. Names are cut to their first 10 characters.
  if (part.v.size() > 65535)
    throw std::runtime_error("object " + name + " has too many vertices for a 3DS file");
  MeshObject o;
  o.name = name.substr(0, 10);
  o.material = materialName;
  o.v = part.v;
  o.uv = part.uv;
  o.tri = part.tri;
  objects.push_back(std::move(o));
}

namespace {

// A chunk is a 2-byte id followed by a 4-byte length that includes the header. begin records where
// the length goes and writes a placeholder, and end patches it, so begin and end calls must nest
// like a stack. Values are copied in the machine's byte order.
class ChunkWriter {
 public:
  void begin(uint16_t id) {
    put16(id);
    open_.push_back(bytes.size());
    put32(0);
  }
  void end() {
    size_t at = open_.back();
    open_.pop_back();
    // at points just past the id, so the +2 adds the id bytes back. An empty chunk gets length 6.
    uint32_t len = uint32_t(bytes.size() - at + 2);
    std::memcpy(&bytes[at], &len, 4);
  }
  void put16(uint16_t v) { raw(&v, 2); }
  void put32(uint32_t v) { raw(&v, 4); }
  void putFloat(float v) { raw(&v, 4); }
  // The terminating zero byte is written too.
  void putString(const std::string& s) { raw(s.c_str(), s.size() + 1); }
  void raw(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
  }
  void colourChunk(uint16_t id, uint8_t r, uint8_t g, uint8_t b) {
    begin(id);
    begin(0x0011);
    uint8_t c[3] = {r, g, b};
    raw(c, 3);
    end();
    end();
  }
  std::vector<uint8_t> bytes;

 private:
  std::vector<size_t> open_;
};

Vec3 toFile(Vec3 p, Model::Up up) {
  // Z-up files store (x, y, z) as (x, −z, y); fromFile undoes exactly this.
  return up == Model::Up::Y ? p : Vec3{p.x, -p.z, p.y};
}
Vec3 fromFile(Vec3 p, Model::Up up) {
  return up == Model::Up::Y ? p : Vec3{p.x, p.z, -p.y};
}

}  // namespace

std::vector<uint8_t> encode3ds(const Model& model) {
  ChunkWriter w;
  w.begin(0x4D4D);
  w.begin(0x0002);
  w.put32(3);
  w.end();
  w.begin(0x3D3D);
  // The program skips the first child of the mesh block unread, so the mesh version goes first.
  w.begin(0x3D3E);
  w.put32(3);
  w.end();
  w.begin(0x0100);
  w.putFloat(1.0f);
  w.end();
  for (const Material& m : model.materials) {
    w.begin(0xAFFF);
    w.begin(0xA000);
    w.putString(m.name);
    w.end();
    // The first colour is the material colour divided by three (255 gives 85), the second is the
    // full colour and the third a fixed grey of 229.
    w.colourChunk(0xA010, uint8_t(m.r / 3), uint8_t(m.g / 3), uint8_t(m.b / 3));
    w.colourChunk(0xA020, m.r, m.g, m.b);
    w.colourChunk(0xA030, 229, 229, 229);
    if (!m.map.empty()) {
      w.begin(0xA200);
      w.begin(0x0030);
      w.put16(100);
      w.end();
      w.begin(0xA300);
      w.putString(m.map);
      w.end();
      w.end();
    }
    w.end();
  }
  for (const MeshObject& o : model.objects) {
    w.begin(0x4000);
    w.putString(o.name);
    w.begin(0x4100);
    w.begin(0x4110);
    w.put16(uint16_t(o.v.size()));
    for (Vec3 p : o.v) {
      Vec3 f = toFile(p, model.fileUp);
      w.putFloat(f.x);
      w.putFloat(f.y);
      w.putFloat(f.z);
    }
    w.end();
    w.begin(0x4140);
    w.put16(uint16_t(o.uv.size()));
    for (Vec2 t : o.uv) {
      w.putFloat(t.x);
      w.putFloat(t.y);
    }
    w.end();
    w.begin(0x4160);
    // Writes a 3×3 identity followed by a zero origin.
    const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    for (float f : identity) w.putFloat(f);
    w.end();
    w.begin(0x4120);
    w.put16(uint16_t(o.tri.size()));
    for (auto t : o.tri) {
      w.put16(uint16_t(t[0]));
      w.put16(uint16_t(t[1]));
      w.put16(uint16_t(t[2]));
      w.put16(7);
    }
    if (!o.material.empty()) {
      w.begin(0x4130);
      w.putString(o.material);
      w.put16(uint16_t(o.tri.size()));
      // Every face of the object is listed under its single material.
      for (size_t i = 0; i < o.tri.size(); ++i) w.put16(uint16_t(i));
      w.end();
    }
    w.end();  // faces
    w.end();  // triangle mesh
    w.end();  // object
  }
  w.end();  // mesh data
  w.end();  // main
  return w.bytes;
}

namespace {

// Reads past the end return 0 but still advance pos, so any loop bounded by a limit stops. str
// stops at a zero byte, the limit or the end of data, then skips the terminator.
struct Reader {
  std::vector<uint8_t> data;
  size_t pos = 0;
  bool has(size_t n) const { return pos + n <= data.size(); }
  uint16_t u16() {
    uint16_t v = 0;
    if (has(2)) std::memcpy(&v, &data[pos], 2);
    pos += 2;
    return v;
  }
  uint32_t u32() {
    uint32_t v = 0;
    if (has(4)) std::memcpy(&v, &data[pos], 4);
    pos += 4;
    return v;
  }
  float f32() {
    float v = 0;
    if (has(4)) std::memcpy(&v, &data[pos], 4);
    pos += 4;
    return v;
  }
  std::string str(size_t limit) {
    std::string s;
    while (pos < limit && pos < data.size() && data[pos]) s += char(data[pos++]);
    ++pos;
    return s;
  }
};

// Walks sibling chunks between pos and end; container ids recurse with their own end. chunkEnd is
// clipped to the parent and is at least 6 bytes, so a zero length cannot loop forever. After each
// chunk, pos jumps to chunkEnd however much was read, which skips unknown chunks and any unread
// tail.
void readChunks(Reader& r, size_t end, Model& m, MeshObject* obj, Material* mat) {
  while (r.pos + 6 <= end && r.has(6)) {
    size_t start = r.pos;
    uint16_t id = r.u16();
    uint32_t len = r.u32();
    size_t chunkEnd = std::min(end, start + std::max<uint32_t>(len, 6));
    switch (id) {
      case 0x3D3D:
      case 0x4100:
      case 0xA200:
        readChunks(r, chunkEnd, m, obj, mat);
        break;
      case 0x4000:
        m.objects.emplace_back();
        m.objects.back().name = r.str(chunkEnd);
        readChunks(r, chunkEnd, m, &m.objects.back(), nullptr);
        break;
      case 0xAFFF:
        m.materials.emplace_back();
        readChunks(r, chunkEnd, m, nullptr, &m.materials.back());
        break;
      case 0xA000:
        if (mat) mat->name = r.str(chunkEnd);
        break;
      case 0xA300:
        if (mat) mat->map = r.str(chunkEnd);
        break;
      case 0xA020:
        // This chunk holds a nested chunk: the reader skips its 6-byte header and takes three
        // bytes, whatever the nested id is.
        if (mat && r.has(9)) {
          r.pos += 6;
          mat->r = r.data[r.pos];
          mat->g = r.data[r.pos + 1];
          mat->b = r.data[r.pos + 2];
        }
        break;
      case 0x4110:
        if (obj) {
          uint16_t n = r.u16();
          for (int i = 0; i < n && r.pos + 12 <= chunkEnd; ++i) {
            float x = r.f32(), y = r.f32(), z = r.f32();
            obj->v.push_back({x, y, z});
          }
        }
        break;
      case 0x4140:
        if (obj) {
          uint16_t n = r.u16();
          for (int i = 0; i < n && r.pos + 8 <= chunkEnd; ++i) {
            float u = r.f32(), v = r.f32();
            obj->uv.push_back({u, v});
          }
        }
        break;
      case 0x4120:
        if (obj) {
          uint16_t n = r.u16();
          for (int i = 0; i < n && r.pos + 8 <= chunkEnd; ++i) {
            int a = r.u16(), b = r.u16(), c = r.u16();
            r.u16();
            obj->tri.push_back({a, b, c});
          }
          // The face array is followed by child chunks, such as the material list, so these are
          // read too.
          readChunks(r, chunkEnd, m, obj, mat);
        }
        break;
      case 0x4130:
        if (obj) obj->material = r.str(chunkEnd);
        break;
      default:
        break;
    }
    r.pos = chunkEnd;
  }
}

}  // namespace

bool read3ds(const std::string& path, Model::Up up, Model& out) {
  std::ifstream in(path, std::ios::binary);
  Reader r;
  r.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (r.data.size() < 6 || r.u16() != 0x4D4D) return false;
  // The main chunk's length is clipped to the file size.
  size_t end = std::min<size_t>(r.u32(), r.data.size());
  out = Model{};
  out.fileUp = up;
  readChunks(r, end, out, nullptr, nullptr);
  for (MeshObject& o : out.objects) {
    for (Vec3& p : o.v) p = fromFile(p, out.fileUp);
    // Out-of-range indices are replaced by 0, so later use never reads past the vertex list.
    for (auto& t : o.tri)
      for (int& i : t)
        if (i >= int(o.v.size())) i = 0;
  }
  return true;
}

}  // namespace catalogue
