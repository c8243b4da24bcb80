// HeightMap: reads the terrain's RAW height map (256 x 256 bytes) into its buffer.
//
// Shows nothing itself: the caller passes the result to showLoadMessages. The buffer changes
// only when the whole height map was read; on every failure it keeps what it held, so the
// terrain goes on drawing the old heights.
//   - a file that cannot be opened (an empty name from a cancelled chooser among them):
//     "Can't find the height map!" (caption "Error");
//   - a read error (a folder, an I/O fault): "Can't get data!" (caption "Error");
//   - a file shorter than `count`: "The height map %s holds N bytes; a height map has 65536."
//     (caption "Error"), with `count` in place of 65536.
// A file longer than `count` loads its first `count` bytes; the rest is ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/LoadResult.h"

namespace vantorix {

constexpr size_t kHeightMapBytes = 0x10000;  // what every caller asks for

LoadResult ReadHeightMap(const std::string& path, size_t count, uint8_t* buffer);

}  // namespace vantorix
