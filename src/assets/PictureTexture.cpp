// PictureTexture: decode, stretch to power-of-two sides, upload.

#include "assets/PictureTexture.h"

#include <GL/gl.h>
#include <strings.h>
#include <sys/stat.h>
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

// What a file was when its texels were made: a file written since is made anew.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t bytes = -1;
  timespec modified{};

  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && bytes == o.bytes &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

bool identify(const std::string& file, FileIdentity& identity) {
  struct stat status;
  if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  identity = {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
  return true;
}

struct KeptTexels {
  int scopes = 0;  // RepeatedPictures alive
  std::string file;
  FileIdentity identity;
  SideRule side = nullptr;
  GLint maxSize = 0;
  int32_t width = 0;
  int32_t height = 0;
  Texels texels;
};

KeptTexels& keptTexels() {
  static KeptTexels kept;
  return kept;
}

const KeptTexels* repeatOf(const std::string& file, const FileIdentity& identity, SideRule side,
                           GLint maxSize) {
  const KeptTexels& kept = keptTexels();
  if (kept.scopes == 0 || !kept.texels.data() || kept.file != file ||
      !(kept.identity == identity) || kept.side != side || kept.maxSize != maxSize) {
    return nullptr;
  }
  return &kept;
}

void upload(TextureName& name, int32_t width, int32_t height, const uint8_t* texels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  name = texture;
}

LoadResult loaded(const std::string& path) {
  LoadResult result;
  result.ok = true;
  result.file = path;
  return result;
}

LoadResult loadPicture(const std::string& path, TextureName& name, bool absolute, SideRule side) {
  if (path.empty()) return refused(path, "No picture file was named.");
  const std::string file = resolvePicturePath(path, absolute);
  if (file.empty()) {
    return refused(path,
                   "The picture " + path + " is a web address; web addresses are not fetched.");
  }
  GLint maxSize = 0;
  FileIdentity identity;
  const bool identified = keptTexels().scopes > 0 && identify(file, identity);
  if (identified) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (const KeptTexels* repeat = repeatOf(file, identity, side, maxSize)) {
      upload(name, repeat->width, repeat->height, repeat->texels.data());
      return loaded(path);
    }
  }

  Picture picture;
  PictureFault fault = PictureFault::None;
  std::string reason;
  if (!DecodePictureFile(file, picture, &fault, &reason)) {
    return refused(path, fault == PictureFault::CannotRead && !reason.empty()
                             ? reason
                             : faultText(fault, file));
  }

  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (maxSize <= 0) {
    return refused(path, "No GL context is current to take the picture " + file + ".");
  }
  const int32_t width = side(picture.width, maxSize);
  const int32_t height = side(picture.height, maxSize);
  Texels texels = pictureTexels(picture, width, height);
  upload(name, width, height, texels.data());

  KeptTexels& kept = keptTexels();
  if (kept.scopes > 0 && identified) {
    kept.file = file;
    kept.identity = identity;
    kept.side = side;
    kept.maxSize = maxSize;
    kept.width = width;
    kept.height = height;
    kept.texels = std::move(texels);
  }
  return loaded(path);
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

RepeatedPictures::RepeatedPictures() {
  ++keptTexels().scopes;
}

RepeatedPictures::~RepeatedPictures() {
  KeptTexels& kept = keptTexels();
  if (--kept.scopes == 0) kept = KeptTexels{};
}

LoadResult LoadPictureTextureNearest(const std::string& path, TextureName& name,
                                     bool pictureAbsolutePath) {
  return loadPicture(path, name, pictureAbsolutePath, pictureTextureSideNearest);
}

}  // namespace vantorix
