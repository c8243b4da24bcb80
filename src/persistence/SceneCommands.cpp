/*
 * Scene file commands: saving through the file chooser, opening with a reader chosen by trial
 * reads, reloading the assets a read asks for, and two command-line tools that print or convert
 * scene files. Opening reads the file twice. First findSceneReader tries the full reader, then the
 * sequence and demo readers, into a scratch record. Then OpenSceneFile reads again into the live
 * scene, holding every reload in a DeferredReloader; if that read fails, it restores a copy of the
 * scene and replays nothing. StoreAssetReloader turns the replayed reloads into loads into the
 * model store and the scene's textures.
 */
#include "persistence/SceneCommands.h"

#include <GL/gl.h>

#include <functional>
#include <ostream>

#include "animation/Timeline.h"
#include "assets/HeightMap.h"
#include "assets/Loader3ds.h"
#include "assets/ModelData.h"
#include "assets/PictureTexture.h"
#include "persistence/Archive.h"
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
  // Only a dot after the last slash counts as an extension. For example, "dir.v1/scene" becomes
  // "dir.v1/scene.vtrx", while "scene.old" is kept as it is.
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

// Escapes tab, newline and carriage return so that a path cannot break a TSV row or column.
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
  // Key frames are stored from index 1, so indices 1 to keyCount are printed.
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

// Options for reads that only inspect a file: loadSteps is off and the reader variant is fixed by
// the caller.
SceneReadOptions exactRead(SceneReader reader = SceneReader::Full) {
  SceneReadOptions options;
  options.loadSteps = false;
  options.variant = reader;
  return options;
}

// Holds the reloads a read asks for until the whole file has been read, so a file that
// fails late loads no model or picture into the program.
class DeferredReloader : public AssetReloader {
 public:
  void reloadBulletModel(int slot, const std::string& path) override {
    defer([=](AssetReloader& r) { r.reloadBulletModel(slot, path); });
  }
  void reloadBulletTexture(int slot, const std::string& path) override {
    defer([=](AssetReloader& r) { r.reloadBulletTexture(slot, path); });
  }
  void beginAssetReload() override {
    defer([](AssetReloader& r) { r.beginAssetReload(); });
  }
  void endAssetReload() override {
    defer([](AssetReloader& r) { r.endAssetReload(); });
  }
  void reloadSlotModel(int slot, const std::string& path) override {
    defer([=](AssetReloader& r) { r.reloadSlotModel(slot, path); });
  }
  void reloadSlotSkin(int slot, const std::string& path) override {
    defer([=](AssetReloader& r) { r.reloadSlotSkin(slot, path); });
  }
  void reloadStaticModel(int set, const std::string& path) override {
    defer([=](AssetReloader& r) { r.reloadStaticModel(set, path); });
  }
  void reloadStaticSkin(int set, const std::string& path) override {
    defer([=](AssetReloader& r) { r.reloadStaticSkin(set, path); });
  }
  void reloadMapTexture(const std::string& path) override {
    defer([=](AssetReloader& r) { r.reloadMapTexture(path); });
  }
  void reloadDetailTexture(const std::string& path) override {
    defer([=](AssetReloader& r) { r.reloadDetailTexture(path); });
  }
  void reloadHeightMap(const std::string& path) override {
    defer([=](AssetReloader& r) { r.reloadHeightMap(path); });
  }

  // Hands every recorded call, begin and end included, to the real reloader in the order it was
  // requested.
  void replay(AssetReloader& reloader) const {
    for (const auto& call : calls_) call(reloader);
  }

 private:
  // Each call is kept as a closure holding copies of its arguments, so the paths stay valid after
  // the read that asked for them.
  void defer(std::function<void(AssetReloader&)> call) { calls_.push_back(std::move(call)); }
  std::vector<std::function<void(AssetReloader&)>> calls_;
};

