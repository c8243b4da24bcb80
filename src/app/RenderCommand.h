// `vantorix render`: plays a scene file off-screen and writes it to a video file, without a
// display.
//
//   vantorix render SCENE.vtrx -o OUT.avi [--size WxH] [--fps N] [--frames N]
//                   [--start N] [--end M] [--codec NAME] [--quality Q]
//                   [--reader full|sequence|demo] [--seed N]
//   vantorix render --list-codecs
//
// Playback starts as the desktop's "Generate Avi" starts it ("Play Sequece": the timeline,
// the camera path, the flights, shots and key fire), one animation step per frame, through
// the same frame loop, so both write the same frames. The frame count comes from the same
// sources as the desk's unless --frames gives it. --start and --end write only frames N..M
// (counted from 0, both included): the frames before N are played but not written, so the
// pieces of a split run are the frames of the whole run. Particles and fire draw their random
// numbers from --seed (1 unless given), so two renders of a scene with the same seed write
// the same frames. Without --reader the reader the file was written for is found.
//
// Nothing is written until the codec, the container and the size are known to work; the
// video goes to a temporary file beside the output and replaces it only when complete, so a
// failed render leaves an existing file as it was. Interrupting (SIGINT, SIGTERM) abandons
// the frame being drawn and finishes the file with the frames written so far, so it stays
// playable; the exit status is then 130 or 143.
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
  int frames = -1;    // -1: from the scene, as the desktop's export counts them
  int start = 0;      // first frame written, counted from 0
  int end = -1;       // last frame written; -1: the sequence's last
  std::string codec;  // empty: uncompressed for AVI, H.264 (else MPEG-4) for MP4 and MKV
  int quality = 75;   // 0..100
  SceneReader reader = SceneReader::Full;  // built-in sequences and the demo have their own shape
  bool readerGiven = false;                // without --reader, the file's own is found
  uint32_t seed = 1;                       // of the particles' and the fire's random numbers
};

// Parses the arguments after "render"; false with a message on `err` when they are wrong.
bool parseRenderArguments(const std::vector<std::string>& arguments, RenderOptions& options,
                          bool& listOnly, std::ostream& err);

// Renders and writes; returns the exit code (0 done, 1 failed, 2 a codec this container cannot
// have or an output that is not a regular file, 130 or 143 interrupted).
int runRender(const RenderOptions& options, std::ostream& out, std::ostream& err);

// The whole subcommand: 0, 1, 2 for wrong arguments, 130 or 143 when interrupted.
int runRenderCommand(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err);

}  // namespace vantorix
