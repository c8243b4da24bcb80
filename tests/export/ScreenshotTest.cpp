// Screenshot BMP files: exact headers, size, orientation as an outside reader sees it, and
// saves that never destroy the file they replace.
#include "export/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "VideoProbe.h"

namespace vantorix {
namespace {

using testing::ScratchFolder;

// Tests screenshot BMP writing byte by byte and through ImageMagick. A frame is built with
// makeCaptureFor, which rounds the width down to a multiple of 4, and filled with red over blue.
// It is then saved with saveBmpFile or turned into a clipboard block with dibBlockBytes. Files are
// read back raw and decoded with the little-endian helpers, so header offsets can be checked
// against the BMP layout. Failed saves run in a folder that already holds a file and a subfolder,
// so that any damage or leftover shows.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t le32(const std::vector<uint8_t>& bytes, size_t at) {
  // The top byte is widened to uint32_t before shifting, because an int shifted left by 24 would
  // overflow for bytes of 128 and up.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

uint16_t le16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

CapturedFrame redOverBlue(int clientWidth, int clientHeight) {
  CapturedFrame frame = makeCaptureFor(clientWidth, clientHeight);
  // Filled after makeCaptureFor, so the picture uses the rounded width, not the client width.
  frame.bgr = testing::redOverBlueFrame(frame.width, frame.height);
  return frame;
}

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified, so the names are sorted to allow an exact comparison.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Screenshot, CaptureWidthDropsTheColumnsBeyondAMultipleOfFour) {
  const CapturedFrame frame = makeCaptureFor(803, 601);
  EXPECT_EQ(frame.width, 800);
  EXPECT_EQ(frame.height, 601);
  // Each row is 800 * 3 = 2400 bytes, a multiple of 4, so BMP rows need no padding.
  EXPECT_EQ(frame.bgr.size(), 800u * 601u * 3u);
}

TEST(Screenshot, SwapRedAndBlueTurnsRgbIntoBgr) {
  std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6};
  swapRedAndBlue(pixels);
  EXPECT_EQ(pixels, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
}

TEST(Screenshot, BmpOf640x480HasTheExactHeaders) {
  ScratchFolder folder;
  const std::string path = folder.file("shot.bmp");
  ASSERT_TRUE(saveBmpFile(path, redOverBlue(640, 480)));
  const auto bytes = readFile(path);
  // 54 bytes of headers plus 640 * 480 * 3 = 921600 bytes of pixels.
  ASSERT_EQ(bytes.size(), 921654u);
  // File header.
  EXPECT_EQ(bytes[0], 0x42);
  EXPECT_EQ(bytes[1], 0x4D);
  EXPECT_EQ(le32(bytes, 2), 921654u);
  // The two reserved fields at offsets 6 and 8 are zero. Offset 10 is where the pixel data starts,
  // right after both headers.
  EXPECT_EQ(le16(bytes, 6), 0);
  EXPECT_EQ(le16(bytes, 8), 0);
  EXPECT_EQ(le32(bytes, 10), 54u);
  // Info header.
  EXPECT_EQ(le32(bytes, 14), 40u);
  EXPECT_EQ(le32(bytes, 18), 640u);
  // A positive height means rows are stored bottom-up.
  EXPECT_EQ(le32(bytes, 22), 480u);
  EXPECT_EQ(le16(bytes, 26), 1);
  // One plane, 24 bits per pixel, and compression 0, meaning uncompressed.
  EXPECT_EQ(le16(bytes, 28), 24);
  EXPECT_EQ(le32(bytes, 30), 0u);
  EXPECT_EQ(le32(bytes, 34), 921600u);
  // Offsets 38 and 42 hold the horizontal and vertical resolution. Offsets 46 and 50 (colours used
  // and important) are zero for 24-bit.
  EXPECT_EQ(le32(bytes, 38), 2952u);
  EXPECT_EQ(le32(bytes, 42), 2952u);
  EXPECT_EQ(le32(bytes, 46), 0u);
  EXPECT_EQ(le32(bytes, 50), 0u);
  // The first pixel stored is the bottom-left one: blue.
  EXPECT_EQ(bytes[54], 255);
  EXPECT_EQ(bytes[56], 0);
}

TEST(Screenshot, OutsideReaderSeesTheFrameUpright) {
  ScratchFolder folder;
  const std::string path = folder.file("shot.bmp");
  ASSERT_TRUE(saveBmpFile(path, redOverBlue(803, 480)));
  EXPECT_EQ(testing::runCommand("identify -format '%w %h' " + testing::quoted(path)), "800 480");
  const std::string raw =
      testing::runCommand("convert " + testing::quoted(path) + " -depth 8 rgb:-");
  const std::vector<uint8_t> rgb(raw.begin(), raw.end());
  ASSERT_EQ(rgb.size(), 800u * 480u * 3u);
  // Rows 0 to 239 should be red and rows 240 to 479 blue. The corners of each half are checked.
  EXPECT_TRUE(testing::isReddish(testing::pixelAt(rgb, 800, 0, 0)));
  EXPECT_TRUE(testing::isReddish(testing::pixelAt(rgb, 800, 799, 239)));
  EXPECT_TRUE(testing::isBluish(testing::pixelAt(rgb, 800, 0, 240)));
  EXPECT_TRUE(testing::isBluish(testing::pixelAt(rgb, 800, 799, 479)));
}

TEST(Screenshot, ClipboardBlockIsInfoHeaderThenPixels) {
  const CapturedFrame frame = redOverBlue(8, 2);
  const auto block = dibBlockBytes(frame);
  ASSERT_EQ(block.size(), 40u + 8u * 2u * 3u);
  EXPECT_EQ(le32(block, 0), 40u);
  EXPECT_EQ(le32(block, 4), 8u);
  EXPECT_EQ(le32(block, 8), 2u);
  // The pixels follow the 40-byte header unchanged, in the same order as in the frame.
  EXPECT_TRUE(std::equal(frame.bgr.begin(), frame.bgr.end(), block.begin() + 40));
}

TEST(Screenshot, FailedSavesLeaveTheOldFileAndNoLeftovers) {
  const std::string oldContent = "an older picture";
  const struct {
    const char* name;
    std::string target;  // in the scratch folder
    CapturedFrame frame;
  } cases[] = {
      {"pixels do not match the size", "old.bmp",
       [] {
         CapturedFrame f = makeCaptureFor(8, 8);
         f.bgr.resize(10);
         return f;
       }()},
      {"empty capture", "old.bmp", makeCaptureFor(0, 0)},
      {"target is a folder", "folder", redOverBlue(8, 8)},
      {"folder does not exist", "missing/shot.bmp", redOverBlue(8, 8)},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    // Every case starts with old.bmp and a non-empty subfolder, so a save aimed at either, or one
    // that fails midway, could disturb them.
    std::ofstream(folder.file("old.bmp")) << oldContent;
    std::filesystem::create_directory(folder.file("folder"));
    std::ofstream(folder.file("folder/inside")) << "x";
    std::string error;
    EXPECT_FALSE(saveBmpFile(folder.file(c.target), c.frame, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    const auto old = readFile(folder.file("old.bmp"));
    EXPECT_EQ(std::string(old.begin(), old.end()), oldContent) << c.name;
    // Only the two prepared entries remain, so a failed save leaves no temporary or partial file
    // behind.
    EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{"folder", "old.bmp"})) << c.name;
  }
}

TEST(Screenshot, SaveReplacesAnExistingFile) {
  ScratchFolder folder;
  const std::string path = folder.file("shot.bmp");
  std::ofstream(path) << "an older picture";
  ASSERT_TRUE(saveBmpFile(path, redOverBlue(16, 4)));
  EXPECT_EQ(readFile(path).size(), 54u + 16u * 4u * 3u);
  // The replacement leaves no second file next to the target.
  EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{"shot.bmp"}));
}

}  // namespace
}  // namespace vantorix
