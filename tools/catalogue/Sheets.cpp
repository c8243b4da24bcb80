// Contact sheets for reviewing the catalogue: every picture as a labelled thumbnail, every sky
// box set unrolled into a panorama through the faces as the sky box draws them, and every
// model rendered from three sides by a small software rasteriser.
#include "CatalogueFiles.h"
#include "Generators.h"
#include "Mesh.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace catalogue {

namespace {

constexpr float kPi = 3.14159265358979f;

// A missing or unreadable file gives an empty vector, which every decoder rejects through its size
// check.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

bool decodeTga(const std::string& path, Image& out) {
  std::vector<uint8_t> b = readFile(path);
  // Accepts only image type 2, the uncompressed true-colour TGA type, and only if the 18-byte
  // header is present.
  if (b.size() < 18 || b[2] != 2) return false;
  // Width and height are little-endian 16-bit fields; bpp is bytes per pixel.
  int w = b[12] | b[13] << 8, h = b[14] | b[15] << 8, bpp = b[16] / 8;
  // Rejects files too short to hold every pixel, so the reads below stay inside the buffer.
  if (bpp < 3 || b.size() < 18 + size_t(w) * h * bpp) return false;
  out = Image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are read bottom-up, so row 0 of the picture comes from the last stored row; pixel
      // bytes are in blue, green, red order.
      const uint8_t* p = &b[18 + (size_t(h - 1 - y) * w + x) * bpp];
      out.at(x, y) = rgb8(p[2], p[1], p[0]);
    }
  return true;
}

bool decodeBmp(const std::string& path, Image& out) {
  std::vector<uint8_t> b = readFile(path);
  // Accepts only 24-bit pictures, with the pixel data taken to start right after the 54-byte
  // header.
  if (b.size() < 54 || b[0] != 'B' || b[28] != 24) return false;
  int w = b[18] | b[19] << 8, h = b[22] | b[23] << 8;
  // BMP rows are padded to a multiple of four bytes; a width of 5 needs 15 bytes, which is padded
  // to 16.
  size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
  if (b.size() < 54 + stride * h) return false;
  out = Image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &b[54 + size_t(h - 1 - y) * stride + size_t(x) * 3];
      out.at(x, y) = rgb8(p[2], p[1], p[0]);
    }
  return true;
}

bool decodeRaw(const std::string& path, Image& out) {
  std::vector<uint8_t> b = readFile(path);
  // Only a 256 x 256 single-channel file of exactly 65536 bytes is accepted; each byte becomes a
  // grey level.
  if (b.size() != 65536) return false;
  out = Image(256, 256);
  for (size_t i = 0; i < b.size(); ++i) out.px[i] = grey(b[i] / 255.0f);
  return true;
}

bool loadPicture(const std::string& path, Image& out) {
  // The extension match is case-sensitive. With no '.', npos + 1 wraps to 0 and the whole path is
  // compared, which matches nothing.
  std::string ext = path.substr(path.find_last_of('.') + 1);
  if (ext == "jpg") return decodeJpeg(path, out);
  if (ext == "tga") return decodeTga(path, out);
  if (ext == "bmp") return decodeBmp(path, out);
  if (ext == "raw") return decodeRaw(path, out);
  return false;
}

std::string baseName(const std::string& p) {
  // With no '/', the whole string is returned.
  return p.substr(p.find_last_of('/') + 1);
}

