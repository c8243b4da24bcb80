// AviWriter: frame size, file names, every codec in every container read back by ffprobe,
// upright pictures, the chooser and its remembered choice, and every failure message.
#include "export/AviWriter.h"

#include <gtest/gtest.h>
extern "C" {
#include <libavutil/error.h>
}
#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "VideoProbe.h"
#include "platform/HeadlessShell.h"

namespace vantorix {
namespace {

using testing::ScratchFolder;

// Both sizes are already multiples of four, so setFrameSize keeps them as they are. One 24-bit
// frame is 64 × 48 × 3 = 9216 bytes.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// findCompressor returns nullptr for a codec missing from the container's list, so this reads as
// "the container offers this codec".
bool isOffered(VideoContainer container, const std::string& codec) {
  return findCompressor(availableCompressors(container), codec) != nullptr;
}

// Opens, writes `frames` red-over-blue frames and closes; returns open's result.
int writeClip(const std::string& path, CompressorChooser& chooser, HeadlessShell& shell, int frames,
              int width = kWidth, int height = kHeight, int rate = 25) {
  AviWriter writer(shell, chooser);
  writer.fileName = path;
  writer.frameRate = rate;
  writer.setFrameSize(width, height);
  const int opened = writer.open();
  // The frame is sized from bitmapHeader, not from width and height. Odd sizes such as 1023 × 577
  // get a buffer of the rounded 1020 × 576 frame that the writer expects.
  const auto frame =
      testing::redOverBlueFrame(writer.bitmapHeader.width, writer.bitmapHeader.height);
  // When open returned 0, no frame is written. close still runs below, and it also releases a
  // writer that failed to open.
  for (int i = 0; opened && i < frames; ++i) writer.writeFrame(frame.data());
  writer.close();
  return opened;
}

// A freshly built writer has a zeroed bitmap header. The header's size stays 0 until setFrameSize
// fills it in.
TEST(AviWriterSetup, StartsWithTheDefaultNameAndRate) {
  HeadlessShell shell;
  auto chooser = ScriptedCompressorChooser::cancelling();
  AviWriter writer(shell, chooser);
  EXPECT_EQ(writer.fileName, "Untitled.avi");
  EXPECT_EQ(writer.frameRate, 30);
  EXPECT_EQ(writer.bitmapHeader.size, 0u);
  EXPECT_EQ(writer.bitmapHeader.width, 0);
}

// Each dimension drops to the multiple of four below it: 1023 becomes 1020 and 577 becomes 576.
// sizeImage is then 1020 × 3 × 576 = 1,762,560 bytes. At 24 bits, a row of a width divisible by
// four is 3060 bytes, itself a multiple of four, so no row padding enters the count.
TEST(AviWriterSetup, FrameSizeRoundsDownToMultiplesOfFour) {
  HeadlessShell shell;
  auto chooser = ScriptedCompressorChooser::cancelling();
  AviWriter writer(shell, chooser);
  writer.setFrameSize(1023, 577);
  const BitmapInfoHeader& h = writer.bitmapHeader;
  EXPECT_EQ(h.size, 40u);
  EXPECT_EQ(h.width, 1020);
  EXPECT_EQ(h.height, 576);
  EXPECT_EQ(h.planes, 1);
  EXPECT_EQ(h.bitCount, 24);
  EXPECT_EQ(h.compression, kBiRgb);
  EXPECT_EQ(h.sizeImage, 1020u * 3u * 576u);
  EXPECT_EQ(h.xPelsPerMeter, 0);
  EXPECT_EQ(h.clrUsed, 0u);
}

// The extension test applies only to the last path component and ignores case. "movies.avi/clip"
// and "clip.avi.bak" still gain ".avi", while "CLIP.AVI" and ".Avi" are left alone.
TEST(AviWriterSetup, EnsureAviExtensionLooksAtTheFileNameOnly) {
  const struct {
    const char* given;
    const char* expected;
  } cases[] = {
      {"clip", "clip.avi"},
      {"/home/david/clip", "/home/david/clip.avi"},  // "avi" in a folder name
      {"movies.avi/clip", "movies.avi/clip.avi"},
      {"clipavi", "clipavi.avi"},
      {"clip.avi.bak", "clip.avi.bak.avi"},
      {"CLIP", "CLIP.avi"},
      {"clip.avi", "clip.avi"},
      {"CLIP.AVI", "CLIP.AVI"},
      {"/home/david/clip.Avi", "/home/david/clip.Avi"},
  };
  HeadlessShell shell;
  auto chooser = ScriptedCompressorChooser::cancelling();
  for (const auto& c : cases) {
    // A new writer for each case keeps one case's fileName from leaking into the next.
    AviWriter writer(shell, chooser);
    writer.fileName = c.given;
    writer.ensureAviExtension();
    EXPECT_EQ(writer.fileName, c.expected) << c.given;
  }
}

// The uncompressed entry must come first, since the chooser and the listing both lead with it.
TEST(Compressors, AviOffersTheCommonCodecsOfThisBuild) {
  const auto offered = availableCompressors(VideoContainer::Avi);
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered.front().name, "rawvideo");
  EXPECT_EQ(offered.front().title, "Full Frames (Uncompressed)");
  for (const char* codec : {"mjpeg", "mpeg4", "ffv1", "huffyuv"})
    EXPECT_TRUE(isOffered(VideoContainer::Avi, codec)) << codec;
  // Looking up "h264" must land on the same entry as "libx264". In a build with neither codec,
  // both lookups give nullptr and the check still holds.
  EXPECT_EQ(findCompressor(offered, "h264"), findCompressor(offered, "libx264"));
  EXPECT_EQ(findCompressor(offered, "nosuchcodec"), nullptr);
}

// Every listed codec can be written to AVI, so each description must name "avi" among its
// containers.
TEST(Compressors, ListingNamesEveryCodecWithItsContainers) {
  const auto listing = listCodecs();
  ASSERT_FALSE(listing.empty());
  EXPECT_EQ(listing.front().name, "rawvideo");
  for (const auto& entry : listing) {
    EXPECT_FALSE(entry.description.empty()) << entry.name;
    EXPECT_NE(entry.description.find("avi"), std::string::npos) << entry.name;
  }
}

// One parameter of the codec table. The extension is used in the scratch file name, and the
// container selects which compressor list the case came from.
struct CodecCase {
  std::string extension;
  VideoContainer container;
  std::string codec;
};

// Lets gtest print a failing parameter as "avi/mjpeg" instead of raw bytes.
void PrintTo(const CodecCase& c, std::ostream* out) {
  *out << c.extension << "/" << c.codec;
}

// Every encoder each container offers in this FFmpeg build.
std::vector<CodecCase> offeredCodecCases() {
  const std::pair<const char*, VideoContainer> containers[] = {{"avi", VideoContainer::Avi},
                                                               {"mp4", VideoContainer::Mp4},
                                                               {"mkv", VideoContainer::Matroska}};
  std::vector<CodecCase> cases;
  // The table gets one case per offered codec per container, so its size follows whatever the
  // linked FFmpeg build provides.
  for (const auto& [extension, container] : containers)
    for (const CompressorInfo& info : availableCompressors(container))
      cases.push_back({extension, container, info.name});
  return cases;
}

// An empty fixture; its parameters come from offeredCodecCases through the instantiation below.
class CodecTable : public ::testing::TestWithParam<CodecCase> {};

// Every codec the container offers writes one upright video stream that ffprobe reads back
// with the frame size, rate and frame count, every packet a key frame at default settings.
TEST_P(CodecTable, WritesAReadableUprightStream) {
  const CodecCase& c = GetParam();
  ScratchFolder folder;
  const std::string path = folder.file("clip." + c.extension);
  HeadlessShell shell;
  auto chooser = ScriptedCompressorChooser::byName(c.codec);
  constexpr int kFrames = 7;
  // Seven frames at the default 64 × 48, at 25 frames per second.
  ASSERT_EQ(writeClip(path, chooser, shell, kFrames), 1);
  // gtest evaluates the streamed text only when the expectation fails. front() is therefore read
  // only when messages is non-empty.
  EXPECT_TRUE(shell.messages.empty()) << shell.messages.front().text;

  const auto video = testing::probeVideo(path);
  EXPECT_EQ(video.streams, 1);
  // ffprobe reports streams from the libx264 encoder under the codec name "h264".
  EXPECT_EQ(video.codec, c.codec == "libx264" ? "h264" : c.codec);
  EXPECT_EQ(video.width, kWidth);
  EXPECT_EQ(video.height, kHeight);
  EXPECT_EQ(video.frameRate, "25/1");
  EXPECT_EQ(video.frames, kFrames);
  EXPECT_EQ(video.packets, kFrames);
  // With the chooser's default settings, every packet is a key frame, so key packets equal frames.
  EXPECT_EQ(video.keyPackets, kFrames);

  const auto rgb = testing::firstFrameRgb(path);
  // firstFrameRgb decodes to 3 bytes per pixel: 64 × 48 × 3 = 9216 bytes.
  ASSERT_EQ(rgb.size(), static_cast<size_t>(kWidth) * kHeight * 3);
  // The top-left pixel must be red and the bottom-left (row 47) blue, as in the red-over-blue
  // source. A picture stored upside down would swap them.
  EXPECT_TRUE(testing::isReddish(testing::pixelAt(rgb, kWidth, 0, 0)));
  EXPECT_TRUE(testing::isBluish(testing::pixelAt(rgb, kWidth, 0, kHeight - 1)));
}

// Names each instance from its extension and codec joined by "_", for example "avi_mjpeg". Dots
// and slashes are kept out because gtest test names do not accept them.
INSTANTIATE_TEST_SUITE_P(Offered, CodecTable, ::testing::ValuesIn(offeredCodecCases()),
                         [](const auto& testInfo) {
                           return testInfo.param.extension + "_" + testInfo.param.codec;
                         });

TEST(Compressors, ContainersOfferTheCodecsTheyCanHold) {
  for (const char* codec : {"mjpeg", "mpeg4", "libx264"}) {
    EXPECT_TRUE(isOffered(VideoContainer::Mp4, codec)) << codec;
    EXPECT_TRUE(isOffered(VideoContainer::Matroska, codec)) << codec;
  }
  EXPECT_TRUE(isOffered(VideoContainer::Matroska, "ffv1"));
  // Uncompressed frames are offered only for AVI. Neither MP4 nor Matroska lists "rawvideo".
  EXPECT_FALSE(isOffered(VideoContainer::Mp4, "rawvideo"));
  EXPECT_FALSE(isOffered(VideoContainer::Matroska, "rawvideo"));  // VfW mode only
}

TEST(AviWriterVideo, OddViewSizeGivesTheRoundedFrame) {
  ScratchFolder folder;
  const std::string path = folder.file("odd.avi");
  HeadlessShell shell;
  auto chooser = ScriptedCompressorChooser::byName("mjpeg");
  // Here 1023 × 577 at 30 frames per second must come out as a 1020 × 576 stream, the same
  // rounding as setFrameSize.
  ASSERT_EQ(writeClip(path, chooser, shell, 2, 1023, 577, 30), 1);
  const auto video = testing::probeVideo(path);
  EXPECT_EQ(video.width, 1020);
  EXPECT_EQ(video.height, 576);
  EXPECT_EQ(video.frameRate, "30/1");
  EXPECT_EQ(video.frames, 2);
}

TEST(AviWriterVideo, KeyFrameIntervalAboveOneLeavesDeltaFrames) {
  ScratchFolder folder;
  const std::string path = folder.file("gop.avi");
  HeadlessShell shell;
  CompressorChoice choice;
  choice.codec = "mpeg4";
  // With a key frame every fifth frame, 10 frames give key frames at 0 and 5: 2 key packets out of
  // 10.
  choice.keyFrameEvery = 5;
  auto chooser = ScriptedCompressorChooser::fixed(choice);
  ASSERT_EQ(writeClip(path, chooser, shell, 10), 1);
  const auto video = testing::probeVideo(path);
  EXPECT_EQ(video.packets, 10);
  EXPECT_EQ(video.keyPackets, 2);
}

// Cancelling the chooser makes open return 0 without showing any message. The single message
// expected below comes from the later writeFrame on the closed writer.
TEST(AviWriterChooser, CancelReturnsZeroSilentlyAndCloseReleasesAll) {
  ScratchFolder folder;
  HeadlessShell shell;
  auto chooser = ScriptedCompressorChooser::cancelling();
  {
    AviWriter writer(shell, chooser);
    writer.fileName = folder.file("cancel.avi");
    writer.setFrameSize(kWidth, kHeight);
    EXPECT_EQ(writer.open(), 0);
    // close returns 1 after a cancelled open, and again when there is nothing left to release.
    EXPECT_EQ(writer.close(), 1);
    EXPECT_EQ(writer.close(), 1);  // nothing left to release
    const auto frame = testing::redOverBlueFrame(kWidth, kHeight);
    EXPECT_EQ(writer.writeFrame(frame.data()), 0);  // closed: reported, no crash
  }
  // The chooser was asked exactly once and was offered a non-empty list.
  EXPECT_EQ(chooser.timesAsked, 1);
  EXPECT_FALSE(chooser.lastOffered.empty());
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "Unable to write data to stream.");
  // A cancelled choice is not stored, so the next run gets no saved codec.
  EXPECT_FALSE(shell.hasSetting("Compressor", "Codec"));
}