SceneReader toolReader(const ToolReader& given, const std::string& file, std::ostream& err,
                       std::string& error) {
  // An explicit reader choice skips probing. Otherwise the file is probed and a non-full choice is
  // noted on err. When probing fails, the returned Full means nothing and callers go by error.
  if (given.given) return given.reader;
  const SceneReaderChoice choice = findSceneReader(file);
  if (!choice.found) {
    error = choice.error;
    return SceneReader::Full;
  }
  if (choice.reader != SceneReader::Full) {
    err << file << ": read with the " << sceneReaderName(choice.reader) << " reader\n";
  }
  return choice.reader;
}

void writeNotes(const SceneReadResult& result, std::ostream& err) {
  for (const std::string& note : result.notes) err << note << '\n';
}

}  // namespace

void SaveScene(SceneState& scene, Shell& shell) {
  const FileChooserAnswer answer = shell.chooseFile(saveRequest());
  // A cancelled chooser or an empty name does nothing.
  if (!answer.accepted || answer.fileName.empty()) return;
  std::string error;
  if (!writeSceneFile(withSceneExtension(answer.fileName), scene, error)) {
    reportFileError(shell, error);
  }
}

void OpenScene(SceneState& scene, Shell& shell, AssetReloader& reloader) {
  // The keys are cleared before the chooser opens, so even a cancelled open leaves an empty
  // keyframe table.
  ClearKeys(scene.keyframes);
  // Without this a cancelled open would leave the old segment count behind, and keys added
  // afterwards would not be built until their number passed it.
  scene.keyframes.builtSegments = 0;
  const FileChooserAnswer answer = shell.chooseFile(openRequest());
  if (!answer.accepted || answer.fileName.empty()) return;
  OpenSceneFile(scene, shell, reloader, answer.fileName);
}

bool OpenSceneFile(SceneState& scene, Shell& shell, AssetReloader& reloader,
                   const std::string& path) {
  // Every return path below turns the wait cursor off again.
  shell.setWaitCursor(true);
  // One record serves as the readers' scratch and then as the copy to put back.
  auto before = makeSceneState();
  const SceneReaderChoice choice = findSceneReader(path, *before);
  if (!choice.found) {
    shell.setWaitCursor(false);
    reportFileError(shell, choice.error);
    return false;
  }
  // The file reads, but it is read again for real; should it change in between, the copy
  // puts the scene back as it was. One copy of the record, the swap is the assignment back.
  *before = scene;
  // The keys are cleared and loadCounter zeroed before the read; on failure, the assignment from
  // before restores these too.
  ClearKeys(scene.keyframes);
  scene.keyframes.builtSegments = 0;
  scene.loadCounter = 0.0f;
  DeferredReloader deferred;
  SceneReadOptions options;
  options.variant = choice.reader;
  const SceneReadResult result = readSceneFile(path, scene, deferred, options);
  if (!result.complete) {
    scene = *before;
    shell.setWaitCursor(false);
    reportFileError(shell, result.error);
    return false;
  }
  // The copy is freed before the replay, so it is not held while models and pictures load.
  before.reset();
  deferred.replay(reloader);
  shell.setWaitCursor(false);
  std::string status;
  if (choice.reader != SceneReader::Full) {
    status = path + " was opened with the " + sceneReaderName(choice.reader) + " reader.";
  }
  // Notes are joined into one status line, each followed by a period. For example, a sequence file
  // with one note X gives "<path> was opened with the sequence reader. X."
  for (const std::string& note : result.notes) status += (status.empty() ? "" : " ") + note + ".";
  if (!status.empty()) shell.showStatus(status);
  return true;
}

// Full breaks out of the switch to the shared return, which also covers any value outside the
// three cases.
const char* sceneReaderName(SceneReader reader) {
  switch (reader) {
    case SceneReader::Full:
      break;
    case SceneReader::Sequence:
      return "sequence";
    case SceneReader::Demo:
      return "demo";
  }
  return "full";
}

SceneReaderChoice findSceneReader(const std::string& path) {
  // Uses a fresh scratch record from makeSceneState.
  return findSceneReader(path, *makeSceneState());
}

