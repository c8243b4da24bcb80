// Fuzz target: the picture decoders (JPEG, BMP, GIF, PNG) and the texel layout.

#include <cstdlib>

#include "assets/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantorix::Picture picture;
  vantorix::PictureFault fault = vantorix::PictureFault::None;
  if (!vantorix::DecodePicture(data, size, picture, &fault)) {
    if (fault == vantorix::PictureFault::None || !picture.rgb.empty()) std::abort();
    return 0;
  }
  constexpr int32_t kMaxSide = 1024;  // keeps the texels small; the rule is the same
  const int32_t width = vantorix::pictureTextureSide(picture.width, kMaxSide);
  const int32_t height = vantorix::pictureTextureSideNearest(picture.height, kMaxSide);
  vantorix::pictureTexels(picture, width, height);
  return 0;
}
