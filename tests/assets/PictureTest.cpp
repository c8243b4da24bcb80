// Picture decoding (JPEG, BMP, GIF, PNG), the texture-side rules and the texel layout.

#include <gtest/gtest.h>

#include <turbojpeg.h>

#include "assets/ImageFixtures.h"
#include "assets/PictureDecoder.h"
#include "assets/PictureFixtures.h"

namespace vantorix {
namespace {

using namespace testimage;

// side is the power of two above pixels (1 gives 2, 64 gives 128), capped at maxSize. nearest is
// not the nearer by difference: 91 lies 27 from 64 and 37 from 128, yet it gets 128. The step
// falls between 90 and 91, next to 64 times the square root of two, about 90.5.
TEST(PictureTextureSide, NextPowerAboveAndNearestPower) {
  struct Case {
    int32_t pixels, maxSize, side, nearest;
  };
  const Case cases[] = {
      {1, 4096, 2, 1},          {2, 4096, 4, 2},        {64, 4096, 128, 64},
      {90, 4096, 128, 64},      {91, 4096, 128, 128},   {256, 4096, 512, 256},
      {300, 4096, 512, 256},    {700, 4096, 1024, 512}, {1000, 4096, 1024, 1024},
      {4097, 4096, 4096, 4096},  // above the maximum: exactly the maximum
      {4096, 4096, 4096, 4096},  // 8192 would exceed what GL accepts
      {3000, 4096, 4096, 4096},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictureTextureSide(c.pixels, c.maxSize), c.side) << c.pixels;
    EXPECT_EQ(pictureTextureSideNearest(c.pixels, c.maxSize), c.nearest) << c.pixels;
  }
}

// Every decoder must give width, height and 3 bytes a pixel, with the top row first.
TEST(DecodePicture, EveryFormatGivesSizeAndUprightRgb) {
  // 2 x 2: top row red, green; bottom row blue, white.
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int tolerance;  // JPEG is lossy
  };
  const Case cases[] = {
      {"jpeg", jpeg(2, 2, rgb, 100), 40},
      {"bmp", bmp(2, 2, rgb), 0},
      {"png", png(2, 2, rgb), 0},
  };
  for (const Case& c : cases) {
    Picture picture;
    ASSERT_TRUE(DecodePicture(c.bytes.data(), c.bytes.size(), picture)) << c.name;
    EXPECT_EQ(picture.width, 2) << c.name;
    EXPECT_EQ(picture.height, 2) << c.name;
    ASSERT_EQ(picture.rgb.size(), 12u) << c.name;
    for (size_t i = 0; i < 12; ++i) EXPECT_NEAR(picture.rgb[i], rgb[i], c.tolerance) << c.name << i;
  }
  // The GIF fixture is a fixed one-pixel picture, so it is checked apart from the 2 x 2 table.
  Picture gif;
  const std::vector<uint8_t> gifBytes = redPixelGif();
  ASSERT_TRUE(DecodePicture(gifBytes.data(), gifBytes.size(), gif));
  EXPECT_EQ(gif.width, 1);
  EXPECT_EQ(gif.rgb, (std::vector<uint8_t>{255, 0, 0}));
}

TEST(DecodePicture, RefusesWhatItCannotRead) {
  std::vector<uint8_t> cutJpeg = jpeg(16, 16, std::vector<uint8_t>(16 * 16 * 3, 128), 90);
  // Cutting to 20 bytes keeps the JPEG start, so the bytes are recognised yet fail as Damaged
  // rather than NotAPicture.
  cutJpeg.resize(20);
  std::vector<uint8_t> hugeBmp = bmp(1, 1, {1, 2, 3});
  hugeBmp[18] = 0xFF;  // claims 65535 x 65535 pixels... at 1 pixel of data
  hugeBmp[19] = 0xFF;
  hugeBmp[22] = 0xFF;
  hugeBmp[23] = 0xFF;
  // 8 x 3,020,809 pixels claimed by a 47-byte file: refused before decoding, not stalled on.
  const std::vector<uint8_t> tallBmp = {0x42, 0x4d, 0xc6, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0x7b, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x08, 0x00,
                                        0x00, 0x00, 0x09, 0x18, 0x2e, 0x00, 0x01, 0x00, 0x04, 0x00,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x94};
  // 10 million x 6 pixels of 8 bits in 57 bytes, with a compression code that stb reads as none.
  const std::vector<uint8_t> wideBmp = {
      0x42, 0x4d, 0xc6, 0xff, 0xff, 0x20, 0x21, 0x03, 0x29, 0x40, 0x22, 0x00, 0x00, 0x00, 0x28,
      0x00, 0x00, 0x00, 0x01, 0x0d, 0x9e, 0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00,
      0x00, 0x00, 0x00, 0xff, 0xff, 0x01, 0xf5, 0x00, 0x00, 0x8f, 0x00, 0x00, 0x45, 0x00, 0x00,
      0x00, 0x4c, 0x90, 0x47, 0x63, 0x5c, 0x55, 0x7b, 0x71, 0x6a, 0x8d, 0x86};
  struct Case {
    std::vector<uint8_t> bytes;
    PictureFault fault;
  };
  // Each refusal names its own fault. hugeBmp also claims more pixels than its bytes hold, yet it
  // gets TooLarge, so the size limit is judged before the pixel-count check.
  const Case refused[] = {
      {{}, PictureFault::NotAPicture},
      {tallBmp, PictureFault::MorePixelsThanFile},
      {wideBmp, PictureFault::MorePixelsThanFile},
      {{0xFF, 0xD8, 0xFF}, PictureFault::Damaged},
      {cutJpeg, PictureFault::Damaged},
      {hugeBmp, PictureFault::TooLarge},
      {{'h', 'e', 'l', 'l', 'o'}, PictureFault::NotAPicture},
      // TGA is the particle loader's business
      {tga(TgaForm::TrueColour, 1, 1, 24, {1, 2, 3}), PictureFault::NotAPicture},
  };
  for (const Case& c : refused) {
    const std::vector<uint8_t>& bytes = c.bytes;
    Picture picture;
    // fault starts as None so each case proves the decoder writes it; picture.rgb must stay empty
    // on every refusal.
    PictureFault fault = PictureFault::None;
    EXPECT_FALSE(DecodePicture(bytes.data(), bytes.size(), picture, &fault)) << bytes.size();
    EXPECT_TRUE(picture.rgb.empty());
    EXPECT_EQ(fault, c.fault) << bytes.size();
  }
}

