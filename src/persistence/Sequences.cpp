/*
 * Holds the two tables of built-in sequences and the loaders that read them. A numbered or listed
 * load first runs checkBuiltInFile, which reads the file into a scratch scene with a do-nothing
 * reloader and no load steps; on any fault it reports and returns before the live scene is
 * touched. Only then does it clear the keys, zero the load counter, apply the row's settings, show
 * every slot and read the file again with StoreAssetReloader. ServeSequenceRequest is the frame
 * step that chains numbered sequences. LoadDemo differs: it sets its own values before the check,
 * so they stay even when the check fails.
 */
#include "persistence/Sequences.h"

#include <filesystem>
#include <memory>

#include "animation/SequencePlayback.h"
#include "animation/Timeline.h"
#include "assets/PictureTexture.h"
#include "environment/SkyBox.h"
#include "persistence/Archive.h"
#include "persistence/NewScene.h"
#include "persistence/SceneCommands.h"
#include "platform/ProgramDirectory.h"
#include "platform/Shell.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

const char* const kCaption = "Vantorix";
// Short alias so the table rows stay readable; setUnlessLeft skips any field whose row value
// equals it (-1).
constexpr float L = kLeaveAlone;
// The highest valid number, 9; used both to bound lookups and to wrap sequenceNumber.
constexpr int kLastSequenceNumber = kNumberedSequenceCount - 1;
// The fade every slot is reset to before the next numbered sequence is read.
constexpr float kOpaqueFade = 100.0f;

// Columns after the file are reprojectRequest, rollResetRequest and earthDetailRequest. For
// example, row 2 leaves reprojectRequest alone, sets rollResetRequest on and asks for the plain
// earth detail.
const NumberedSequence kNumbered[kNumberedSequenceCount] = {
    {"Orbiter1.vtrx", kFlagOff, L, L},
    {"Orbiter1.vtrx", kFlagOff, L, L},
    {"ViperAttack.vtrx", L, kFlagOn, earthDetails::kPlain},
    {"Galactica.vtrx", L, L, L},
    {"Squadron.vtrx", kFlagOn, L, L},
    {"CloseUp.vtrx", L, L, L},
    {"Intro.vtrx", L, L, L},
    {"FirePhoton.vtrx", L, L, L},
    {"StarDestroy1.vtrx", L, L, L},
    {"PlanetHop.vtrx", kFlagOn, L, earthDetails::kPlain},
};

// Item 0 is the combo's heading and names no file.
const ListedSequence kListed[kListedSequenceCount + 1] = {
    {"Select Sequences", "", L, L, L, L, false, false, false, false},
    {"Snow in The Mountains", "Sequences/MountainFly.vtrx", L, L, L, L, false, false, false, true},
    {"Patrol", "Sequences/Patrol.vtrx", earthDetails::kDetailed, kFlagOn, L, L, false, false, false,
     true},
    {"Desert Run", "Sequences/DesertRun.vtrx", L, L, L, L, false, false, false, true},
    {"Flying Blocks", "Sequences/FlyingBlocks.vtrx", L, L, L, L, false, false, false, true},
    {"Grand Canyon", "Sequences/Canyon.vtrx", L, L, L, L, false, false, false, true},
    {"Warp to Earth", "Sequences/WarpIn.vtrx", earthDetails::kDetailed, kFlagOn, L, L, false, false,
     false, true},
    {"Spitfire quadron", "Sequences/Spitfires.vtrx", L, L, L, L, false, false, false, true},
    {"Chase Vader", "Sequences/Chase.vtrx", L, L, skyBoxTypes::kPlaneStars, L, false, false, false,
     true},
    {"Shuttle Re-entry", "Sequences/Shuttle1.vtrx", L, L, skyBoxTypes::kSky2, L, false, true, false,
     true},
    {"Lost Amongst the Stones", "Sequences/LostInStone.vtrx", L, L, skyBoxTypes::kSky2, L, false,
     false, false, true},
    {"X-Wing Vs Tie Fighters", "Sequences/X-wing_vs_Tie.vtrx", L, L, 1.0f, kFlagOn, true, false,
     true, true},
    {"Vanishing point", "Sequences/Tardis-Dalek.vtrx", L, L, L, kFlagOn, false, false, false, true},
    {"Crash Site", "Sequences/CrashSite.vtrx", L, L, L, kFlagOff, false, false, false, false},
};

