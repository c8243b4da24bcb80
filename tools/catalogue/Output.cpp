/*
 * Turns an Image into file bytes and puts them on disk. packRgb and toByte quantise pixels for
 * TurboJPEG and stb, while TGA and BMP headers are assembled here with little-endian put16/put32.
 * Byte formats go through writeBytes, which writes a .part file and renames it into place; PNG is
 * written by stb directly. Each Output method resolves its relative path under the root, writes,
 * and only then records the name in a mutex-guarded set, so a write that throws is never listed.
 * written() hands back a copy.
 */
#include "Output.h"

#include "Mesh.h"

#include <turbojpeg.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FOPEN_WARNING
#include <stb/stb_image_write.h>

namespace catalogue {

namespace {

uint8_t toByte(float v) {
  // Clamps to [0, 1] and rounds: 0.5 becomes lround(127.5) = 128.
  return uint8_t(std::lround(clamp01(v) * 255.0f));
}

std::vector<uint8_t> packRgb(const Image& img) {
  // Packs pixels in px order, three bytes each, so px must hold w·h entries.
  std::vector<uint8_t> rgb(size_t(img.w) * img.h * 3);
  for (size_t i = 0; i < img.px.size(); ++i) {
    rgb[i * 3 + 0] = toByte(img.px[i].r);
    rgb[i * 3 + 1] = toByte(img.px[i].g);
    rgb[i * 3 + 2] = toByte(img.px[i].b);
  }
  return rgb;
}

void put16(std::vector<uint8_t>& b, unsigned v) {
  b.push_back(uint8_t(v & 0xFF));
  b.push_back(uint8_t((v >> 8) & 0xFF));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

}  // namespace

std::vector<uint8_t> encodeJpeg(const Image& img, int quality) {
  std::vector<uint8_t> rgb = packRgb(img);
  tjhandle handle = tjInitCompress();
  if (!handle) throw std::runtime_error("TurboJPEG compressor could not be created");
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // Pitch 0 lets TurboJPEG take w·3 as the row length, and 4:4:4 keeps full-resolution colour. The
  // error text is read before tjDestroy because it comes from the handle. The library-allocated
  // buffer is copied out before tjFree.
  int rc = tjCompress2(handle, rgb.data(), img.w, 0, img.h, TJPF_RGB, &jpeg, &size, TJSAMP_444,
                       quality, TJFLAG_ACCURATEDCT);
  std::string error = rc != 0 ? tjGetErrorStr2(handle) : "";
  tjDestroy(handle);
  if (rc != 0) throw std::runtime_error("JPEG encoding failed: " + error);
  std::vector<uint8_t> out(jpeg, jpeg + size);
  tjFree(jpeg);
  return out;
}

bool decodeJpeg(const std::string& path, Image& out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  // A missing or empty file ends here. On any failure, out is left untouched.
  if (data.empty()) return false;
  tjhandle handle = tjInitDecompress();
  int w = 0, h = 0, sub = 0, space = 0;
  bool ok = tjDecompressHeader3(handle, data.data(), data.size(), &w, &h, &sub, &space) == 0;
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  ok = ok && tjDecompress2(handle, data.data(), data.size(), rgb.data(), w, 0, h, TJPF_RGB, 0) == 0;
  tjDestroy(handle);
  if (!ok) return false;
  out = Image(w, h);
  for (size_t i = 0; i < out.px.size(); ++i)
    out.px[i] = rgb8(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
  return true;
}

// Uncompressed true-colour TGA (image type 2), rows bottom first, blue first.
std::vector<uint8_t> encodeTga(const Image& img, bool withAlpha) {
  // Twelve header bytes, with image type 2 at index 2, are followed by width, height, bits per
  // pixel and the descriptor, making an 18-byte header.
  std::vector<uint8_t> b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  put16(b, unsigned(img.w));
  put16(b, unsigned(img.h));
  b.push_back(withAlpha ? 32 : 24);
  b.push_back(withAlpha ? 8 : 0);  // alpha bits; origin bottom left
  for (int y = img.h - 1; y >= 0; --y)
    for (int x = 0; x < img.w; ++x) {
      const Rgb& c = img.at(x, y);
      b.push_back(toByte(c.b));
      b.push_back(toByte(c.g));
      b.push_back(toByte(c.r));
      if (withAlpha)
        b.push_back(toByte(img.alpha.empty() ? 1.0f : img.alpha[size_t(y) * img.w + x]));
    }
  return b;
}

// 24-bit bottom-up BMP with rows padded to four bytes.
std::vector<uint8_t> encodeBmp(const Image& img) {
  // Rows round up to four bytes: width 5 needs 15 bytes and gets 16, and the loop below pads each
  // row to match. The 14-byte file header plus the 40-byte info header put the pixel data at
  // offset 54.
  uint32_t stride = (uint32_t(img.w) * 3 + 3) & ~3u;
  uint32_t dataSize = stride * uint32_t(img.h);
  std::vector<uint8_t> b = {'B', 'M'};
  put32(b, 54 + dataSize);
  put32(b, 0);
  put32(b, 54);
  put32(b, 40);
  put32(b, uint32_t(img.w));
  put32(b, uint32_t(img.h));
  put16(b, 1);
  put16(b, 24);
  put32(b, 0);
  put32(b, dataSize);
  put32(b, 2835);
  put32(b, 2835);
  put32(b, 0);
  put32(b, 0);
  for (int y = img.h - 1; y >= 0; --y) {
    size_t start = b.size();
    for (int x = 0; x < img.w; ++x) {
      const Rgb& c = img.at(x, y);
      b.push_back(toByte(c.b));
      b.push_back(toByte(c.g));
      b.push_back(toByte(c.r));
    }
    while ((b.size() - start) % 4) b.push_back(0);
  }
  return b;
}

bool writePng(const std::string& path, const Image& img) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::vector<uint8_t> rgb = packRgb(img);
  return stbi_write_png(path.c_str(), img.w, img.h, 3, rgb.data(), img.w * 3) != 0;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Writing to a side file and renaming means the target name only appears once complete. The
  // stream closes at the end of the block, so its data is flushed before rename replaces any
  // existing file.
  std::string tmp = path + ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
  }
  std::filesystem::rename(tmp, path);
}

void Output::record(const std::string& rel) {
  // Jobs may write from several threads, so the set is only touched under the lock.
  std::lock_guard<std::mutex> lock(mutex_);
  written_.insert(rel);
}

std::set<std::string> Output::written() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return written_;
}

void Output::jpeg(const std::string& rel, const Image& img, int quality) {
  writeBytes(full(rel), encodeJpeg(img, quality));
  record(rel);
}

void Output::tga(const std::string& rel, const Image& img, bool withAlpha) {
  writeBytes(full(rel), encodeTga(img, withAlpha));
  record(rel);
}

void Output::bmp(const std::string& rel, const Image& img) {
  writeBytes(full(rel), encodeBmp(img));
  record(rel);
}

void Output::png(const std::string& rel, const Image& img) {
  if (!writePng(full(rel), img)) throw std::runtime_error("cannot write " + rel);
  record(rel);
}

void Output::bytes(const std::string& rel, const std::vector<uint8_t>& data) {
  writeBytes(full(rel), data);
  record(rel);
}

void Output::text(const std::string& rel, const std::string& data) {
  // Goes through bytes, so text and models are recorded like any other file.
  bytes(rel, std::vector<uint8_t>(data.begin(), data.end()));
}

void Output::model(const std::string& rel, const Model& m) {
  bytes(rel, encode3ds(m));
}

}  // namespace catalogue