// The first run stores its choice under the "Compressor" section. The second chooser only accepts
// what it is suggested, so its codec and quality must come back from the shell's stored settings.
TEST(AviWriterChooser, RemembersTheLastChoiceAsNextSuggestion) {
  ScratchFolder folder;
  HeadlessShell shell;
  CompressorChoice choice;
  choice.codec = "mjpeg";
  choice.quality = 40;
  choice.keyFrameEvery = 1;
  choice.dataRateKBps = 0;
  auto first = ScriptedCompressorChooser::fixed(choice);
  ASSERT_EQ(writeClip(folder.file("a.avi"), first, shell, 1), 1);
  EXPECT_EQ(shell.profileString("Compressor", "Codec", ""), "mjpeg");

  auto second = ScriptedCompressorChooser::suggested();
  ASSERT_EQ(writeClip(folder.file("b.avi"), second, shell, 1), 1);
  EXPECT_EQ(second.lastSuggested.codec, "mjpeg");
  EXPECT_EQ(second.lastSuggested.quality, 40);
  EXPECT_EQ(testing::probeVideo(folder.file("b.avi")).codec, "mjpeg");
}

// Loading clamps stored values: an empty codec becomes "rawvideo", quality 400 drops to 100, a
// key-frame interval of 0 rises to 1, and a data rate of -5 becomes 0.
TEST(AviWriterChooser, StoredValuesOutOfRangeAreClamped) {
  HeadlessShell shell;
  shell.writeProfileString("Compressor", "Codec", "");
  shell.writeProfileInt("Compressor", "Quality", 400);
  shell.writeProfileInt("Compressor", "KeyFrameEvery", 0);
  shell.writeProfileInt("Compressor", "DataRate", -5);
  const CompressorChoice choice = loadCompressorChoice(shell);
  EXPECT_EQ(choice.codec, "rawvideo");
  EXPECT_EQ(choice.quality, 100);
  EXPECT_EQ(choice.keyFrameEvery, 1);
  EXPECT_EQ(choice.dataRateKBps, 0);
}

