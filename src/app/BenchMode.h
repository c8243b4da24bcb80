// Bench mode of the desktop program: with VANTORIX_BENCH_FRAMES=N in the environment it shows
// no tip, plays N frames after the first one, prints how fast they came and how long the first
// one took to appear, and quits. VANTORIX_BENCH_SIZE=WxH sizes the view to W x H pixels.
// scripts/run-app-benchmarks drives it; the figures go beside those of `vantorix render`.
#pragma once

#include <string>

namespace vantorix {

struct BenchRun {
  int frames = 0;  // 0: not benchmarking
  int width = 0;   // 0 x 0: the view keeps its usual size
  int height = 0;
  std::string problem;  // a value that could not be read, said once on stderr
};

// From the two variables' values (null when unset). Frames is a whole number from 1 to
// 1000000; the size two whole numbers from 16 to 8192 joined by "x".
BenchRun readBenchRun(const char* frames, const char* size);

// The line bench mode ends with, for the view's size in pixels, e.g.
// "bench: 200 frames (200 shown) at 640x480 in 2.51 s: 79.7 fps; first frame after 0.62 s".
std::string benchReport(int frames, int shown, int width, int height, double seconds,
                        double firstFrameSeconds);

}  // namespace vantorix
