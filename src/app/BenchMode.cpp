/*
 * Turns the two bench environment values into a BenchRun after range checks, and formats the
 * closing report line; a problem text is set only for a value that is present but unreadable.
 */
#include "app/BenchMode.h"

#include <cstdio>
#include <string>

#include "app/CommandLine.h"

namespace vantorix {

namespace {

constexpr int kMostFrames = 1000000;
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 8192;

}  // namespace

BenchRun readBenchRun(const char* frames, const char* size) {
  BenchRun run;
  // Unset frames leave frames at 0, meaning no bench run, and the size is then never read.
  if (!frames) return run;
  int n = 0;
  if (!parseWholeNumber(frames, 1, kMostFrames, n)) {
    run.problem = "VANTORIX_BENCH_FRAMES must be a whole number from 1 to 1000000";
    return run;
  }
  run.frames = n;
  if (!size) return run;
  int w = 0;
  int h = 0;
  if (!parseSize(size, kSmallestSide, kLargestSide, w, h)) {
    run.problem = "VANTORIX_BENCH_SIZE must be WIDTHxHEIGHT, each from 16 to 8192";
    return run;
  }
  run.width = w;
  run.height = h;
  return run;
}

std::string benchReport(int frames, int shown, int width, int height, double seconds,
                        double firstFrameSeconds) {
  char line[200];
  // Frames over seconds, e.g. 200 over 2.51 gives 79.7; a time of zero or less reports 0 rather
  // than dividing.
  const double rate = seconds > 0.0 ? frames / seconds : 0.0;
  std::snprintf(line, sizeof line,
                "bench: %d frames (%d shown) at %dx%d in %.2f s: %.1f fps; first frame after "
                "%.2f s",
                frames, shown, width, height, seconds, rate, firstFrameSeconds);
  return line;
}

}  // namespace vantorix
