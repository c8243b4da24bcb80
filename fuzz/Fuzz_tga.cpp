// Fuzz target: the TGA reader and the texel preparation of the TGA builder.

#include "assets/TgaTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantorix::TgaImage image;
  if (!vantorix::ReadTgaFromMemory(data, size, image)) return 0;
  vantorix::TgaPixels pixels;
  std::string reason;
  vantorix::PrepareTgaPixels(&image, nullptr, pixels, reason);
  vantorix::PrepareTgaPixels(nullptr, &image, pixels, reason);
  vantorix::PrepareTgaPixels(&image, &image, pixels, reason);
  return 0;
}
