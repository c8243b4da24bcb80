// TgaTexture: reading, merging and uploading the particle sprites.

#include "assets/TgaTexture.h"

#include <GL/glu.h>

#include <cstring>

#include "assets/FileBytes.h"

namespace vantorix {

namespace {

// The two accepted headers, compared byte for byte with the first 12 bytes of the data; the width,
// height and bit depth that follow are read separately, so any values pass this test.
constexpr uint8_t kTrueColourHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t kColourMappedHeader[12] = {0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0};
constexpr size_t kColourMapSize = 768;  // 256 entries of 3 bytes, skipped: the indices are data

void swapRedAndBlue(std::vector<uint8_t>& pixels, int components) {
  // Swaps bytes 0 and 2 of each texel, stepping by the texel size, so the file's blue-first order
  // becomes the red-first order the upload expects; a trailing run shorter than 3 bytes is left as
  // it is.
  for (size_t i = 0; i + 2 < pixels.size(); i += components) std::swap(pixels[i], pixels[i + 2]);
}

std::string nameOrNull(const char* name) {
  // Lets the failure text show an absent file name as "(null)" instead of building a string from a
  // null pointer.
  return name ? name : "(null)";
}

// Rows of 3 or 1 bytes per texel are not 4-byte aligned: tell GL they are packed.
void uploadPacked(const TgaPixels& pixels, bool mipmaps, bool& ok, std::string& reason) {
  // The current unpack alignment is read here and put back at the end, so the rest of the program
  // keeps its setting; 4 is GL's initial value.
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // An empty pixel vector is passed as a null pointer rather than data() of an empty vector.
  const void* data = pixels.pixels.empty() ? nullptr : pixels.pixels.data();
  ok = true;
  if (mipmaps) {
    const GLint result = gluBuild2DMipmaps(GL_TEXTURE_2D, pixels.components, pixels.width,
                                           pixels.height, pixels.format, GL_UNSIGNED_BYTE, data);
    // Only the mipmap path can report failure: gluBuild2DMipmaps returns a GLU error code, which
    // becomes the reason text, while the single-level path always leaves ok true.
    if (result != 0) {
      ok = false;
      reason = reinterpret_cast<const char*>(gluErrorString(static_cast<GLenum>(result)));
    }
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, pixels.components, pixels.width, pixels.height, 0, pixels.format,
                 GL_UNSIGNED_BYTE, data);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

}  // namespace

bool ReadTgaFromMemory(const uint8_t* data, size_t size, TgaImage& image) {
  if (size < 18) return false;
  if (std::memcmp(data, kTrueColourHeader, 12) != 0 &&
      std::memcmp(data, kColourMappedHeader, 12) != 0) {
    return false;
  }
  // Width and height are little-endian 16-bit fields at bytes 12 to 15 and the depth is byte 16,
  // so a 64 x 64 picture at 24 bits needs 12288 pixel bytes after the 18-byte header.
  const int32_t width = data[12] | data[13] << 8;
  const int32_t height = data[14] | data[15] << 8;
  const int32_t bits = data[16];
  size_t offset = 18;
  // The colour map is skipped for any 8-bit picture, whichever of the two headers matched.
  if (bits == 8) offset += kColourMapSize;
  const size_t count = static_cast<size_t>(width) * height * (bits / 8);
  // Testing offset > size first keeps size - offset from wrapping around when an 8-bit file is
  // shorter than its colour map. On this and every earlier return the image is left untouched.
  if (offset > size || size - offset < count) return false;
  image.pixels.assign(data + offset, data + offset + count);
  image.bitsPerPixel = bits;
  image.width = width;
  image.height = height;
  return true;
}

bool ReadTga(const std::string& path, TgaImage& image) {
  std::vector<uint8_t> bytes;
  return readFileBytes(path, bytes) && ReadTgaFromMemory(bytes.data(), bytes.size(), image);
}

bool PrepareTgaPixels(const TgaImage* colour, const TgaImage* alpha, TgaPixels& out,
                      std::string& reason) {
  out = TgaPixels{};
  // The format comes from the colour image alone: 32 bits gives RGBA, any other depth RGB, and no
  // colour image gives an alpha-only texture.
  out.format = colour ? (colour->bitsPerPixel == 32 ? GL_RGBA : GL_RGB) : GL_ALPHA;
  if (colour && colour->bitsPerPixel != 24 && colour->bitsPerPixel != 32) {
    reason = "RGB file not in 8 Bit format!";
    return false;
  }
  // An alpha image is checked only when the colour image has no alpha of its own, and is ignored
  // beside a 32-bit one. Its size is compared only with a colour image, so an alpha image on its
  // own may have any size.
  if (out.format != GL_RGBA && alpha) {
    if (alpha->bitsPerPixel != 8) {
      reason = "Alpha file not in 8 bit format.";
      return false;
    }
    if (out.format == GL_RGB &&
        (alpha->width != colour->width || alpha->height != colour->height)) {
      reason = "Alpha size does not eqal RGB size.";
      return false;
    }
  }

  // Interleaves 3 colour bytes and 1 alpha byte per texel: a 2 x 2 picture gives 16 bytes, and the
  // format becomes RGBA, so the swap below steps by 4.
  if (out.format == GL_RGB && alpha) {
    const size_t texels = static_cast<size_t>(colour->width) * colour->height;
    out.pixels.resize(texels * 4);
    for (size_t j = 0; j < texels; ++j) {
      std::memcpy(&out.pixels[4 * j], &colour->pixels[3 * j], 3);
      out.pixels[4 * j + 3] = alpha->pixels[j];
    }
    out.format = GL_RGBA;
  } else if (out.format == GL_ALPHA && alpha) {
    out.pixels = alpha->pixels;
  } else if (colour) {
    out.pixels = colour->pixels;
  }
  if (colour) {
    out.width = colour->width;
    out.height = colour->height;
  } else if (alpha) {
    out.width = alpha->width;
    out.height = alpha->height;
  }
  out.components = out.format == GL_RGBA ? 4 : out.format == GL_RGB ? 3 : 1;
  if (out.components > 1) swapRedAndBlue(out.pixels, out.components);
  return true;
}

bool BuildTgaTexture(TgaTexture& texture, const char* colourFile, const char* alphaFile,
                     bool mipmaps) {
  std::string reason;
  TgaImage colour, alpha;
  TgaPixels pixels;
  bool ok = true;
  // A failed colour read also keeps the alpha file from being read, because alphaWanted needs ok.
  if (colourFile && !ReadTga(colourFile, colour)) {
    reason = "Failed to load RGB file.";
    ok = false;
  }
  // A 32-bit colour file already carries alpha, so the alpha file is then neither read nor
  // checked; with no colour file the alpha file alone makes the texture.
  const bool alphaWanted = ok && alphaFile && !(colourFile && colour.bitsPerPixel == 32);
  if (alphaWanted && !ReadTga(alphaFile, alpha)) {
    reason = "Failed to load alpha file.";
    ok = false;
  }
  ok = ok && PrepareTgaPixels(colourFile ? &colour : nullptr, alphaWanted ? &alpha : nullptr,
                              pixels, reason);
  if (ok) {
    // The name is made and bound only once the pixels have passed every check, so a file that
    // fails to read or check creates no texture.
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    uploadPacked(pixels, mipmaps, ok, reason);
    if (ok) {
      texture.texture = name;
      texture.format = pixels.format;
      texture.width = pixels.width;
      texture.height = pixels.height;
      texture.colourFile = colourFile ? std::optional<std::string>(colourFile) : std::nullopt;
      texture.alphaFile = alphaFile ? std::optional<std::string>(alphaFile) : std::nullopt;
      texture.failure.clear();
      return true;
    }
  }
  // Each failure path ends here; the texture's earlier name, size and file names are kept, and
  // only failure changes.
  texture.failure = "Failed to load Texture (" + nameOrNull(colourFile) + ", " +
                    nameOrNull(alphaFile) + "). Reason: " + reason;
  return false;
}

void BindTgaTexture(const TgaTexture& texture) {
  glBindTexture(GL_TEXTURE_2D, texture.texture);
}

}  // namespace vantorix