void writePictureSheets(const std::string& root, const std::string& dir) {
  std::vector<std::string> files;
  // Button pictures have a sheet of their own, pair beside pair.
  for (const CatalogueFile& f : catalogueFiles())
    if (f.kind == FileKind::Jpeg || f.kind == FileKind::Tga || f.kind == FileKind::HeightMap ||
        (f.kind == FileKind::Bitmap && f.path.rfind("Pictures/Buttons/", 0) != 0))
      files.push_back(f.path);
  // 36 thumbnails per page, each in a 200-pixel cell with a 14-pixel label strip underneath,
  // giving a 1200 x 1284 page.
  const int cell = 200, cols = 6, rows = 6, label = 14;
  int sheet = 0;
  // With no files, no page is written; sheets are numbered from 1.
  for (size_t start = 0; start < files.size(); start += size_t(cols * rows)) {
    Image page(cols * cell, rows * (cell + label), rgb8(48, 48, 52));
    for (size_t i = start; i < std::min(files.size(), start + size_t(cols * rows)); ++i) {
      // Item 7 of a page sits in column 1, row 1, at cx = 200 and cy = 214.
      int cx = int((i - start) % cols) * cell, cy = int((i - start) / cols) * (cell + label);
      Image pic;
      if (!loadPicture(root + "/" + files[i], pic)) {
        drawText(page, cx + 4, cy + 90, "UNREADABLE", rgb8(255, 80, 80));
        continue;
      }
      // Fits the picture inside a 192-pixel square while keeping its shape; 512 x 256 gives k =
      // 0.375 and a 192 x 96 thumbnail.
      float k = std::min(float(cell - 8) / pic.w, float(cell - 8) / pic.h);
      Image thumb = resize(pic, std::max(1, int(pic.w * k)), std::max(1, int(pic.h * k)));
      blit(page, thumb, cx + (cell - thumb.w) / 2, cy + (cell - thumb.h) / 2);
      std::string name =
          baseName(files[i]) + " " + std::to_string(pic.w) + "X" + std::to_string(pic.h);
      // 32 characters measure 32 * 6 - 1 = 191 pixels, which keeps the label inside the 200-pixel
      // cell.
      drawText(page, cx + 4, cy + cell + 3, name.substr(0, 32), rgb8(230, 230, 230));
    }
    writePng(dir + "/pictures-" + std::to_string(++sheet) + ".png", page);
  }
}

// Pixel-exact enlargement, so that lettering stays crisp.
Image enlarged(const Image& img, int k) {
  Image out(img.w * k, img.h * k);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.at(x, y) = img.at(x / k, y / k);
  return out;
}

// Every owner-drawn button as it looks up and pressed, at twice its size, on a page-grey
// background like the dialog it sits on.
void writeButtonSheet(const std::string& root, const std::string& dir) {
  // Each button gets an 84-pixel row: the title line, then the up and pressed pictures side by
  // side.
  std::vector<ButtonBitmaps> all = buttonBitmaps();
  const int rowHeight = 84, width = 560;
  Image page(width, int(all.size()) * rowHeight + 8, rgb8(212, 208, 200));
  for (size_t i = 0; i < all.size(); ++i) {
    int y0 = 8 + int(i) * rowHeight;
    std::string title = std::string(all[i].page) + "  \"" + all[i].caption + "\"  " +
                        std::to_string(all[i].control);
    drawText(page, 8, y0, title, rgb8(20, 20, 24));
    int x = 8;
    // The up picture goes at x = 8 and the pressed one 272 pixels further right, each with its
    // resource number written beside it.
    for (int resource : {all[i].up, all[i].pressed}) {
      Image pic;
      if (!loadPicture(root + "/" + bitmapResourcePath(resource), pic)) {
        drawText(page, x, y0 + 30, "UNREADABLE", rgb8(200, 30, 30));
      } else {
        // Drawn at twice its size one line below the title; the label is placed just past the
        // enlarged width.
        blit(page, enlarged(pic, 2), x, y0 + 12);
        drawText(page, x + pic.w * 2 + 8, y0 + 36,
                 std::to_string(resource) + (resource == all[i].up ? " UP" : " PRESSED"),
                 rgb8(20, 20, 24));
      }
      x += 272;
    }
  }
  writePng(dir + "/buttons.png", page);
}

// Each set seen from the box centre: longitude across, latitude down, 360 x 180 degrees.
void writeSkyPanoramas(const std::string& root, const std::string& dir) {
  const int w = 1024, h = 512, label = 16;
  std::vector<SkySet> sets = skySets();
  Image page(w, int(sets.size()) * (h + label), rgb8(48, 48, 52));
  for (size_t k = 0; k < sets.size(); ++k) {
    std::array<Image, 6> faces;
    for (int f = 0; f < 6; ++f)
      loadPicture(root + "/" + sets[k].faces[size_t(f)], faces[size_t(f)]);
    int y0 = int(k) * (h + label);
    drawText(page, 4, y0 + 4, sets[k].name + "  (FRONT IN THE MIDDLE, SEAMS WOULD SHOW AS LINES)",
             rgb8(230, 230, 230));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Longitude runs from -π at the left to π at the right and latitude from π/2 at the top to
        // -π/2 at the bottom. The centre column of the middle row gives the direction (0, 0, -1).
        float lon = (float(x) / w - 0.5f) * 2 * kPi, lat = (0.5f - float(y) / h) * kPi;
        float dx = std::cos(lat) * std::sin(lon), dy = std::sin(lat),
              dz = -std::cos(lat) * std::cos(lon);
        // Faces are tried in order, and the first one whose coordinates fall inside [0,1] paints
        // the pixel.
        for (int f = 0; f < 6; ++f) {
          float s, t;
          if (faces[size_t(f)].w == 0 || !skyFaceCoordinates(f, dx, dy, dz, s, t) || s < 0 ||
              s > 1 || t < 0 || t > 1)
            continue;
          // t is flipped because image rows run downward.
          page.at(x, y0 + label + y) = faces[size_t(f)].sample(s, 1 - t);
          break;
        }
      }
  }
  writePng(dir + "/skyboxes.png", page);
}

