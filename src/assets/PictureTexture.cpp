// PictureTexture: decode, stretch to power-of-two sides, upload.

#include "assets/PictureTexture.h"

#include <GL/gl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "assets/PictureDecoder.h"

namespace vantorix {

namespace {

using SideRule = int32_t (*)(int32_t pixels, int32_t maxSize);

std::string currentDirectory() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string(".") : here.string();
}

// The entry of `folder` equal to `name` but for letter case, or empty.
std::string entryIgnoringCase(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string candidate = entry.path().filename().string();
    if (strcasecmp(candidate.c_str(), name.c_str()) == 0) return candidate;
  }
  return {};
}

// Walks the path one component at a time, replacing a missing component by the one entry of
// its folder that matches it without regard to case.
std::string withExistingCase(const std::string& path) {
  std::error_code error;
  if (std::filesystem::exists(path, error)) return path;
  const std::filesystem::path wanted(path);
  std::filesystem::path built = wanted.root_path();
  for (const auto& part : wanted.relative_path()) {
    const std::filesystem::path next = built / part;
    if (std::filesystem::exists(next, error) || part == "." || part == "..") {
      built = next;
      continue;
    }
    const std::string match = entryIgnoringCase(built.empty() ? "." : built, part.string());
    if (match.empty()) return path;
    built /= match;
  }
  return built.string();
}

std::string faultText(PictureFault fault, const std::string& file) {
  switch (fault) {
    case PictureFault::None:
      break;
    case PictureFault::CannotRead:
      return "Cannot open or read the picture file " + file + ".";
    case PictureFault::NotAPicture:
      return "The file " + file + " is not a picture this program reads (JPEG, BMP, GIF, PNG).";
    case PictureFault::TooLarge:
      return "The picture " + file + " is larger than 8192 x 8192 pixels.";
    case PictureFault::MorePixelsThanFile:
      return "The picture " + file + " claims more pixels than the file holds.";
    case PictureFault::Damaged:
      return "The picture " + file + " is damaged and does not decode.";
    case PictureFault::NoDecoder:
      return "The JPEG decoder could not be set up for the picture " + file + ".";
  }
  return {};
}

LoadResult refused(const std::string& path, const std::string& text) {
  LoadResult result;
  result.file = path;
  addLoadMessage(result, "Error", text);
  return result;
}

// What a file was when its texels were made: a file written since is made anew.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t bytes = -1;
  timespec modified{};

  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && bytes == o.bytes &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

bool identify(const std::string& file, FileIdentity& identity) {
  struct stat status;
  if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  identity = {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
  return true;
}

struct KeptTexels {
  int scopes = 0;  // RepeatedPictures alive
  std::string file;
  FileIdentity identity;
  SideRule side = nullptr;
  GLint maxSize = 0;
  int32_t width = 0;
  int32_t height = 0;
  Texels texels;
};

KeptTexels& keptTexels() {
  static KeptTexels kept;
  return kept;
}

const KeptTexels* repeatOf(const std::string& file, const FileIdentity& identity, SideRule side,
                           GLint maxSize) {
  const KeptTexels& kept = keptTexels();
  if (kept.scopes == 0 || !kept.texels.data() || kept.file != file ||
      !(kept.identity == identity) || kept.side != side || kept.maxSize != maxSize) {
    return nullptr;
  }
  return &kept;
}

// A named texture without texels yet, bound as glGenTextures alone would not leave it.
GLuint emptyTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  return texture;
}

void fill(GLuint texture, int32_t width, int32_t height, const uint8_t* texels) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

// The same texture as fill with the picture's texels, made a few megabytes at a time: the
// largest catalogue pictures stretch to 32 MB of texels, which the driver copies anyway.
void fillInBands(GLuint texture, const Picture& picture, int32_t width, int32_t height) {
  constexpr size_t kBandBytes = size_t{4} << 20;
  const int32_t bandRows =
      std::max<int32_t>(1, static_cast<int32_t>(kBandBytes / (static_cast<size_t>(width) * 4)));
  fill(texture, width, height, nullptr);
  for (int32_t row = 0; row < height; row += bandRows) {
    const int32_t rows = std::min(bandRows, height - row);
    const Texels band = pictureTexelRows(picture, width, height, row, rows);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
  }
}