// Only a row with battleTextures set uses these, through applyBattleTextures after its read.
const char* const kBattleSlotSkin = "Textures/XWDOWN.jpg";
const char* const kBattleSetSkin = "Textures/Moon.jpg";

// Only -1 means leave the field alone; any other value, 0 included, is written. A table therefore
// cannot set a field to -1.
void setUnlessLeft(float& field, float value) {
  if (value != kLeaveAlone) field = value;
}

// The fourth sky style alone, cleared to black: the sky box's plain set-up.
void plainSky(SceneState& scene) {
  // Writes four style entries, so skyStyle must hold at least four.
  float* style = scene.environment.skyStyle;
  style[0] = style[1] = style[2] = kFlagOff;
  style[3] = kFlagOn;
  clearToBlack();
}

// loadSteps keeps its default true, so reads made with these options run the full load steps.
SceneReadOptions variantRead(SceneReader reader) {
  SceneReadOptions options;
  options.variant = reader;
  return options;
}

// result.error already names the file, so the message needs no more context.
void reportFailure(Shell& shell, const SceneReadResult& result) {
  showMessage(shell, result.error, kCaption, MessageIcon::Warning);
}

// Reads a built-in file into the scene with the steps of a load. The file has been checked,
// so a fault here means it changed in between; it is reported as well.
void readBuiltIn(SceneState& scene, ModelStore& store, Shell& shell, const std::string& path,
                 SceneReader reader) {
  // Ties the reloads the read triggers to this scene, store and shell.
  StoreAssetReloader reloader(scene, store, shell);
  const SceneReadResult result = readSceneFile(path, scene, reloader, variantRead(reader));
  if (!result.complete) reportFailure(shell, result);
}

// Values a numbered sequence clears before its read, so one that does not set them starts
// without the bullets and the trail the previous sequence left on.
void clearLeftoverEffects(SceneState& scene) {
  // Runs before the read, so a sequence file that sets these values still wins.
  for (ModelSlot& m : scene.slots) m.bulletRing.bulletsShown = kFlagOff;
  scene.effects.motionTrailOn = kFlagOff;
}

// Puts playback back to its start before the next numbered sequence; the load itself clears the
// keys again.
void rewindForNextSequence(SceneState& scene) {
  scene.nextSequenceRequest = kFlagOff;
  for (MotionTrack& track : scene.motionTracks) track.sampleIndex = 0;
  for (ModelSlot& m : scene.slots) m.fade = kOpaqueFade;
  scene.keyframes.builtSegments = 0;
  scene.keyframes.keyCount = 0;
  scene.keyframes.currentFrame = 0;
}

void applyBattleTextures(SceneState& scene) {
  // Each stored length is taken from the new path's size, so storedPath keeps the whole path. For
  // example, "Textures/Moon.jpg" gives 17.
  ModelSlot& slot1 = scene.slots[0];
  slot1.skinPath = kBattleSlotSkin;
  slot1.skinPathLength = static_cast<float>(slot1.skinPath.size());
  LoadPictureTexture(slot1.skinPath, slot1.skinTexture, false);
  StaticModelSet& set1 = scene.staticSets[0];
  set1.skinPath = kBattleSetSkin;
  set1.skinPathLength = static_cast<float>(set1.skinPath.size());
  LoadPictureTexture(set1.skinPath, set1.skinTexture, false);
}

void beforeListedRead(SceneState& scene, const ListedSequence& row) {
  // Row values of -1 leave the scene's current value in place, and the read may still overwrite
  // any of these.
  setUnlessLeft(scene.environment.earthDetailRequest, row.earthDetailRequest);
  setUnlessLeft(scene.environment.earthCloudsOn, row.earthCloudsOn);
  setUnlessLeft(scene.environment.skyBoxType, row.skyBoxType);
  setUnlessLeft(scene.environment.multitextureOn, row.multitextureOn);
  // Comes after skyBoxType is set, so a row can pick a sky box type and still get the plain style
  // and black clear colour.
  if (row.plainSkyBefore) plainSky(scene);
}

