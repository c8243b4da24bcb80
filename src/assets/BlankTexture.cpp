// BlankTexture: a zeroed render-target texture.

#include "assets/BlankTexture.h"

#include <cstddef>
#include <vector>

namespace vantorix {

void MakeBlankTexture(TextureName* table, int side, int components, GLenum format, int index) {
  // Sized for GL_UNSIGNED_INT components, four bytes each.
  const std::vector<uint8_t> zeros(static_cast<size_t>(side) * side * components * 4, 0);
  GLuint name = 0;
  glGenTextures(1, &name);
  table[index] = name;
  glBindTexture(GL_TEXTURE_2D, name);
  glTexImage2D(GL_TEXTURE_2D, 0, components, side, side, 0, format, GL_UNSIGNED_INT, zeros.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace vantorix
