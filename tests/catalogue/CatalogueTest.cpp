// Checks the generated catalogue in the program directory (the test's working directory):
// every file the program opens exists, outside readers (ImageMagick, lib3ds) accept it, and
// the pictures keep the rules the texture loader relies on.
#include "CatalogueFiles.h"
#include "assets/HeightMap.h"
#include "assets/Loader3ds.h"
#include "assets/PictureDecoder.h"
#include "assets/TgaTexture.h"
#include "platform/HeadlessShell.h"

#include <gtest/gtest.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using catalogue::CatalogueFile;
using catalogue::FileKind;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

// "FORMAT WIDTH HEIGHT" as ImageMagick reads the file, or empty when it cannot.
std::string identify(const std::string& path) {
  // The IDENTIFY environment variable can name the tool; otherwise "identify" is looked up on the
  // path. Standard error is discarded, so a file the tool rejects yields empty output, and prefix
  // checks against that output fail.
  const char* tool = std::getenv("IDENTIFY");
  std::string cmd =
      std::string(tool ? tool : "identify") + " -format '%m %w %h' '" + path + "' 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return "";
  std::array<char, 256> buf{};
  std::string out;
  while (fgets(buf.data(), int(buf.size()), pipe)) out += buf.data();
  pclose(pipe);
  return out;
}

// Decoded JPEG pixels with rows packed tightly at three bytes per pixel. at(x, y) points to offset
// (y*w + x)*3, for example (1, 2) on a 4-wide picture gives 27; x and y must lie inside the
// picture.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * w + x) * 3]; }
};

// Reads the header first to size the buffer, then decodes to RGB with pitch 0, meaning rows of w*3
// bytes. If the header fails, w, h and rgb stay empty. If decoding fails, rgb is cleared but w and
// h keep their header values, so callers test rgb.empty().
Picture decodeJpeg(const std::string& path) {
  std::vector<uint8_t> data = readAll(path);
  Picture p;
  tjhandle h = tjInitDecompress();
  int sub = 0, space = 0;
  if (tjDecompressHeader3(h, data.data(), data.size(), &p.w, &p.h, &sub, &space) == 0) {
    p.rgb.resize(size_t(p.w) * p.h * 3);
    if (tjDecompress2(h, data.data(), data.size(), p.rgb.data(), p.w, 0, p.h, TJPF_RGB, 0) != 0)
      p.rgb.clear();
  }
  tjDestroy(h);
  return p;
}

}  // namespace

namespace catalogue {
// GoogleTest calls this to print a parameter, so failing cases show the file path instead of raw
// object bytes.
void PrintTo(const CatalogueFile& f, std::ostream* os) {
  *os << f.path;
}
}  // namespace catalogue

