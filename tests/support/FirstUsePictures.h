// Texture names that wait for a one-texel picture until a draw first binds them, for tests
// that check which names a stage binds.
#pragma once

#include <GL/gl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "assets/ImageFixtures.h"
#include "assets/PictureTexture.h"

namespace vantorix {

class FirstUsePictures {
 public:
  FirstUsePictures()
      : file_(std::filesystem::temp_directory_path() /
              ("vantorix-first-use-" + std::to_string(getpid()) + ".bmp")) {
    const std::vector<uint8_t> bytes = testimage::bmp(1, 1, {200, 100, 50});
    std::ofstream(file_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  ~FirstUsePictures() { std::filesystem::remove(file_); }

  // A new name waiting for the picture; 0 when the load failed.
  TextureName make() const {
    TextureName name = 0;
    LoadPictureTextureOnFirstUse(file_.string(), name, true);
    return name;
  }

  // Whether the name has its texels: a draw bound it since it was made.
  static bool bound(TextureName name) {
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width > 0;
  }

 private:
  std::filesystem::path file_;
};

}  // namespace vantorix
