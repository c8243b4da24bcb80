// HeightMap: the RAW height-map reader.

#include "assets/HeightMap.h"

#include <cstdio>

#include "platform/Shell.h"

namespace vantorix {

void ReadHeightMap(const std::string& path, size_t count, uint8_t* buffer, Shell& shell) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    showMessage(shell, "Can't find the height map!", "Error");
    return;
  }
  std::fread(buffer, 1, count, file);
  if (std::ferror(file)) showMessage(shell, "Can't get data!", "Error");
  std::fclose(file);
}

}  // namespace vantorix