namespace {

class CatalogueFileTest : public ::testing::TestWithParam<CatalogueFile> {};

TEST_P(CatalogueFileTest, ExistsAndReadsBack) {
  const CatalogueFile& f = GetParam();
  ASSERT_TRUE(std::filesystem::is_regular_file(f.path)) << f.path << " is missing";
  std::vector<uint8_t> bytes = readAll(f.path);
  ASSERT_FALSE(bytes.empty()) << f.path;
  switch (f.kind) {
    case FileKind::Jpeg:
      // rfind with position 0 matches only at the start, so this is a prefix test on ImageMagick's
      // format name.
      EXPECT_EQ(identify(f.path).rfind("JPEG ", 0), 0u) << f.path;
      break;
    case FileKind::Tga: {
      // One of the two headers the sprite reader accepts: uncompressed true colour.
      const uint8_t trueColour[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
      ASSERT_GE(bytes.size(), 18u);
      EXPECT_TRUE(std::equal(trueColour, trueColour + 12, bytes.begin())) << f.path;
      // The header stores width and height little-endian at bytes 12–15 and depth at byte 16. The
      // size check allows no id field, map or trailer: 64x64 at 24 bits must be exactly 18 + 12288
      // = 12306 bytes.
      int w = bytes[12] | bytes[13] << 8, h = bytes[14] | bytes[15] << 8, bpp = bytes[16];
      EXPECT_TRUE(bpp == 24 || bpp == 32);
      EXPECT_EQ(bytes.size(), 18u + size_t(w) * h * (bpp / 8));
      EXPECT_EQ(identify(f.path).rfind("TGA ", 0), 0u) << f.path;
      break;
    }
    case FileKind::HeightMap:
      // The 65536 matches the size the height-map reader demands in its messages.
      EXPECT_EQ(bytes.size(), 65536u) << f.path;
      break;
    case FileKind::Model: {
      Lib3dsFile* file = lib3ds_file_load(f.path.c_str());
      ASSERT_NE(file, nullptr) << f.path;
      int meshes = 0;
      // Each mesh needs faces and one texture coordinate per point. Every face corner must index
      // an existing point, and the first face's material name must resolve to a material in the
      // file.
      for (Lib3dsMesh* m = file->meshes; m; m = m->next) {
        ++meshes;
        EXPECT_GT(m->faces, 0u) << f.path << " " << m->name;
        EXPECT_EQ(m->texels, m->points) << f.path << " " << m->name;
        for (unsigned i = 0; i < m->faces; ++i)
          for (int k = 0; k < 3; ++k) ASSERT_LT(m->faceL[i].points[k], m->points) << f.path;
        EXPECT_NE(lib3ds_file_material_by_name(file, m->faceL[0].material), nullptr)
            << f.path << " " << m->name;
      }
      EXPECT_GT(meshes, 0) << f.path;
      lib3ds_file_free(file);
      break;
    }
    case FileKind::Rtf: {
      std::string text(bytes.begin(), bytes.end());
      EXPECT_EQ(text.rfind("{\\rtf1", 0), 0u) << f.path;
      int depth = 0;
      // A backslash skips the next character, so escaped braces do not count. Depth may never drop
      // below zero and must end at zero; for example "{\rtf1 {a}}" goes 1, 2, 1, 0.
      for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
          ++i;
          continue;
        }
        depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0) << f.path;
      }
      EXPECT_EQ(depth, 0) << f.path;
      break;
    }
    case FileKind::Bitmap: {
      // Uncompressed 24-bit, bottom-up: the only kind the pages' button code draws.
      ASSERT_GE(bytes.size(), 54u) << f.path;
      EXPECT_TRUE(bytes[0] == 'B' && bytes[1] == 'M') << f.path;
      // Width is read from bytes 18–19 and height from 22–23 (low 16 bits), depth from byte 28 and
      // compression from byte 30. Rows are padded to four bytes: a width of 10 gives 30 bytes,
      // rounded up to 32, after a 54-byte header with no palette.
      int w = bytes[18] | bytes[19] << 8, h = bytes[22] | bytes[23] << 8;
      EXPECT_EQ(bytes[28], 24) << f.path;
      EXPECT_EQ(bytes[30], 0) << f.path;
      EXPECT_EQ(bytes.size(), 54u + size_t((w * 3 + 3) & ~3) * h) << f.path;
      EXPECT_EQ(identify(f.path).rfind("BMP", 0), 0u) << f.path;  // "BMP" or "BMP3"
      break;
    }
    case FileKind::Tips: {
      std::istringstream in(std::string(bytes.begin(), bytes.end()));
      std::string line;
      int tips = 0;
      while (std::getline(in, line))
        if (!line.empty() && line[0] != ' ' && line[0] != '\t' && line[0] != ';') ++tips;
      EXPECT_GE(tips, 25);
      break;
    }
  }
}

// Replaces every non-alphanumeric character with '_' to make a valid test name, for example
// "Textures/Moon.jpg" becomes "Textures_Moon_jpg".
std::string caseName(const ::testing::TestParamInfo<CatalogueFile>& info) {
  std::string n;
  for (char c : info.param.path) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueFileTest,
                         ::testing::ValuesIn(catalogue::catalogueFiles()), caseName);

TEST(CatalogueNames, ModelsLinkMaterialsToCatalogueTextures) {
  // A material's map is opened relative to the program directory; it must name a real file.
  for (const CatalogueFile& f : catalogue::catalogueFiles()) {
    if (f.kind != FileKind::Model) continue;
    Lib3dsFile* file = lib3ds_file_load(f.path.c_str());
    ASSERT_NE(file, nullptr) << f.path;
    for (Lib3dsMaterial* m = file->materials; m; m = m->next) {
      // An empty name means the material has no texture map. A non-empty one is checked relative
      // to the working directory, the same base the program opens it from.
      if (m->texture1_map.name[0]) {
        EXPECT_TRUE(std::filesystem::is_regular_file(m->texture1_map.name))
            << f.path << " maps " << m->texture1_map.name;
      }
    }
    lib3ds_file_free(file);
  }
}

