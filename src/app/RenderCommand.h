// `vantorix render`: plays a scene file's timeline off-screen and writes it to a video file,
// without a display.
//
//   vantorix render SCENE.vtrx -o OUT.avi [--size WxH] [--fps N] [--frames N]
//                   [--codec NAME] [--quality Q] [--reader full|sequence|demo] [--seed N]
//   vantorix render --list-codecs
//
// One timeline step per rendered frame, exactly as playback in the window. Particles and fire
// draw their random numbers from --seed (1 unless given), so two renders of a scene with the
// same seed write the same frames. The frame count
// defaults to the scene's built length. Interrupting (SIGINT, SIGTERM) finishes the file
// with the frames written so far, so it stays playable.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "persistence/SceneFile.h"

namespace vantorix {

struct RenderOptions {
  std::string scenePath;
  std::string outputPath;
  int width = 640;   // pixels
  int height = 480;  // pixels
  int framesPerSecond = 25;
  int frames = -1;    // -1: the scene's built length
  std::string codec;  // empty: uncompressed for AVI, H.264 (else MPEG-4) for MP4 and MKV
  int quality = 75;   // 0..100
  SceneReader reader = SceneReader::Full;  // built-in sequences and the demo have their own shape
  uint32_t seed = 1;                       // of the particles' and the fire's random numbers
};

// Parses the arguments after "render"; false with a message on `err` when they are wrong.
bool parseRenderArguments(const std::vector<std::string>& arguments, RenderOptions& options,
                          bool& listOnly, std::ostream& err);

// Renders and writes; returns the exit code (0 done, 1 failed, 130 interrupted).
int runRender(const RenderOptions& options, std::ostream& out, std::ostream& err);

// The whole subcommand: 0, 1, 2 for wrong arguments, 130 when interrupted.
int runRenderCommand(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err);

}  // namespace vantorix
