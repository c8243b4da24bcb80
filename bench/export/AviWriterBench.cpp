// Video writer speed against the ffmpeg command line encoding the same bytes.
//
// Each run writes 300 frames of 640 x 480 (30 distinct moving gradients, cycled) with Motion
// JPEG and with full uncompressed frames. The ffmpeg runs read the same bytes from standard
// input: ffmpeg -f rawvideo -pix_fmt bgr24 -s 640x480 -r 30 -i - -c:v mjpeg -pix_fmt yuvj420p
// -q:v 9 (the writer's default quality), and -c:v rawvideo. Compare the real times.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "export/AviWriter.h"
#include "platform/HeadlessShell.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 300;
constexpr int kDistinctFrames = 30;
constexpr size_t kFrameBytes = size_t{kWidth} * kHeight * 3;

std::vector<std::vector<uint8_t>> makeFrames() {
  std::vector<std::vector<uint8_t>> frames(kDistinctFrames, std::vector<uint8_t>(kFrameBytes));
  for (int f = 0; f < kDistinctFrames; ++f)
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        uint8_t* p = &frames[f][(size_t(y) * kWidth + x) * 3];
        p[0] = static_cast<uint8_t>(x + 4 * f);
        p[1] = static_cast<uint8_t>(y - 2 * f);
        p[2] = static_cast<uint8_t>((x ^ y) + f);
      }
  return frames;
}

const std::vector<std::vector<uint8_t>>& frames() {
  static const auto all = makeFrames();
  return all;
}

std::string scratchFolder() {
  static const std::string folder = [] {
    std::string pattern = std::filesystem::temp_directory_path() / "vantorix-bench-XXXXXX";
    return std::string(mkdtemp(pattern.data()));
  }();
  return folder;
}

// The 300 frames as one raw file, fed to ffmpeg's standard input.
const std::string& rawInput() {
  static const std::string path = [] {
    const std::string name = scratchFolder() + "/frames.bgr";
    std::ofstream out(name, std::ios::binary);
    for (int i = 0; i < kFrames; ++i)
      out.write(reinterpret_cast<const char*>(frames()[i % kDistinctFrames].data()), kFrameBytes);
    return name;
  }();
  return path;
}

void BM_AviWriter(benchmark::State& state, const char* codec) {
  const std::string path = scratchFolder() + "/writer.avi";
  frames();
  for (auto _ : state) {
    vantorix::HeadlessShell shell;
    auto chooser = vantorix::ScriptedCompressorChooser::byName(codec);
    vantorix::AviWriter writer(shell, chooser);
    writer.fileName = path;
    writer.setFrameSize(kWidth, kHeight);
    if (!writer.open()) state.SkipWithError("open failed");
    for (int i = 0; i < kFrames; ++i) writer.writeFrame(frames()[i % kDistinctFrames].data());
    writer.close();
    if (!shell.messages.empty()) state.SkipWithError(shell.messages.front().text.c_str());
  }
  state.SetBytesProcessed(state.iterations() * kFrames * kFrameBytes);
  std::filesystem::remove(path);
}

void BM_FfmpegCommand(benchmark::State& state, const char* codecOptions) {
  const std::string out = scratchFolder() + "/ffmpeg.avi";
  const std::string command =
      "ffmpeg -v error -y -f rawvideo -pix_fmt bgr24 -s 640x480 -r 30 -i - " +
      std::string(codecOptions) + " '" + out + "' < '" + rawInput() + "'";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("ffmpeg failed");
  state.SetBytesProcessed(state.iterations() * kFrames * kFrameBytes);
  std::filesystem::remove(out);
}

BENCHMARK_CAPTURE(BM_AviWriter, mjpeg, "mjpeg")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FfmpegCommand, mjpeg, "-c:v mjpeg -pix_fmt yuvj420p -q:v 9")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_AviWriter, rawvideo, "rawvideo")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FfmpegCommand, rawvideo, "-c:v rawvideo")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
