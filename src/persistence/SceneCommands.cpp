#include "persistence/SceneCommands.h"

#include <GL/gl.h>

#include <filesystem>
#include <ostream>

#include "animation/Timeline.h"
#include "assets/HeightMap.h"
#include "assets/Loader3ds.h"
#include "assets/ModelData.h"
#include "assets/PictureTexture.h"
#include "platform/Shell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

const char* const kCaption = "Vantorix";

FileChooserRequest saveRequest() {
  FileChooserRequest request;
  request.title = "Vantorix Files";
  request.filter = "Vantorix Files (*.vtrx) | *.vtrx | All Files (*.*) | *.*||";
  request.defaultExtension = "vtrx";
  request.initialName = "*.vtrx";
  request.save = true;
  return request;
}

FileChooserRequest openRequest() {
  FileChooserRequest request;
  request.title = "Vantorix Files";
  request.filter = "Vantorix Files(*.vtrx)|*.vtrx||";
  return request;
}

// A name typed without an extension gets the default one, as the save dialog promises.
std::string withSceneExtension(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    return name + ".vtrx";
  }
  return name;
}

void reportFileError(Shell& shell, const std::string& text) {
  showMessage(shell, text, kCaption, MessageIcon::Warning);
}

std::string tsvField(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void printTsv(SceneState& s, std::ostream& out) {
  const KeyframeTable& table = s.keyframes;
  out << "version\t" << s.sceneVersion << '\n';
  out << "keys\t" << table.keyCount << '\n';
  out << "builtLength\t" << table.builtLength << '\n';
  for (int i = 1; i <= table.keyCount; ++i) {
    out << "keyFrame\t" << i << '\t' << table.keyFrames[i] << '\n';
  }
  for (int k = 0; k < kModelSlotCount; ++k) {
    const ModelSlot& m = s.slots[k];
    out << "model\t" << k + 1 << '\t' << tsvField(storedPath(m.modelPath, m.modelPathLength))
        << '\t' << tsvField(storedPath(m.skinPath, m.skinPathLength)) << '\n';
  }
  for (int k = 0; k < kStaticSetCount; ++k) {
    const StaticModelSet& set = s.staticSets[k];
    out << "static\t" << k + 1 << '\t' << tsvField(storedPath(set.modelPath, set.modelPathLength))
        << '\t' << tsvField(storedPath(set.skinPath, set.skinPathLength)) << '\n';
  }
  for (int k = 0; k < kMotionTrackCount; ++k) {
    out << "track\t" << k + 1 << '\t' << s.motionTracks[k].replayLength << '\n';
  }
  for (int k = 0; k < kFlightPathCount; ++k) {
    out << "shots\t" << k + 1 << '\t' << s.flightPaths[k].shotCount << '\n';
  }
}

std::string shown(const std::string& path) {
  return path.empty() ? "(none)" : path;
}

void printText(SceneState& s, std::ostream& out) {
  const KeyframeTable& table = s.keyframes;
  out << "  version       " << s.sceneVersion << '\n';
  out << "  keys          " << table.keyCount << '\n';
  out << "  built length  " << table.builtLength << '\n';
  out << "  key frames   ";
  if (table.keyCount == 0) out << " (none)";
  for (int i = 1; i <= table.keyCount; ++i) out << ' ' << table.keyFrames[i];
  out << '\n';
  for (int k = 0; k < kModelSlotCount; ++k) {
    const ModelSlot& m = s.slots[k];
    out << "  model " << k + 1 << "       " << shown(storedPath(m.modelPath, m.modelPathLength))
        << "   skin " << shown(storedPath(m.skinPath, m.skinPathLength)) << '\n';
  }
  for (int k = 0; k < kStaticSetCount; ++k) {
    const StaticModelSet& set = s.staticSets[k];
    out << "  static " << k + 1 << "      " << shown(storedPath(set.modelPath, set.modelPathLength))
        << "   skin " << shown(storedPath(set.skinPath, set.skinPathLength)) << '\n';
  }
  out << "  replay lengths";
  for (int k = 0; k < kMotionTrackCount; ++k) out << ' ' << s.motionTracks[k].replayLength;
  out << "   (models 1-8, camera)\n";
  out << "  shot counts  ";
  for (int k = 0; k < kFlightPathCount; ++k) out << ' ' << s.flightPaths[k].shotCount;
  out << '\n';
}

SceneReadOptions exactRead() {
  SceneReadOptions options;
  options.loadSteps = false;
  return options;
}

}  // namespace

void SaveScene(SceneState& scene, Shell& shell) {
  const FileChooserAnswer answer = shell.chooseFile(saveRequest());
  if (!answer.accepted || answer.fileName.empty()) return;
  std::string error;
  if (!writeSceneFile(withSceneExtension(answer.fileName), scene, error)) {
    reportFileError(shell, error);
  }
}

