// PictureDecoder: JPEG through TurboJPEG, everything else through stb_image.

#include "assets/PictureDecoder.h"

#include <turbojpeg.h>

#include <cmath>
#include <cstring>

#include "assets/FileBytes.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
// NOTE: stb_image 2.27 copies zero bytes from a null buffer when a PNG's first IDAT chunk is
// empty: undefined by the letter of memcpy, harmless in fact. Keep UBSan's nonnull check off
// inside stb only, so that the sanitizer builds stop on faults that matter.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("nonnull-attribute"))), apply_to = function)
#endif
#include <stb/stb_image.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace vantorix {

namespace {

bool isJpeg(const uint8_t* data, size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

PictureFault sizeFault(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return PictureFault::Damaged;
  return width * height <= kMaxPicturePixels ? PictureFault::None : PictureFault::TooLarge;
}

// One decoder per thread, made on first use: setting one up costs as much as decoding a
// small picture.
tjhandle jpegDecoder() {
  struct Holder {
    tjhandle handle = tjInitDecompress();
    ~Holder() {
      if (handle) tjDestroy(handle);
    }
  };
  thread_local Holder holder;
  return holder.handle;
}

PictureFault decodeJpeg(const uint8_t* data, size_t size, Picture& picture) {
  tjhandle decoder = jpegDecoder();
  if (decoder == nullptr) return PictureFault::NoDecoder;
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(decoder, data, static_cast<unsigned long>(size), &width, &height,
                          &subsampling, &colourspace) != 0) {
    return PictureFault::Damaged;
  }
  const PictureFault fault = sizeFault(width, height);
  if (fault != PictureFault::None) return fault;
  picture.rgb.resize(static_cast<size_t>(width) * height * 3);
  // A damaged stream that still decodes (a warning) shows what it holds, as viewers do.
  const bool decoded = tjDecompress2(decoder, data, static_cast<unsigned long>(size),
                                     picture.rgb.data(), width, 0, height, TJPF_RGB, 0) == 0 ||
                       tjGetErrorCode(decoder) == TJERR_WARNING;
  picture.width = width;
  picture.height = height;
  return decoded ? PictureFault::None : PictureFault::Damaged;
}

uint32_t littleEndian(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// No file holds more pixels than its bytes can describe: an uncompressed BMP carries every row,
// and none of the other formats' compressors packs more than a few thousand pixels into a
// byte. A header that claims more is damaged, and decoding it would only stall on invented
// pixels.
bool pixelsFitFileSize(const uint8_t* data, size_t size, int width, int height) {
  constexpr uint64_t kMostPixelsPerByte = 4096;
  const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  constexpr size_t kBmpHeaderBytes = 34;
  const bool bmp = size >= kBmpHeaderBytes && data[0] == 'B' && data[1] == 'M';
  if (!bmp) return pixels <= static_cast<uint64_t>(size) * kMostPixelsPerByte;
  // stb_image reads every BMP it accepts as uncompressed rows.
  const uint64_t bitsPerPixel = littleEndian(data + 28, 2);
  const uint64_t rowBytes = (static_cast<uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
  return rowBytes * static_cast<uint64_t>(height) <= size;
}

PictureFault decodeWithStb(const uint8_t* data, size_t size, Picture& picture) {
  if (size > static_cast<size_t>(INT32_MAX)) return PictureFault::TooLarge;
  const int length = static_cast<int>(size);
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    return PictureFault::NotAPicture;
  }
  const PictureFault fault = sizeFault(width, height);
  if (fault != PictureFault::None) return fault;
  if (!pixelsFitFileSize(data, size, width, height)) return PictureFault::MorePixelsThanFile;
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 3);
  if (pixels == nullptr) return PictureFault::Damaged;
  picture.width = width;
  picture.height = height;
  picture.rgb.assign(pixels, pixels + static_cast<size_t>(width) * height * 3);
  stbi_image_free(pixels);
  return PictureFault::None;
}

int32_t floorLog2(int32_t value) {
  int32_t power = 0;
  while (value > 1) {
    value >>= 1;
    ++power;
  }
  return power;
}

}  // namespace

bool DecodePicture(const uint8_t* data, size_t size, Picture& picture, PictureFault* fault) {
  picture = Picture{};
  PictureFault found = PictureFault::NotAPicture;
  if (data != nullptr && size != 0) {
    found =
        isJpeg(data, size) ? decodeJpeg(data, size, picture) : decodeWithStb(data, size, picture);
  }
  if (found != PictureFault::None) picture = Picture{};
  if (fault) *fault = found;
  return found == PictureFault::None;
}

bool DecodePictureFile(const std::string& path, Picture& picture, PictureFault* fault,
                       std::string* reason) {
  std::vector<uint8_t> bytes;
  if (!readFileBytes(path, bytes, reason)) {
    picture = Picture{};
    if (fault) *fault = PictureFault::CannotRead;
    return false;
  }
  return DecodePicture(bytes.data(), bytes.size(), picture, fault);
}

int32_t pictureTextureSide(int32_t pixels, int32_t maxSize) {
  if (pixels > maxSize) return maxSize;
  const int32_t power = floorLog2(pixels) + 1;  // the view's constant extra power is 1
  return power >= 30 || (int32_t{1} << power) > maxSize ? maxSize : int32_t{1} << power;
}

int32_t pictureTextureSideNearest(int32_t pixels, int32_t maxSize) {
  if (pixels > maxSize) return maxSize;
  const int32_t power = static_cast<int32_t>(std::floor(std::log2(double(pixels)) + 0.5));
  return power >= 30 || (int32_t{1} << power) > maxSize ? maxSize : int32_t{1} << power;
}

Texels pictureTexelRows(const Picture& picture, int32_t width, int32_t height, int32_t firstRow,
                        int32_t rowCount) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  Texels texels;
  texels.count = rowBytes * rowCount;
  texels.bytes.reset(new uint8_t[texels.count]);
  std::vector<int32_t> sourceColumn(width);
  for (int32_t x = 0; x < width; ++x) {
    sourceColumn[x] = static_cast<int32_t>(int64_t{x} * picture.width / width);
  }
  uint8_t* out = texels.bytes.get();
  int32_t previousSource = -1;
  for (int32_t row = firstRow; row < firstRow + rowCount; ++row, out += rowBytes) {
    const int32_t fromBottom = static_cast<int32_t>(int64_t{row} * picture.height / height);
    // A stretched picture repeats each of its rows: the repeat is the row just made.
    if (fromBottom == previousSource) {
      std::memcpy(out, out - rowBytes, rowBytes);
      continue;
    }
    previousSource = fromBottom;
    const uint8_t* line =
        &picture.rgb[static_cast<size_t>(picture.height - 1 - fromBottom) * picture.width * 3];
    uint8_t* texel = out;
    for (int32_t x = 0; x < width; ++x, texel += 4) {
      const uint8_t* p = line + static_cast<size_t>(sourceColumn[x]) * 3;
      texel[0] = p[0];
      texel[1] = p[1];
      texel[2] = p[2];
      texel[3] = (p[0] | p[1] | p[2]) == 0 ? 0 : 255;
    }
  }
  return texels;
}

Texels pictureTexels(const Picture& picture, int32_t width, int32_t height) {
  return pictureTexelRows(picture, width, height, 0, height);
}

}  // namespace vantorix
