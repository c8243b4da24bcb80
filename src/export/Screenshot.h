// Screenshot: the 24-bit BMP file of one captured frame, and the pieces the clipboard copy
// shares with it.
//
// A capture is W x H pixels, W the view's client width rounded down to a multiple of 4,
// H the client height, blue-green-red, bottom row first (what glReadPixels gives after the
// red and blue bytes are swapped).
//
// Saving never destroys an existing file: the bytes go to a temporary file in the same folder
// which then replaces the target by a rename. On failure the target is untouched, the
// temporary file is removed and the reason is returned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/BitmapHeader.h"

namespace vantorix {

constexpr int32_t kScreenshotPelsPerMeter = 2952;

struct CapturedFrame {
  int width = 0;             // pixels, a multiple of 4
  int height = 0;            // pixels
  std::vector<uint8_t> bgr;  // width x height x 3 bytes, bottom row first
};

// The capture size for a view client area: width rounded down to a multiple of 4.
CapturedFrame makeCaptureFor(int clientWidth, int clientHeight);

// glReadPixels delivers red-green-blue; bitmaps want blue-green-red.
void swapRedAndBlue(std::vector<uint8_t>& pixels);

BitmapInfoHeader screenshotInfoHeader(int width, int height);

// The 14-byte file header: "BM", whole file size, two reserved zeros, pixel offset 54.
std::vector<uint8_t> bmpFileHeader(int width, int height);

// The whole BMP file: file header, info header, pixels.
std::vector<uint8_t> bmpFileBytes(const CapturedFrame& frame);

// The clipboard's CF_DIB block: info header then pixels, no file header.
std::vector<uint8_t> dibBlockBytes(const CapturedFrame& frame);

// Writes `bytes` to `path` through a temporary file and a rename. Returns false and sets
// `error` (when given) if anything fails; the old file at `path`, if any, is then unchanged.
bool replaceFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                           std::string* error = nullptr);

// Saves the frame as a BMP file. A frame whose pixel count does not match its size is refused.
bool saveBmpFile(const std::string& path, const CapturedFrame& frame, std::string* error = nullptr);

}  // namespace vantorix