void OpenScene(SceneState& scene, Shell& shell, AssetReloader& reloader) {
  ClearKeys(scene.keyframes);
  // Without this a cancelled open would leave the old segment count behind, and keys added
  // afterwards would not be built until their number passed it.
  scene.keyframes.builtSegments = 0;
  const FileChooserAnswer answer = shell.chooseFile(openRequest());
  if (!answer.accepted || answer.fileName.empty()) return;
  OpenSceneFile(scene, shell, reloader, answer.fileName);
}

void OpenSceneFile(SceneState& scene, Shell& shell, AssetReloader& reloader,
                   const std::string& path) {
  ClearKeys(scene.keyframes);
  scene.keyframes.builtSegments = 0;
  shell.setWaitCursor(true);
  scene.loadCounter = 0.0f;
  const SceneReadResult result = readSceneFile(path, scene, reloader);
  shell.setWaitCursor(false);
  if (!result.complete) reportFileError(shell, result.error);
}

SceneReadResult checkSceneFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    SceneReadResult refused;
    refused.error = "The file \"" + path + "\" could not be opened: it is not a regular file";
    return refused;
  }
  auto scratch = makeSceneState();
  AssetReloader none;
  return readSceneFile(path, *scratch, none, exactRead());
}

bool StoreAssetReloader::loadPicture(const std::string& path, TextureName& name) {
  return LoadPictureTexture(path, name, flagOn(scene_.view.pictureAbsolutePath)).ok;
}

void StoreAssetReloader::reloadBulletModel(int slot, const std::string& path) {
  ModelData& model = store_.record(store::kFirstBullet + slot);
  model.objectCount = 0;
  model.materialCount = 0;
  showLoadMessages(shell_, Load3ds(model, path));
}

void StoreAssetReloader::reloadBulletTexture(int slot, const std::string& path) {
  loadPicture(path, scene_.slots[slot].bulletTexture);
}

// The picture loader binds every texture it makes; the binding and the colour of the frame
// being drawn are put back afterwards, and the drawing colour is white from then on.
void StoreAssetReloader::beginAssetReload() {
  glPushAttrib(GL_CURRENT_BIT | GL_TEXTURE_BIT);
  glColor3f(1.0f, 1.0f, 1.0f);
}

void StoreAssetReloader::endAssetReload() {
  glPopAttrib();
  glColor3f(1.0f, 1.0f, 1.0f);
}

void StoreAssetReloader::reloadSlotModel(int slot, const std::string& path) {
  ModelData& model = store_.record(store::kFirstSlot + slot);
  model.objectCount = 0;
  model.materialCount = 0;
  const LoadResult loaded = Load3ds(model, path);
  showLoadMessages(shell_, loaded);
  if (loaded.ok) scene_.slots[slot].modelLoaded = kFlagOn;
}

void StoreAssetReloader::reloadSlotSkin(int slot, const std::string& path) {
  loadPicture(path, scene_.slots[slot].skinTexture);
}

void StoreAssetReloader::reloadStaticModel(int set, const std::string& path) {
  ModelData& model = store_.record(store::kFirstStaticSet + set);
  model.objectCount = 0;
  model.materialCount = 0;
  showLoadMessages(shell_, Load3ds(model, path));
}

void StoreAssetReloader::reloadStaticSkin(int set, const std::string& path) {
  loadPicture(path, scene_.staticSets[set].skinTexture);
}

void StoreAssetReloader::reloadMapTexture(const std::string& path) {
  loadPicture(path, scene_.environment.mapTexture);
}

void StoreAssetReloader::reloadDetailTexture(const std::string& path) {
  loadPicture(path, scene_.environment.detailTexture);
}

void StoreAssetReloader::reloadHeightMap(const std::string& path) {
  showLoadMessages(shell_, ReadHeightMap(path, kHeightMapBytes, scene_.environment.heightMap));
}

int runSceneInfo(const std::vector<std::string>& files, bool tsv, std::ostream& out,
                 std::ostream& err) {
  int status = 0;
  AssetReloader none;
  for (const std::string& file : files) {
    auto scene = makeSceneState();
    const SceneReadResult result = readSceneFile(file, *scene, none, exactRead());
    if (!result.complete) {
      err << result.error << '\n';
      status = 1;
      continue;
    }
    if (tsv) {
      if (files.size() > 1) out << "file\t" << tsvField(file) << '\n';
      printTsv(*scene, out);
    } else {
      out << file << '\n';
      printText(*scene, out);
    }
  }
  return status;
}

int runSceneConvert(const std::string& in, const std::string& out, std::ostream& err) {
  auto scene = makeSceneState();
  AssetReloader none;
  const SceneReadResult result = readSceneFile(in, *scene, none, exactRead());
  if (!result.complete) {
    err << result.error << '\n';
    return 1;
  }
  std::string error;
  if (!writeSceneFile(out, *scene, error)) {
    err << error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace vantorix
