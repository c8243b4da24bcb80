// TgaTexture: the TGA reader and the texture builder of the particle sprites, with an optional
// separate 8-bit alpha file.
//
// ReadTga accepts two header forms only (uncompressed true-colour, and colour-mapped with a
// 256-entry 24-bit map); anything else, run-length encoding included, is refused unread.
// BuildTgaTexture fails with one of six reasons, kept in TgaTexture::failure as
// "Failed to load Texture (colour, alpha). Reason: ..."; the caller decides where it goes.
// On failure no texture name is written.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantorix {

using TextureName = uint32_t;

struct TgaImage {
  std::vector<uint8_t> pixels;  // width * height * bitsPerPixel / 8 bytes, bottom row first
  int32_t bitsPerPixel = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// Reads a TGA file; false when it cannot be opened, has neither accepted header, or is short.
bool ReadTga(const std::string& path, TgaImage& image);
bool ReadTgaFromMemory(const uint8_t* data, size_t size, TgaImage& image);

// Texel data ready for upload: red first, `components` bytes per texel.
struct TgaPixels {
  GLenum format = GL_RGB;  // GL_RGB, GL_RGBA or GL_ALPHA
  int32_t components = 3;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;
};

// Steps 1-4 of the builder without files or GL: checks the two images (either may be null),
// merges the alpha image in and swaps blue and red. On failure `reason` holds the reason text.
// A colour image is refused unless it has 24 or 32 bits, even without an alpha image: its
// pixels are taken as 3 or 4 bytes each.
bool PrepareTgaPixels(const TgaImage* colour, const TgaImage* alpha, TgaPixels& out,
                      std::string& reason);

struct TgaTexture {
  GLenum format = GL_RGB;                 // of the built texture
  std::optional<std::string> colourFile;  // copies of the names it was built from
  std::optional<std::string> alphaFile;
  int32_t width = 0;
  int32_t height = 0;
  TextureName texture = 0;
  std::string failure;  // the full failure text of the last unsuccessful build
};

// Builds the texture from a colour file and/or an alpha file (null for none), with mipmaps
// (gluBuild2DMipmaps) or a single level. Sets no filter. Needs a current GL context.
bool BuildTgaTexture(TgaTexture& texture, const char* colourFile, const char* alphaFile,
                     bool mipmaps);

void BindTgaTexture(const TgaTexture& texture);

}  // namespace vantorix
