// SceneFile: the scene stream (.vtrx, versions 1 to 13) and its reading steps.
//
// One transfer walks the stream in its fixed order for reading and writing alike, so the two
// cannot drift apart. The writer always writes version 13. The reader honours every version
// gate, and its two narrower variants (the built-in sequence reader and the demo reader) skip
// the groups they never knew, whatever the file's version.
//
// On failure ReadSceneStream stops at the first fault and reports it: a version that is not a
// whole number from 1 to 13, a file that ends early, a string longer than the rest of the
// file, or a count or key frame that does not fit the
// scene's arrays (keyCount above 10000, a key frame outside 1..9999, a shot count above
// 36550, a motion-track length above 16550, any of them negative). The values read up to
// that point stay; nothing after it happens (no reload, no rebuild). Nothing is ever written
// past an array.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace vantorix {

struct SceneState;
class ArchiveReader;
class ArchiveWriter;

constexpr float kSceneFileVersion = 13.0f;

enum class SceneReader {
  Full,      // "Open Sequences"
  Sequence,  // the numbered and listed built-in sequences
  Demo,      // "Demo1.vtrx" at start-up
};

// The asset loads a read triggers, each from a stored path already cut to its stored length.
// The default does nothing; the program's reloader calls the loaders.
class AssetReloader {
 public:
  virtual ~AssetReloader() = default;
  virtual void reloadBulletModel(int /*slot*/, const std::string& /*path*/) {}
  virtual void reloadBulletTexture(int /*slot*/, const std::string& /*path*/) {}
  // Around the model, skin and terrain reloads: graphics state saved, drawing colour white.
  virtual void beginAssetReload() {}
  virtual void endAssetReload() {}
  virtual void reloadSlotModel(int /*slot*/, const std::string& /*path*/) {}
  virtual void reloadSlotSkin(int /*slot*/, const std::string& /*path*/) {}
  virtual void reloadStaticModel(int /*set*/, const std::string& /*path*/) {}
  virtual void reloadStaticSkin(int /*set*/, const std::string& /*path*/) {}
  virtual void reloadMapTexture(const std::string& /*path*/) {}
  virtual void reloadDetailTexture(const std::string& /*path*/) {}
  virtual void reloadHeightMap(const std::string& /*path*/) {}
};

struct SceneReadOptions {
  SceneReader variant = SceneReader::Full;
  // The steps of a load around the values: shot replays restarted, camera replay started,
  // assets reloaded, the table rebuilt, the timeline-playing rule. Off for inspecting and
  // converting files, where the scene must hold exactly what the file holds.
  bool loadSteps = true;
};

struct SceneReadResult {
  bool complete = false;
  std::string error;   // names the file and what is wrong; empty when complete
  bool atEnd = false;  // complete, and the scene ended exactly where the file does
  // One line per work-sizing value that was outside its page's range and was held to it
  // (persistence/WorkBounds.h); a complete read only.
  std::vector<std::string> notes;
};

// Reads the stream into `scene`. The caller clears the key table and zeroes the load counter
// first, as the loaders do.
SceneReadResult ReadSceneStream(ArchiveReader& in, SceneState& scene, AssetReloader& reloader,
                                const SceneReadOptions& options = {});

// Writes version 13. Sets the scene's version to 13 and rewinds every shot replay first.
void WriteSceneStream(ArchiveWriter& out, SceneState& scene);

// Writes the groups that `version` and the reading variant `shape` have, the way files of
// older writers and the built-in sequences look. For tests and tools; saving uses the above.
void WriteSceneStreamAs(ArchiveWriter& out, SceneState& scene, float version, SceneReader shape);

// Opens `path` and reads it; a file that cannot be opened is reported like a short one.
SceneReadResult readSceneFile(const std::string& path, SceneState& scene, AssetReloader& reloader,
                              const SceneReadOptions& options = {});

// Writes `path` through a temporary file in the same folder that replaces it only after a
// complete, flushed write, so a failed save leaves the previous file as it was. An existing
// file keeps its permissions; a symbolic link keeps pointing at the file, which gets the new
// contents; a path naming anything but a regular file (a device, a folder) is refused. When
// `stop` is set by the time the file is written, nothing is replaced and the temporary file
// goes. Returns false with `error` set on failure.
bool writeSceneFile(const std::string& path, SceneState& scene, std::string& error,
                    const std::atomic<bool>* stop = nullptr);

// A stored path as the reader uses it: the first `length` characters (0 for a negative
// length, the whole text for a length beyond it).
std::string storedPath(const std::string& text, float length);

}  // namespace vantorix