// A pressed button must look pressed: same size as its up picture, so the button does not
// jump, and darker, so the press shows.
TEST(CataloguePictures, ButtonPairsMatchInSizeAndPressedIsDarker) {
  // One set spans all pairs, so no resource number may appear twice, whether as an up or a pressed
  // picture.
  std::set<int> resources;
  for (const catalogue::ButtonBitmaps& b : catalogue::buttonBitmaps()) {
    EXPECT_TRUE(resources.insert(b.up).second) << b.caption << " reuses " << b.up;
    EXPECT_TRUE(resources.insert(b.pressed).second) << b.caption << " reuses " << b.pressed;
    vantorix::Picture up, pressed;
    ASSERT_TRUE(vantorix::DecodePictureFile(catalogue::bitmapResourcePath(b.up), up)) << b.caption;
    ASSERT_TRUE(vantorix::DecodePictureFile(catalogue::bitmapResourcePath(b.pressed), pressed))
        << b.caption;
    EXPECT_EQ(up.width, pressed.width) << b.caption;
    EXPECT_EQ(up.height, pressed.height) << b.caption;
    auto sum = [](const vantorix::Picture& p) {
      double s = 0;
      for (uint8_t c : p.rgb) s += c;
      return s;
    };
    // Sums every channel byte. If the up picture sums to 1,000,000, the pressed one must stay
    // below 950,000.
    EXPECT_LT(sum(pressed), sum(up) * 0.95) << b.caption;
  }
}

TEST(CataloguePictures, PlanetMapsAreEquirectangular) {
  for (const char* p : {"Textures/DetailedEarth.jpg", "Textures/Earth.jpg",
                        "Textures/EarthCloud1.jpg", "Textures/Moon.jpg", "Textures/MarsImage.jpg",
                        "Textures/jupiter.jpg", "Textures/saturnmap.jpg", "Textures/venus.jpg"}) {
    Picture pic = decodeJpeg(p);
    // Width must be exactly twice the height, for example 2048x1024, and at least 1024 pixels
    // wide.
    EXPECT_EQ(pic.w, 2 * pic.h) << p;
    EXPECT_GE(pic.w, 1024) << p;
  }
}

// The loader turns (0,0,0) into transparency: opaque surfaces must never hold it.
TEST(CataloguePictures, OpaqueTexturesHaveNoPureBlack) {
  for (const char* p :
       {"Textures/DetailedEarth.jpg", "Textures/Moon.jpg", "Textures/MarsImage.jpg",
        "Textures/jupiter.jpg", "Textures/Terrain.jpg", "Textures/Fields.jpg",
        "SkyBox/SkyBoxFront.jpg", "SkyBox/BackSnow.jpg", "SkyBox/DesertGround.jpg",
        "Textures/SpitfireTexture.jpg", "Textures/EnterpriseTexture.jpg",
        "Textures/TardisImage.jpg", "Textures/EndRecTemplate.jpg", "Textures/coolshine.jpg"}) {
    Picture pic = decodeJpeg(p);
    ASSERT_FALSE(pic.rgb.empty()) << p;
    size_t black = 0;
    // A pixel counts as black only when all three channels are exactly 0.
    for (size_t i = 0; i < pic.rgb.size(); i += 3)
      black += pic.rgb[i] == 0 && pic.rgb[i + 1] == 0 && pic.rgb[i + 2] == 0;
    EXPECT_EQ(black, 0u) << p;
  }
}

// Sprites, explosions, clouds and glows blend in because their background is pure black.
TEST(CataloguePictures, SpritesSitOnPureBlack) {
  std::vector<std::string> files = {"Textures/Star.jpg", "Textures/Corona.jpg",
                                    "Textures/Particle.jpg"};
  // Adds 15 frames from each of two folders, giving 33 files in all.
  for (int i = 1; i <= 15; ++i) {
    files.push_back("Textures/Explode" + std::to_string(i) + ".jpg");
    files.push_back("Explosions/Exp" + std::to_string(i) + ".jpg");
  }
  for (const std::string& p : files) {
    Picture pic = decodeJpeg(p);
    ASSERT_FALSE(pic.rgb.empty()) << p;
    // Checks only the four corner pixels of each picture.
    for (auto [x, y] : {std::pair{0, 0}, {pic.w - 1, 0}, {0, pic.h - 1}, {pic.w - 1, pic.h - 1}}) {
      const uint8_t* c = pic.at(x, y);
      EXPECT_TRUE(c[0] == 0 && c[1] == 0 && c[2] == 0) << p << " corner " << x << "," << y;
    }
  }
}

