// SceneCommands: "Open Sequences", "Save Sequences", and the command-line "info" and "convert"
// over scene files. No display needed for any of them; the first two talk to the user
// through the Shell.
#pragma once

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
// file and loads it with the wait cursor shown. Failures are reported; values read before a
// fault stay.
void OpenScene(SceneState& scene, Shell& shell, AssetReloader& reloader);

// What "Open Sequences" does once a file is chosen: the key table emptied, `path` read with
// the wait cursor shown, a failure reported; values read before a fault stay.
void OpenSceneFile(SceneState& scene, Shell& shell, AssetReloader& reloader,
                   const std::string& path);

// Reads `path` into a scratch scene, loading nothing: whether opening it would succeed, and
// the message when not. Anything but a regular file is refused unread, so a pipe or a device
// named by mistake cannot block or flood the reader.
SceneReadResult checkSceneFile(const std::string& path);

// The reloader of the program: models through Load3ds into the model store, pictures through
// LoadPictureTexture into the scene's texture names, the height map through ReadHeightMap.
// Needs the scene's GL context current. The pictures are resolved as the scene's
// pictureAbsolutePath says at that moment, which a load does not change; a picture that does
// not load keeps the texture the field held.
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
};

// `vantorix info FILE...`: version, keys, built length, key frames, model and static set
// paths, motion-track lengths and shot counts of each file. With `tsv`, one item per line
// ("version\t13", "keys\tN", "builtLength\tN", "keyFrame\ti\tframe", "model\tk\tpath\tskin",
// "static\tk\tpath\tskin", "track\tk\tlength", "shots\tk\tcount"); with several files each
// file's lines follow a "file\tNAME" line. Tabs, returns and newlines inside paths are
// written as \t, \r and \n. Returns 0, or 1 when any file could not be read completely.
int runSceneInfo(const std::vector<std::string>& files, bool tsv, std::ostream& out,
                 std::ostream& err);

// `vantorix convert IN OUT`: reads any version and writes version 13. Returns 0 or 1.
int runSceneConvert(const std::string& in, const std::string& out, std::ostream& err);

}  // namespace vantorix
