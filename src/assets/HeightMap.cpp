// HeightMap: the RAW height-map reader.

#include "assets/HeightMap.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/FileAccess.h"

namespace vantorix {

namespace {

std::string shortFileText(const std::string& path, size_t held, size_t count) {
  return "The height map " + path + " holds " + std::to_string(held) + " bytes; a height map has " +
         std::to_string(count) + ".";
}

}  // namespace

// Read into a scratch block first: a short or failing file must not leave the terrain half
// old and half new.
LoadResult ReadHeightMap(const std::string& path, size_t count, uint8_t* buffer) {
  LoadResult result;
  result.file = path;
  const OpenedFile opened = openRegularFile(path);
  std::FILE* file = opened.file;
  if (file == nullptr) {
    // A file that is there but cannot be read is not "missing": say what is wrong with it.
    addLoadMessage(
        result, "Error",
        opened.failure == OpenFailure::Missing ? "Can't find the height map!" : opened.message);
    return result;
  }
  std::vector<uint8_t> heights(count);
  const size_t held = std::fread(heights.data(), 1, count, file);
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) {
    addLoadMessage(result, "Error", "Can't get data!");
  } else if (held < count) {
    result.byteOffset = static_cast<int64_t>(held);
    addLoadMessage(result, "Error", shortFileText(path, held, count));
  } else {
    std::copy(heights.begin(), heights.end(), buffer);
    result.ok = true;
  }
  return result;
}

}  // namespace vantorix
