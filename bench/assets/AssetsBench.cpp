// Reading speed of the asset readers against outside references.
//
//   3DS: Load3ds (file read, chunk walk, vertex normals) against lib3ds_file_load on the 3DS
//        files of gl-117-data and glmark2-data.
//   JPEG: DecodePictureFile on every JPEG of a folder against TurboJPEG alone (file read and
//        tjDecompress2 to RGB). The folder is $VANTORIX_BENCH_JPEG_DIR, or else a folder made
//        once from glmark2's PNG textures, re-encoded at quality 90.
// Compare the bytes_per_second (3DS) and the time per folder (JPEG) of each pair.

#include <benchmark/benchmark.h>
#include <lib3ds/file.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/FileBytes.h"
#include "assets/Loader3ds.h"
#include "assets/PictureDecoder.h"

namespace {

namespace fs = std::filesystem;

// Gathers the files directly inside each folder, not in subfolders, whose extension matches
// exactly, dot included, so ".3ds" does not match "MODEL.3DS". The list is sorted by full path, so
// every run visits the same files in the same order.
std::vector<std::string> filesWithExtension(const std::vector<std::string>& folders,
                                            const std::string& extension) {
  std::vector<std::string> files;
  for (const std::string& folder : folders) {
    std::error_code error;
    // The error_code overload turns a missing or unreadable folder into an empty loop instead of
    // an exception, so an uninstalled data package just contributes no files.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      if (entry.path().extension() == extension) files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The function-local static scans the folders once per process, and both 3DS benchmarks load
// exactly the same list.
const std::vector<std::string>& modelFiles() {
  static const std::vector<std::string> files =
      filesWithExtension({"/usr/share/games/gl-117/models", "/usr/share/glmark2/models"}, ".3ds");
  return files;
}

// Sums the current on-disk sizes, for example three files of 10, 20 and 30 KB give 60 KB; it is
// called after the timing loop, so the scan is not timed.
int64_t totalBytes(const std::vector<std::string>& files) {
  int64_t total = 0;
  for (const std::string& f : files) total += static_cast<int64_t>(fs::file_size(f));
  return total;
}

void BM_Load3ds(benchmark::State& state) {
  const auto& files = modelFiles();
  // With no files installed the run is reported as an error rather than as an empty, meaningless
  // time.
  if (files.empty()) state.SkipWithError("no 3DS files installed");
  vantorix::ModelData model;
  for (auto _ : state) {
    for (const std::string& path : files) {
      // The one ModelData is reused for every file, and its object and material counts are zeroed
      // before each load.
      model.objectCount = 0;
      model.materialCount = 0;
      // Only the ok flag is kept observable, which stops the load call from being optimised away.
      benchmark::DoNotOptimize(vantorix::Load3ds(model, path).ok);
    }
  }
  // For example, 5 iterations over files totalling 2 MB report 10 MB processed, which gives the
  // bytes_per_second figure compared with BM_Lib3dsLoad.
  state.SetBytesProcessed(state.iterations() * totalBytes(files));
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_Load3ds)->Unit(benchmark::kMillisecond);

void BM_Lib3dsLoad(benchmark::State& state) {
  const auto& files = modelFiles();
  if (files.empty()) state.SkipWithError("no 3DS files installed");
  for (auto _ : state) {
    for (const std::string& path : files) {
      // lib3ds_file_load returns null when a file cannot be loaded, so only a non-null result is
      // freed.
      Lib3dsFile* file = lib3ds_file_load(path.c_str());
      benchmark::DoNotOptimize(file);
      if (file) lib3ds_file_free(file);
    }
  }
  state.SetBytesProcessed(state.iterations() * totalBytes(files));
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_Lib3dsLoad)->Unit(benchmark::kMillisecond);

// ---- JPEG folder ----------------------------------------------------------------------------

std::string makeJpegFolder() {
  // The folder has a fixed name under the temp directory, so JPEGs made by an earlier run are
  // found again.
  const std::string folder = (fs::temp_directory_path() / "vantorix-bench-jpegs").string();
  fs::create_directories(folder);
  tjhandle encoder = tjInitCompress();
  for (const std::string& png : filesWithExtension({"/usr/share/glmark2/textures"}, ".png")) {
    const std::string target = folder + "/" + fs::path(png).stem().string() + ".jpg";
    vantorix::Picture picture;
    // An existing JPEG is kept as is, and a PNG that fails to decode is skipped, so only the first
    // run pays for encoding.
    if (fs::exists(target) || !vantorix::DecodePictureFile(png, picture)) continue;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // A pitch of 0 lets TurboJPEG take width × 3 bytes per RGB row; the output uses 4:2:0
    // subsampling at quality 90.
    if (tjCompress2(encoder, picture.rgb.data(), picture.width, 0, picture.height, TJPF_RGB, &out,
                    &size, TJSAMP_420, 90, 0) == 0) {
      // The file is written only when compression returned 0; the output buffer is freed either
      // way.
      std::ofstream(target, std::ios::binary).write(reinterpret_cast<char*>(out), size);
    }
    tjFree(out);
  }
  tjDestroy(encoder);
  return folder;
}

const std::vector<std::string>& jpegFiles() {
  // Decided once per process: the environment variable's folder if set, else the made one. The
  // ".jpg" files come first, each group sorted on its own, then the ".jpeg" files are appended.
  static const std::vector<std::string> files = [] {
    const char* chosen = std::getenv("VANTORIX_BENCH_JPEG_DIR");
    const std::string folder = chosen ? chosen : makeJpegFolder();
    std::vector<std::string> all = filesWithExtension({folder}, ".jpg");
    const std::vector<std::string> jpeg = filesWithExtension({folder}, ".jpeg");
    all.insert(all.end(), jpeg.begin(), jpeg.end());
    return all;
  }();
  return files;
}

void BM_DecodePictureFolder(benchmark::State& state) {
  const auto& files = jpegFiles();
  if (files.empty()) state.SkipWithError("no JPEG files");
  for (auto _ : state) {
    for (const std::string& path : files) {
      vantorix::Picture picture;
      // A fresh Picture per file means the time includes allocating each decoded image.
      benchmark::DoNotOptimize(vantorix::DecodePictureFile(path, picture));
    }
  }
  state.SetBytesProcessed(state.iterations() * totalBytes(files));
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_DecodePictureFolder)->Unit(benchmark::kMillisecond);

void BM_TurboJpegFolder(benchmark::State& state) {
  const auto& files = jpegFiles();
  if (files.empty()) state.SkipWithError("no JPEG files");
  tjhandle decoder = tjInitDecompress();
  for (auto _ : state) {
    for (const std::string& path : files) {
      std::vector<uint8_t> bytes;
      // The file read is inside the timed loop to match DecodePictureFile, which also reads the
      // file itself.
      vantorix::readFileBytes(path, bytes);
      int width = 0, height = 0, subsampling = 0, colourspace = 0;
      // Reading the header first gives the dimensions needed to size the RGB buffer before full
      // decompression.
      tjDecompressHeader3(decoder, bytes.data(), bytes.size(), &width, &height, &subsampling,
                          &colourspace);
      // Widening to size_t before multiplying keeps large images from overflowing int; a 512 × 512
      // picture needs 786432 bytes.
      std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
      tjDecompress2(decoder, bytes.data(), bytes.size(), rgb.data(), width, 0, height, TJPF_RGB, 0);
      benchmark::DoNotOptimize(rgb.data());
    }
  }
  tjDestroy(decoder);
  state.SetBytesProcessed(state.iterations() * totalBytes(files));
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_TurboJpegFolder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
