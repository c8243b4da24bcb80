// FfmpegLibraries: FFmpeg's libraries, opened the first time a video is written or the
// encoders are listed, not when the program starts.
//
// libavcodec and libavformat bring some sixty codec and network libraries with them. Linked
// in, the dynamic loader mapped and resolved all of them at every start of the program, about
// 40 ms, for the few runs that write a video. Here they are opened with dlopen by the sonames
// of the headers the program was built against, and the functions it calls are looked up
// once.
//
// The writer calls FFmpeg as ffmpeg::avcodec_open2(...) and so on, with FFmpeg's own
// signatures; every entry point asks ffmpegLoaded() first and reports the problem instead of
// calling. Qt-free.
#pragma once

#include <string>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

// The functions the program calls, by library.
#define VANTORIX_FFMPEG_FUNCTIONS(X)            \
  X(avutil, av_dict_free)                       \
  X(avutil, av_dict_set)                        \
  X(avutil, av_frame_alloc)                     \
  X(avutil, av_frame_free)                      \
  X(avutil, av_frame_get_buffer)                \
  X(avutil, av_frame_make_writable)             \
  X(avutil, av_mallocz)                         \
  X(avutil, av_opt_set_int)                     \
  X(avutil, av_strerror)                        \
  X(avcodec, av_packet_alloc)                   \
  X(avcodec, av_packet_free)                    \
  X(avcodec, av_packet_rescale_ts)              \
  X(avcodec, av_packet_unref)                   \
  X(avcodec, avcodec_alloc_context3)            \
  X(avcodec, avcodec_find_best_pix_fmt_of_list) \
  X(avcodec, avcodec_find_encoder_by_name)      \
  X(avcodec, avcodec_free_context)              \
  X(avcodec, avcodec_get_name)                  \
  X(avcodec, avcodec_open2)                     \
  X(avcodec, avcodec_parameters_from_context)   \
  X(avcodec, avcodec_receive_packet)            \
  X(avcodec, avcodec_send_frame)                \
  X(avformat, av_guess_format)                  \
  X(avformat, av_interleaved_write_frame)       \
  X(avformat, av_write_frame)                   \
  X(avformat, av_write_trailer)                 \
  X(avformat, avformat_alloc_output_context2)   \
  X(avformat, avformat_free_context)            \
  X(avformat, avformat_new_stream)              \
  X(avformat, avformat_query_codec)             \
  X(avformat, avformat_write_header)            \
  X(avformat, avio_closep)                      \
  X(avformat, avio_flush)                       \
  X(avformat, avio_open2)                       \
  X(swscale, sws_freeContext)                   \
  X(swscale, sws_getCoefficients)               \
  X(swscale, sws_getContext)                    \
  X(swscale, sws_scale)                         \
  X(swscale, sws_setColorspaceDetails)

namespace vantorix {

struct FfmpegFunctions {
#define VANTORIX_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
  VANTORIX_FFMPEG_FUNCTIONS(VANTORIX_FFMPEG_POINTER)
#undef VANTORIX_FFMPEG_POINTER
};

// Opens the libraries on the first call. False when one of them or one of the functions is
// missing; `problem` then says which, in a sentence for a message box.
bool ffmpegLoaded(std::string* problem = nullptr);

// The functions; all null unless ffmpegLoaded() said true.
const FfmpegFunctions& ffmpegFunctions();

namespace ffmpeg {
#define VANTORIX_FFMPEG_FORWARD(library, name)                  \
  template <typename... Args>                                   \
  inline auto name(Args&&... args) {                            \
    return ffmpegFunctions().name(std::forward<Args>(args)...); \
  }
VANTORIX_FFMPEG_FUNCTIONS(VANTORIX_FFMPEG_FORWARD)
#undef VANTORIX_FFMPEG_FORWARD
}  // namespace ffmpeg

}  // namespace vantorix
