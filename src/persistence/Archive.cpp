/*
 * Buffered little-endian reader and writer for scene archives. The reader takes its bytes from one
 * of three sources: a regular file it opens, a stream the caller hands in, or a memory block. All
 * three pass through one 64 KiB buffer that refill() fills, and readBytes copies across refills
 * while advancing offset_, which remaining() and every error message use. Strings carry a 1-, 3-
 * or 7-byte length prefix; writeString produces it and readString accepts it. The writer collects
 * bytes and drains them to the FILE when the next write would not fit, and the caller must
 * finish() to write the rest, flush and learn whether any write failed.
 */
#include "persistence/Archive.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "platform/FileAccess.h"

namespace vantorix {

namespace {

// 64 KiB is the size of the reader's buffer and also the point at which the writer drains.
constexpr size_t kBufferSize = 1 << 16;

// Builds the value least significant byte first, whatever the host byte order, so a file reads the
// same on every machine.
uint32_t loadLittle32(const uint8_t* b) {
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void storeLittle32(uint8_t* b, uint32_t v) {
  b[0] = uint8_t(v);
  b[1] = uint8_t(v >> 8);
  b[2] = uint8_t(v >> 16);
  b[3] = uint8_t(v >> 24);
}

}  // namespace

// ---- reader -----------------------------------------------------------------------------

ArchiveReader::ArchiveReader(const std::string& path) : path_(path), buffer_(kBufferSize) {
  OpenedFile opened = openRegularFile(path);
  if (!opened.file) {
    openError_ = opened.message;
    return;
  }
  file_ = opened.file;
  ownsFile_ = true;
  // If fstat fails, the size is treated as unknown, so atEnd and readString use their look-ahead
  // paths instead of comparing against size_.
  struct stat status {};
  if (fstat(fileno(file_), &status) == 0) {
    size_ = static_cast<uint64_t>(status.st_size);
  } else {
    sizeKnown_ = false;
  }
}

ArchiveReader::ArchiveReader(const std::string& name, std::FILE* stream)
    : path_(name), file_(stream), sizeKnown_(false), buffer_(kBufferSize) {}

// An empty block still counts as opened: it is a file that ends at once.
ArchiveReader::ArchiveReader(const std::string& name, const uint8_t* data, size_t size)
    : path_(name), buffer_(kBufferSize) {
  // A null block still gets a non-null memory_ (a static byte), because opened() tests memory_;
  // size_ 0 makes the first refill return nothing.
  static const uint8_t kNothing = 0;
  memory_ = data ? data : &kNothing;
  size_ = data ? size : 0;
}

ArchiveReader::~ArchiveReader() {
  if (file_ && ownsFile_) std::fclose(file_);
}

// With a known size this is arithmetic. Otherwise, unread buffered bytes mean the reader is not at
// the end, and an empty buffer is refilled to see whether the stream yields more; the refilled
// bytes stay buffered, so the look-ahead loses nothing.
bool ArchiveReader::atEnd() {
  if (sizeKnown_) return offset_ >= size_;
  if (bufferPos_ < bufferEnd_) return false;
  refill();
  return bufferEnd_ == 0;
}

void ArchiveReader::fail(const std::string& what) const {
  throw ArchiveError(path_ + ": " + what + " (byte offset " + std::to_string(offset_) + ")");
}

// From memory, it copies the next chunk at memoryPos_. For example, 100000 bytes come as chunks of
// 65536, then 34464, then 0, and callers take 0 as the end. From a file, a zero-length fread is
// read as the end in the same way.
void ArchiveReader::refill() {
  bufferPos_ = 0;
  if (memory_) {
    bufferEnd_ = static_cast<size_t>(std::min<uint64_t>(buffer_.size(), size_ - memoryPos_));
    if (bufferEnd_ > 0) std::memcpy(buffer_.data(), memory_ + memoryPos_, bufferEnd_);
    memoryPos_ += bufferEnd_;
    return;
  }
  bufferEnd_ = file_ ? std::fread(buffer_.data(), 1, buffer_.size(), file_) : 0;
}

// A value cut off by the end of the source throws. offset_ counts only the bytes actually copied,
// so the message gives the point where the value broke off.
void ArchiveReader::readBytes(void* out, size_t count) {
  auto* dest = static_cast<uint8_t*>(out);
  while (count > 0) {
    if (bufferPos_ == bufferEnd_) {
      refill();
      if (bufferEnd_ == 0) fail("the file ends before the scene it describes is complete");
    }
    const size_t take = std::min(count, bufferEnd_ - bufferPos_);
    std::memcpy(dest, buffer_.data() + bufferPos_, take);
    bufferPos_ += take;
    offset_ += take;
    dest += take;
    count -= take;
  }
}

float ArchiveReader::readFloat() {
  uint8_t b[4];
  readBytes(b, 4);
  const uint32_t bits = loadLittle32(b);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

int32_t ArchiveReader::readInt() {
  uint8_t b[4];
  readBytes(b, 4);
  return static_cast<int32_t>(loadLittle32(b));
}

double ArchiveReader::readDouble() {
  uint8_t b[8];
  readBytes(b, 8);
  // The low 32-bit word comes first, matching writeDouble.
  const uint64_t bits = uint64_t(loadLittle32(b)) | uint64_t(loadLittle32(b + 4)) << 32;
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}

std::string ArchiveReader::readString() {
  uint8_t first;
  readBytes(&first, 1);
  uint64_t length = first;
  // 0xFF escapes to a longer length. For example, a 300-byte string starts FF 2C 01, and a 2-byte
  // length of 0xFFFF escapes again to a 4-byte length.
  if (first == 0xFF) {
    uint8_t b[4] = {};
    readBytes(b, 2);
    length = uint32_t(b[0]) | uint32_t(b[1]) << 8;
    if (length == 0xFFFF) {
      readBytes(b, 4);
      length = loadLittle32(b);
    }
  }
  const std::string tooLong =
      "a string of " + std::to_string(length) + " bytes is longer than the rest of the file";
  // With a known size, the length is checked against the bytes left before anything is allocated,
  // so a damaged length cannot demand a huge string.
  if (sizeKnown_) {
    if (length > size_ - offset_) fail(tooLong);
    std::string text(static_cast<size_t>(length), '\0');
    if (length > 0) readBytes(text.data(), text.size());
    return text;
  }
  // Grown a buffer at a time, so memory follows the bytes that really arrive.
  std::string text;
  while (text.size() < length) {
    if (bufferPos_ == bufferEnd_) {
      refill();
      if (bufferEnd_ == 0) fail(tooLong);
    }
    // Each step takes at most what the buffer currently holds.
    const size_t take =
        static_cast<size_t>(std::min<uint64_t>(length - text.size(), bufferEnd_ - bufferPos_));
    text.append(reinterpret_cast<const char*>(buffer_.data() + bufferPos_), take);
    bufferPos_ += take;
    offset_ += take;
  }
  return text;
}

// ---- writer -----------------------------------------------------------------------------

ArchiveWriter::ArchiveWriter(std::FILE* file) : file_(file) {
  buffer_.reserve(kBufferSize);
}

// Once an fwrite has failed, the flag stays set and later buffers are cleared without being
// written, so finish reports the failure.
void ArchiveWriter::drain() {
  if (buffer_.empty()) return;
  if (!failed_ && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
    failed_ = true;
  }
  buffer_.clear();
}

void ArchiveWriter::writeBytes(const void* data, size_t count) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The buffer drains before the new bytes would overflow it. A single write larger than the
  // buffer is still appended whole.
  if (buffer_.size() + count > kBufferSize) drain();
  buffer_.insert(buffer_.end(), bytes, bytes + count);
}

void ArchiveWriter::writeFloat(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  uint8_t b[4];
  storeLittle32(b, bits);
  writeBytes(b, 4);
}

void ArchiveWriter::writeInt(int32_t value) {
  uint8_t b[4];
  storeLittle32(b, static_cast<uint32_t>(value));
  writeBytes(b, 4);
}

void ArchiveWriter::writeDouble(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  uint8_t b[8];
  storeLittle32(b, uint32_t(bits));
  storeLittle32(b + 4, uint32_t(bits >> 32));
  writeBytes(b, 8);
}

void ArchiveWriter::writeString(const std::string& text) {
  const uint64_t n = text.size();
  // These thresholds mirror readString. Up to 254 fits in one byte because 0xFF is the escape, and
  // from 65534 up the 7-byte form is used because a 2-byte 0xFFFF would itself read as the escape.
  if (n < 0xFF) {
    const uint8_t b = uint8_t(n);
    writeBytes(&b, 1);
  } else if (n < 0xFFFE) {
    const uint8_t b[3] = {0xFF, uint8_t(n), uint8_t(n >> 8)};
    writeBytes(b, 3);
  } else {
    uint8_t b[7] = {0xFF, 0xFF, 0xFF};
    storeLittle32(b + 3, uint32_t(n));
    writeBytes(b, 7);
  }
  writeBytes(text.data(), text.size());
}

// Bytes still in the buffer reach the file only here, so this must follow the last write.
bool ArchiveWriter::finish() {
  drain();
  if (std::fflush(file_) != 0) failed_ = true;
  return !failed_;
}

}  // namespace vantorix