// --- Failures -------------------------------------------------------------------------------

struct OpenFailureCase {
  const char* name;
  // It is joined to the scratch folder through folder.file before use.
  std::string fileName;  // relative to the scratch folder
  std::string codec;
  // A width of 0 leaves the bitmap header unusable, which triggers the stream-creation failure.
  int width;
  std::string expected;  // %s stands for the full file name
};

// Only the first "%s" is replaced. Text without one comes back unchanged, as for the messages that
// name no file.
std::string withFileName(std::string text, const std::string& fileName) {
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, fileName);
  return text;
}

TEST(AviWriterFailures, RealFailuresShowTheirMessage) {
  const std::string openFailed = "AVI Engine failed to initialize. Check filename %s.";
  const OpenFailureCase cases[] = {
      {"missing folder", "no/such/folder/clip.avi", "mjpeg", kWidth,
       openFailed + "A disk error occurred while opening the file."},
      {"parent is a file", "plain-file/clip.avi", "mjpeg", kWidth,
       openFailed + "A disk error occurred while opening the file."},
      {"no handler for the type", "clip.xyz", "mjpeg", kWidth,
       openFailed +
           "According to the registry, the type of file specified in AVIFileOpen does not have "
           "a handler to process it"},
      {"no frame size", "clip.avi", "mjpeg", 0, "AVI Stream creation failed. Check Bitmap info."},
      {"codec missing", "clip.avi", "nosuchcodec", kWidth,
       "AVI Compressed Stream creation failed. A suitable compressor cannot be found."},
      {"codec unfit for container", "clip.mp4", "huffyuv", kWidth,
       "AVI Compressed Stream creation failed.Compression is not supported for this type of "
       "data. This error might be returned if you try to compress data that is not audio or "
       "video."},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh folder and shell, so exactly one message per case is expected.
    ScratchFolder folder;
    // A regular file named "plain-file" makes "plain-file/clip.avi" a path whose parent is not a
    // folder.
    std::ofstream(folder.file("plain-file")) << "x";
    HeadlessShell shell;
    auto chooser = ScriptedCompressorChooser::byName(c.codec);
    AviWriter writer(shell, chooser);
    writer.fileName = folder.file(c.fileName);
    writer.setFrameSize(c.width, kHeight);
    EXPECT_EQ(writer.open(), 0) << c.name;
    ASSERT_EQ(shell.messages.size(), 1u) << c.name;
    // writer.fileName is read after open. It is the full scratch path, which the expected text has
    // in place of "%s".
    EXPECT_EQ(shell.messages[0].text, withFileName(c.expected, writer.fileName)) << c.name;
    EXPECT_EQ(shell.messages[0].caption, "Vantorix");
    EXPECT_EQ(shell.messages[0].buttons, MessageButtons::Ok);
    // close after a failed open still returns 1.
    EXPECT_EQ(writer.close(), 1);
  }
}

