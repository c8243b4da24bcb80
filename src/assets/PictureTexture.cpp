// PictureTexture: decode, stretch to power-of-two sides, upload.

#include "assets/PictureTexture.h"

#include <GL/gl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "assets/PictureDecoder.h"

namespace vantorix {

namespace {

using SideRule = int32_t (*)(int32_t pixels, int32_t maxSize);

std::string currentDirectory() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string(".") : here.string();
}

// The entry of `folder` equal to `name` but for letter case, or empty.
std::string entryIgnoringCase(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string candidate = entry.path().filename().string();
    if (strcasecmp(candidate.c_str(), name.c_str()) == 0) return candidate;
  }
  return {};
}

// Walks the path one component at a time, replacing a missing component by the one entry of
// its folder that matches it without regard to case.
std::string withExistingCase(const std::string& path) {
  std::error_code error;
  if (std::filesystem::exists(path, error)) return path;
  const std::filesystem::path wanted(path);
  std::filesystem::path built = wanted.root_path();
  for (const auto& part : wanted.relative_path()) {
    const std::filesystem::path next = built / part;
    if (std::filesystem::exists(next, error) || part == "." || part == "..") {
      built = next;
      continue;
    }
    const std::string match = entryIgnoringCase(built.empty() ? "." : built, part.string());
    if (match.empty()) return path;
    built /= match;
  }
  return built.string();
}

std::string faultText(PictureFault fault, const std::string& file) {
  switch (fault) {
    case PictureFault::None:
      break;
    case PictureFault::CannotRead:
      return "Cannot open or read the picture file " + file + ".";
    case PictureFault::NotAPicture:
      return "The file " + file + " is not a picture this program reads (JPEG, BMP, GIF, PNG).";
    case PictureFault::TooLarge:
      return "The picture " + file + " is larger than 8192 x 8192 pixels.";
    case PictureFault::MorePixelsThanFile:
      return "The picture " + file + " claims more pixels than the file holds.";
    case PictureFault::Damaged:
      return "The picture " + file + " is damaged and does not decode.";
    case PictureFault::NoDecoder:
      return "The JPEG decoder could not be set up for the picture " + file + ".";
  }
  return {};
}

LoadResult refused(const std::string& path, const std::string& text) {
  LoadResult result;
  result.file = path;
  addLoadMessage(result, "Error", text);
  return result;
}

LoadResult loadPicture(const std::string& path, TextureName& name, bool absolute, SideRule side) {
  if (path.empty()) return refused(path, "No picture file was named.");
  const std::string file = resolvePicturePath(path, absolute);
  if (file.empty()) {
    return refused(path,
                   "The picture " + path + " is a web address; web addresses are not fetched.");
  }
  Picture picture;
  PictureFault fault = PictureFault::None;
  std::string reason;
  if (!DecodePictureFile(file, picture, &fault, &reason)) {
    return refused(path, fault == PictureFault::CannotRead && !reason.empty()
                             ? reason
                             : faultText(fault, file));
  }

  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (maxSize <= 0) {
    return refused(path, "No GL context is current to take the picture " + file + ".");
  }
  const int32_t width = side(picture.width, maxSize);
  const int32_t height = side(picture.height, maxSize);
  const std::vector<uint8_t> texels = pictureTexels(picture, width, height);

  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texels.data());
  name = texture;
  LoadResult result;
  result.ok = true;
  result.file = path;
  return result;
}

}  // namespace

std::string resolvePicturePath(const std::string& path, bool pictureAbsolutePath) {
  if (path.find("http://") != std::string::npos) return {};
  std::string file = pictureAbsolutePath ? path : currentDirectory() + "/" + path;
  std::replace(file.begin(), file.end(), '\\', '/');
  return withExistingCase(file);
}

LoadResult LoadPictureTexture(const std::string& path, TextureName& name,
                              bool pictureAbsolutePath) {
  return loadPicture(path, name, pictureAbsolutePath, pictureTextureSide);
}

LoadResult LoadPictureTextureNearest(const std::string& path, TextureName& name,
                                     bool pictureAbsolutePath) {
  return loadPicture(path, name, pictureAbsolutePath, pictureTextureSideNearest);
}

}  // namespace vantorix
