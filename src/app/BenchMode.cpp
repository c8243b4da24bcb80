#include "app/BenchMode.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vantorix {

namespace {

constexpr long kMostFrames = 1000000;
constexpr long kSmallestSide = 16;
constexpr long kLargestSide = 8192;

// The whole text is one number within the bounds.
bool readWhole(const std::string& text, long low, long high, long& value) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  value = std::strtol(text.c_str(), nullptr, 10);
  return value >= low && value <= high;
}

}  // namespace

BenchRun readBenchRun(const char* frames, const char* size) {
  BenchRun run;
  if (!frames) return run;
  long n = 0;
  if (!readWhole(frames, 1, kMostFrames, n)) {
    run.problem = "VANTORIX_BENCH_FRAMES must be a whole number from 1 to 1000000";
    return run;
  }
  run.frames = static_cast<int>(n);
  if (!size) return run;
  const std::string text = size;
  const std::size_t x = text.find('x');
  long w = 0;
  long h = 0;
  if (x == std::string::npos || !readWhole(text.substr(0, x), kSmallestSide, kLargestSide, w) ||
      !readWhole(text.substr(x + 1), kSmallestSide, kLargestSide, h)) {
    run.problem = "VANTORIX_BENCH_SIZE must be WIDTHxHEIGHT, each from 16 to 8192";
    return run;
  }
  run.width = static_cast<int>(w);
  run.height = static_cast<int>(h);
  return run;
}

std::string benchReport(int frames, int shown, int width, int height, double seconds,
                        double firstFrameSeconds) {
  char line[200];
  const double rate = seconds > 0.0 ? frames / seconds : 0.0;
  std::snprintf(line, sizeof line,
                "bench: %d frames (%d shown) at %dx%d in %.2f s: %.1f fps; first frame after "
                "%.2f s",
                frames, shown, width, height, seconds, rate, firstFrameSeconds);
  return line;
}

}  // namespace vantorix
