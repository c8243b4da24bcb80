// BlankTexture: an all-zero texture to render into (the radial blur's target).
#pragma once

#include <GL/gl.h>

#include <cstdint>

namespace vantorix {

using TextureName = uint32_t;

// Generates a texture name into table[index] and gives it side x side zero texels of
// `components` components in `format`, with linear filters. Needs a current GL context.
void MakeBlankTexture(TextureName* table, int side, int components, GLenum format, int index);

}  // namespace vantorix