TEST(CataloguePictures, ExplosionGrowsThenFades) {
  for (const std::string prefix : {"Textures/Explode", "Explosions/Exp"}) {
    std::vector<double> lit, energy;
    for (int i = 1; i <= 15; ++i) {
      Picture pic = decodeJpeg(prefix + std::to_string(i) + ".jpg");
      size_t count = 0;
      double sum = 0;
      for (size_t k = 0; k < pic.rgb.size(); k += 3) {
        // A pixel counts as lit when its channel sum exceeds 30; energy is the plain sum over all
        // pixels.
        int s = pic.rgb[k] + pic.rgb[k + 1] + pic.rgb[k + 2];
        count += s > 30;
        sum += s;
      }
      lit.push_back(double(count));
      energy.push_back(sum);
    }
    // Frame 7 must light more than twice as many pixels as frame 1. Frame 15 must keep less than
    // 30% of frame 4's energy.
    EXPECT_GT(lit[6], lit[0] * 2) << prefix << " grows";
    EXPECT_LT(energy[14], energy[3] * 0.3) << prefix << " fades";
  }
}

// Each sky box face is drawn with its own corner table; along a shared edge two faces must
// show the same sky. Directions are rebuilt here from the corner table of the sky box stage.
struct FaceCorners {
  // Corner positions (x, y, z in -1..1) at texture coordinates (0,0), (1,0), (1,1), (0,1).
  std::array<std::array<float, 3>, 4> at;
};

// Interpolates bilinearly between the four corners. (0,0) gives corner 0 and (1,1) gives corner 2,
// while (0.5, 0.5) averages all four, giving (0,0,-1) on the front face.
std::array<float, 3> directionOf(const FaceCorners& f, float s, float t) {
  std::array<float, 3> d{};
  for (int k = 0; k < 3; ++k)
    d[k] = (1 - s) * (1 - t) * f.at[0][k] + s * (1 - t) * f.at[1][k] + s * t * f.at[2][k] +
           (1 - s) * t * f.at[3][k];
  return d;
}

TEST(CataloguePictures, SkyBoxFacesMeetWithoutSeams) {
  // front z0, back z1, bottom y0, top y1, left x0, right x1, as the sky box draws them.
  const std::array<FaceCorners, 6> faces = {{
      {{{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}}},
      {{{{1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}}}},
      {{{{1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}}}},
      {{{{1, 1, 1}, {-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}}}},
      {{{{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}}}},
      {{{{1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {1, 1, -1}}}},
  }};
  // Each set is indexed like faces, so file i is sampled with face i's corner table.
  const std::vector<std::array<const char*, 6>> sets = {
      {"SkyBox/Front.jpg", "SkyBox/Back.jpg", "SkyBox/Left.jpg", "SkyBox/Right.jpg",
       "SkyBox/Top.jpg", "SkyBox/Bottom.jpg"},
      {"SkyBox/SkyBoxFront.jpg", "SkyBox/SkyBoxBack.jpg", "SkyBox/SkyBoxGround.jpg",
       "SkyBox/SkyBoxSky.jpg", "SkyBox/SkyBoxLeft.jpg", "SkyBox/SkyBoxRight.jpg"},
      {"SkyBox/FrontSun.jpg", "SkyBox/BackSun.jpg", "SkyBox/SkyBoxGround.jpg", "SkyBox/TopSun.jpg",
       "SkyBox/LeftSun.jpg", "SkyBox/RightSun.jpg"},
      {"SkyBox/FrontSnow.jpg", "SkyBox/BackSnow.jpg", "SkyBox/SkyBoxGround.jpg",
       "SkyBox/TopSnow.jpg", "SkyBox/LeftSnow.jpg", "SkyBox/RightSnow.jpg"},
  };
  for (const auto& set : sets) {
    std::array<Picture, 6> pics;
    for (int i = 0; i < 6; ++i) pics[size_t(i)] = decodeJpeg(set[size_t(i)]);
    // For texels along each face's border, find the same direction on the neighbouring face.
    double totalDiff = 0;
    int samples = 0;
    for (int f = 0; f < 6; ++f) {
      const Picture& p = pics[size_t(f)];
      // Takes 64 points along each edge, at s or t of 0.002 or 0.998, so that each sample falls on
      // the edge's outer texel row.
      for (int i = 0; i < 64; ++i) {
        float along = (i + 0.5f) / 64;
        for (auto [s, t] :
             {std::pair{0.002f, along}, {0.998f, along}, {along, 0.002f}, {along, 0.998f}}) {
          auto d = directionOf(faces[size_t(f)], s, t);
          for (int g = 0; g < 6; ++g) {
            if (g == f) continue;
            // Solve for (s, t) on face g by searching its border for the nearest direction.
            float best = 1e9f, bs = 0, bt = 0;
            // Searches 257 steps on each of face g's four edges for the smallest summed axis
            // distance. A best distance above 0.03 means face g does not share this edge, so no
            // sample is taken.
            for (int a = 0; a <= 256; ++a)
              for (auto [gs, gt] : {std::pair{a / 256.0f, 0.0f},
                                    {a / 256.0f, 1.0f},
                                    {0.0f, a / 256.0f},
                                    {1.0f, a / 256.0f}}) {
                auto e = directionOf(faces[size_t(g)], gs, gt);
                float dist =
                    std::fabs(e[0] - d[0]) + std::fabs(e[1] - d[1]) + std::fabs(e[2] - d[2]);
                if (dist < best) {
                  best = dist;
                  bs = gs;
                  bt = gt;
                }
              }
            if (best > 0.03f) continue;
            const Picture& q = pics[size_t(g)];
            // Row 0 of a decoded picture is its top, so t is flipped. Both coordinates are clamped
            // so that 1.0 maps to the last pixel.
            auto texel = [](const Picture& pic, float ss, float tt) {
              int x = std::min(pic.w - 1, int(ss * pic.w)),
                  y = std::min(pic.h - 1, int((1 - tt) * pic.h));
              return pic.at(x, y);
            };
            const uint8_t *a = texel(p, s, t), *b = texel(q, bs, bt);
            totalDiff += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
            ++samples;
          }
        }
      }
    }
    // At least 100 matched samples are needed, so a set whose edges never matched cannot pass with
    // an empty average.
    ASSERT_GT(samples, 100) << set[0];
    // The mean summed RGB difference per matched sample must stay below 24.
    EXPECT_LT(totalDiff / samples, 24.0) << set[0] << ": faces differ along their shared edges";
  }
}

}  // namespace

