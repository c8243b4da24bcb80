/*
 * Turns a `CapturedFrame` into 24-bit BMP bytes and writes them without harming an existing file.
 * `makeCaptureFor` sizes the pixel buffer. `bmpFileHeader` and `screenshotInfoHeader` produce the
 * headers, and `bmpFileBytes` and `dibBlockBytes` join them to the pixels through one shared
 * helper. `saveBmpFile` checks that the frame is consistent, then hands the bytes to
 * `replaceFileAtomically`, which writes a temporary file in the same folder and renames it over
 * the target.
 */
#include "export/Screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vantorix {

CapturedFrame makeCaptureFor(int clientWidth, int clientHeight) {
  CapturedFrame frame;
  // A width that is a multiple of 4 makes each row (3 * width bytes) a multiple of 4 too, so BMP
  // rows need no padding: 1001 becomes 1000, giving 3000-byte rows.
  frame.width = roundDownToMultipleOf4(clientWidth);
  frame.height = clientHeight > 0 ? clientHeight : 0;
  frame.bgr.assign(static_cast<size_t>(frame.width) * frame.height * 3, 0);
  return frame;
}

void swapRedAndBlue(std::vector<uint8_t>& pixels) {
  // The `i + 2 < size` test skips a trailing partial pixel: a 7-byte buffer has two pixels swapped
  // and its seventh byte left alone.
  for (size_t i = 0; i + 2 < pixels.size(); i += 3) std::swap(pixels[i], pixels[i + 2]);
}

BitmapInfoHeader screenshotInfoHeader(int width, int height) {
  BitmapInfoHeader header = makeBgrInfoHeader(width, height, kScreenshotPelsPerMeter);
  // The exact pixel byte count, valid only because rows are unpadded.
  header.sizeImage = static_cast<uint32_t>(3u * width * height);
  return header;
}

std::vector<uint8_t> bmpFileHeader(int width, int height) {
  const uint32_t offBits = kBitmapFileHeaderSize + kBitmapInfoHeaderSize;
  const uint32_t fileSize = offBits + static_cast<uint32_t>(3u * width * height);
  std::vector<uint8_t> header(kBitmapFileHeaderSize, 0);
  header[0] = 'B';
  header[1] = 'M';
  // Stores the file size at bytes 2..5 and the pixel offset at bytes 10..13, little-endian; bytes
  // 6..9 stay zero. For example, a 4x2 picture has 24 pixel bytes, so the file size is 54 + 24 =
  // 78.
  for (int i = 0; i < 4; ++i) {
    header[2 + i] = static_cast<uint8_t>(fileSize >> (8 * i));
    header[10 + i] = static_cast<uint8_t>(offBits >> (8 * i));
  }
  return header;
}

namespace {

bool frameIsConsistent(const CapturedFrame& frame) {
  // Refuses widths that are not a multiple of 4, because the headers assume unpadded rows.
  return frame.width > 0 && frame.height > 0 && frame.width % 4 == 0 &&
         frame.bgr.size() == static_cast<size_t>(frame.width) * frame.height * 3;
}

void appendInfoHeaderAndPixels(std::vector<uint8_t>& out, const CapturedFrame& frame) {
  const auto info = serializeInfoHeader(screenshotInfoHeader(frame.width, frame.height));
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), frame.bgr.begin(), frame.bgr.end());
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // "/a.bmp" gives "/", and "a.bmp" gives "." so the temporary file lands in the current folder.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string systemReason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Creates a fresh file beside `path`; O_EXCL keeps us from reusing someone else's file and the
// mode 0666 lets the umask decide the permissions, as for any new file.
int createTemporaryBeside(const std::string& path, std::string& tempPath) {
  // The shared atomic counter gives each call in this process a distinct suffix, and the pid
  // separates processes. The hidden name sits in the target's own folder, because `rename` cannot
  // move a file across filesystems.
  static std::atomic<unsigned> counter{0};
  const std::string stem = folderOf(path) + "/." + baseNameOf(path) + ".tmp-" +
                           std::to_string(static_cast<long>(getpid())) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = stem + std::to_string(counter++);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Retries only on a name clash; any other error returns at once with `errno` set, and 100
    // clashes in a row give -1.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is retried; a write of zero bytes counts as a failure so the loop
    // cannot spin forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::vector<uint8_t> bmpFileBytes(const CapturedFrame& frame) {
  std::vector<uint8_t> out = bmpFileHeader(frame.width, frame.height);
  out.reserve(out.size() + kBitmapInfoHeaderSize + frame.bgr.size());
  appendInfoHeaderAndPixels(out, frame);
  return out;
}

std::vector<uint8_t> dibBlockBytes(const CapturedFrame& frame) {
  std::vector<uint8_t> out;
  out.reserve(kBitmapInfoHeaderSize + frame.bgr.size());
  appendInfoHeaderAndPixels(out, frame);
  return out;
}

bool replaceFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                           std::string* error) {
  if (path.empty() || path.back() == '/') {
    setError(error, "No file name given");
    return false;
  }
  std::string tempPath;
  const int fd = createTemporaryBeside(path, tempPath);
  if (fd < 0) {
    setError(error, systemReason("Cannot create a file beside", path));
    return false;
  }
  const bool written = writeAll(fd, bytes);
  // Saved because `close` may overwrite `errno`; the report then gives the write's reason when the
  // write failed, and otherwise the close's reason.
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    errno = written ? errno : savedErrno;
    setError(error, systemReason("Cannot write", tempPath));
    ::unlink(tempPath.c_str());
    return false;
  }
  // On POSIX, `rename` replaces an existing target in one step, so readers see either the old file
  // or the new one.
  if (std::rename(tempPath.c_str(), path.c_str()) != 0) {
    setError(error, systemReason("Cannot replace", path));
    ::unlink(tempPath.c_str());
    return false;
  }
  return true;
}

bool saveBmpFile(const std::string& path, const CapturedFrame& frame, std::string* error) {
  // Checked before any file is created, so a bad frame leaves no temporary file behind.
  if (!frameIsConsistent(frame)) {
    setError(error, "The captured picture is empty or its size does not match its pixels");
    return false;
  }
  return replaceFileAtomically(path, bmpFileBytes(frame), error);
}

}  // namespace vantorix
