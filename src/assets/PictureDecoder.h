// PictureDecoder: still pictures (JPEG through TurboJPEG; BMP, GIF and PNG through stb_image)
// to RGB, and the texel layout the picture textures use. GL-free, for the fuzzer and tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantorix {

struct Picture {
  int32_t width = 0;  // pixels
  int32_t height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes per pixel, top row first
};

// Larger pictures are refused rather than decoded (8192 x 8192).
constexpr int64_t kMaxPicturePixels = int64_t{1} << 26;

// Why a picture was refused.
enum class PictureFault {
  None,
  CannotRead,          // the file does not open, is not a regular file, or a read fails
  NotAPicture,         // no decoder knows the data (or the data is empty)
  TooLarge,            // more than kMaxPicturePixels, or a file beyond 2 GiB
  MorePixelsThanFile,  // the header claims more pixels than the bytes can describe
  Damaged,             // a known format whose header or pixels do not decode
  NoDecoder,           // the JPEG decoder could not be set up
};

// False for data no decoder accepts, and for pictures above kMaxPicturePixels; `picture` is
// then empty and `fault` (when given) says why.
bool DecodePicture(const uint8_t* data, size_t size, Picture& picture,
                   PictureFault* fault = nullptr);
// `reason` (when given) says why a file could not be read: missing, not a regular file ...
bool DecodePictureFile(const std::string& path, Picture& picture, PictureFault* fault = nullptr,
                       std::string* reason = nullptr);

// Texture side for a picture side of `pixels`: 2^(floor(log2 pixels) + 1), so 256 -> 512 and
// 300 -> 512; a picture side above `maxSize` gives `maxSize`. The result never exceeds
// `maxSize` (a side of exactly maxSize would otherwise ask for twice what GL accepts).
int32_t pictureTextureSide(int32_t pixels, int32_t maxSize);
// The nearest power of two instead: 2^floor(log2(pixels) + 0.5).
int32_t pictureTextureSideNearest(int32_t pixels, int32_t maxSize);

// RGBA texels, made without clearing first since every byte is written: the catalogue's
// pictures come to over 500 MB of texels at start-up.
struct Texels {
  std::unique_ptr<uint8_t[]> bytes;
  size_t count = 0;
  const uint8_t* data() const { return bytes.get(); }
  size_t size() const { return count; }
  const uint8_t& operator[](size_t i) const { return bytes[i]; }
};

// The picture stretched (nearest texel) to width x height RGBA texels, upright: texel row 0
// is the bottom of the picture. Alpha is 0 for pure black and 255 for every other colour.
Texels pictureTexels(const Picture& picture, int32_t width, int32_t height);
// Texel rows firstRow .. firstRow + rowCount - 1 of the same (0 <= firstRow, firstRow +
// rowCount <= height), for uploads in bands that never hold a large picture's texels at once.
Texels pictureTexelRows(const Picture& picture, int32_t width, int32_t height, int32_t firstRow,
                        int32_t rowCount);

}  // namespace vantorix
