// The TGA reader and the texel preparation of the TGA builder, and the height-map reader.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>

#include "assets/HeightMap.h"
#include "assets/ImageFixtures.h"
#include "assets/TgaTexture.h"
#include "platform/HeadlessShell.h"

namespace vantorix {
namespace {

using namespace testimage;

// Wraps ReadTgaFromMemory so each case fits in one expression. The success flag goes out through
// ok. The image is returned even when the read fails, and then callers must not look at its
// fields.
TgaImage readTga(const std::vector<uint8_t>& bytes, bool& ok) {
  TgaImage image;
  ok = ReadTgaFromMemory(bytes.data(), bytes.size(), image);
  return image;
}

// Each case pairs a byte image built by the fixture helpers with the verdict it should get. The
// depth is checked only on an accepted read, because a refused read gives no depth worth
// comparing.
TEST(ReadTga, AcceptedFormsAndRefusals) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool ok;
    int bits;
  };
  // Byte 7 of a TGA header is the colour-map entry size. Setting it to 16 leaves the rest of the
  // file well formed, so only the map entry size can be the cause of the refusal.
  std::vector<uint8_t> wrongMap = tga(TgaForm::ColourMapped, 2, 2, 8, pattern(4));
  wrongMap[7] = 16;  // 16-bit map entries: not the accepted form
  std::vector<uint8_t> withId = tga(TgaForm::TrueColour, 2, 2, 24, pattern(12));
  // Byte 0 of a TGA header is the image-id length, so this claims four id bytes before the image
  // data.
  withId[0] = 4;  // an image-id field
  std::vector<uint8_t> cutMap = tga(TgaForm::ColourMapped, 1, 1, 8, {0});
  // Cutting the file at 100 bytes leaves less than the header's colour map and pixels claim, which
  // gives the "colour map cut short" case below.
  cutMap.resize(100);
  // Pixels missing supplies 23 of the 4*2*3 = 24 bytes needed. Header only is 12 bytes, shorter
  // than the 18-byte TGA header. The huge case claims 65535*65535*4 bytes but carries 64, so the
  // reader must refuse before relying on that size.
  const Case cases[] = {
      {"24-bit true colour", tga(TgaForm::TrueColour, 4, 2, 24, pattern(24)), true, 24},
      {"32-bit true colour", tga(TgaForm::TrueColour, 4, 2, 32, pattern(32)), true, 32},
      {"8-bit colour-mapped", tga(TgaForm::ColourMapped, 4, 2, 8, pattern(8)), true, 8},
      {"run-length encoded", tga(TgaForm::RunLength, 4, 2, 24, pattern(24)), false, 0},
      {"other colour map", wrongMap, false, 0},
      {"image id present", withId, false, 0},
      {"pixels missing", tga(TgaForm::TrueColour, 4, 2, 24, pattern(23)), false, 0},
      {"colour map cut short", cutMap, false, 0},
      {"header only", std::vector<uint8_t>(12, 0), false, 0},
      {"huge size claimed", tga(TgaForm::TrueColour, 65535, 65535, 32, pattern(64)), false, 0},
  };
  for (const Case& c : cases) {
    bool ok = false;
    const TgaImage image = readTga(c.bytes, ok);
    EXPECT_EQ(ok, c.ok) << c.name;
    if (ok) {
      EXPECT_EQ(image.bitsPerPixel, c.bits) << c.name;
    }
  }
}