void upload(TextureName& name, int32_t width, int32_t height, const uint8_t* texels) {
  const GLuint texture = emptyTexture();
  fill(texture, width, height, texels);
  name = texture;
}

// A name made by a load on first use, and the picture it waits for.
struct WaitingPicture {
  std::string file;
  SideRule side = nullptr;
};

std::unordered_map<TextureName, WaitingPicture>& waitingPictures() {
  static std::unordered_map<TextureName, WaitingPicture> waiting;
  return waiting;
}

LoadResult loaded(const std::string& path) {
  LoadResult result;
  result.ok = true;
  result.file = path;
  return result;
}

LoadResult loadPicture(const std::string& path, TextureName& name, bool absolute, SideRule side) {
  if (path.empty()) return refused(path, "No picture file was named.");
  const std::string file = resolvePicturePath(path, absolute);
  if (file.empty()) {
    return refused(path,
                   "The picture " + path + " is a web address; web addresses are not fetched.");
  }
  GLint maxSize = 0;
  FileIdentity identity;
  const bool identified = keptTexels().scopes > 0 && identify(file, identity);
  if (identified) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (const KeptTexels* repeat = repeatOf(file, identity, side, maxSize)) {
      upload(name, repeat->width, repeat->height, repeat->texels.data());
      return loaded(path);
    }
  }

  Picture picture;
  PictureFault fault = PictureFault::None;
  std::string reason;
  if (!DecodePictureFile(file, picture, &fault, &reason)) {
    return refused(path, fault == PictureFault::CannotRead && !reason.empty()
                             ? reason
                             : faultText(fault, file));
  }

  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (maxSize <= 0) {
    return refused(path, "No GL context is current to take the picture " + file + ".");
  }
  const int32_t width = side(picture.width, maxSize);
  const int32_t height = side(picture.height, maxSize);
  Texels texels = pictureTexels(picture, width, height);
  upload(name, width, height, texels.data());

  KeptTexels& kept = keptTexels();
  if (kept.scopes > 0 && identified) {
    kept.file = file;
    kept.identity = identity;
    kept.side = side;
    kept.maxSize = maxSize;
    kept.width = width;
    kept.height = height;
    kept.texels = std::move(texels);
  }
  return loaded(path);
}

LoadResult loadPictureOnFirstUse(const std::string& path, TextureName& name, bool absolute,
                                 SideRule side) {
  const std::string file = path.empty() ? std::string() : resolvePicturePath(path, absolute);
  FileIdentity identity;
  GLint maxSize = 0;
  if (!file.empty()) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (file.empty() || !identify(file, identity) || maxSize <= 0) {
    return loadPicture(path, name, absolute, side);  // fails, saying why
  }
  const GLuint texture = emptyTexture();
  waitingPictures()[texture] = {file, side};
  name = texture;
  return loaded(path);
}

// True for a texture with no texels yet. A name can outlive the context that made it (a view
// whose context was replaced, a test's context), and a later context's texture of the same
// name is none of the waiting picture's business.
bool stillEmpty(TextureName name) {
  if (!glIsTexture(name)) return false;
  GLint width = 0;
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  return width == 0;
}