struct Camera {
  Mat4 view;  // model space to view space (x right, y up, z towards the viewer)
};

// Z-buffered triangles with texture and simple light, both sides lit.
class Rasteriser {
 public:
  // Draws into the size x size square of target whose corner is at (x0, y0). The depth buffer
  // starts far behind everything, and a larger z is nearer.
  Rasteriser(Image& target, int x0, int y0, int size)
      : img_(target), x0_(x0), y0_(y0), size_(size), depth_(size_t(size) * size, -1e30f) {}

  // Projection is orthographic: view-space x and y go straight to the screen, and z is used only
  // for depth.
  void draw(const Model& m, const Mat4& view, const std::map<std::string, Image>& textures) {
    // Fit the model's extent in this view into the cell.
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (const MeshObject& o : m.objects)
      for (Vec3 v : o.v) {
        Vec3 p = view.apply(v);
        lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y);
        hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y);
      }
    float extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    if (extent <= 0) return;
    // The larger of the two extents fills 90% of the cell; an extent of 10 units in a 220-pixel
    // cell gives a scale of 19.8.
    scale_ = (size_ * 0.9f) / extent;
    cx_ = (lo[0] + hi[0]) / 2, cy_ = (lo[1] + hi[1]) / 2;
    Vec3 light = normalize({-0.4f, 0.7f, 0.6f});
    for (const MeshObject& o : m.objects) {
      const Material* mat = nullptr;
      // If several materials share the name, the last one wins; a model with no match is drawn in
      // light grey.
      for (const Material& mm : m.materials)
        if (mm.name == o.material) mat = &mm;
      const Image* tex = nullptr;
      if (mat && !mat->map.empty() && textures.count(mat->map)) tex = &textures.at(mat->map);
      Rgb base = mat ? rgb8(mat->r, mat->g, mat->b) : grey(0.7f);
      std::vector<Vec3> normals = vertexNormals(o);
      for (auto t : o.tri) {
        Vec3 p[3], n[3];
        for (int k = 0; k < 3; ++k) {
          p[k] = view.apply(o.v[size_t(t[size_t(k)])]);
          // Transforms a point one normal away from the vertex and subtracts, so any translation
          // in the view matrix cancels out of the normal.
          Vec3 q = view.apply(o.v[size_t(t[size_t(k)])] + normals[size_t(t[size_t(k)])]);
          n[k] = normalize(q - p[k]);
        }
        Vec2 uv[3];
        for (int k = 0; k < 3; ++k)
          uv[k] = size_t(t[size_t(k)]) < o.uv.size() ? o.uv[size_t(t[size_t(k)])] : Vec2{};
        triangle(p, n, uv, tex, base, light);
      }
    }
  }

 private:
  // Sums each triangle's unnormalised cross product into its three vertices, so larger faces weigh
  // more in the averaged normal.
  static std::vector<Vec3> vertexNormals(const MeshObject& o) {
    std::vector<Vec3> n(o.v.size());
    for (auto t : o.tri) {
      Vec3 a = o.v[size_t(t[0])], b = o.v[size_t(t[1])], c = o.v[size_t(t[2])];
      Vec3 f = cross(b - a, c - a);
      for (int k : t) n[size_t(k)] = n[size_t(k)] + f;
    }
    for (Vec3& v : n) v = normalize(v);
    return n;
  }

  void triangle(const Vec3* p, const Vec3* n, const Vec2* uv, const Image* tex, Rgb base,
                Vec3 light) {
    float sx[3], sy[3];
    for (int k = 0; k < 3; ++k) {
      sx[k] = size_ / 2.0f + (p[k].x - cx_) * scale_;
      // Screen y grows downward, so view-space y is negated around the cell centre.
      sy[k] = size_ / 2.0f - (p[k].y - cy_) * scale_;
    }
    float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
    // Skips triangles that are edge-on to the view.
    if (std::fabs(area) < 1e-8f) return;
    int minX = std::max(0, int(std::floor(std::min({sx[0], sx[1], sx[2]})))),
        maxX = std::min(size_ - 1, int(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
    int minY = std::max(0, int(std::floor(std::min({sy[0], sy[1], sy[2]})))),
        maxY = std::min(size_ - 1, int(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
    for (int y = minY; y <= maxY; ++y)
      for (int x = minX; x <= maxX; ++x) {
        float px = x + 0.5f, py = y + 0.5f;
        // Dividing by the signed area keeps the weights positive inside the triangle whatever its
        // winding, so both facings are filled.
        float w0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
        float w1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
        float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        float z = w0 * p[0].z + w1 * p[1].z + w2 * p[2].z;
        // The depth test and write make nearer surfaces win regardless of drawing order.
        float& d = depth_[size_t(y) * size_ + x];
        if (z <= d) continue;
        d = z;
        Vec3 normal = normalize(n[0] * w0 + n[1] * w1 + n[2] * w2);
        // Flips normals that face away from the viewer, so back faces are lit like front faces.
        if (normal.z < 0) normal = normal * -1.0f;
        Rgb c = base;
        if (tex) {
          float u = w0 * uv[0].x + w1 * uv[1].x + w2 * uv[2].x,
                v = w0 * uv[0].y + w1 * uv[1].y + w2 * uv[2].y;
          // v is flipped for image rows, and wrapped sampling lets texture coordinates outside
          // [0,1] repeat.
          c = tex->sampleWrapped(u, 1 - v);
        }
        // 35% ambient plus up to 65% diffuse, so surfaces facing away from the light are still
        // visible.
        float lit = 0.35f + 0.65f * std::max(0.0f, dot(normal, light));
        img_.at(x0_ + x, y0_ + y) = c * lit;
      }
  }

  Image& img_;
  int x0_, y0_, size_;
  std::vector<float> depth_;
  float scale_ = 1, cx_ = 0, cy_ = 0;
};

void writeModelSheet(const std::string& root, const std::string& dir) {
  std::vector<ModelEntry> entries = modelEntries();
  std::map<std::string, Image> textures;
  // Each model takes three 220-pixel cells side by side, giving a page 1320 pixels wide.
  const int cell = 220, label = 14, perRow = 2;  // two models (six views) per row
  // Rounds up: 5 models need 3 rows.
  int rows = int((entries.size() + perRow - 1) / perRow);
  Image page(perRow * 3 * cell, rows * (cell + label), rgb8(40, 42, 48));
  const Mat4 views[3] = {rotateX(20) * rotateY(-35), rotateY(-90), rotateX(90)};
  const char* viewNames[3] = {"3/4 FRONT", "SIDE", "TOP"};
  for (size_t i = 0; i < entries.size(); ++i) {
    Model m;
    int col = int(i % perRow) * 3, y0 = int(i / perRow) * (cell + label);
    if (!read3ds(root + "/" + entries[i].path, entries[i].zUp ? Model::Up::Z : Model::Up::Y, m)) {
      drawText(page, col * cell + 4, y0 + 100, "UNREADABLE", rgb8(255, 80, 80));
      continue;
    }
    for (const Material& mat : m.materials)
      if (!mat.map.empty() && !textures.count(mat.map)) {
        Image t;
        if (loadPicture(root + "/" + mat.map, t))
          textures[mat.map] = t.w > 256 ? resize(t, 256, std::max(1, t.h * 256 / t.w)) : t;
      }
    for (int v = 0; v < 3; ++v) {
      int x0 = (col + v) * cell;
      // Leaves a one-pixel border of page background around each view.
      fillRect(page, x0 + 1, y0 + 1, x0 + cell - 1, y0 + cell - 1, rgb8(60, 64, 72));
      // A new rasteriser for each view gives each view a fresh depth buffer.
      Rasteriser r(page, x0, y0, cell);
      r.draw(m, views[v], textures);
      drawText(page, x0 + 4, y0 + 4, viewNames[v], rgb8(180, 180, 190));
    }
    std::string info =
        baseName(entries[i].path) + "  " + std::to_string(m.objects.size()) + " OBJECTS";
    drawText(page, col * cell + 4, y0 + cell + 3, info, rgb8(230, 230, 230));
  }
  writePng(dir + "/models.png", page);
}

}  // namespace

void writeContactSheets(const std::string& programDir, const std::string& dir) {
  // The output folder has to exist before any of the writers below save into it.
  std::filesystem::create_directories(dir);
  writePictureSheets(programDir, dir);
  writeButtonSheet(programDir, dir);
  writeSkyPanoramas(programDir, dir);
  writeModelSheet(programDir, dir);
}

}  // namespace catalogue
