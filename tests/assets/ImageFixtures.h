// Small image files for the tests and the fuzzers' seed corpus: TGA in the two accepted
// header forms (and a run-length one), BMP, and files on disk.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace vantorix::testimage {

enum class TgaForm { TrueColour, ColourMapped, RunLength };

// Pixel bytes are written as given (blue first for colour). An 8-bit image gets the 768-byte
// colour map both header forms put in front of 8-bit data.
inline std::vector<uint8_t> tga(TgaForm form, int width, int height, int bits,
                                const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out;
  switch (form) {
    case TgaForm::TrueColour:
      out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
      break;
    case TgaForm::ColourMapped:
      out = {0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0};
      break;
    case TgaForm::RunLength:
      out = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
      break;
  }
  out.push_back(static_cast<uint8_t>(width));
  out.push_back(static_cast<uint8_t>(width >> 8));
  out.push_back(static_cast<uint8_t>(height));
  out.push_back(static_cast<uint8_t>(height >> 8));
  out.push_back(static_cast<uint8_t>(bits));
  out.push_back(0);
  if (bits == 8) {
    for (int i = 0; i < 256; ++i) out.insert(out.end(), 3, static_cast<uint8_t>(255 - i));
  }
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

// Pixels counting up, so that every texel differs: byte i = (i * 7 + seed) & 0xFF.
inline std::vector<uint8_t> pattern(size_t count, int seed = 1) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + seed);
  return bytes;
}

// A 24-bit bottom-up BMP; `rgb` holds the rows top row first, 3 bytes red, green, blue.
inline std::vector<uint8_t> bmp(int width, int height, const std::vector<uint8_t>& rgb) {
  const int stride = (width * 3 + 3) & ~3;
  const uint32_t dataSize = static_cast<uint32_t>(stride * height);
  std::vector<uint8_t> out(54 + dataSize, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, 54 + dataSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  out[26] = 1;
  out[28] = 24;
  put32(34, dataSize);
  for (int row = 0; row < height; ++row) {
    const int fileRow = height - 1 - row;  // bottom-up
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &rgb[(static_cast<size_t>(row) * width + x) * 3];
      uint8_t* q = &out[54 + static_cast<size_t>(fileRow) * stride + x * 3];
      q[0] = p[2];
      q[1] = p[1];
      q[2] = p[0];
    }
  }
  return out;
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vantorix::testimage
