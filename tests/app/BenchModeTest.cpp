/*
 * Checks two helpers: readBenchRun, which turns a frame-count text and a WIDTHxHEIGHT size text
 * into a BenchRun, and benchReport, which formats the closing line of a run. Each table row gives
 * both texts, with null standing for an unset value, plus the frames, width and height it should
 * yield and whether a problem text should be set. The rows show that a bad frame count drops the
 * size as well, while a bad size keeps the frames.
 */
#include "app/BenchMode.h"

#include <gtest/gtest.h>

namespace vantorix {
namespace {

// One row of the table: the two input texts (null for unset), the expected frames, width and
// height, and whether a problem text is expected.
struct BenchCase {
  const char* frames;
  const char* size;
  int expectedFrames;
  int expectedWidth;
  int expectedHeight;
  bool problem;
};

TEST(BenchMode, ReadsFramesAndSizeAndRefusesAnythingElse) {
  // The rows mark the limits of the inputs: frames are taken from 1 to 1000000, the width from 16
  // and the height up to 8192. Text left over after a number is refused, such as "20x" or
  // "640x480x2".
  const BenchCase cases[] = {
      {nullptr, "640x480", 0, 0, 0, false},  // no frames: not benchmarking, size ignored
      {"200", nullptr, 200, 0, 0, false},
      {"200", "640x480", 200, 640, 480, false},
      {"1", "16x8192", 1, 16, 8192, false},
      {"0", nullptr, 0, 0, 0, true},
      {"1000001", nullptr, 0, 0, 0, true},
      {"-5", nullptr, 0, 0, 0, true},
      {"20x", nullptr, 0, 0, 0, true},
      {"", nullptr, 0, 0, 0, true},
      {"99999999999999999999", nullptr, 0, 0, 0, true},
      {"200", "640", 200, 0, 0, true},
      {"200", "640x", 200, 0, 0, true},
      {"200", "15x480", 200, 0, 0, true},
      {"200", "640x8193", 200, 0, 0, true},
      {"200", "640x480x2", 200, 0, 0, true},
  };
  for (const BenchCase& c : cases) {
    // The trace names both inputs, so a failing row can be told apart from the others.
    SCOPED_TRACE(std::string(c.frames ? c.frames : "(unset)") + " / " +
                 (c.size ? c.size : "(unset)"));
    const BenchRun run = readBenchRun(c.frames, c.size);
    EXPECT_EQ(run.frames, c.expectedFrames);
    EXPECT_EQ(run.width, c.expectedWidth);
    EXPECT_EQ(run.height, c.expectedHeight);
    EXPECT_EQ(!run.problem.empty(), c.problem);
  }
}

TEST(BenchMode, ReportGivesTheRateOverTheTimedFrames) {
  // The rate divides all 200 frames by 2.5 s, giving 80.0. The row with 0.0 s shows that zero time
  // gives 0.0 fps.
  EXPECT_EQ(benchReport(200, 199, 640, 480, 2.5, 0.62),
            "bench: 200 frames (199 shown) at 640x480 in 2.50 s: 80.0 fps; first frame after "
            "0.62 s");
  EXPECT_EQ(benchReport(10, 10, 64, 48, 0.0, 0.0),
            "bench: 10 frames (10 shown) at 64x48 in 0.00 s: 0.0 fps; first frame after 0.00 s");
}

}  // namespace
}  // namespace vantorix