SceneReaderChoice findSceneReader(const std::string& path, SceneState& scratch) {
  SceneReaderChoice choice;
  {
    // A file that cannot be opened at all reads no better with another reader.
    ArchiveReader probe(path);
    // probe is scoped so that the file it opened is closed before the trial reads open the path
    // again.
    if (!probe.opened()) {
      choice.error = probe.openError();
      return choice;
    }
  }
  // The trial reads send their reload requests to a plain AssetReloader instead of the model
  // store.
  AssetReloader none;
  const SceneReadResult full = readSceneFile(path, scratch, none, exactRead(SceneReader::Full));
  // The full reader keeps what it always took, trailing bytes included; the narrower readers
  // must fit the file exactly and find every value within its page's range, or a damaged
  // full file could pass for a sequence.
  if (full.complete && full.atEnd) {
    choice.found = true;
    return choice;
  }
  // Each trial read writes over the same scratch record.
  for (SceneReader reader : {SceneReader::Sequence, SceneReader::Demo}) {
    const SceneReadResult result = readSceneFile(path, scratch, none, exactRead(reader));
    if (result.complete && result.atEnd && result.notes.empty()) {
      choice.found = true;
      choice.reader = reader;
      return choice;
    }
  }
  // When no reader fits exactly, found follows whether the full read completed. A file with
  // trailing bytes still opens with the full reader, while an incomplete file returns the full
  // reader's error.
  choice.found = full.complete;
  choice.error = full.error;
  return choice;
}

bool StoreAssetReloader::loadPicture(const std::string& path, TextureName& name) {
  // Tells the picture loader whether paths are absolute from the scene's pictureAbsolutePath flag,
  // and passes on only its ok result.
  return LoadPictureTextureOnFirstUse(path, name, flagOn(scene_.view.pictureAbsolutePath)).ok;
}

void StoreAssetReloader::reloadBulletModel(int slot, const std::string& path) {
  // The record's object and material counts are zeroed before Load3ds fills it.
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
  // Only a successful load marks the slot as loaded; a failed load leaves modelLoaded as it was.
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
                 std::ostream& err, ToolReader reader) {
  // A failing file sets status to 1 and the loop goes on, so every file is tried and the result is
  // 1 if any of them failed.
  int status = 0;
  AssetReloader none;
  for (const std::string& file : files) {
    std::string error;
    const SceneReader chosen = toolReader(reader, file, err, error);
    if (!error.empty()) {
      err << error << '\n';
      status = 1;
      continue;
    }
    // A fresh record for each file, so one file's values never show up in the next.
    auto scene = makeSceneState();
    const SceneReadResult result = readSceneFile(file, *scene, none, exactRead(chosen));
    if (!result.complete) {
      err << result.error << '\n';
      status = 1;
      continue;
    }
    writeNotes(result, err);
    if (tsv) {
      // In TSV output, a file row separates the files only when more than one is given.
      if (files.size() > 1) out << "file\t" << tsvField(file) << '\n';
      printTsv(*scene, out);
    } else {
      out << file << '\n';
      printText(*scene, out);
    }
  }
  return status;
}

int runSceneConvert(const std::string& in, const std::string& out, std::ostream& err,
                    ToolReader reader, const std::atomic<bool>* stop) {
  std::string error;
  const SceneReader chosen = toolReader(reader, in, err, error);
  if (!error.empty()) {
    err << error << '\n';
    return 1;
  }
  auto scene = makeSceneState();
  AssetReloader none;
  const SceneReadResult result = readSceneFile(in, *scene, none, exactRead(chosen));
  if (!result.complete) {
    err << result.error << '\n';
    return 1;
  }
  writeNotes(result, err);
  // writeSceneFile receives stop as given, and a write failure is reported on err with status 1.
  if (!writeSceneFile(out, *scene, error, stop)) {
    err << error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace vantorix