void afterListedRead(SceneState& scene, const ListedSequence& row) {
  // Runs after the read, so it overrides whatever sky the file set.
  if (row.plainSkyAfter) {
    scene.environment.skyBoxType = skyBoxTypes::kSky2;
    plainSky(scene);
  }
  if (row.battleTextures) {
    scene.view.pictureAbsolutePath = kFlagOff;
    applyBattleTextures(scene);
  }
  // After the read, so the file's own terrain position is discarded.
  if (row.terrainToOrigin) {
    for (float& v : scene.environment.terrainPosition) v = 0.0f;
  }
}

// The first listed sequence of a run starts from the File New scene.
void resetForFirstListed(SceneState& scene, ModelStore& store, Shell& shell) {
  // listedSequencesStarted is set on by LoadListedSequence right after this call, so only the
  // first listed load of a run resets the scene.
  if (flagOn(scene.listedSequencesStarted)) return;
  NewScene(scene, store, shell);
}

}  // namespace

const NumberedSequence& numberedSequence(int number) {
  // An out-of-range number falls back to row 0 instead of indexing past the table; for example, 12
  // or -1 both return the Orbiter1 row.
  return kNumbered[number < 0 || number > kLastSequenceNumber ? 0 : number];
}

const ListedSequence& listedSequence(int item) {
  // Items outside 0..13 fall back to the heading row, whose file is empty.
  return kListed[item < 0 || item > kListedSequenceCount ? 0 : item];
}

// Starts at 1 because number 0 names the same file as number 1, and skips the heading row. The
// result holds 9 numbered files, 13 listed files and the demo: 23 entries.
std::vector<BuiltInFile> builtInSequenceFiles() {
  std::vector<BuiltInFile> files;
  for (int n = 1; n <= kLastSequenceNumber; ++n) {
    files.push_back({kNumbered[n].file, SceneReader::Sequence});
  }
  for (int item = 1; item <= kListedSequenceCount; ++item) {
    files.push_back({kListed[item].file, SceneReader::Sequence});
  }
  files.push_back({"Demo1.vtrx", SceneReader::Demo});
  return files;
}

void showBuiltInSlots(SceneState& scene) {
  for (ModelSlot& m : scene.slots) m.slotShown = kFlagOn;
}

// Uses the error_code overload, so a failing status call does not throw. A path that does not
// exist passes this test and is then reported by the open below; an existing folder or device is
// refused here.
SceneReadResult checkBuiltInFile(const std::string& path, SceneReader reader) {
  SceneReadResult result;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    result.error = "The file \"" + path + "\" could not be opened: it is not a regular file";
    return result;
  }
  ArchiveReader in(path);
  if (!in.opened()) {
    result.error = "The sequence file \"" + path + "\" is missing or cannot be opened";
    return result;
  }
  // A fresh scene, a reloader that does nothing and loadSteps off keep this read away from the
  // live scene and its assets.
  auto scratch = makeSceneState();
  AssetReloader none;
  SceneReadOptions options = variantRead(reader);
  options.loadSteps = false;
  result = ReadSceneStream(in, *scratch, none, options);
  // A complete read that leaves bytes unread means the file carries groups this reader does not
  // expect, so the whole load is refused.
  if (result.complete && in.remaining() != 0) {
    result.complete = false;
    result.error = "The sequence file \"" + path + "\" holds " + std::to_string(in.remaining()) +
                   " bytes more than a built-in sequence has; it was written for another reader";
  }
  return result;
}

void ServeSequenceRequest(SceneState& scene, ModelStore& store, Shell& shell) {
  // A raised request is served only while sequencesBlocked is 1 or less.
  if (scene.sequencesBlocked <= 1 && flagOn(scene.nextSequenceRequest)) {
    rewindForNextSequence(scene);
    LoadNumberedSequence(scene, store, shell, static_cast<int>(scene.sequenceNumber));
  }
  // Cleared whether served or not, so a blocked request is dropped, not kept for a later frame.
  scene.nextSequenceRequest = kFlagOff;
  // Runs after the load, so number 9 is still loaded before the number drops to -1.
  if (scene.sequenceNumber >= static_cast<float>(kLastSequenceNumber)) scene.sequenceNumber = -1.0f;
}