// Pictures decoded on a second thread before their names are first bound. One thread works
// through the names in the order given, so the first frame's pictures are decoded on one core
// while the other builds the frame and stretches and uploads what is ready. Only decoding
// happens there: stretching and uploading stay with the thread that owns the GL context.
class ReadAhead {
 public:
  ~ReadAhead() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.clear();
    }
    if (worker_.joinable()) worker_.join();
  }

  void add(TextureName name, const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (name == current_ || finished_.count(name) || queued(name) != queue_.end()) return;
    queue_.emplace_back(name, file);
    if (!running_) {
      if (worker_.joinable()) worker_.join();
      running_ = true;
      worker_ = std::thread([this] { work(); });
    }
  }

  // The decoded picture for the name: taken from the thread's results, waited for while the
  // thread decodes it, or decoded here when the thread has not reached it. False when the
  // file does not decode.
  bool take(TextureName name, const std::string& file, Picture& picture) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      const auto waiting = queued(name);
      if (waiting != queue_.end()) queue_.erase(waiting);
      done_.wait(lock, [this, name] { return current_ != name; });
      const auto found = finished_.find(name);
      if (found != finished_.end()) {
        const bool ok = found->second.has_value();
        if (ok) picture = std::move(*found->second);
        finished_.erase(found);
        return ok;
      }
    }
    return DecodePictureFile(file, picture);
  }

  // A name that no longer waits: its picture, if decoded ahead, is not needed.
  void forget(TextureName name) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto waiting = queued(name);
    if (waiting != queue_.end()) queue_.erase(waiting);
    finished_.erase(name);
  }

 private:
  using Queue = std::deque<std::pair<TextureName, std::string>>;

  Queue::iterator queued(TextureName name) {
    return std::find_if(queue_.begin(), queue_.end(),
                        [name](const Queue::value_type& entry) { return entry.first == name; });
  }

  void work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!queue_.empty()) {
      const auto [name, file] = queue_.front();
      queue_.pop_front();
      current_ = name;
      lock.unlock();
      Picture picture;
      const bool ok = DecodePictureFile(file, picture);
      lock.lock();
      finished_[name] = ok ? std::optional<Picture>(std::move(picture)) : std::nullopt;
      current_ = 0;
      done_.notify_all();
    }
    running_ = false;
  }

  std::mutex mutex_;
  std::condition_variable done_;
  Queue queue_;                                                       // not started yet
  std::unordered_map<TextureName, std::optional<Picture>> finished_;  // nullopt: did not decode
  TextureName current_ = 0;                                           // being decoded
  bool running_ = false;
  std::thread worker_;
};

ReadAhead& readAhead() {
  static ReadAhead ahead;
  return ahead;
}

// Decodes at most once per name; a picture that does not decode leaves the texture empty.
void giveWaitingPicture(TextureName name) {
  auto& waiting = waitingPictures();
  const auto found = waiting.find(name);
  if (found == waiting.end()) return;
  const WaitingPicture picture = std::move(found->second);
  waiting.erase(found);
  if (!stillEmpty(name)) {
    readAhead().forget(name);
    return;
  }
  Picture decoded;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (!readAhead().take(name, picture.file, decoded) || maxSize <= 0) return;
  fillInBands(name, decoded, picture.side(decoded.width, maxSize),
              picture.side(decoded.height, maxSize));
}

}  // namespace

LoadResult LoadPictureTextureOnFirstUse(const std::string& path, TextureName& name,
                                        bool pictureAbsolutePath) {
  return loadPictureOnFirstUse(path, name, pictureAbsolutePath, pictureTextureSide);
}

LoadResult LoadPictureTextureNearestOnFirstUse(const std::string& path, TextureName& name,
                                               bool pictureAbsolutePath) {
  return loadPictureOnFirstUse(path, name, pictureAbsolutePath, pictureTextureSideNearest);
}

void bindPictureTexture(TextureName name) {
  if (!waitingPictures().empty()) giveWaitingPicture(name);
  glBindTexture(GL_TEXTURE_2D, name);
}

void readAheadForFirstUse(const std::vector<TextureName>& names) {
  const auto& waiting = waitingPictures();
  for (TextureName name : names) {
    const auto found = waiting.find(name);
    if (found != waiting.end()) readAhead().add(name, found->second.file);
  }
}

size_t picturesWaitingForFirstUse() {
  return waitingPictures().size();
}

std::string resolvePicturePath(const std::string& path, bool pictureAbsolutePath) {
  if (path.find("http://") != std::string::npos) return {};
  std::string file = pictureAbsolutePath ? path : currentDirectory() + "/" + path;
  std::replace(file.begin(), file.end(), '\\', '/');
  return withExistingCase(file);
}

LoadResult LoadPictureTexture(const std::string& path, TextureName& name,
                              bool pictureAbsolutePath) {
  return loadPicture(path, name, pictureAbsolutePath, pictureTextureSide);
}

RepeatedPictures::RepeatedPictures() {
  ++keptTexels().scopes;
}

RepeatedPictures::~RepeatedPictures() {
  KeptTexels& kept = keptTexels();
  if (--kept.scopes == 0) kept = KeptTexels{};
}

LoadResult LoadPictureTextureNearest(const std::string& path, TextureName& name,
                                     bool pictureAbsolutePath) {
  return loadPicture(path, name, pictureAbsolutePath, pictureTextureSideNearest);
}

}  // namespace vantorix