// Each step's FFmpeg error codes map onto the reasons the messages name.
TEST(AviWriterFailures, InjectedStepFailuresShowTheNearestMessage) {
  // injectFault returns the case's error code at the chosen step and 0 at every other step; the
  // second argument is ignored here. AVERROR_BUG matches no reason, so only the prefix of the
  // message is left.
  const std::string openFailed = "AVI Engine failed to initialize. Check filename %s.";
  const std::string compressed = "AVI Compressed Stream creation failed.";
  const struct {
    AviStep step;
    int code;
    std::string expected;
  } cases[] = {
      {AviStep::OpenFile, AVERROR_MUXER_NOT_FOUND,
       openFailed +
           "According to the registry, the type of file specified in AVIFileOpen does not have "
           "a handler to process it"},
      {AviStep::OpenFile, AVERROR_INVALIDDATA,
       openFailed +
           "The file couldn't be read, indicating a corrupt file or an unrecognized format."},
      {AviStep::OpenFile, AVERROR(ENOMEM),
       openFailed + "The file could not be opened because of insufficient memory."},
      {AviStep::OpenFile, AVERROR(EIO),
       openFailed + "A disk error occurred while reading the file."},
      {AviStep::OpenFile, AVERROR(EACCES),
       openFailed + "A disk error occurred while opening the file."},
      {AviStep::OpenFile, AVERROR_BUG, openFailed},
      {AviStep::CreateStream, AVERROR(ENOMEM), "AVI Stream creation failed. Check Bitmap info."},
      {AviStep::MakeCompressedStream, AVERROR(ENOSYS),
       compressed +
           "Compression is not supported for this type of data. This error might be returned if "
           "you try to compress data that is not audio or video."},
      {AviStep::MakeCompressedStream, AVERROR(ENOMEM),
       compressed + " There is not enough memory to complete the operation."},
      {AviStep::MakeCompressedStream, AVERROR_ENCODER_NOT_FOUND,
       compressed + " A suitable compressor cannot be found."},
      {AviStep::MakeCompressedStream, AVERROR_BUG, compressed},
      {AviStep::SetFormat, AVERROR(EIO), "AVI Compressed Stream format setting failed."},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    HeadlessShell shell;
    auto chooser = ScriptedCompressorChooser::byName("mjpeg");
    AviWriter writer(shell, chooser);
    writer.fileName = folder.file("clip.avi");
    writer.setFrameSize(kWidth, kHeight);
    // The lambda captures c by reference. It is used only within this loop iteration, while c is
    // alive.
    writer.injectFault = [&](AviStep step, int) { return step == c.step ? c.code : 0; };
    EXPECT_EQ(writer.open(), 0) << c.expected;
    ASSERT_EQ(shell.messages.size(), 1u) << c.expected;
    EXPECT_EQ(shell.messages[0].text, withFileName(c.expected, writer.fileName));
    EXPECT_EQ(writer.close(), 1);
    // Closing after a failed open adds no second message.
    EXPECT_EQ(shell.messages.size(), 1u) << "close after a failed open reports nothing";
  }
}

