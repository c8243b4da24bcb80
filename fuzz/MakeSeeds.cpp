// Writes the fuzzers' seed corpus, one folder per target, from the tests' fixture builders.
//   fuzz_seeds <folder>

#include <filesystem>
#include <iostream>

#include "assets/ChunkBuilder.h"
#include "assets/ImageFixtures.h"
#include "assets/PictureFixtures.h"

using namespace vantorix;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds <folder>\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  // Each target gets its own subfolder up front, so every root/target/name path the seed lambda
  // builds below lands in a folder that exists.
  for (const char* target : {"3ds", "tga", "picture", "heightmap"}) {
    std::filesystem::create_directories(root / target);
  }
  auto seed = [&](const char* target, const std::string& name, const std::vector<uint8_t>& b) {
    testimage::writeFile((root / target / name).string(), b);
  };

  using namespace test3ds;
  const Chunk material1 = material({materialName("Skin"), diffuse(200, 100, 50),
                                    textureMap1("skin.jpg"), textureMap(0xA33A, "two.jpg")});
  seed("3ds", "square.3ds", mainChunk({version(3), meshData({squareObject("Square")})}).bytes());
  // Object A's faces 0 and 1 name the defined material Skin, while object B names None, which
  // neither material defines; the Paint material carries only a name.
  seed("3ds", "materials.3ds",
       mainChunk({version(4), meshData({material1, material({materialName("Paint")}),
                                        squareObject("A", {faceMaterial("Skin", {0, 1})}),
                                        squareObject("B", {faceMaterial("None")})})})
           .bytes());
  seed("3ds", "nomeshversion.3ds",
       mainChunk({chunk(0x3D3D, {squareObject("First"), material1})}).bytes());

  using namespace testimage;
  // Pixel bytes are width times height times bytes per pixel: 4 x 3 x 3 = 36 at 24 bits, 3 x 2 x 4
  // = 24 at 32 bits, and 4 x 4 x 1 = 16 indices at 8 bits.
  seed("tga", "rgb.tga", tga(TgaForm::TrueColour, 4, 3, 24, pattern(36)));
  seed("tga", "rgba.tga", tga(TgaForm::TrueColour, 3, 2, 32, pattern(24)));
  seed("tga", "mapped.tga", tga(TgaForm::ColourMapped, 4, 4, 8, pattern(16)));

  // 8 x 6 x 3 = 144 bytes, one RGB triple per pixel, so the JPEG, BMP and PNG seeds all encode the
  // same picture.
  const std::vector<uint8_t> rgb = pattern(8 * 6 * 3);
  seed("picture", "a.jpg", jpeg(8, 6, rgb, 80));
  seed("picture", "b.bmp", bmp(8, 6, rgb));
  seed("picture", "c.png", png(8, 6, rgb));
  seed("picture", "d.gif", redPixelGif());

  seed("heightmap", "short.raw", pattern(1000));
  seed("heightmap", "empty.raw", {});
  std::cout << "seeds written to " << root.string() << "\n";
  return 0;
}
