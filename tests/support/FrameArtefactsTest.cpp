// The pictures of failed frame comparisons: PNG files another decoder reads back as written,
// the bottom-up BGR frame turned upright, and a clear refusal where nothing can be written.
#include "support/FrameArtefacts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "assets/PictureDecoder.h"

namespace vantorix {
namespace {

namespace fs = std::filesystem;

class PngWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("vantorix_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

std::vector<uint8_t> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t bigEndian(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
         bytes[at + 3];
}

TEST_F(PngWriter, WritesAnRgbPngThatReadsBackPixelForPixel) {
  // 3 x 2, every pixel different, so a swapped channel, row or column shows.
  const RgbImage image{3,
                       2,
                       {255, 0, 0, 0, 255, 0, 0, 0, 255,  //
                        10, 20, 30, 40, 50, 60, 70, 80, 90}};
  const fs::path path = folder_ / "deeper" / "picture.png";  // the folders are made
  std::string error;
  ASSERT_TRUE(writePng(path, image, error)) << error;

  const std::vector<uint8_t> bytes = fileBytes(path);
  ASSERT_GE(bytes.size(), 33u);
  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(bigEndian(bytes, 16), 3u);  // width
  EXPECT_EQ(bigEndian(bytes, 20), 2u);  // height
  EXPECT_EQ(bytes[24], 8);              // bits per channel
  EXPECT_EQ(bytes[25], 2);              // colour type: RGB

  Picture picture;
  ASSERT_TRUE(DecodePictureFile(path.string(), picture));
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 2);
  EXPECT_EQ(picture.rgb, image.rgb);
}

TEST_F(PngWriter, RefusesWithAReasonWhereNothingCanBeWritten) {
  const RgbImage pixel{1, 1, {1, 2, 3}};
  fs::create_directories(folder_);
  std::ofstream(folder_ / "plain-file") << "x";
  const struct {
    const char* name;
    fs::path path;
    RgbImage image;
    const char* reason;
  } cases[] = {
      {"folder is a file", folder_ / "plain-file" / "p.png", pixel, "cannot create"},
      {"path is a folder", folder_, pixel, "cannot write"},
      {"empty picture", folder_ / "empty.png", RgbImage{}, "no picture"},
      {"too few bytes", folder_ / "short.png", RgbImage{2, 2, {1, 2, 3}}, "no picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(writePng(c.path, c.image, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  EXPECT_FALSE(fs::exists(folder_ / "empty.png"));
}

TEST(UprightRgb, TurnsTheBottomUpBgrFrameUpright) {
  // Bottom row blue then green, top row red then white, as glReadPixels gives them.
  const std::vector<uint8_t> bgr = {255, 0, 0,   0,   255, 0,  //
                                    0,   0, 255, 255, 255, 255};
  const RgbImage image = uprightRgb(bgr, 2, 2);
  const std::vector<uint8_t> want = {255, 0, 0,   255, 255, 255,  //
                                     0,   0, 255, 0,   255, 0};
  EXPECT_EQ(image.rgb, want);
  EXPECT_TRUE(uprightRgb({1, 2, 3}, 2, 2).rgb.empty());  // too short: nothing, no over-read
}

}  // namespace
}  // namespace vantorix
