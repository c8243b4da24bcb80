// Pictures a failed frame comparison leaves behind, so a render fault can be looked at rather
// than guessed from numbers: the frame as rendered (actual.png) and, where the test named the
// colour it wanted, the frame as expected (expected.png) and a mask of the pixels that miss
// it (difference.png, white = missed). They go to
//
//   <build folder>/test-artefacts/<test suite>/<test name>/
//
// one set per test: the first failed comparison writes it, later ones keep it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vantorix {

// RGB bytes, rows top first.
struct RgbImage {
  int width = 0;   // pixels
  int height = 0;  // pixels
  std::vector<uint8_t> rgb;
};

// A frame as readFrameBgr gives it (rows bottom first, BGR) turned upright RGB.
RgbImage uprightRgb(const std::vector<uint8_t>& bgr, int width, int height);

// Writes `image` as a PNG file, creating the folder; false with the reason in `error`.
bool writePng(const std::filesystem::path& path, const RgbImage& image, std::string& error);

// The folder of the running test (see above); ':' and '/' of parameterised names become '_'.
// NOTE: asks GoogleTest for the running test, which must not happen while it reports a
// result (a listener's OnTestPartResult): it holds its lock then. Take the folder earlier.
std::filesystem::path artefactFolder();

// The colour a test wanted on a rectangle of the frame; x, y as the frame is read (y counted
// from the bottom row), clipped to the frame.
struct ExpectedArea {
  int x = 0;
  int y = 0;
  int width = 1;
  int height = 1;
  int r = 0, g = 0, b = 0;
  int tolerance = 0;  // per channel, inclusive
};

// Writes actual.png and, given `expected`, expected.png and difference.png into `folder`;
// false with the reason in `error` when a file could not be written.
bool writeFrameArtefacts(const std::filesystem::path& folder, const RgbImage& actual,
                         const ExpectedArea* expected, std::string& error);

}  // namespace vantorix
