// SceneCommands: "Open Sequences", "Save Sequences", and the command-line "info" and "convert"
// over scene files. No display needed for any of them; the first two talk to the user
// through the Shell.
#pragma once

#include <atomic>
#include <iosfwd>
#include <string>
#include <vector>

#include "assets/PictureTexture.h"
#include "persistence/SceneFile.h"

namespace vantorix {

struct SceneState;
struct ModelStore;
class Shell;

// "Save Sequences" (32784): asks for a name and writes the scene; failures are reported.
void SaveScene(SceneState& scene, Shell& shell);

// "Open Sequences" (57601): empties the key table (also when the user cancels), asks for a
// file and opens it as OpenSceneFile does.
void OpenScene(SceneState& scene, Shell& shell, AssetReloader& reloader);

// What "Open Sequences" does once a file is chosen, with the wait cursor shown: finds the
// reader the file was written for (findSceneReader), empties the key table and reads the
// file; the assets it names are reloaded only once the whole file has been read. A file that
// does not read is reported and leaves the scene exactly as it was. The status bar says when
// another reader than the full one was used, and names any value held to its page's range.
// True when the file was opened.
bool OpenSceneFile(SceneState& scene, Shell& shell, AssetReloader& reloader,
                   const std::string& path);

// The reader a scene file was written for: the full reader when it reads the file exactly to
// its end; otherwise the built-in sequences' or the demo's, the first that reads the file
// exactly to its end with no message and no value outside its page's range; otherwise the
// full reader if it reads the file at all (bytes after the scene are ignored, as always).
// Reads into a scratch scene and loads nothing.
struct SceneReaderChoice {
  bool found = false;
  SceneReader reader = SceneReader::Full;
  std::string error;  // the full reader's message when no reader reads the file
};
SceneReaderChoice findSceneReader(const std::string& path);
// The same, reading into `scratch`, whose contents are lost: a scene record is large enough
// that making one costs more than reading most files.
SceneReaderChoice findSceneReader(const std::string& path, SceneState& scratch);

// "full", "sequence" or "demo", as the --reader option names them.
const char* sceneReaderName(SceneReader reader);

// The reloader of the program: models through Load3ds into the model store, pictures through
// LoadPictureTextureOnFirstUse into the scene's texture names, the height map through
// ReadHeightMap. Needs the scene's GL context current. The pictures are resolved as the
// scene's pictureAbsolutePath says at that moment, which a load does not change; a picture
// that is missing keeps the texture the field held. Pictures are decoded when a frame first
// shows them: a scene names many (eight skins, eight bullets) and the first frame shows few.
class StoreAssetReloader : public AssetReloader {
 public:
  StoreAssetReloader(SceneState& scene, ModelStore& store, Shell& shell)
      : scene_(scene), store_(store), shell_(shell) {}
  void reloadBulletModel(int slot, const std::string& path) override;
  void reloadBulletTexture(int slot, const std::string& path) override;
  void beginAssetReload() override;
  void endAssetReload() override;
  void reloadSlotModel(int slot, const std::string& path) override;
  void reloadSlotSkin(int slot, const std::string& path) override;
  void reloadStaticModel(int set, const std::string& path) override;
  void reloadStaticSkin(int set, const std::string& path) override;
  void reloadMapTexture(const std::string& path) override;
  void reloadDetailTexture(const std::string& path) override;
  void reloadHeightMap(const std::string& path) override;

 private:
  bool loadPicture(const std::string& path, TextureName& name);

  SceneState& scene_;
  ModelStore& store_;
  Shell& shell_;
  RepeatedPictures repeats_;  // slots that share a skin decode it once
};

// Which reader the tools use: the one given with --reader, or the one findSceneReader picks.
struct ToolReader {
  bool given = false;
  SceneReader reader = SceneReader::Full;
};

// `vantorix info FILE...`: version, keys, built length, key frames, model and static set
// paths, motion-track lengths and shot counts of each file. With `tsv`, one item per line
// ("version\t13", "keys\tN", "builtLength\tN", "keyFrame\ti\tframe", "model\tk\tpath\tskin",
// "static\tk\tpath\tskin", "track\tk\tlength", "shots\tk\tcount"); with several files each
// file's lines follow a "file\tNAME" line. Tabs, returns and newlines inside paths are
// written as \t, \r and \n. A value held to its page's range is noted on `err`, and so is
// a reader other than the full one. Returns 0, or 1 when any file could not be read
// completely.
int runSceneInfo(const std::vector<std::string>& files, bool tsv, std::ostream& out,
                 std::ostream& err, ToolReader reader = {});

// `vantorix convert IN OUT`: reads any version and writes version 13 (values held to their
// page's range are noted on `err`). With `stop` set by the time the file is written, OUT is
// left as it was. Returns 0 or 1.
int runSceneConvert(const std::string& in, const std::string& out, std::ostream& err,
                    ToolReader reader = {}, const std::atomic<bool>* stop = nullptr);

}  // namespace vantorix
