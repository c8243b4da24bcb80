/*
 * Works out which encoders of the loaded FFmpeg can be offered for a container, matches a stored
 * or typed codec name to one of them, and keeps the user's choice in the settings.
 * availableCompressors filters the fixed table by whether this build has each encoder and whether
 * the container's muxer accepts its codec. findCompressor and listCodecs work on those filtered
 * lists. ScriptedCompressorChooser answers in place of the dialog and records what it was offered.
 */
#include "export/Compressors.h"

#include <algorithm>
#include <cctype>

#include "export/FfmpegLibraries.h"
#include "platform/Shell.h"

namespace vantorix {

namespace {

// The encoders worth offering, in the order the dialog lists them. Hardware encoders and
// FFmpeg's many niche formats are left out: they fail on ordinary frame sizes or machines.
const CompressorInfo kKnownCompressors[] = {
    {"rawvideo", "Full Frames (Uncompressed)", "", true, false, false, false},
    {"mjpeg", "Motion JPEG", "", false, true, false, true},
    {"mpeg4", "MPEG-4 Part 2", "", false, true, true, true},
    {"libx264", "H.264", "", false, true, true, true},
    {"ffv1", "FFV1 (lossless)", "", true, false, true, false},
    {"huffyuv", "HuffYUV (lossless)", "", true, false, false, false},
    {"utvideo", "Ut Video (lossless)", "", true, false, false, false},
};

// The one settings section holding all four compressor keys.
const char kSection[] = "Compressor";

// Each char goes through unsigned char because std::tolower is undefined for negative values other
// than EOF.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The size test comes first so the subtraction cannot wrap when the tail is longer than the text.
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool containerAccepts(VideoContainer container, const AVCodec* encoder) {
  // Matroska takes raw RGB only in its compatibility mode, which players rarely read.
  if (container == VideoContainer::Matroska && encoder->id == AV_CODEC_ID_RAWVIDEO) return false;
  // avformat_query_codec returns 1 only when the muxer can store the codec. Both 0 and a negative
  // "unknown" answer reject the encoder, as does a muxer this build lacks.
  const AVOutputFormat* format =
      ffmpeg::av_guess_format(containerMuxerName(container), nullptr, nullptr);
  return format && ffmpeg::avformat_query_codec(format, encoder->id, FF_COMPLIANCE_NORMAL) == 1;
}

}  // namespace

// Lowercasing first makes "CLIP.MKV" Matroska, while "clip.avi.tmp" yields nullopt.
std::optional<VideoContainer> containerForFileName(const std::string& fileName) {
  const std::string name = lowerCase(fileName);
  if (endsWith(name, ".avi")) return VideoContainer::Avi;
  if (endsWith(name, ".mp4")) return VideoContainer::Mp4;
  if (endsWith(name, ".mkv")) return VideoContainer::Matroska;
  return std::nullopt;
}

// Matroska breaks out to the final return, so an out-of-range enum value also gets "Matroska".
const char* containerTitle(VideoContainer container) {
  switch (container) {
    case VideoContainer::Avi:
      return "AVI";
    case VideoContainer::Mp4:
      return "MP4";
    case VideoContainer::Matroska:
      break;
  }
  return "Matroska";
}

const char* containerMuxerName(VideoContainer container) {
  switch (container) {
    case VideoContainer::Avi:
      return "avi";
    case VideoContainer::Mp4:
      return "mp4";
    case VideoContainer::Matroska:
      return "matroska";
  }
  // Reached only for an out-of-range enum value.
  return "avi";
}

std::vector<CompressorInfo> availableCompressors(VideoContainer container) {
  if (!ffmpegLoaded()) return {};  // no encoder can be offered; writing says why
  std::vector<CompressorInfo> available;
  for (const CompressorInfo& known : kKnownCompressors) {
    // Encoders missing from this build are skipped, and the table order is kept. The description
    // is FFmpeg's long name, or the short name when there is none.
    const AVCodec* encoder = ffmpeg::avcodec_find_encoder_by_name(known.name.c_str());
    if (!encoder || !containerAccepts(container, encoder)) continue;
    CompressorInfo info = known;
    info.description = encoder->long_name ? encoder->long_name : encoder->name;
    available.push_back(info);
  }
  return available;
}

const CompressorInfo* findCompressor(const std::vector<CompressorInfo>& available,
                                     const std::string& codec) {
  // The table's names are lowercase, so "MJPEG" matches. An exact encoder name wins over a
  // codec-name match. The returned pointer points into `available` and lives only as long as that
  // vector.
  const std::string wanted = lowerCase(codec);
  for (const CompressorInfo& info : available)
    if (info.name == wanted) return &info;
  // A codec name ("h264") picks the first encoder that produces it.
  for (const CompressorInfo& info : available) {
    const AVCodec* encoder = ffmpeg::avcodec_find_encoder_by_name(info.name.c_str());
    // avcodec_get_name gives the codec's name for the id, so "h264" finds the first listed encoder
    // producing it, such as libx264.
    if (encoder && wanted == ffmpeg::avcodec_get_name(encoder->id)) return &info;
  }
  return nullptr;
}

std::vector<CodecListing> listCodecs() {
  // Filters the table once per compressor and container, 21 times in all. An encoder offered for
  // AVI and Matroska ends up as "<title> - <long name> [avi, mkv]". Without FFmpeg every list is
  // empty, and so is the listing.
  const VideoContainer containers[] = {VideoContainer::Avi, VideoContainer::Mp4,
                                       VideoContainer::Matroska};
  const char* extensions[] = {"avi", "mp4", "mkv"};
  std::vector<CodecListing> listing;
  for (const CompressorInfo& known : kKnownCompressors) {
    std::string accepted;
    std::string description;
    for (int i = 0; i < 3; ++i) {
      const auto offered = availableCompressors(containers[i]);
      const CompressorInfo* info = findCompressor(offered, known.name);
      if (!info) continue;
      accepted += (accepted.empty() ? "" : ", ") + std::string(extensions[i]);
      description = info->title + " - " + info->description;
    }
    if (!accepted.empty()) listing.push_back({known.name, description + " [" + accepted + "]"});
  }
  return listing;
}

// Quality is kept to 0..100, key frames to 1..1000 and the data rate to 0..1000000; a stored
// keyFrameEvery of 0 becomes 1.
CompressorChoice clampedChoice(CompressorChoice choice) {
  choice.quality = std::clamp(choice.quality, 0, kMaxQuality);
  choice.keyFrameEvery = std::clamp(choice.keyFrameEvery, 1, kMaxKeyFrameEvery);
  choice.dataRateKBps = std::clamp(choice.dataRateKBps, 0, kMaxDataRateKBps);
  return choice;
}

CompressorChoice loadCompressorChoice(const Shell& shell) {
  const CompressorChoice defaults;
  CompressorChoice choice;
  choice.codec = shell.profileString(kSection, "Codec", defaults.codec);
  // An empty stored codec falls back to "rawvideo". Whether this build offers the codec is not
  // checked here.
  if (choice.codec.empty()) choice.codec = defaults.codec;
  choice.quality = shell.profileInt(kSection, "Quality", defaults.quality);
  choice.keyFrameEvery = shell.profileInt(kSection, "KeyFrameEvery", defaults.keyFrameEvery);
  choice.dataRateKBps = shell.profileInt(kSection, "DataRate", defaults.dataRateKBps);
  return clampedChoice(choice);
}

// Values are written as given; loadCompressorChoice clamps them when they are read back.
void saveCompressorChoice(Shell& shell, const CompressorChoice& choice) {
  shell.writeProfileString(kSection, "Codec", choice.codec);
  shell.writeProfileInt(kSection, "Quality", choice.quality);
  shell.writeProfileInt(kSection, "KeyFrameEvery", choice.keyFrameEvery);
  shell.writeProfileInt(kSection, "DataRate", choice.dataRateKBps);
}

// Only the codec is set; quality, key frames and data rate keep their defaults.
ScriptedCompressorChooser ScriptedCompressorChooser::byName(const std::string& codec) {
  CompressorChoice choice;
  choice.codec = codec;
  return ScriptedCompressorChooser(Answer::Fixed, choice);
}

ScriptedCompressorChooser ScriptedCompressorChooser::fixed(const CompressorChoice& choice) {
  return ScriptedCompressorChooser(Answer::Fixed, choice);
}

ScriptedCompressorChooser ScriptedCompressorChooser::suggested() {
  return ScriptedCompressorChooser(Answer::Suggested, {});
}

ScriptedCompressorChooser ScriptedCompressorChooser::cancelling() {
  return ScriptedCompressorChooser(Answer::Cancel, {});
}

// The call is recorded before answering, so a cancelled call is counted too.
std::optional<CompressorChoice> ScriptedCompressorChooser::choose(
    const std::vector<CompressorInfo>& available, const CompressorChoice& suggestion) {
  ++timesAsked;
  lastOffered = available;
  lastSuggested = suggestion;
  switch (answer_) {
    case Answer::Fixed:
      return choice_;
    case Answer::Suggested:
      return suggestion;
    case Answer::Cancel:
      break;
  }
  return std::nullopt;
}

}  // namespace vantorix
