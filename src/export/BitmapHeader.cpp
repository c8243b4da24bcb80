/*
 * Fills the 24-bit uncompressed bitmap header and turns it into the 40 bytes a BMP file or DIB
 * block stores, field by field, lowest byte first.
 */
#include "export/BitmapHeader.h"

#include <cstddef>

namespace vantorix {

// sizeImage pads each row to 4 bytes: 640 x 480 gives 1920-byte rows and 921600 bytes; width 5
// gives 16-byte rows.
BitmapInfoHeader makeBgrInfoHeader(int width, int height, int32_t pelsPerMeter) {
  BitmapInfoHeader header;
  header.size = kBitmapInfoHeaderSize;
  header.width = width;
  header.height = height;
  header.planes = 1;
  header.bitCount = 24;
  header.compression = kBiRgb;
  header.sizeImage = dibImageSize(width, height);
  header.xPelsPerMeter = pelsPerMeter;
  header.yPelsPerMeter = pelsPerMeter;
  return header;
}

namespace {

template <typename T>
uint8_t* putLittleEndian(uint8_t* out, T value) {
  // The widening keeps a negative int32_t's two's complement bits; a uint16_t field writes only
  // its low two bytes.
  auto bits = static_cast<uint32_t>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) *out++ = static_cast<uint8_t>(bits >> (8 * i));
  return out;
}

}  // namespace

std::array<uint8_t, kBitmapInfoHeaderSize> serializeInfoHeader(const BitmapInfoHeader& header) {
  std::array<uint8_t, kBitmapInfoHeaderSize> bytes{};
  uint8_t* out = bytes.data();
  out = putLittleEndian(out, header.size);
  out = putLittleEndian(out, header.width);
  out = putLittleEndian(out, header.height);
  out = putLittleEndian(out, header.planes);
  out = putLittleEndian(out, header.bitCount);
  out = putLittleEndian(out, header.compression);
  out = putLittleEndian(out, header.sizeImage);
  out = putLittleEndian(out, header.xPelsPerMeter);
  out = putLittleEndian(out, header.yPelsPerMeter);
  out = putLittleEndian(out, header.clrUsed);
  // Widths 4,4,4,2,2 and six of 4 fill exactly 40 bytes, so the final pointer is not needed.
  putLittleEndian(out, header.clrImportant);
  return bytes;
}

}  // namespace vantorix