// The tools' wording: the container by its own name, FFmpeg's or the system's reason, the
// name of the output a temporary file stands for; and a close that cannot write the end of
// the file is a failure too.
TEST(AviWriterFailures, ToolMessagesGiveTheRealReason) {
  const struct {
    const char* file;
    AviStep step;
    int code;
    std::string expected;
  } cases[] = {
      {"clip.mp4", AviStep::OpenFile, AVERROR(ENOSPC),
       "The MP4 file out.mp4 could not be created: No space left on device."},
      {"clip.mkv", AviStep::OpenFile, AVERROR(EACCES),
       "The Matroska file out.mkv could not be created: Permission denied."},
      {"clip.avi", AviStep::MakeCompressedStream, AVERROR(ENOMEM),
       "The encoder \"mjpeg\" could not be set up for the AVI file out.avi: Cannot allocate "
       "memory."},
      {"clip.mp4", AviStep::SetFormat, AVERROR(EIO),
       "The header of out.mp4 could not be written: Input/output error."},
      {"clip.avi", AviStep::WriteFrame, AVERROR(ENOSPC),
       "Frame 0 could not be written to out.avi: No space left on device."},
      {"clip.avi", AviStep::Finish, AVERROR(EFBIG),
       "The end of out.avi could not be written: File too large."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    ScratchFolder folder;
    HeadlessShell shell;
    auto chooser = ScriptedCompressorChooser::byName("mjpeg");
    AviWriter writer(shell, chooser);
    writer.fileName = folder.file(c.file);
    // substr(4) drops "clip", so "clip.mp4" gives ".mp4" and messageName becomes "out.mp4", the
    // name the messages show.
    const std::string extension = std::string(c.file).substr(4);
    writer.messageName = "out" + extension;
    // This switches from the fixed legacy texts to messages built from the container, the reason
    // and messageName.
    writer.toolMessages = true;
    writer.setFrameSize(kWidth, kHeight);
    writer.injectFault = [&](AviStep step, int) { return step == c.step ? c.code : 0; };
    // Faults at WriteFrame or Finish come after a successful open. Faults at any earlier step make
    // open return 0.
    const bool opens = c.step == AviStep::WriteFrame || c.step == AviStep::Finish;
    ASSERT_EQ(writer.open(), opens ? 1 : 0);
    if (c.step == AviStep::WriteFrame) {
      const auto frame = testing::redOverBlueFrame(kWidth, kHeight);
      // The first frame has index 0, which the "Frame 0" message shows.
      EXPECT_EQ(writer.writeFrame(frame.data()), 0);
    }
    // Only a failure to write the end of the file makes close return 0.
    EXPECT_EQ(writer.close(), c.step == AviStep::Finish ? 0 : 1);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, c.expected);
    EXPECT_EQ(shell.messages[0].text.find("AVI Engine"), std::string::npos);
    if (opens) {
      // Even after a failed frame or end, the file must still probe as one video stream.
      EXPECT_EQ(testing::probeVideo(writer.fileName).streams, 1);
    }
  }
}