// The program's own readers accept every catalogue file as the start-up loads it.

namespace {

// Rich text and tips files are left out because the switch below has no loader case for them.
std::vector<CatalogueFile> loadedFiles() {
  std::vector<CatalogueFile> out;
  for (const CatalogueFile& f : catalogue::catalogueFiles())
    if (f.kind != FileKind::Rtf && f.kind != FileKind::Tips) out.push_back(f);
  return out;
}

class CatalogueOwnLoaderTest : public ::testing::TestWithParam<CatalogueFile> {};

TEST_P(CatalogueOwnLoaderTest, ProgramReadsIt) {
  const CatalogueFile& f = GetParam();
  vantorix::HeadlessShell shell;
  switch (f.kind) {
    case FileKind::Jpeg:
    case FileKind::Bitmap: {
      vantorix::Picture picture;
      ASSERT_TRUE(vantorix::DecodePictureFile(f.path, picture)) << f.path;
      EXPECT_GT(picture.width, 0);
      break;
    }
    case FileKind::Tga: {
      vantorix::TgaImage image;
      ASSERT_TRUE(vantorix::ReadTga(f.path, image)) << f.path;
      EXPECT_TRUE(image.bitsPerPixel == 24 || image.bitsPerPixel == 32);
      break;
    }
    case FileKind::HeightMap: {
      // The heights start at zero, so a maximum above 100 shows that real data arrived rather than
      // an all-low map.
      std::vector<uint8_t> heights(65536, 0);
      vantorix::showLoadMessages(shell,
                                 vantorix::ReadHeightMap(f.path, heights.size(), heights.data()));
      EXPECT_TRUE(shell.messages.empty()) << f.path;
      EXPECT_GT(*std::max_element(heights.begin(), heights.end()), 100) << f.path;
      break;
    }
    case FileKind::Model: {
      vantorix::ModelData model;
      const vantorix::LoadResult loaded = vantorix::Load3ds(model, f.path);
      vantorix::showLoadMessages(shell, loaded);
      ASSERT_TRUE(loaded.ok) << f.path;
      // An empty message list rules out both a warning and an error, even when loaded.ok is true.
      EXPECT_TRUE(shell.messages.empty()) << f.path;  // no version warning, no error
      EXPECT_GT(model.objectCount, 0) << f.path;
      for (int i = 0; i < model.objectCount; ++i) {
        const vantorix::ModelObject& o = model.objects[size_t(i)];
        EXPECT_GT(o.faceCount, 0) << f.path << " " << o.name;
        EXPECT_GE(o.materialIndex, 0) << f.path << " " << o.name;
        // Each object must have faces and a material index of 0 or more, with exactly one texture
        // coordinate per vertex.
        EXPECT_EQ(o.texCoordCount, o.vertexCount) << f.path << " " << o.name;
      }
      break;
    }
    default:
      // Any other kind reaching this switch means the filter in loadedFiles let through a kind
      // that has no loader check here.
      FAIL() << f.path << " is not read by a loader";
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueOwnLoaderTest, ::testing::ValuesIn(loadedFiles()),
                         caseName);

}  // namespace
