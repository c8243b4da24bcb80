/*
 * Opens the four FFmpeg libraries by the soname of their major version and resolves each function
 * in the list with `dlsym`, exactly once per process through a function-local static. The result
 * is a `Loaded` record: either every pointer is filled and `ok` is true, or all pointers are null
 * and `problem` holds one sentence. `ffmpegLoaded` and `ffmpegFunctions` both read that same
 * record.
 */
#include "export/FfmpegLibraries.h"

#include <dlfcn.h>

#include <libavutil/macros.h>

namespace vantorix {

namespace {

struct Loaded {
  FfmpegFunctions functions;
  bool ok = false;
  std::string problem;
};

// Each library by the soname the headers name, so a library of another major version, with
// other structures, is never taken.
struct Library {
  const char* soname;
  void* handle = nullptr;
};

Loaded load() {
  Loaded loaded;
  // The soname is "libavutil.so." followed by the header's major version number, so only that
  // major version can be opened.
  Library avutil{"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR)};
  Library avcodec{"libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR)};
  Library avformat{"libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)};
  Library swscale{"libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)};
  for (Library* library : {&avutil, &avcodec, &avformat, &swscale}) {
    // Kept open for the rest of the run: encoders and muxers live in them.
    library->handle = dlopen(library->soname, RTLD_NOW | RTLD_LOCAL);
    if (!library->handle) {
      const char* why = dlerror();
      loaded.problem = std::string("FFmpeg's library ") + library->soname +
                       " could not be loaded, so no video can be written" +
                       (why ? std::string(": ") + why : std::string()) + ".";
      // Stops at the first library that fails, in the order avutil, avcodec, avformat, swscale;
      // libraries already opened stay open and `ok` stays false.
      return loaded;
    }
  }
  FfmpegFunctions& f = loaded.functions;
// Casts each `dlsym` result to the pointer's exact type. On a miss it clears every pointer, so the
// caller never sees a half-filled table.
#define VANTORIX_FFMPEG_LOOKUP(library, name)                                \
  f.name = reinterpret_cast<decltype(f.name)>(dlsym(library.handle, #name)); \
  if (!f.name) {                                                             \
    loaded.problem = std::string("FFmpeg's library ") + library.soname +     \
                     " has no " #name ", so no video can be written.";       \
    loaded.functions = FfmpegFunctions{};                                    \
    return loaded;                                                           \
  }
  VANTORIX_FFMPEG_FUNCTIONS(VANTORIX_FFMPEG_LOOKUP)
#undef VANTORIX_FFMPEG_LOOKUP
  loaded.ok = true;
  return loaded;
}

const Loaded& loadedOnce() {
  // A static local is initialised once even with concurrent callers; a failure is cached too, so
  // later calls do not retry.
  static const Loaded loaded = load();
  return loaded;
}

}  // namespace

bool ffmpegLoaded(std::string* problem) {
  const Loaded& loaded = loadedOnce();
  // `problem` is left untouched on success.
  if (!loaded.ok && problem) *problem = loaded.problem;
  return loaded.ok;
}

const FfmpegFunctions& ffmpegFunctions() {
  return loadedOnce().functions;
}

}  // namespace vantorix