// The fault receives the frame index and fails only index 2.
TEST(AviWriterFailures, FailedWriteContinuesAtTheNextIndex) {
  ScratchFolder folder;
  const std::string path = folder.file("gap.avi");
  HeadlessShell shell;
  auto chooser = ScriptedCompressorChooser::byName("mjpeg");
  AviWriter writer(shell, chooser);
  writer.fileName = path;
  writer.frameRate = 25;
  writer.setFrameSize(kWidth, kHeight);
  std::vector<int> asked;
  writer.injectFault = [&](AviStep step, int index) {
    if (step == AviStep::WriteFrame) asked.push_back(index);
    return step == AviStep::WriteFrame && index == 2 ? AVERROR(EIO) : 0;
  };
  ASSERT_EQ(writer.open(), 1);
  const auto frame = testing::redOverBlueFrame(kWidth, kHeight);
  const int results[] = {writer.writeFrame(frame.data()), writer.writeFrame(frame.data()),
                         writer.writeFrame(frame.data()), writer.writeFrame(frame.data()),
                         writer.writeFrame(frame.data())};
  // The index advances on a failed write too: five calls leave it at 5.
  EXPECT_EQ(writer.frameIndex, 5);
  writer.close();

  EXPECT_EQ(std::vector<int>(std::begin(results), std::end(results)),
            (std::vector<int>{1, 1, 0, 1, 1}));
  // Each index is tried exactly once; the failed frame is not retried.
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4}));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "Unable to write data to stream.");
  // The stream keeps the failed position as a gap: five positions, four pictures.
  const auto video = testing::probeVideo(path);
  EXPECT_EQ(video.headerFrames, 5);
  // Packets carry times 0, 1, 3 and 4. Position 2 is left empty, while the header still counts 5
  // frames.
  EXPECT_EQ(video.packetTimes, (std::vector<int>{0, 1, 3, 4}));
}

