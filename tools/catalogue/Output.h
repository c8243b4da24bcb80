// Writing catalogue files: JPEG through TurboJPEG, TGA, BMP, PNG, raw bytes, text and 3DS,
// each under the program directory with its folders created on demand.
#pragma once

#include "Raster.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace catalogue {

struct Model;

std::vector<uint8_t> encodeJpeg(const Image& img, int quality);
bool decodeJpeg(const std::string& path, Image& out);
std::vector<uint8_t> encodeTga(const Image& img, bool withAlpha);
std::vector<uint8_t> encodeBmp(const Image& img);
bool writePng(const std::string& path, const Image& img);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Where the generator writes; safe to use from several threads because every job writes its
// own files and the list of written names is guarded.
class Output {
 public:
  explicit Output(std::string root) : root_(std::move(root)) {}

  void jpeg(const std::string& rel, const Image& img, int quality = 90);
  void tga(const std::string& rel, const Image& img, bool withAlpha);
  void bmp(const std::string& rel, const Image& img);
  void png(const std::string& rel, const Image& img);
  void bytes(const std::string& rel, const std::vector<uint8_t>& data);
  void text(const std::string& rel, const std::string& data);
  void model(const std::string& rel, const Model& model);

  std::string full(const std::string& rel) const { return root_ + "/" + rel; }
  std::set<std::string> written() const;

 private:
  void record(const std::string& rel);
  std::string root_;
  mutable std::mutex mutex_;
  std::set<std::string> written_;
};

}  // namespace catalogue
