// FileBytes: a whole file into memory, without exceptions, for the readers of outside files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileAccess.h"

namespace vantorix {

// False when the file cannot be opened, is not a regular file (a folder, FIFO or device is
// never read) or a read fails; `message` (when given) then names the path and the reason.
inline bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes,
                          std::string* message = nullptr) {
  std::string why;
  const bool ok = readRegularFile(path, bytes, why);
  if (!ok && message) *message = why;
  return ok;
}

}  // namespace vantorix
