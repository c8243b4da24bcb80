// Encoded pictures for the tests and the fuzzers' seeds: JPEG (TurboJPEG), PNG (stb's
// writer) and a hand-made GIF.
#pragma once

#include <turbojpeg.h>

#include <cstdint>
#include <vector>

#include "support/StbImageWrite.h"

namespace vantorix::testimage {

// `rgb`: rows top first, 3 bytes per pixel.
inline std::vector<uint8_t> jpeg(int width, int height, const std::vector<uint8_t>& rgb,
                                 int quality) {
  tjhandle encoder = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(encoder, rgb.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_444, quality, 0);
  std::vector<uint8_t> bytes(out, out + size);
  tjFree(out);
  tjDestroy(encoder);
  return bytes;
}

inline std::vector<uint8_t> png(int width, int height, const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> bytes;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* p = static_cast<const uint8_t*>(data);
        out->insert(out->end(), p, p + size);
      },
      &bytes, width, height, 3, rgb.data(), width * 3);
  return bytes;
}

// One red pixel: a two-colour palette and the LZW codes clear, 0, end.
inline std::vector<uint8_t> redPixelGif() {
  return {'G', 'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0,    0,    0,   0,
          0,   0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 0x01, 0x00, 0x3B};
}

}  // namespace vantorix::testimage
