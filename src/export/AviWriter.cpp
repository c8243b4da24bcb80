#include "export/AviWriter.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "export/FfmpegLibraries.h"
#include "platform/Shell.h"

namespace vantorix {

namespace {

const char kCaption[] = "Vantorix";

const char kOpenFailed[] = "AVI Engine failed to initialize. Check filename %s.";
const char kNoHandler[] =
    "According to the registry, the type of file specified in AVIFileOpen does not have a "
    "handler to process it";
const char kBadFormat[] =
    "The file couldn't be read, indicating a corrupt file or an unrecognized format.";
const char kOpenNoMemory[] = "The file could not be opened because of insufficient memory.";
const char kDiskRead[] = "A disk error occurred while reading the file.";
const char kDiskOpen[] = "A disk error occurred while opening the file.";
const char kStreamFailed[] = "AVI Stream creation failed. Check Bitmap info.";
const char kCompressedFailed[] = "AVI Compressed Stream creation failed.";
const char kUnsupported[] =
    "Compression is not supported for this type of data. This error might be returned if you "
    "try to compress data that is not audio or video.";
const char kNoMemory[] = " There is not enough memory to complete the operation.";
const char kNoCompressor[] = " A suitable compressor cannot be found.";
const char kFormatFailed[] = "AVI Compressed Stream format setting failed.";
const char kWriteFailed[] = "Unable to write data to stream.";

// Without Video for Windows nothing is handed out that would need releasing, so the
// "Error releasing memory" report of the original has no counterpart here.

bool isFileOpenError(int averror) {
  for (int code : {ENOENT, EACCES, EPERM, ENOTDIR, EISDIR, EROFS, ENAMETOOLONG, ENOSPC, EEXIST,
                   ELOOP, ETXTBSY, EDQUOT, EMFILE, ENFILE})
    if (averror == AVERROR(code)) return true;
  return false;
}

// AVI frames are bottom-up already; the "BottomUp" tail of the extradata tells FFmpeg's avi
// muxer to keep the header's height positive, as a classic DIB stream has it, instead of
// declaring the rows top-down.
const char kBottomUpTag[] = "BottomUp";

struct PixelFormatChoice {
  AVPixelFormat encoder;    // what the encoder is told
  AVPixelFormat converter;  // what swscale writes (the same layout)
  bool fullRange;
};

// Lossy codecs get 4:2:0, which every player reads; lossless ones the closest RGB layout.
PixelFormatChoice pixelFormatFor(const AVCodec* codec, bool lossless) {
  AVPixelFormat wanted = AV_PIX_FMT_NONE;
  if (!lossless) wanted = codec->id == AV_CODEC_ID_MJPEG ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
  bool listed = false;
  if (codec->pix_fmts)
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
      if (*f == wanted) listed = true;
  if (!listed)
    wanted = codec->pix_fmts ? ffmpeg::avcodec_find_best_pix_fmt_of_list(
                                   codec->pix_fmts, AV_PIX_FMT_BGR24, 0, nullptr)
                             : AV_PIX_FMT_BGR24;
  // swscale wants the plain formats with a range flag instead of the full-range "J" ones.
  switch (wanted) {
    case AV_PIX_FMT_YUVJ420P:
      return {wanted, AV_PIX_FMT_YUV420P, true};
    case AV_PIX_FMT_YUVJ422P:
      return {wanted, AV_PIX_FMT_YUV422P, true};
    case AV_PIX_FMT_YUVJ444P:
      return {wanted, AV_PIX_FMT_YUV444P, true};
    default:
      return {wanted, wanted, false};
  }
}

// Quality 0..100 onto the quantiser scale of the MPEG-style encoders: 100 is 2, 0 is 31.
int qscaleForQuality(int quality) {
  return 2 + (kMaxQuality - quality) * 29 / kMaxQuality;
}
// Quality 0..100 onto x264's constant rate factor: 100 is 0 (lossless), 0 is 51.
int crfForQuality(int quality) {
  return (kMaxQuality - quality) * 51 / kMaxQuality;
}

}  // namespace

std::string aviOpenFailureMessage(const std::string& fileName, int averror) {
  std::string message = kOpenFailed;
  message.replace(message.find("%s"), 2, fileName);
  if (averror == AVERROR_MUXER_NOT_FOUND || averror == AVERROR_PROTOCOL_NOT_FOUND)
    message += kNoHandler;
  else if (averror == AVERROR_INVALIDDATA)
    message += kBadFormat;
  else if (averror == AVERROR(ENOMEM))
    message += kOpenNoMemory;
  else if (averror == AVERROR(EIO))
    message += kDiskRead;
  else if (isFileOpenError(averror))
    message += kDiskOpen;
  return message;
}

std::string compressedStreamFailureMessage(int averror) {
  std::string message = kCompressedFailed;
  if (averror == AVERROR_ENCODER_NOT_FOUND)
    message += kNoCompressor;
  else if (averror == AVERROR(ENOMEM))
    message += kNoMemory;
  else if (averror == AVERROR(EINVAL) || averror == AVERROR(ENOSYS) ||
           averror == AVERROR_PATCHWELCOME || averror == AVERROR_EXPERIMENTAL)
    message += kUnsupported;
  return message;
}

// The encoder side of the stream. For uncompressed frames (offered in AVI only) there is no
// encoder: the bottom-up rows go into the packets as they are.
struct AviWriter::CompressedStream {
  AVCodecContext* encoder = nullptr;
  SwsContext* converter = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  bool uncompressed = false;
  int qualityLambda = 0;  // per-frame quality for quantiser-scale encoding, 0 when unused

