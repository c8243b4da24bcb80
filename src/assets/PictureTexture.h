// PictureTexture: every picture the scene shows becomes a GL texture here.
//
// Both loaders need a current GL context. They write `name` only when they succeed; on any
// failure (no name, no such file, a format no decoder reads, a picture too large or damaged,
// no current context) the result is not ok, its one message (caption "Error") says why in a
// line naming the file, and the caller's texture name stays as it was. No GL state changes
// on failure. Textures are never deleted.
//
// Picture loads fail quietly in the program: callers never show the message (a cancelled
// file chooser passes an empty name, and that must not bring up a box). It is there for the
// command-line tools and the tests.
//
// Paths: with `pictureAbsolutePath` (the caller passes flagOn of the scene's switch) the path
// is used unchanged; otherwise it is taken relative to the current directory. A '\' counts as
// '/', and where the exact name does not exist a name differing only in letter case is
// taken, as the file names written into models and scenes assume.
// Web addresses ("http://") are not fetched: the program opens no network connections, so
// such a path fails, and the message says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/LoadResult.h"

namespace vantorix {

using TextureName = uint32_t;

// Texture sides 2^(floor(log2 side) + 1) (256 -> 512), clamped to GL_MAX_TEXTURE_SIZE; RGBA
// with black transparent, GL_LINEAR both ways, no mipmaps.
LoadResult LoadPictureTexture(const std::string& path, TextureName& name, bool pictureAbsolutePath);

// The same with the nearest power of two for each side (64 -> 64, 90 -> 64, 91 -> 128).
LoadResult LoadPictureTextureNearest(const std::string& path, TextureName& name,
                                     bool pictureAbsolutePath);

// The same two loads with the picture read at its first use. The name is made now, as a
// texture without texels; bindPictureTexture decodes, stretches and uploads the file the first
// time the name is bound. Most scenes show few of the catalogue's pictures, and reading all
// of them was most of the start-up's time and memory. What the eager load can tell without
// decoding fails here as it does there: no name, a web address, a missing file or one that is
// not a regular file, no current context. A picture found damaged at its first use leaves the
// texture without texels, which draws as untextured, as the name would after a failed load.
LoadResult LoadPictureTextureOnFirstUse(const std::string& path, TextureName& name,
                                        bool pictureAbsolutePath);
LoadResult LoadPictureTextureNearestOnFirstUse(const std::string& path, TextureName& name,
                                               bool pictureAbsolutePath);

// glBindTexture(GL_TEXTURE_2D, name), first giving a picture loaded on first use its texels.
// Every draw that binds a scene's texture binds it through here.
void bindPictureTexture(TextureName name);

// Starts decoding, on a second thread and in this order, the pictures these names wait for,
// so that their first binds find them decoded; names that wait for nothing are passed over.
// A picture decoded ahead is kept until its name is bound. For the pictures a frame about to
// be drawn will show (the first frame after a start-up or a scene open).
void readAheadForFirstUse(const std::vector<TextureName>& names);

// How many names still wait for their pictures.
size_t picturesWaitingForFirstUse();

// The file a picture path names: see the rules above. Empty for a web address.
std::string resolvePicturePath(const std::string& path, bool pictureAbsolutePath);

// While one lives, a load of the very picture the load before it made (the same file, not
// changed since, and the same side rule) takes that load's texels instead of decoding and
// stretching the file again; each load still makes a texture of its own. The start-up gives
// every slot the same overlay, bullet and skin pictures in turn. The texels kept are let go
// when the last one ends.
class RepeatedPictures {
 public:
  RepeatedPictures();
  ~RepeatedPictures();
  RepeatedPictures(const RepeatedPictures&) = delete;
  RepeatedPictures& operator=(const RepeatedPictures&) = delete;
};

}  // namespace vantorix