void LoadNumberedSequence(SceneState& scene, ModelStore& store, Shell& shell, int number) {
  // Several requests in one frame can push the number past 9: such a number opens nothing.
  if (number < 0 || number > kLastSequenceNumber) return;
  const NumberedSequence& row = kNumbered[number];
  // Checked before anything in the scene changes, so a bad file leaves the scene as it was.
  const SceneReadResult check = checkBuiltInFile(row.file, SceneReader::Sequence);
  if (!check.complete) {
    reportFailure(shell, check);
    return;
  }
  // The reader expects the key table cleared and the load counter zeroed by its caller, as done
  // here.
  ClearKeys(scene.keyframes);
  scene.keyframes.builtSegments = 0;
  shell.setWaitCursor(true);
  scene.loadCounter = 0.0f;
  // The row's settings are made before the read, so values stored in the file can still replace
  // them.
  setUnlessLeft(scene.view.reprojectRequest, row.reprojectRequest);
  setUnlessLeft(scene.navigation.rollResetRequest, row.rollResetRequest);
  setUnlessLeft(scene.environment.earthDetailRequest, row.earthDetailRequest);
  scene.navigation.manualCameraActive = kFlagOff;
  clearLeftoverEffects(scene);
  showBuiltInSlots(scene);
  readBuiltIn(scene, store, shell, row.file, SceneReader::Sequence);
  shell.setWaitCursor(false);
}

void LoadListedSequence(SceneState& scene, ModelStore& store, Shell& shell, int item) {
  if (item < 1 || item > kListedSequenceCount) return;
  const ListedSequence& row = kListed[item];
  // Made current before the check so the relative file path resolves against the program
  // directory.
  enterProgramDirectory();
  const SceneReadResult check = checkBuiltInFile(row.file, SceneReader::Sequence);
  if (!check.complete) {
    reportFailure(shell, check);
    return;
  }
  resetForFirstListed(scene, store, shell);
  scene.listedSequencesStarted = kFlagOn;
  scene.navigation.rewindTimelineOnLoop = kFlagOn;
  // Made current again after the possible File New reset, so the read resolves the path the same
  // way the check did.
  enterProgramDirectory();
  ClearKeys(scene.keyframes);
  scene.keyframes.builtSegments = 0;
  shell.setWaitCursor(true);
  scene.loadCounter = 0.0f;
  beforeListedRead(scene, row);
  showBuiltInSlots(scene);
  readBuiltIn(scene, store, shell, row.file, SceneReader::Sequence);
  afterListedRead(scene, row);
  // Playback starts from frame 0 whatever frame the file stored.
  scene.keyframes.currentFrame = 0;
  startSequencePlayback(scene);
  shell.setWaitCursor(false);
}

void chooseListedSequence(SceneState& scene, ModelStore& store, Shell& shell, int item) {
  if (item < 1 || item > kListedSequenceCount) return;
  enterProgramDirectory();
  // The selection is stored before the load, so it changes even when the file fails its check.
  scene.listedSequenceSelection = static_cast<float>(item);
  LoadListedSequence(scene, store, shell, item);
}

// The demo's own values come before the read, so a file that cannot be read leaves them and
// the start-up values in place, with nothing of the file half read.
bool LoadDemo(SceneState& scene, ModelStore& store, Shell& shell, const std::string& demoFile) {
  // profileInt falls back to 1 when the entry is absent; the value stays in showDemo even when no
  // demo is loaded.
  scene.showDemo = static_cast<float>(shell.profileInt("ShowDemo", "Value", 1));
  if (!flagOff(scene.showDemo)) return false;
  ClearKeys(scene.keyframes);
  scene.keyframes.builtSegments = 0;
  shell.setWaitCursor(true);
  scene.loadCounter = 0.0f;
  // These values are set before the check, so they remain in place when the demo file cannot be
  // read.
  scene.environment.earthDetailRequest = earthDetails::kPlain;
  scene.view.reprojectRequest = kFlagOn;
  scene.staticSets[1].setShown = kFlagOn;
  scene.staticSets[1].builtInSetRequest = 10.0f;
  const SceneReadResult check = checkBuiltInFile(demoFile, SceneReader::Demo);
  if (!check.complete) {
    // The wait cursor is restored before the warning, so the message is not shown under a busy
    // cursor.
    shell.setWaitCursor(false);
    reportFailure(shell, check);
    return false;
  }
  showBuiltInSlots(scene);
  readBuiltIn(scene, store, shell, demoFile, SceneReader::Demo);
  shell.setWaitCursor(false);
  return true;
}

}  // namespace vantorix
