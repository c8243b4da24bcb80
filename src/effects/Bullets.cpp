/*
 * Runs the per-frame bullet work for every model slot: firing on the F key, moving and drawing
 * ring entries, hit testing, and recording or replaying shots in the slot's flight path. It also
 * loads bullet meshes and textures. runBulletPass steps ring entry c in the outer loop and slot k
 * in the inner one, doing the full steps. runTimelineBulletPass moves and draws only entry 0,
 * without firing, hit tests or recording. Every stage returns early while bulletsOn is off. The
 * stages share state through SceneState: fireCheck starts a cooldown that keepShotBooks ends, and
 * serveBulletModelRequests turns each slot's bulletChoiceRequest into a load.
 */
#include "effects/Bullets.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "assets/CollisionShapes.h"
#include "assets/Loader3ds.h"
#include "assets/ModelData.h"
#include "assets/PictureTexture.h"
#include "platform/ProgramDirectory.h"
#include "platform/Shell.h"
#include "render/Camera.h"
#include "render/FrameContext.h"
#include "render/StoreMesh.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

constexpr int kFireKey = 'F';
// The hitTestMode value that makes hitTest and slotShapeApplies test.
constexpr float kHitTestOn = 2.0f;  // hitTestMode that tests; the page's hidden sizes do not
// fireCheck sets cooldownCounter to 2, and keepShotBooks adds 1 per call until it reaches 5. It
// goes 2, 3, 4, 5, so three calls after a shot both counters return to 0.
constexpr float kCooldownStart = 2.0f;
constexpr float kCooldownEnd = 5.0f;

// The shot track's channels, as the scene file stores them.
enum ShotChannel {
  // Channels 3 and 5 are not touched here.
  kMuzzleX = 0,
  kMuzzleY = 1,
  kMuzzleZ = 2,
  kDistance = 4,
  kPitch = 6,
  kHeading = 7,
  kBank = 8,
};

struct BulletType {
  // The bulletChoiceRequest value that picks this row. The file names are relative to the
  // program's folder.
  float choice;
  const char* mesh;
  const char* texture;
};

constexpr BulletType kBulletTypes[] = {
    {bulletChoices::kBullet1, "Models/Bullet.3ds", "Textures/Yellow.jpg"},
    {bulletChoices::kBullet2, "Models/Bullet2.3ds", "Textures/Yellow.jpg"},
    {bulletChoices::kBullet3, "Models/Bullet.3ds", "Textures/White.jpg"},
    {bulletChoices::kLasers, "Models/LaserBeam.3ds", "Textures/Yellow.jpg"},
    {bulletChoices::kPhotons, "Models/PhotonTorpedo.3ds", "Textures/Yellow.jpg"},
};

bool validSlot(int slot) {
  return slot >= 0 && slot < kModelSlotCount;
}

int bulletRecord(int slot) {
  // Each slot's bullet mesh has its own store record, counted from kFirstBullet.
  return store::kFirstBullet + slot;
}

