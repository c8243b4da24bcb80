// Fuzz target: the height-map reader, over a file holding the input.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/HeightMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/vantorix_fuzz_height_" + std::to_string(getpid());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  static std::vector<uint8_t> buffer(vantorix::kHeightMapBytes);
  const std::vector<uint8_t> before = buffer;
  const vantorix::LoadResult result =
      vantorix::ReadHeightMap(path, vantorix::kHeightMapBytes, buffer.data());
  // A refused height map leaves the buffer exactly as it was and says why.
  if (!result.ok && (buffer != before || result.messages.size() != 1)) std::abort();
  return 0;
}
