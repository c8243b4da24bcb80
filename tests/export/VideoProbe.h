// Helpers of the export tests: a scratch folder, test frames, and an outside look at the
// written files through ffprobe, ffmpeg and ImageMagick.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace vantorix::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantorix-export-XXXXXX");
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Output of a shell command; the names handed in are scratch paths without quotes in them.
inline std::string runCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  pclose(pipe);
  return output;
}

inline std::string quoted(const std::string& path) {
  return "'" + path + "'";
}

// The value of the first `"key": value` in ffprobe's JSON, without quotes; empty if absent.
inline std::string jsonValue(const std::string& json, const std::string& key, size_t from = 0) {
  const std::string needle = "\"" + key + "\": ";
  const size_t at = json.find(needle, from);
  if (at == std::string::npos) return "";
  size_t begin = at + needle.size();
  if (json[begin] == '"') {
    const size_t end = json.find('"', begin + 1);
    return json.substr(begin + 1, end - begin - 1);
  }
  const size_t end = json.find_first_of(",\n}", begin);
  return json.substr(begin, end - begin);
}

inline int countOf(const std::string& text, const std::string& needle) {
  int count = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    ++count;
  return count;
}

struct ProbedVideo {
  int streams = 0;
  std::string codec;
  int width = 0;
  int height = 0;
  std::string frameRate;  // "25/1"
  int frames = 0;         // decoded frames
  int packets = 0;
  int keyPackets = 0;
  std::vector<int> packetTimes;  // presentation times in frames, in file order
  int headerFrames = 0;          // the stream's frame count as its header states it
};

inline ProbedVideo probeVideo(const std::string& path) {
  ProbedVideo video;
  const std::string streams =
      runCommand("ffprobe -v error -count_frames -count_packets -show_streams -of json " +
                 quoted(path) + " 2>/dev/null");
  video.streams = countOf(streams, "\"codec_type\": ");
  video.codec = jsonValue(streams, "codec_name");
  video.width = std::atoi(jsonValue(streams, "width").c_str());
  video.height = std::atoi(jsonValue(streams, "height").c_str());
  video.frameRate = jsonValue(streams, "r_frame_rate");
  video.frames = std::atoi(jsonValue(streams, "nb_read_frames").c_str());
  video.headerFrames = std::atoi(jsonValue(streams, "nb_frames").c_str());
  const std::string packets =
      runCommand("ffprobe -v error -select_streams v:0 -show_entries packet=pts,flags -of json " +
                 quoted(path) + " 2>/dev/null");
  video.packets = countOf(packets, "\"flags\": ");
  video.keyPackets = countOf(packets, "\"flags\": \"K");
  for (size_t at = packets.find("\"pts\": "); at != std::string::npos;
       at = packets.find("\"pts\": ", at + 1))
    video.packetTimes.push_back(std::atoi(jsonValue(packets, "pts", at).c_str()));
  return video;
}

// The first frame decoded to rgb24, width x height x 3 bytes, top row first.
inline std::vector<uint8_t> firstFrameRgb(const std::string& path) {
  const std::string bytes = runCommand("ffmpeg -v error -i " + quoted(path) +
                                       " -frames:v 1 -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

struct Rgb {
  int r, g, b;
};

inline Rgb pixelAt(const std::vector<uint8_t>& rgb, int width, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * width + x) * 3;
  if (at + 2 >= rgb.size()) return {-1, -1, -1};
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

inline bool isReddish(Rgb p) {
  return p.r > 200 && p.g < 60 && p.b < 60;
}
inline bool isBluish(Rgb p) {
  return p.b > 200 && p.r < 60 && p.g < 60;
}

// A bottom-up BGR frame whose top half is red and bottom half blue, as the view delivers
// it: the first rows in memory are the bottom of the picture.
inline std::vector<uint8_t> redOverBlueFrame(int width, int height) {
  std::vector<uint8_t> bgr(static_cast<size_t>(width) * height * 3);
  for (int row = 0; row < height; ++row) {
    const bool bottomHalf = row < height / 2;  // row 0 is the bottom of the picture
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = &bgr[(static_cast<size_t>(row) * width + x) * 3];
      pixel[0] = bottomHalf ? 255 : 0;  // blue
      pixel[1] = 0;
      pixel[2] = bottomHalf ? 0 : 255;  // red
    }
  }
  return bgr;
}

}  // namespace vantorix::testing