TEST(DecodePicture, FaultIsNoneOnSuccessAndCannotReadForAMissingFile) {
  const std::vector<uint8_t> bytes = bmp(1, 1, {1, 2, 3});
  Picture picture;
  // Starting at Damaged shows that success overwrites fault with None.
  PictureFault fault = PictureFault::Damaged;
  EXPECT_TRUE(DecodePicture(bytes.data(), bytes.size(), picture, &fault));
  EXPECT_EQ(fault, PictureFault::None);
  // picture still holds the pixels of the success above, so the empty rgb afterwards shows that a
  // failed read clears them.
  EXPECT_FALSE(DecodePictureFile("/nonexistent/picture.jpg", picture, &fault));
  EXPECT_EQ(fault, PictureFault::CannotRead);
  EXPECT_TRUE(picture.rgb.empty());
}

// The 2 x 2 picture stretches to 4 x 4 RGBA, each pixel covering 2 x 2 texels, with texel row 0
// holding the picture's bottom row.
TEST(PictureTexels, StretchedUprightWithBlackTransparent) {
  Picture picture;
  picture.width = 2;
  picture.height = 2;
  // top row: black, (0, 0, 1); bottom row: red, white
  picture.rgb = {0, 0, 0, 0, 0, 1, 255, 0, 0, 255, 255, 255};
  const Texels texels = pictureTexels(picture, 4, 4);
  ASSERT_EQ(texels.size(), 64u);
  // Rows are 4 texels of 4 bytes, so (x, row) starts at byte (row * 4 + x) * 4.
  auto texel = [&](int x, int row) { return &texels[(row * 4 + x) * 4]; };
  for (int row = 0; row < 4; ++row) {
    for (int x = 0; x < 4; ++x) {
      const uint8_t* t = texel(x, row);
      const bool bottom = row < 2, left = x < 2;
      const uint8_t* expected = bottom ? (left ? &picture.rgb[6] : &picture.rgb[9])
                                       : (left ? &picture.rgb[0] : &picture.rgb[3]);
      EXPECT_EQ(t[0], expected[0]);
      EXPECT_EQ(t[1], expected[1]);
      EXPECT_EQ(t[2], expected[2]);
      // Only pure black turns transparent: (0, 0, 1) in the top right keeps alpha 255.
      EXPECT_EQ(t[3], (!bottom && left) ? 0 : 255) << x << "," << row;
    }
  }
}

// Five pixels shrink to two texels: texel 0 takes pixel 0 (10) and texel 1 takes pixel 2 (30), as
// x * 5 / 2 rounded down gives. texels[8], the first texel of row 1, repeats row 0 because the
// one-pixel height is doubled.
TEST(PictureTexels, ShrinksWhenTheSideIsClamped) {
  Picture picture;
  picture.width = 5;
  picture.height = 1;
  picture.rgb = {10, 0, 0, 20, 0, 0, 30, 0, 0, 40, 0, 0, 50, 0, 0};
  const Texels texels = pictureTexels(picture, 2, 2);
  EXPECT_EQ(texels[0], 10);
  EXPECT_EQ(texels[4], 30);
  EXPECT_EQ(texels[8], 10);
}

}  // namespace
}  // namespace vantorix