// The whole part of a distance, kept within what a distance can hold: a scene file or a
// typed speed may carry any double.
int32_t wholeDistance(double value) {
  // NaN gives 0, and values at or past the limits saturate. Anything else is truncated toward
  // zero, so -3.7 gives -3 and 3e10 gives INT32_MAX. Casting an out-of-range double is undefined,
  // hence the clamp.
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  if (value <= kLow) return std::numeric_limits<int32_t>::min();
  if (value >= kHigh) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

// The ring entry the ring index names; an index the ring does not have names entry 0.
Bullet& entryAtRingIndex(BulletRing& ring) {
  const bool inRing = ring.ringIndex >= 0 && ring.ringIndex < kRingSize;
  // fireCheck's increment can leave ringIndex at kRingSize; such a value falls back to entry 0
  // here.
  return ring.bullets[inRing ? ring.ringIndex : 0];
}

void storePath(std::string& path, float& length, const std::string& name) {
  path = name;
  // The length is kept as the name's character count, stored as a float.
  length = static_cast<float>(name.size());
}

// ---- one slot in one pass ---------------------------------------------------------------------

void setUpBulletDrawing(const SceneState& scene, int k) {
  // Every pass starts from an identity modelview, with nearest filtering, no lighting and no
  // blending.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_CULL_FACE);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_BLEND);
  // Bound before the filter calls, so the nearest filtering applies to this slot's texture.
  bindPictureTexture(scene.slots[k].bulletTexture);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glCullFace(GL_BACK);
  glDisable(GL_LIGHTING);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
}

// F on a flown slot that may fire: the first pass with the key down only arms it, the next
// shoots (the entry at the ring position starts again from the muzzle).
void fireCheck(SceneState& scene, const Shell& shell, int k) {
  ModelSlot& s = scene.slots[k];
  BulletRing& ring = s.bulletRing;
  FlightPath& path = scene.flightPaths[k];
  // Nothing happens while the slot is not flying, its shot track is flagged, or a cooldown is
  // pending.
  if (!flagOn(s.flying) || !flagOff(path.shotTrackFull) || ring.shotCooldown > 0.0f) return;
  if (!shell.keyDown(kFireKey)) return;
  ring.fireKeySeen = kFlagOn;
  // The first pass with the key down moves fireDelay from 0 to 1; the second fires and resets it.
  // runBulletPass calls this once per ring entry, so arming and firing can fall in the same frame
  // (c = 0 arms, c = 1 fires).
  if (ring.fireDelay < 1) {
    ring.fireDelay += 1;
    return;
  }
  ring.fireDelay = 0;
  // A ring index past the ring wraps to 0 before use.
  if (ring.ringIndex < 0 || ring.ringIndex >= kRingSize) ring.ringIndex = 0;
  ring.bullets[ring.ringIndex].distance = 0;
  ring.ringIndex += 1;
  // A non-zero shotCooldown blocks further shots until keepShotBooks clears it.
  ring.shotCooldown = 1.0f;
  ring.cooldownCounter = kCooldownStart;
  // Starting to record stops any replay.
  path.shotRecording = kFlagOn;
  path.shotPlaying = kFlagOff;
  ring.bulletsShown = kFlagOn;
}

void placeEntry(const BulletRing& ring, const Bullet& b) {
  // Moves to the muzzle, turns by heading about y, bank + 180 about z and pitch - 90 about x, then
  // goes out along local y by the distance.
  glTranslatef(ring.muzzle[0], ring.muzzle[1], ring.muzzle[2]);
  glRotatef(b.heading, 0.0f, 1.0f, 0.0f);
  glRotatef(b.bank + 180.0f, 0.0f, 0.0f, 1.0f);
  glRotatef(b.pitch - 90.0f, 1.0f, 0.0f, 0.0f);
  glTranslatef(0.0f, static_cast<float>(b.distance), 0.0f);
}

// Every entry flies on while the slot records its shots, fired or not; loaded shots fly twice
// as fast.
void moveEntry(const SceneState& scene, int k, Bullet& b) {
  // The step is bulletSpeed + 1, so a speed of 0 still moves 1 unit. Recording and loaded shots
  // each add one step, so both together add two.
  const float step = scene.effects.bulletSpeed + 1.0f;
  if (flagOn(scene.flightPaths[k].shotRecording)) {
    b.distance = wholeDistance(static_cast<double>(b.distance) + step);
  }
  if (flagOn(scene.slots[k].bulletRing.shotsLoaded)) {
    b.distance = wholeDistance(static_cast<double>(b.distance) + step);
  }
}

void drawEntry(const FrameContext& frame, int k) {
  // Drawn only when there is a store and the slot's bullets are shown.
  if (!frame.store || !flagOn(frame.scene.slots[k].bulletRing.bulletsShown)) return;
  DrawStoreMesh(frame.scene, *frame.store, bulletRecord(k));
}

// The bullet shape still stands where the previous pass placed it: each pass tests the entry
// placed before it.
void hitTest(FrameContext& frame, int k) {
  SceneState& scene = frame.scene;
  if (!frame.shapes || !selectorIs(scene.effects.hitTestMode, kHitTestOn)) return;
  if (!flagOn(scene.slots[k].bulletRing.bulletsShown)) return;
  const CollisionModel3D* bullet = frame.shapes->bulletShape[k].get();
  if (!bullet) return;
  for (int j = 0; j < kModelSlotCount; ++j) {
    // A slot never tests against its own shape, and hidden slots are skipped.
    if (j == k || !flagOn(scene.slots[j].slotShown)) continue;
    const CollisionModel3D* target = frame.shapes->slotShape[j].get();
    // Sets slotHit on the struck slot but never clears it.
    if (target && target->TestCollision(*bullet, -1, 0, nullptr)) scene.slots[j].slotHit = kFlagOn;
  }
}

void placeBulletShape(FrameContext& frame, int k) {
  // Copies the modelview just used for drawing into the bullet shape; the next pass's hitTest uses
  // it.
  if (!frame.shapes || !frame.shapes->bulletShape[k]) return;
  float matrix[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
  frame.shapes->bulletShape[k]->SetTransform(matrix);
}

void recordShot(SceneState& scene, int k, int c) {
  const ModelSlot& s = scene.slots[k];
  FlightPath& path = scene.flightPaths[k];
  if (!flagOn(s.flying) || !flagOn(path.shotRecording)) return;
  // A negative index starts the track at 0.
  const int32_t at = path.shotIndex < 0 ? 0 : path.shotIndex;
  if (at >= kFlightEntries) return;  // a full track takes no more shots
  const Bullet& b = s.bulletRing.bullets[c];
  // The seven channels are written at the same index and read back together by replayShot.
  path.channels[kMuzzleX][at] = s.bulletRing.muzzle[0];
  path.channels[kMuzzleY][at] = s.bulletRing.muzzle[1];
  path.channels[kMuzzleZ][at] = s.bulletRing.muzzle[2];
  path.channels[kDistance][at] = b.distance;
  path.channels[kPitch][at] = b.pitch;
  path.channels[kHeading][at] = b.heading;
  path.channels[kBank][at] = b.bank;
  path.shotIndex = at + 1;
}

void replayShot(SceneState& scene, int k, int c) {
  FlightPath& path = scene.flightPaths[k];
  if (!flagOn(path.shotPlaying) || path.shotCount <= 0) return;
  // The count is capped at kFlightEntries; an index outside it restarts the replay at 0.
  const int32_t count = path.shotCount < kFlightEntries ? path.shotCount : kFlightEntries;
  if (path.shotIndex < 0 || path.shotIndex >= count) path.shotIndex = 0;
  const int32_t at = path.shotIndex;
  BulletRing& ring = scene.slots[k].bulletRing;
  ring.muzzle[0] = static_cast<float>(path.channels[kMuzzleX][at]);
  ring.muzzle[1] = static_cast<float>(path.channels[kMuzzleY][at]);
  ring.muzzle[2] = static_cast<float>(path.channels[kMuzzleZ][at]);
  Bullet& b = ring.bullets[c];
  b.distance = wholeDistance(path.channels[kDistance][at]);
  b.pitch = static_cast<float>(path.channels[kPitch][at]);
  b.heading = static_cast<float>(path.channels[kHeading][at]);
  b.bank = static_cast<float>(path.channels[kBank][at]);
  // Restarts the entry at the ring index from the muzzle, as a fresh shot does in fireCheck.
  entryAtRingIndex(ring).distance = 0;
  path.shotIndex = at + 1;
  // At the end of the track the replay wraps to the start, and a ring index past the ring wraps
  // too.
  if (path.shotIndex >= count) {
    path.shotIndex = 0;
    if (ring.ringIndex >= kRingSize) ring.ringIndex = 0;
  }
}

enum class PassSteps { Full, Timeline };

// The order matters: placeEntry uses the distance before moveEntry, so the entry is drawn where it
// stood before this pass's move. hitTest runs before placeBulletShape, so it tests the shape
// placed by the previous pass.
void runSlotPass(FrameContext& frame, int k, int c, PassSteps steps) {
  SceneState& scene = frame.scene;
  BulletRing& ring = scene.slots[k].bulletRing;
  setUpBulletDrawing(scene, k);
  // Until the slot has seen the F key its ring stays with the eye.
  if (flagOn(ring.fireKeySeen)) applyCamera(frame);
  const bool full = steps == PassSteps::Full;
  if (full) fireCheck(scene, frame.shell, k);
  Bullet& b = ring.bullets[c];
  placeEntry(ring, b);
  moveEntry(scene, k, b);
  drawEntry(frame, k);
  if (full) {
    hitTest(frame, k);
    placeBulletShape(frame, k);
    recordShot(scene, k, c);
  }
  // Replay runs in both kinds of pass.
  replayShot(scene, k, c);
}

// Leaves the seam state's lighting on and blending off for whatever draws next.
void endBulletDrawing() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
}

}  // namespace

