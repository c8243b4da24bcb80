// Compressors: the video encoders the linked FFmpeg offers for each container, the user's
// choice among them, and the chooser interface the video writer asks at open time.
//
// The chooser is the seam to the desktop: the Qt program shows CompressorDialog, tests and the
// batch renderer use ScriptedCompressorChooser. The last accepted choice is kept in the
// settings under section "Compressor".
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantorix {

class Shell;

enum class VideoContainer { Avi, Mp4, Matroska };

// Picks the container from the file name's extension (any case); nullopt for other names.
std::optional<VideoContainer> containerForFileName(const std::string& fileName);
const char* containerMuxerName(VideoContainer container);  // "avi", "mp4", "matroska"
const char* containerTitle(VideoContainer container);      // "AVI", "MP4", "Matroska"

struct CompressorInfo {
  std::string name;         // FFmpeg encoder name: "rawvideo", "mjpeg", "libx264" ...
  std::string title;        // what the dialog shows: "Motion JPEG"
  std::string description;  // FFmpeg's long name of the encoder
  bool lossless = false;
  bool usesQuality = false;    // a quality setting means something to it
  bool usesKeyFrames = false;  // it can make frames that are not key frames
  bool usesDataRate = false;   // it can aim at a data rate
};

struct CompressorChoice {
  std::string codec = "rawvideo";  // encoder name, or FFmpeg's codec name ("h264")
  int quality = 75;                // 0 (smallest) .. 100 (best)
  int keyFrameEvery = 1;           // frames; 1 makes every frame a key frame
  int dataRateKBps = 0;            // kilobytes per second; 0: aim at the quality instead
};

constexpr int kMaxQuality = 100;
constexpr int kMaxKeyFrameEvery = 1000;
constexpr int kMaxDataRateKBps = 1000000;

// Encoders of this FFmpeg build that the container accepts, best known first.
std::vector<CompressorInfo> availableCompressors(VideoContainer container);

// The entry of `available` a choice names (by encoder or codec name), or nullptr.
const CompressorInfo* findCompressor(const std::vector<CompressorInfo>& available,
                                     const std::string& codec);

// Every compressor any container offers, with the containers in the description; for
// `vantorix render --list-codecs`.
struct CodecListing {
  std::string name;
  std::string description;
};
std::vector<CodecListing> listCodecs();

// The last accepted choice, clamped to the valid ranges; the defaults when none is stored.
CompressorChoice loadCompressorChoice(const Shell& shell);
void saveCompressorChoice(Shell& shell, const CompressorChoice& choice);
CompressorChoice clampedChoice(CompressorChoice choice);

class CompressorChooser {
 public:
  virtual ~CompressorChooser() = default;
  // Offers `available` with `suggested` preselected. Returns the choice, or nullopt when the
  // user cancels.
  virtual std::optional<CompressorChoice> choose(const std::vector<CompressorInfo>& available,
                                                 const CompressorChoice& suggested) = 0;
};

// Answers without asking: a fixed choice, the suggested one, or "cancelled".
class ScriptedCompressorChooser : public CompressorChooser {
 public:
  enum class Answer { Fixed, Suggested, Cancel };

  static ScriptedCompressorChooser byName(const std::string& codec);
  static ScriptedCompressorChooser fixed(const CompressorChoice& choice);
  static ScriptedCompressorChooser suggested();
  static ScriptedCompressorChooser cancelling();

  std::optional<CompressorChoice> choose(const std::vector<CompressorInfo>& available,
                                         const CompressorChoice& suggestion) override;

  // What the last call was offered; tests read these.
  int timesAsked = 0;
  std::vector<CompressorInfo> lastOffered;
  CompressorChoice lastSuggested;

 private:
  ScriptedCompressorChooser(Answer answer, CompressorChoice choice)
      : answer_(answer), choice_(std::move(choice)) {}
  Answer answer_;
  CompressorChoice choice_;
};

}  // namespace vantorix
