// Archive: the little-endian value stream of scene files.
//
// Floats and ints are 4 bytes, doubles 8, strings a length prefix and then the bytes with no
// terminator: one byte n below 255; 0xFF and a 2-byte n below 65534; otherwise 0xFF, 0xFFFF
// and a 4-byte n.
//
// On failure:
//   - ArchiveReader opens only regular files; openError() says why another path was refused.
//   - It throws ArchiveError when the file ends inside a value or a string claims more bytes
//     than the file has left; the message names the file and the byte offset. On a stream of
//     unknown size (a pipe) a string is read in bounded steps, so a false length costs no
//     more memory than the stream really holds. Values already handed out stay with the
//     caller.
//   - ArchiveWriter remembers the first write error; finish() reports it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantorix {

class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ArchiveReader {
 public:
  // Opens `path`; opened() tells whether that worked, openError() why not.
  explicit ArchiveReader(const std::string& path);
  // Reads `stream` from where it stands to its end, its size unknown; the caller keeps and
  // closes it. `name` stands for it in messages.
  ArchiveReader(const std::string& name, std::FILE* stream);
  // Reads `size` bytes at `data`, which must outlive the reader; `name` stands for the file in
  // messages.
  ArchiveReader(const std::string& name, const uint8_t* data, size_t size);
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  bool opened() const { return file_ != nullptr || memory_ != nullptr; }
  const std::string& openError() const { return openError_; }
  const std::string& path() const { return path_; }
  uint64_t offset() const { return offset_; }
  // Bytes not yet handed out, for a file or block of known size.
  uint64_t remaining() const { return size_ - offset_; }
  // Whether every byte has been handed out (looks ahead on a stream of unknown size).
  bool atEnd();

  float readFloat();
  int32_t readInt();
  double readDouble();
  std::string readString();

  // Throws ArchiveError with "<file>: <what> (byte offset N)".
  [[noreturn]] void fail(const std::string& what) const;

 private:
  void readBytes(void* out, size_t count);
  void refill();

  std::string path_;
  std::string openError_;
  std::FILE* file_ = nullptr;
  bool ownsFile_ = false;
  bool sizeKnown_ = true;
  const uint8_t* memory_ = nullptr;  // the bytes of an in-memory archive
  uint64_t memoryPos_ = 0;
  uint64_t size_ = 0;
  uint64_t offset_ = 0;  // bytes handed out so far
  std::vector<uint8_t> buffer_;
  size_t bufferPos_ = 0;
  size_t bufferEnd_ = 0;
};

class ArchiveWriter {
 public:
  explicit ArchiveWriter(std::FILE* file);
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;

  void writeFloat(float value);
  void writeInt(int32_t value);
  void writeDouble(double value);
  void writeString(const std::string& text);

  // Flushes the buffer and the C stream; false when any write failed.
  bool finish();

 private:
  void writeBytes(const void* data, size_t count);
  void drain();

  std::FILE* file_;
  std::vector<uint8_t> buffer_;
  bool failed_ = false;
};

}  // namespace vantorix