// ---- frame stages ---------------------------------------------------------------------------

bool slotShapeApplies(const FrameContext& frame, int slot) {
  // Slot shapes apply only with shapes and a store present, bullets on, the slot shown and hit
  // testing selected.
  const SceneState& scene = frame.scene;
  return frame.shapes && frame.store && validSlot(slot) && flagOn(scene.effects.bulletsOn) &&
         flagOn(scene.slots[slot].slotShown) && selectorIs(scene.effects.hitTestMode, kHitTestOn);
}

void placeSlotShape(FrameContext& frame, int slot) {
  // Copies the current modelview into the slot's collision shape, so it must run while that slot's
  // transform is loaded.
  if (!frame.shapes || !validSlot(slot) || !frame.shapes->slotShape[slot]) return;
  float matrix[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
  frame.shapes->slotShape[slot]->SetTransform(matrix);
}

void runBulletPass(FrameContext& frame) {
  traceStage(frame, "bulletPass");
  if (!flagOn(frame.scene.effects.bulletsOn)) return;
  // A stop request abandons the frame, and with it the ring steps not yet taken.
  for (int c = 0; c < kRingSize && !frame.stopRequested(); ++c) {
    for (int k = 0; k < kModelSlotCount; ++k) runSlotPass(frame, k, c, PassSteps::Full);
  }
  endBulletDrawing();
}

void runTimelineBulletPass(FrameContext& frame) {
  traceStage(frame, "timelineBulletPass");
  if (!flagOn(frame.scene.effects.bulletsOn)) return;
  for (int k = 0; k < kModelSlotCount; ++k) runSlotPass(frame, k, 0, PassSteps::Timeline);
  endBulletDrawing();
}

void serveBulletModelRequests(FrameContext& frame) {
  traceStage(frame, "bulletRequests");
  SceneState& scene = frame.scene;
  if (!flagOn(scene.effects.bulletsOn) || !frame.store) return;
  for (int k = 0; k < kModelSlotCount; ++k) {
    // loadBulletType clears the request, so a matching choice loads only once.
    const float choice = scene.slots[k].bulletChoiceRequest;
    for (const BulletType& type : kBulletTypes) {
      if (!selectorIs(choice, type.choice)) continue;
      // The catalogue's names are relative to the program's folder.
      enterProgramDirectory();
      loadBulletType(scene, *frame.store, frame.shell, k, choice);
    }
  }
}

void keepShotBooks(FrameContext& frame) {
  traceStage(frame, "shotBooks");
  SceneState& scene = frame.scene;
  if (!flagOn(scene.effects.bulletsOn)) return;
  for (ModelSlot& s : scene.slots) {
    BulletRing& ring = s.bulletRing;
    // Counters below 2 are idle and stay untouched.
    if (ring.cooldownCounter < kCooldownStart) continue;
    ring.cooldownCounter += 1.0f;
    if (ring.cooldownCounter >= kCooldownEnd) {
      ring.cooldownCounter = 0.0f;
      ring.shotCooldown = 0.0f;
    }
  }
}

// ---- loads ----------------------------------------------------------------------------------

bool loadBulletType(SceneState& scene, ModelStore& store, Shell& shell, int slot, float choice) {
  if (!validSlot(slot)) return false;
  for (const BulletType& type : kBulletTypes) {
    if (!selectorIs(choice, type.choice)) continue;
    ModelSlot& s = scene.slots[slot];
    // The request is cleared before loading, so a failed load is not retried every frame.
    s.bulletChoiceRequest = 0.0f;
    const LoadResult mesh = Load3dsReplacing(store.record(bulletRecord(slot)), type.mesh);
    showLoadMessages(shell, mesh);
    // Each path is stored only when its load succeeds; the texture is tried whatever the mesh
    // result. true means only that the choice matched a row.
    if (mesh.ok) storePath(s.bulletModelPath, s.bulletModelPathLength, type.mesh);
    if (LoadPictureTexture(type.texture, s.bulletTexture, false).ok) {
      storePath(s.bulletTexturePath, s.bulletTexturePathLength, type.texture);
    }
    return true;
  }
  return false;
}

bool loadUserBulletModel(SceneState& scene, ModelStore& store, Shell& shell, int slot,
                         const std::string& fileName) {
  if (!validSlot(slot)) return false;
  // The wait cursor covers only the mesh load.
  shell.setWaitCursor(true);
  const LoadResult mesh = Load3dsReplacing(store.record(bulletRecord(slot)), fileName);
  shell.setWaitCursor(false);
  showLoadMessages(shell, mesh);
  // On failure the stored model path stays as it was.
  if (!mesh.ok) return false;
  ModelSlot& s = scene.slots[slot];
  storePath(s.bulletModelPath, s.bulletModelPathLength, fileName);
  return true;
}

bool loadUserBulletTexture(SceneState& scene, int slot, const std::string& fileName) {
  if (!validSlot(slot)) return false;
  ModelSlot& s = scene.slots[slot];
  if (!LoadPictureTexture(fileName, s.bulletTexture, true).ok) return false;
  // The path is recorded only after the texture loaded.
  storePath(s.bulletTexturePath, s.bulletTexturePathLength, fileName);
  return true;
}

}  // namespace vantorix