TEST(ReadTga, EightBitDataFollowsTheSkippedColourMap) {
  bool ok = false;
  // The expected pixels are the index bytes themselves. An 8-bit read therefore skips past the
  // colour map and returns indices, not looked-up colours.
  const TgaImage image = readTga(tga(TgaForm::ColourMapped, 3, 2, 8, {1, 2, 3, 4, 5, 6}), ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(ReadTga, FromDiskAndMissingFile) {
  // The file is written under the test temp directory and removed at the end. The ".missing"
  // suffix names a file that was never written, so ReadTga must report false.
  const std::string path = ::testing::TempDir() + "vantorix_read.tga";
  writeFile(path, tga(TgaForm::TrueColour, 2, 1, 24, {1, 2, 3, 4, 5, 6}));
  TgaImage image;
  EXPECT_TRUE(ReadTga(path, image));
  EXPECT_EQ(image.pixels.size(), 6u);
  EXPECT_FALSE(ReadTga(path + ".missing", image));
  std::remove(path.c_str());
}

// Builds an in-memory image of width*height*bits/8 pattern bytes, for example 64*32*24/8 = 6144.
// The size_t cast makes the product size_t arithmetic rather than int.
TgaImage image(int width, int height, int bits, int seed = 1) {
  TgaImage result;
  result.width = width;
  result.height = height;
  result.bitsPerPixel = bits;
  result.pixels = pattern(static_cast<size_t>(width) * height * bits / 8, seed);
  return result;
}

TEST(PrepareTgaPixels, Reasons) {
  const TgaImage rgb64x32 = image(64, 32, 24), rgba = image(64, 32, 32);
  const TgaImage alpha64x32 = image(64, 32, 8), alpha32x32 = image(32, 32, 8);
  const TgaImage grey = image(64, 32, 8), rgb32x32 = image(32, 32, 24);
  struct Case {
    const char* name;
    const TgaImage* colour;
    const TgaImage* alpha;
    // The comparison below uses only whether this is null; the text is compared only when a reason
    // is expected.
    const char* reason;  // null: succeeds
  };
  // Alpha-only inputs pass at any size because there is no colour image to match. A 32-bit colour
  // image passes without an alpha file, and so does a 24-bit one.
  const Case cases[] = {
      {"24-bit with same-size alpha", &rgb64x32, &alpha64x32, nullptr},
      {"size reason", &rgb64x32, &alpha32x32, "Alpha size does not eqal RGB size."},
      {"alpha not 8-bit", &rgb64x32, &rgb64x32, "Alpha file not in 8 bit format."},
      {"colour not 24-bit", &grey, &alpha64x32, "RGB file not in 8 Bit format!"},
      {"8-bit colour without alpha", &grey, nullptr, "RGB file not in 8 Bit format!"},
      {"alpha only, any size", nullptr, &alpha32x32, nullptr},
      {"alpha only, not 8-bit", nullptr, &rgb32x32, "Alpha file not in 8 bit format."},
      {"32-bit colour alone", &rgba, nullptr, nullptr},
      {"24-bit colour alone", &rgb64x32, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    TgaPixels out;
    std::string reason;
    // The return value must be true exactly when no reason is expected.
    EXPECT_EQ(PrepareTgaPixels(c.colour, c.alpha, out, reason), c.reason == nullptr) << c.name;
    if (c.reason) {
      EXPECT_EQ(reason, c.reason) << c.name;
    }
  }
}

TEST(PrepareTgaPixels, MergeSwapAndFormats) {
  const TgaImage colour = image(64, 32, 24, 1), alpha = image(64, 32, 8, 5);
  TgaPixels out;
  std::string reason;
  // A 24-bit colour image plus a same-size 8-bit alpha gives RGBA with four components: 64*32*4 =
  // 8192 bytes.
  ASSERT_TRUE(PrepareTgaPixels(&colour, &alpha, out, reason));
  EXPECT_EQ(out.format, static_cast<GLenum>(GL_RGBA));
  EXPECT_EQ(out.components, 4);
  EXPECT_EQ(out.width, 64);
  EXPECT_EQ(out.height, 32);
  ASSERT_EQ(out.pixels.size(), 64u * 32 * 4);
  // Samples the first pixel, the second, an interior pixel (777) and the last (2047). Output bytes
  // 0..2 take the colour bytes in reverse order, and byte 3 takes the alpha byte of the same
  // pixel.
  for (size_t j : {size_t{0}, size_t{1}, size_t{777}, size_t{64 * 32 - 1}}) {
    EXPECT_EQ(out.pixels[4 * j + 0], colour.pixels[3 * j + 2]);  // red came last in the file
    EXPECT_EQ(out.pixels[4 * j + 1], colour.pixels[3 * j + 1]);
    EXPECT_EQ(out.pixels[4 * j + 2], colour.pixels[3 * j + 0]);
    EXPECT_EQ(out.pixels[4 * j + 3], alpha.pixels[j]);
  }

  // A 2x2 32-bit colour image succeeds beside the 64x32 alpha. The alpha image is neither used nor
  // compared in size, and each pixel keeps its own fourth byte while its first and third bytes
  // swap.
  const TgaImage rgba = image(2, 2, 32);
  ASSERT_TRUE(PrepareTgaPixels(&rgba, &alpha, out, reason));  // alpha file not used
  EXPECT_EQ(out.format, static_cast<GLenum>(GL_RGBA));
  EXPECT_EQ(out.pixels[0], rgba.pixels[2]);
  EXPECT_EQ(out.pixels[3], rgba.pixels[3]);

  // With alpha only, the output is GL_ALPHA with one byte per pixel, copied unchanged.
  ASSERT_TRUE(PrepareTgaPixels(nullptr, &alpha, out, reason));
  EXPECT_EQ(out.format, static_cast<GLenum>(GL_ALPHA));
  EXPECT_EQ(out.components, 1);
  EXPECT_EQ(out.pixels, alpha.pixels);  // no swap for one component
}

// ---- height map --------------------------------------------------------------------------

// Every refusal leaves the whole buffer as it was, so the terrain keeps its old heights.
TEST(ReadHeightMap, OnlyAWholeHeightMapChangesTheBuffer) {
  // The process id in the folder name keeps concurrent runs of this test from sharing files.
  const std::string folder = ::testing::TempDir() + "vantorix_heights_" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  writeFile(folder + "/short.raw", pattern(1000, 3));
  writeFile(folder + "/empty.raw", {});
  // The whole file uses seed 5, so a successful read can be told apart from the 0xEE fill and from
  // the short file's seed-3 bytes.
  writeFile(folder + "/whole.raw", pattern(kHeightMapBytes, 5));
  struct Case {
    std::string path;
    bool ok;
    std::string message;  // empty: none
    // The byte count actually found when the file is too short (1000 or 0), otherwise -1.
    int64_t byteOffset;
  };
  const Case cases[] = {
      {folder + "/whole.raw", true, "", -1},
      {folder + "/short.raw", false,
       "The height map " + folder + "/short.raw holds 1000 bytes; a height map has 65536.", 1000},
      {folder + "/empty.raw", false,
       "The height map " + folder + "/empty.raw holds 0 bytes; a height map has 65536.", 0},
      {folder + "/missing.raw", false, "Can't find the height map!", -1},
      {"", false, "Can't find the height map!", -1},  // a cancelled chooser
      {folder, false,
       "The file \"" + folder + "\" cannot be read: it is a folder, not a regular file.", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Filled with 0xEE before every case, so any partial write by a refused read shows up in the
    // comparison below.
    std::vector<uint8_t> buffer(kHeightMapBytes, 0xEE);
    const LoadResult result = ReadHeightMap(c.path, kHeightMapBytes, buffer.data());
    EXPECT_EQ(result.ok, c.ok);
    // The result echoes the path it was given, even the empty path of a cancelled chooser.
    EXPECT_EQ(result.file, c.path);
    EXPECT_EQ(result.byteOffset, c.byteOffset);
    HeadlessShell shell;
    // Success produces no message. Each refusal produces exactly one, captioned "Error".
    showLoadMessages(shell, result);
    if (c.message.empty()) {
      EXPECT_TRUE(shell.messages.empty());
      EXPECT_EQ(buffer, pattern(kHeightMapBytes, 5));
    } else {
      ASSERT_EQ(shell.messages.size(), 1u);
      EXPECT_EQ(shell.messages[0].text, c.message);
      EXPECT_EQ(shell.messages[0].caption, "Error");
      EXPECT_EQ(buffer, std::vector<uint8_t>(kHeightMapBytes, 0xEE));
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(ReadHeightMap, FullFileAndTheTwoMessages) {
  const std::string path = ::testing::TempDir() + "vantorix_height_full.raw";
  // The file is 50 bytes longer than the read asks for, and the buffer is one byte longer than the
  // read. The 0xEE at index kHeightMapBytes proves that exactly the requested count is written.
  writeFile(path, pattern(kHeightMapBytes + 50, 9));  // longer than asked: the rest is ignored
  std::vector<uint8_t> buffer(kHeightMapBytes + 1, 0xEE);
  HeadlessShell shell;
  showLoadMessages(shell, ReadHeightMap(path, kHeightMapBytes, buffer.data()));
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(buffer[kHeightMapBytes - 1], pattern(kHeightMapBytes, 9).back());
  EXPECT_EQ(buffer[kHeightMapBytes], 0xEE);
  std::remove(path.c_str());

  // The shell keeps its messages across calls, and the earlier successful read added none. So
  // index 0 is the now-missing file and index 1 is the temp directory read as a folder.
  showLoadMessages(shell, ReadHeightMap(path, kHeightMapBytes, buffer.data()));  // now missing
  showLoadMessages(shell, ReadHeightMap(::testing::TempDir(), kHeightMapBytes,
                                        buffer.data()));  // a folder
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[0].text, "Can't find the height map!");
  EXPECT_EQ(shell.messages[0].caption, "Error");
  EXPECT_EQ(shell.messages[1].text, "The file \"" + ::testing::TempDir() +
                                        "\" cannot be read: it is a folder, not a regular file.");
  EXPECT_EQ(shell.messages[1].caption, "Error");
}

}  // namespace
}  // namespace vantorix
