// BitmapHeader: the 40-byte device-independent bitmap header shared by the video writer,
// the screenshot file and the clipboard image.
//
// Frames in this program are 24-bit, blue-green-red, bottom row first, with a width that is
// a multiple of 4 so that a row of 3 x width bytes needs no filler bytes.
#pragma once

#include <array>
#include <cstdint>

namespace vantorix {

constexpr int kBitmapInfoHeaderSize = 40;
constexpr int kBitmapFileHeaderSize = 14;
constexpr uint32_t kBiRgb = 0;  // uncompressed

struct BitmapInfoHeader {
  uint32_t size = 0;          // bytes of this header: 40 once filled
  int32_t width = 0;          // pixels
  int32_t height = 0;         // pixels; positive: rows run bottom-up
  uint16_t planes = 0;        // 1
  uint16_t bitCount = 0;      // bits per pixel: 24
  uint32_t compression = 0;   // kBiRgb
  uint32_t sizeImage = 0;     // bytes of pixel data
  int32_t xPelsPerMeter = 0;  // horizontal resolution, pixels per metre
  int32_t yPelsPerMeter = 0;  // vertical resolution, pixels per metre
  uint32_t clrUsed = 0;       // palette entries (none for 24 bits)
  uint32_t clrImportant = 0;
};

// Rounds a client width or height down to the multiple of 4 the frames use.
inline int roundDownToMultipleOf4(int pixels) {
  return pixels > 0 ? pixels & ~3 : 0;
}

// Bytes of one 24-bit row padded to 32 bits, times the rows: the DIB image size.
inline uint32_t dibImageSize(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return static_cast<uint32_t>((width * 24 + 31) / 32) * 4u * static_cast<uint32_t>(height);
}

// A filled 24-bit BI_RGB header for a width x height bottom-up frame.
BitmapInfoHeader makeBgrInfoHeader(int width, int height, int32_t pelsPerMeter = 0);

// The header's little-endian byte image, as it stands in a BMP file or a CF_DIB block.
std::array<uint8_t, kBitmapInfoHeaderSize> serializeInfoHeader(const BitmapInfoHeader& header);

}  // namespace vantorix