TEST(AviWriterFailures, DiskFullIsReportedPerFrameAndAtClose) {
  ScratchFolder folder;
  const std::string path = folder.file("full.avi");
  // Writes to /dev/full fail with "no space left", standing in for a full disk.
  std::filesystem::create_symlink("/dev/full", path);
  HeadlessShell shell;
  auto chooser = ScriptedCompressorChooser::byName("rawvideo");
  AviWriter writer(shell, chooser);
  writer.fileName = path;
  // A 640 × 480 raw frame is 640 × 480 × 3 = 921,600 bytes. Each writeFrame therefore reaches the
  // device, and fails, within its own call.
  writer.setFrameSize(640, 480);  // a raw frame is larger than FFmpeg's write buffer
  // open is expected to succeed here; the failures come with the frame writes.
  ASSERT_EQ(writer.open(), 1);
  const auto frame = testing::redOverBlueFrame(640, 480);
  EXPECT_EQ(writer.writeFrame(frame.data()), 0);
  EXPECT_EQ(writer.writeFrame(frame.data()), 0);
  // Both failed writes still advance the frame index.
  EXPECT_EQ(writer.frameIndex, 2);
  EXPECT_EQ(writer.close(), 0);  // the end of the file did not reach the disk either
  // At least one message per failed frame, with close possibly adding more. Every one must carry
  // the same generic text.
  ASSERT_GE(shell.messages.size(), 2u);
  for (const auto& message : shell.messages)
    EXPECT_EQ(message.text, "Unable to write data to stream.");
}

}  // namespace
}  // namespace vantorix
