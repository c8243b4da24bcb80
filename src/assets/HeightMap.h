// HeightMap: reads the terrain's RAW height map (256 x 256 bytes) into its buffer.
//
// Never fails the caller: a missing file shows "Can't find the height map!", a read error
// "Can't get data!", and the buffer keeps whatever was not overwritten. A short file fills
// the front of the buffer and says nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantorix {

class Shell;

constexpr size_t kHeightMapBytes = 0x10000;  // what every caller asks for

void ReadHeightMap(const std::string& path, size_t count, uint8_t* buffer, Shell& shell);

}  // namespace vantorix
