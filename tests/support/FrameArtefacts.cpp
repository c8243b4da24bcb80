/*
 * Writes the PNG pictures a failed frame check leaves behind. This is the frame itself and, when
 * an expected area is given, a copy with that area painted in the wanted colour plus a
 * white-on-black mask of the area's pixels that missed it. Frames arrive as bottom-up BGR rows,
 * and uprightRgb turns them into top-down RGB. writePng checks the size and creates the folder
 * before encoding. artefactFolder gives one folder per running test, below a single root and named
 * after its suite and test.
 */
#include "support/FrameArtefacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "support/StbImageWrite.h"

namespace vantorix {

namespace {

namespace fs = std::filesystem;

// The build folder, which CMake passes in, so the pictures land in one place whatever the
// current folder of the test (several tests change it).
fs::path artefactRoot() {
#ifdef VANTORIX_TEST_ARTEFACTS
  return fs::path(VANTORIX_TEST_ARTEFACTS);
#else
  return fs::current_path() / "test-artefacts";
#endif
}

// Replacing '/' and ':' keeps each suite or test name a single path component.
std::string folderName(std::string name) {
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), ':', '_');
  return name;
}

// Rows count from the top of the upright picture, three bytes per pixel.
uint8_t* pixelAt(RgbImage& image, int x, int row) {
  return &image.rgb[(static_cast<size_t>(row) * image.width + x) * 3];
}

// A pixel misses when any channel differs by more than the tolerance. With tolerance 3, 255
// against 252 matches and 255 against 251 does not.
bool misses(const uint8_t* pixel, const ExpectedArea& want) {
  return std::abs(pixel[0] - want.r) > want.tolerance ||
         std::abs(pixel[1] - want.g) > want.tolerance ||
         std::abs(pixel[2] - want.b) > want.tolerance;
}

// The expected picture (the frame with the wanted colour over the area) and the mask of the
// area's pixels that miss it.
void paintExpectation(const RgbImage& actual, const ExpectedArea& want, RgbImage& expected,
                      RgbImage& difference) {
  expected = actual;
  difference =
      RgbImage{actual.width, actual.height, std::vector<uint8_t>(actual.rgb.size(), uint8_t{0})};
  // The area is clipped to the picture, so an area partly or wholly outside paints only what lies
  // inside, or nothing.
  const int left = std::max(want.x, 0);
  const int right = std::min(want.x + want.width, actual.width);
  const int bottom = std::max(want.y, 0);
  const int top = std::min(want.y + want.height, actual.height);
  for (int y = bottom; y < top; ++y) {
    // y counts from the bottom of the frame; with height 4, y 0 is row 3.
    const int row = actual.height - 1 - y;  // the pictures are upright
    for (int x = left; x < right; ++x) {
      uint8_t* painted = pixelAt(expected, x, row);
      // The miss must be tested before painting, which overwrites the pixel with the wanted
      // colour.
      const bool missed = misses(painted, want);
      painted[0] = static_cast<uint8_t>(want.r);
      painted[1] = static_cast<uint8_t>(want.g);
      painted[2] = static_cast<uint8_t>(want.b);
      if (missed) std::fill_n(pixelAt(difference, x, row), 3, uint8_t{255});
    }
  }
}

}  // namespace

RgbImage uprightRgb(const std::vector<uint8_t>& bgr, int width, int height) {
  RgbImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
  // Input shorter than width×height×3 gives an empty image, which writePng then refuses.
  if (bgr.size() < image.rgb.size()) return RgbImage{};
  for (int row = 0; row < height; ++row) {
    // Source rows are bottom-up, so result row 0 reads the last source row, and channels swap from
    // BGR to RGB.
    const uint8_t* from = &bgr[static_cast<size_t>(height - 1 - row) * width * 3];
    uint8_t* to = pixelAt(image, 0, row);
    for (int x = 0; x < width; ++x, from += 3, to += 3) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  return image;
}

bool writePng(const fs::path& path, const RgbImage& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
    error = "no picture to write to " + path.string();
    return false;
  }
  std::error_code ec;
  // A bare file name has no parent to create, so ec stays clear.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) {
    error = "cannot create " + path.parent_path().string() + ": " + ec.message();
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(),
                      image.width * 3)) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

fs::path artefactFolder() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test there is no test info, so a fixed folder under the root is used.
  if (!test) return artefactRoot() / "outside-a-test";
  return artefactRoot() / folderName(test->test_suite_name()) / folderName(test->name());
}

bool writeFrameArtefacts(const fs::path& folder, const RgbImage& actual,
                         const ExpectedArea* expected, std::string& error) {
  if (!writePng(folder / "actual.png", actual, error)) return false;
  if (!expected) return true;
  RgbImage expectedImage;
  RgbImage difference;
  paintExpectation(actual, *expected, expectedImage, difference);
  // expected.png is written first; the mask is written only if it succeeds, and error keeps the
  // first failure's message.
  return writePng(folder / "expected.png", expectedImage, error) &&
         writePng(folder / "difference.png", difference, error);
}

}  // namespace vantorix
