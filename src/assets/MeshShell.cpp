#include "assets/MeshShell.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

#include "assets/ModelData.h"

namespace vantorix {
namespace {

// Corners closer than this part of the model's diagonal are one point: a modeller's seams
// differ in the last bits of their coordinates, far below anything a pixel can show.
constexpr double kSamePoint = 1e-5;

struct CellKey {
  int64_t cell[3];
  bool operator==(const CellKey& other) const {
    return cell[0] == other.cell[0] && cell[1] == other.cell[1] && cell[2] == other.cell[2];
  }
};

struct CellHash {
  size_t operator()(const CellKey& key) const {
    uint64_t h = 1469598103934665603ull;
    for (int64_t c : key.cell) h = (h ^ static_cast<uint64_t>(c)) * 1099511628211ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

// Joins corners into points: a corner within `tolerance` (on every axis) of a point met
// before becomes that point. Cells of the tolerance's size hold the points, so a corner looks
// only in its own cell and the 26 around it.
class PointWelder {
 public:
  explicit PointWelder(double tolerance) : tolerance_(tolerance) {}

  int pointOf(const ModelVec3& p) {
    const double at[3] = {p.x, p.y, p.z};
    int64_t home[3];
    for (int axis = 0; axis < 3; ++axis) {
      home[axis] = static_cast<int64_t>(std::floor(at[axis] / tolerance_));
    }
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dz = -1; dz <= 1; ++dz) {
          const auto found = firstInCell_.find(CellKey{{home[0] + dx, home[1] + dy, home[2] + dz}});
          if (found == firstInCell_.end()) continue;
          for (int index = found->second; index >= 0; index = nextInCell_[index]) {
            if (near(points_[index], p)) return index;
          }
        }
      }
    }
    const int index = static_cast<int>(points_.size());
    points_.push_back(p);
    const auto [cell, added] = firstInCell_.emplace(CellKey{{home[0], home[1], home[2]}}, index);
    nextInCell_.push_back(added ? -1 : cell->second);
    cell->second = index;
    return index;
  }

  std::vector<ModelVec3> takePoints() { return std::move(points_); }

 private:
  bool near(const ModelVec3& a, const ModelVec3& b) const {
    return std::fabs(static_cast<double>(a.x) - b.x) <= tolerance_ &&
           std::fabs(static_cast<double>(a.y) - b.y) <= tolerance_ &&
           std::fabs(static_cast<double>(a.z) - b.z) <= tolerance_;
  }

  double tolerance_;
  std::vector<ModelVec3> points_;
  std::unordered_map<CellKey, int, CellHash> firstInCell_;  // the last point put in the cell
  std::vector<int> nextInCell_;                             // per point: the one before, or -1
};

uint64_t edgeKey(int from, int to) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(from)) << 32) | static_cast<uint32_t>(to);
}

struct Face {
  int point[3];
};

int heldObjects(const ModelData& model) {
  return std::clamp(model.objectCount, 0, static_cast<int32_t>(model.objects.size()));
}

int heldFaces(const ModelObject& object) {
  return std::clamp(object.faceCount, 0, static_cast<int32_t>(object.faces.size()));
}

// The diagonal of the box of every corner the faces use; 0 when a corner is not a number
// or nothing is drawn.
double cornerDiagonal(const ModelData& model) {
  double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
  double high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (int o = 0; o < heldObjects(model); ++o) {
    const ModelObject& object = model.objects[o];
    const int vertexCount = static_cast<int>(object.vertices.size());
    for (int f = 0; f < heldFaces(object); ++f) {
      for (int v : object.faces[f].corner) {
        if (v < 0 || v >= vertexCount) return 0.0;
        const ModelVec3& p = object.vertices[v];
        const double at[3] = {p.x, p.y, p.z};
        for (int axis = 0; axis < 3; ++axis) {
          if (!std::isfinite(at[axis])) return 0.0;
          low[axis] = std::min(low[axis], at[axis]);
          high[axis] = std::max(high[axis], at[axis]);
        }
      }
    }
  }
  if (low[0] > high[0]) return 0.0;
  return std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]);
}

