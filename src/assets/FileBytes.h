// FileBytes: a whole file into memory, without exceptions, for the readers of outside files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vantorix {

// False when the file cannot be opened or a read fails (a folder, an I/O error).
inline bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  uint8_t block[65536];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
    bytes.insert(bytes.end(), block, block + got);
  }
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

}  // namespace vantorix