  ~CompressedStream() {
    ffmpeg::sws_freeContext(converter);
    ffmpeg::av_frame_free(&frame);
    ffmpeg::av_packet_free(&packet);
    ffmpeg::avcodec_free_context(&encoder);
  }
};

AviWriter::AviWriter(Shell& shell, CompressorChooser& chooser) : shell_(shell), chooser_(chooser) {}

AviWriter::~AviWriter() {
  close();
}

void AviWriter::ensureAviExtension() {
  if (containerForFileName(fileName) != VideoContainer::Avi) fileName += ".avi";
}

void AviWriter::setFrameSize(int clientWidth, int clientHeight) {
  bitmapHeader =
      makeBgrInfoHeader(roundDownToMultipleOf4(clientWidth), roundDownToMultipleOf4(clientHeight));
}

int AviWriter::fail(const std::string& message) {
  showMessage(shell_, message, kCaption);
  return 0;
}

std::string AviWriter::shownName() const {
  return messageName.empty() ? fileName : messageName;
}

int AviWriter::failStep(const std::string& desktopText, const std::string& what, int averror) {
  if (!toolMessages) return fail(desktopText);
  std::string text = what;
  if (averror < 0) {
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    ffmpeg::av_strerror(averror, reason, sizeof reason);
    text += ": ";
    text += reason;
  }
  return fail(text + ".");
}

int AviWriter::injected(AviStep step, int index) const {
  return injectFault ? injectFault(step, index) : 0;
}

int AviWriter::open() {
  close();  // a second open starts afresh instead of leaking the first file
  std::string message;
  if (!ffmpegLoaded(&message)) return fail(message);
  lastError_ = 0;
  const std::optional<VideoContainer> known = containerForFileName(fileName);
  const std::string kind = known ? containerTitle(*known) : "video";
  if (!createFile(message)) {
    return failStep(message, "The " + kind + " file " + shownName() + " could not be created",
                    lastError_);
  }
  if (!createStream(message)) {
    return failStep(message,
                    "The video stream of " + shownName() + " could not be set up for " +
                        std::to_string(bitmapHeader.width) + "x" +
                        std::to_string(bitmapHeader.height) + " frames at " +
                        std::to_string(frameRate) + " per second",
                    lastError_);
  }

  const VideoContainer container = *known;
  const std::optional<CompressorChoice> choice =
      chooser_.choose(availableCompressors(container), loadCompressorChoice(shell_));
  if (!choice) return 0;  // cancelled: no message
  const CompressorChoice chosen = clampedChoice(*choice);
  saveCompressorChoice(shell_, chosen);

  if (!makeCompressedStream(chosen, message)) {
    return failStep(message,
                    "The encoder \"" + chosen.codec + "\" could not be set up for the " + kind +
                        " file " + shownName(),
                    lastError_);
  }
  lastError_ = injected(AviStep::SetFormat);
  if (lastError_ < 0 || !setStreamFormat()) {
    return failStep(kFormatFailed, "The header of " + shownName() + " could not be written",
                    lastError_);
  }
  frameIndex = 0;
  return 1;
}

bool AviWriter::createFile(std::string& message) {
  const std::optional<VideoContainer> container = containerForFileName(fileName);
  if (!container) {
    lastError_ = AVERROR_MUXER_NOT_FOUND;
    message = aviOpenFailureMessage(fileName, lastError_);
    return false;
  }
  int result = injected(AviStep::OpenFile);
  if (result < 0) {
    lastError_ = result;
    message = aviOpenFailureMessage(fileName, result);
    return false;
  }
  result = ffmpeg::avformat_alloc_output_context2(&aviFile_, nullptr,
                                                  containerMuxerName(*container), fileName.c_str());
  if (result < 0 || !aviFile_) {
    lastError_ = result < 0 ? result : AVERROR(ENOMEM);
    message = aviOpenFailureMessage(fileName, lastError_);
    return false;
  }
  // The name is a path, never a URL: only the file protocol may open it, so a name such as
  // "http://..." or "pipe:1" cannot send the video anywhere else.
  AVDictionary* options = nullptr;
  ffmpeg::av_dict_set(&options, "protocol_whitelist", "file", 0);
  result = ffmpeg::avio_open2(&aviFile_->pb, ("file:" + fileName).c_str(), AVIO_FLAG_WRITE, nullptr,
                              &options);
  ffmpeg::av_dict_free(&options);
  if (result < 0) {
    lastError_ = result;
    message = aviOpenFailureMessage(fileName, result);
    return false;
  }
  return true;
}

bool AviWriter::createStream(std::string& message) {
  message = kStreamFailed;
  if (injected(AviStep::CreateStream) < 0) return false;
  if (bitmapHeader.width <= 0 || bitmapHeader.height <= 0 || frameRate <= 0) return false;
  rawStream_ = ffmpeg::avformat_new_stream(aviFile_, nullptr);
  if (!rawStream_) return false;
  rawStream_->time_base = AVRational{1, frameRate};
  rawStream_->avg_frame_rate = AVRational{frameRate, 1};
  rawStream_->r_frame_rate = AVRational{frameRate, 1};
  return true;
}

bool AviWriter::makeCompressedStream(const CompressorChoice& choice, std::string& message) {
  const int fault = injected(AviStep::MakeCompressedStream);
  if (fault < 0) {
    lastError_ = fault;
    message = compressedStreamFailureMessage(fault);
    return false;
  }
  const VideoContainer container = *containerForFileName(fileName);
  const std::vector<CompressorInfo> available = availableCompressors(container);
  const CompressorInfo* info = findCompressor(available, choice.codec);
  const AVCodec* codec = info ? ffmpeg::avcodec_find_encoder_by_name(info->name.c_str()) : nullptr;
  if (!codec) {
    // A name this build lacks is missing; one it has is unfit for this container.
    lastError_ = ffmpeg::avcodec_find_encoder_by_name(choice.codec.c_str())
                     ? AVERROR(ENOSYS)
                     : AVERROR_ENCODER_NOT_FOUND;
    message = compressedStreamFailureMessage(lastError_);
    return false;
  }
  compressedStream_ = new CompressedStream;
  CompressedStream& out = *compressedStream_;
  const int width = bitmapHeader.width;
  const int height = bitmapHeader.height;

  out.packet = ffmpeg::av_packet_alloc();
  if (codec->id == AV_CODEC_ID_RAWVIDEO) {
    out.uncompressed = true;
    if (out.packet) return true;
  }
  out.encoder = ffmpeg::avcodec_alloc_context3(codec);
  out.frame = ffmpeg::av_frame_alloc();
  if (!out.encoder || !out.frame || !out.packet) {
    lastError_ = AVERROR(ENOMEM);
    message = compressedStreamFailureMessage(lastError_);
    return false;
  }
  const PixelFormatChoice format = pixelFormatFor(codec, info->lossless);
  AVCodecContext* encoder = out.encoder;
  encoder->width = width;
  encoder->height = height;
  encoder->pix_fmt = format.encoder;
  encoder->color_range = format.fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
  encoder->time_base = AVRational{1, frameRate};
  encoder->framerate = AVRational{frameRate, 1};
  encoder->gop_size = choice.keyFrameEvery;
  encoder->thread_count = 0;  // as many as the machine has
  // AVI has no decoding timestamps, so frames must arrive in the order they are shown.
  if (container == VideoContainer::Avi) encoder->max_b_frames = 0;
  if (aviFile_->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (info->usesDataRate && choice.dataRateKBps > 0) {
    encoder->bit_rate = static_cast<int64_t>(choice.dataRateKBps) * 8000;
  } else if (info->usesQuality && codec->id == AV_CODEC_ID_H264) {
    ffmpeg::av_opt_set_int(encoder->priv_data, "crf", crfForQuality(choice.quality), 0);
  } else if (info->usesQuality) {
    encoder->flags |= AV_CODEC_FLAG_QSCALE;
    encoder->global_quality = FF_QP2LAMBDA * qscaleForQuality(choice.quality);
    out.qualityLambda = encoder->global_quality;
  }

  int result = ffmpeg::avcodec_open2(encoder, codec, nullptr);
  if (result < 0) {
    lastError_ = result;
    message = compressedStreamFailureMessage(result);
    return false;
  }
  out.frame->format = encoder->pix_fmt;
  out.frame->width = width;
  out.frame->height = height;
  out.frame->color_range = encoder->color_range;
  result = ffmpeg::av_frame_get_buffer(out.frame, 0);
  out.converter = ffmpeg::sws_getContext(width, height, AV_PIX_FMT_BGR24, width, height,
                                         format.converter, SWS_BICUBIC, nullptr, nullptr, nullptr);
  if (result < 0 || !out.converter) {
    lastError_ = result < 0 ? result : AVERROR(ENOSYS);
    message = compressedStreamFailureMessage(lastError_);
    return false;
  }
  // The source is computer RGB; the target's range follows the format's convention.
  const int* coefficients = ffmpeg::sws_getCoefficients(SWS_CS_ITU601);
  ffmpeg::sws_setColorspaceDetails(out.converter, coefficients, 1, coefficients,
                                   format.fullRange ? 1 : 0, 0, 1 << 16, 1 << 16);
  return true;
}

bool AviWriter::setStreamFormat() {
  CompressedStream& out = *compressedStream_;
  AVCodecParameters* parameters = rawStream_->codecpar;
  if (out.uncompressed) {
    parameters->codec_type = AVMEDIA_TYPE_VIDEO;
    parameters->codec_id = AV_CODEC_ID_RAWVIDEO;
    parameters->format = AV_PIX_FMT_BGR24;
    parameters->width = bitmapHeader.width;
    parameters->height = bitmapHeader.height;
    parameters->bits_per_coded_sample = bitmapHeader.bitCount;
    {
      const int size = sizeof kBottomUpTag;  // with its terminating zero
      parameters->extradata =
          static_cast<uint8_t*>(ffmpeg::av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
      if (!parameters->extradata) return false;
      std::memcpy(parameters->extradata, kBottomUpTag, size);
      parameters->extradata_size = size;
    }
  } else if (ffmpeg::avcodec_parameters_from_context(parameters, out.encoder) < 0) {
    return false;
  }
  lastError_ = ffmpeg::avformat_write_header(aviFile_, nullptr);
  if (lastError_ < 0) return false;
  lastError_ = 0;
  headerWritten_ = true;
  return true;
}

// FFmpeg notes a failed disk write in the file's context and reports it only with a later
// packet; looking here ties the failure to the frame whose bytes hit it.
bool AviWriter::fileHasFailed() const {
  return aviFile_->pb && aviFile_->pb->error < 0;
}

int AviWriter::writeFrame(const uint8_t* pixels) {
  const int index = frameIndex++;
  lastError_ = injected(AviStep::WriteFrame, index);
  if (lastError_ < 0 || !pixels || !headerWritten_ || !encodeFrame(pixels, index)) {
    if (lastError_ == 0 && aviFile_ && aviFile_->pb && aviFile_->pb->error < 0) {
      lastError_ = aviFile_->pb->error;
    }
    return failStep(kWriteFailed,
                    "Frame " + std::to_string(index) + " could not be written to " + shownName(),
                    lastError_);
  }
  return 1;
}

bool AviWriter::encodeFrame(const uint8_t* pixels, int index) {
  return compressedStream_->uncompressed ? writeUncompressed(pixels, index)
                                         : compressAndWrite(pixels, index);
}

// The rows go out as they are, without a copy: the one stream needs no interleaving.
bool AviWriter::writeUncompressed(const uint8_t* pixels, int index) {
  AVPacket* packet = compressedStream_->packet;
  ffmpeg::av_packet_unref(packet);
  packet->data = const_cast<uint8_t*>(pixels);  // only read by the muxer
  packet->size = static_cast<int>(bitmapHeader.sizeImage);
  packet->pts = packet->dts = index;
  packet->duration = 1;
  packet->flags = AV_PKT_FLAG_KEY;
  packet->stream_index = rawStream_->index;
  ffmpeg::av_packet_rescale_ts(packet, AVRational{1, frameRate}, rawStream_->time_base);
  const int result = ffmpeg::av_write_frame(aviFile_, packet);
  packet->data = nullptr;
  packet->size = 0;
  return result >= 0 && !fileHasFailed();
}

bool AviWriter::compressAndWrite(const uint8_t* pixels, int index) {
  CompressedStream& out = *compressedStream_;
  const int rowBytes = bitmapHeader.width * 3;
  const int height = bitmapHeader.height;
  if (ffmpeg::av_frame_make_writable(out.frame) < 0) return false;
  // Reading the rows from the top with a negative stride turns the picture upright.
  const uint8_t* source[1] = {pixels + static_cast<size_t>(height - 1) * rowBytes};
  const int sourceStride[1] = {-rowBytes};
  ffmpeg::sws_scale(out.converter, source, sourceStride, 0, height, out.frame->data,
                    out.frame->linesize);
  out.frame->pts = index;
  if (out.qualityLambda) out.frame->quality = out.qualityLambda;
  if (ffmpeg::avcodec_send_frame(out.encoder, out.frame) < 0) return false;
  return drainEncoder();
}

// Writes every packet the encoder has ready.
bool AviWriter::drainEncoder() {
  CompressedStream& out = *compressedStream_;
  for (;;) {
    const int result = ffmpeg::avcodec_receive_packet(out.encoder, out.packet);
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
    if (result < 0) return false;
    ffmpeg::av_packet_rescale_ts(out.packet, out.encoder->time_base, rawStream_->time_base);
    out.packet->stream_index = rawStream_->index;
    if (ffmpeg::av_interleaved_write_frame(aviFile_, out.packet) < 0 || fileHasFailed())
      return false;
  }
}

int AviWriter::close() {
  bool finished = true;
  int reason = 0;
  const auto note = [&reason](int result) {
    if (result < 0 && reason == 0) reason = result;
    return result >= 0;
  };
  if (headerWritten_) {
    if (compressedStream_ && compressedStream_->encoder) {
      finished =
          note(ffmpeg::avcodec_send_frame(compressedStream_->encoder, nullptr)) && drainEncoder();
    }
    const int fault = injected(AviStep::Finish);
    finished = note(fault < 0 ? fault : ffmpeg::av_write_trailer(aviFile_)) && finished;
    headerWritten_ = false;
  }
  delete compressedStream_;
  compressedStream_ = nullptr;
  rawStream_ = nullptr;  // owned by the format context
  if (aviFile_) {
    // The last buffered bytes reach the disk only here; a full disk shows up now or never.
    if (aviFile_->pb) {
      ffmpeg::avio_flush(aviFile_->pb);
      if (aviFile_->pb->error < 0) {
        note(aviFile_->pb->error);
        finished = false;
      }
      if (!note(ffmpeg::avio_closep(&aviFile_->pb))) finished = false;
    }
    ffmpeg::avformat_free_context(aviFile_);
    aviFile_ = nullptr;
  }
  // The original reports nothing here; a file whose end could not be written would be
  // silently broken, so say so.
  if (!finished) {
    return failStep(kWriteFailed, "The end of " + shownName() + " could not be written", reason);
  }
  return 1;
}

}  // namespace vantorix
