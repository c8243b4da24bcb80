// AviWriter: turns equally sized 24-bit frames into one video file with a single video stream,
// compressed with the encoder the user picks when the file is opened.
//
// Calling order for one export: set frameRate and fileName, ensureAviExtension, setFrameSize,
// open, writeFrame for each frame, close. Frames are bitmapHeader.sizeImage bytes: height rows
// of width x 3 bytes, blue-green-red, bottom row first; the video comes out upright.
//
// The container follows the extension: ".avi" (OpenDML index once the file passes 1 GB),
// ".mp4" or ".mkv"; other names fail at open like a file type without a handler.
//
// Every failure is shown at once in a message box through the shell with a fixed text (or,
// for the tools, a text with FFmpeg's reason in it); the caller only learns 1 (success) or 0.
// Whatever open created stays held until close, which releases everything and may be called
// at any time, also twice; the destructor calls it too.
#pragma once

#include <functional>
#include <string>

#include "export/BitmapHeader.h"
#include "export/Compressors.h"

struct AVFormatContext;
struct AVStream;

namespace vantorix {

class Shell;

// The steps of open and writeFrame that can fail, each with its own message.
enum class AviStep {
  OpenFile,
  CreateStream,
  MakeCompressedStream,
  SetFormat,
  WriteFrame,
  Finish,  // the trailer at close
};

class AviWriter {
 public:
  AviWriter(Shell& shell, CompressorChooser& chooser);
  ~AviWriter();
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;

  std::string fileName = "Untitled.avi";  // path of the video file
  int frameRate = 30;                     // frames per second; the stream's scale is 1
  BitmapInfoHeader bitmapHeader;          // format of every frame, filled by setFrameSize
  int frameIndex = 0;                     // position of the next frame; meaningful after open
  // The tools' wording instead of the desktop's fixed texts: the container by its own name,
  // the reason FFmpeg or the system gives, and `messageName` (when set) for the file, as a
  // tool writes to a temporary file that stands for the output.
  bool toolMessages = false;
  std::string messageName;

  // Appends ".avi" unless the file name already ends in ".avi" (any case).
  void ensureAviExtension();
  // Takes the view's client size; width and height are rounded down to multiples of 4.
  void setFrameSize(int clientWidth, int clientHeight);
  // 1 on success; 0 after a message box, or silently when the user cancels the chooser.
  int open();
  // Writes bitmapHeader.sizeImage bytes as the frame at frameIndex, then advances frameIndex
  // whether or not the write succeeded. 1 on success, 0 after a message box.
  int writeFrame(const uint8_t* pixels);
  // Finishes the file (index, trailer, flush) and releases everything. 1, or 0 after a
  // message when the end of the file could not be written (a full disk): the file is then
  // cut short.
  int close();

  // Test seam: asked before each step (frameIndex is the frame about to be written, else -1);
  // a negative FFmpeg error code makes the step fail as if FFmpeg had returned it, 0 lets it run.
  std::function<int(AviStep step, int frameIndex)> injectFault;

 private:
  struct CompressedStream;

  int fail(const std::string& message);
  // The tools' text for a failed step: what failed, for which file, and FFmpeg's reason.
  int failStep(const std::string& desktopText, const std::string& what, int averror);
  std::string shownName() const;
  int injected(AviStep step, int index = -1) const;
  bool createFile(std::string& message);
  bool createStream(std::string& message);
  bool makeCompressedStream(const CompressorChoice& choice, std::string& message);
  bool setStreamFormat();
  bool encodeFrame(const uint8_t* pixels, int index);
  bool writeUncompressed(const uint8_t* pixels, int index);
  bool compressAndWrite(const uint8_t* pixels, int index);
  bool drainEncoder();
  bool fileHasFailed() const;

  Shell& shell_;
  CompressorChooser& chooser_;
  AVFormatContext* aviFile_ = nullptr;            // the file opened for writing
  AVStream* rawStream_ = nullptr;                 // the video stream in the file
  CompressedStream* compressedStream_ = nullptr;  // encoder and conversion; frames go here
  bool headerWritten_ = false;
  int lastError_ = 0;  // FFmpeg's code for the last failed call, 0 when it gave none
};

// The message for a failed file creation, with the reason FFmpeg's error code maps to.
std::string aviOpenFailureMessage(const std::string& fileName, int averror);
// The message for a compressor that could not be set up, by FFmpeg's error code.
std::string compressedStreamFailureMessage(int averror);

}  // namespace vantorix