// Every face of the held objects, its corners as indices into the welder's points. False
// when there is nothing to tell from, or a face has two corners on one point.
bool collectFaces(const ModelData& model, std::vector<ModelVec3>& points,
                  std::vector<Face>& faces) {
  const double diagonal = cornerDiagonal(model);
  if (!(diagonal > 0.0)) return false;
  PointWelder welder(diagonal * kSamePoint);
  for (int o = 0; o < heldObjects(model); ++o) {
    const ModelObject& object = model.objects[o];
    for (int f = 0; f < heldFaces(object); ++f) {
      Face face;
      for (int c = 0; c < 3; ++c) {
        face.point[c] = welder.pointOf(object.vertices[object.faces[f].corner[c]]);
      }
      if (face.point[0] == face.point[1] || face.point[1] == face.point[2] ||
          face.point[2] == face.point[0]) {
        return false;
      }
      faces.push_back(face);
    }
  }
  points = welder.takePoints();
  return !faces.empty();
}

int findShell(std::vector<int>& parent, int face) {
  while (parent[face] != face) face = parent[face] = parent[parent[face]];
  return face;
}

// The shell of each face, when every directed edge has exactly one face and its reverse has
// exactly one too; empty otherwise.
std::vector<int> shellsOfClosedSurface(const std::vector<Face>& faces) {
  std::unordered_map<uint64_t, int> faceAlong;
  faceAlong.reserve(faces.size() * 3);
  for (size_t f = 0; f < faces.size(); ++f) {
    for (int c = 0; c < 3; ++c) {
      const uint64_t edge = edgeKey(faces[f].point[c], faces[f].point[(c + 1) % 3]);
      if (!faceAlong.emplace(edge, static_cast<int>(f)).second) return {};
    }
  }
  std::vector<int> parent(faces.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (const auto& [edge, face] : faceAlong) {
    const int from = static_cast<int>(edge >> 32);
    const int to = static_cast<int>(edge & 0xffffffffu);
    const auto reverse = faceAlong.find(edgeKey(to, from));
    if (reverse == faceAlong.end()) return {};
    parent[findShell(parent, face)] = findShell(parent, reverse->second);
  }
  for (size_t f = 0; f < faces.size(); ++f) parent[f] = findShell(parent, static_cast<int>(f));
  return parent;
}

// Six times the volume of the tetrahedron from `origin` to the face, in double.
double tetrahedronVolume6(const ModelVec3& origin, const ModelVec3& a, const ModelVec3& b,
                          const ModelVec3& c) {
  const double ax = a.x - origin.x, ay = a.y - origin.y, az = a.z - origin.z;
  const double bx = b.x - origin.x, by = b.y - origin.y, bz = b.z - origin.z;
  const double cx = c.x - origin.x, cy = c.y - origin.y, cz = c.z - origin.z;
  return ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
}

}  // namespace

ShellWinding closedShellWinding(const ModelData& model) {
  std::vector<ModelVec3> points;
  std::vector<Face> faces;
  if (!collectFaces(model, points, faces)) return ShellWinding::Open;
  const std::vector<int> shell = shellsOfClosedSurface(faces);
  if (shell.empty()) return ShellWinding::Open;

  // Each shell's volume is measured from one of its own corners, which keeps the sum well
  // conditioned; the sum of the absolute parts tells a flat shell from a solid one.
  struct Volume {
    int origin = -1;
    double net = 0.0;
    double absolute = 0.0;
  };
  std::unordered_map<int, Volume> volumes;
  for (size_t f = 0; f < faces.size(); ++f) {
    Volume& v = volumes[shell[f]];
    if (v.origin < 0) v.origin = faces[f].point[0];
    const double part = tetrahedronVolume6(points[v.origin], points[faces[f].point[0]],
                                           points[faces[f].point[1]], points[faces[f].point[2]]);
    v.net += part;
    v.absolute += std::fabs(part);
  }
  constexpr double kFlatShell = 1e-4;  // of the absolute parts: a sheet folded onto itself
  int sign = 0;
  for (const auto& [root, v] : volumes) {
    if (!(std::fabs(v.net) > kFlatShell * v.absolute)) return ShellWinding::Open;
    const int shellSign = v.net > 0.0 ? 1 : -1;
    if (sign != 0 && shellSign != sign) return ShellWinding::Open;
    sign = shellSign;
  }
  return sign > 0 ? ShellWinding::CounterClockwise : ShellWinding::Clockwise;
}

ShellWinding shellWindingOf(ModelData& model) {
  if (!model.shellWinding) model.shellWinding = closedShellWinding(model);
  return *model.shellWinding;
}

}  // namespace vantorix
