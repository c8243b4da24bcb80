#include "effects/Explosions.h"

#include <GL/gl.h>

#include <algorithm>

#include "assets/PictureTexture.h"
#include "platform/Shell.h"
#include "render/Camera.h"
#include "render/FrameContext.h"
#include "render/GlState.h"
#include "render/RecordingBanner.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

constexpr float kTimerDivisor = 6.0f;       // a picture lasts explosionSpeed / 6 drawings
constexpr float kDriftPerDrawing = 0.02f;   // explosionOffset grows by drift x this
constexpr float kFadeStartCounter = 50.0f;  // break-up frames before the fade starts
constexpr float kFadeStep = 10.0f;          // fade lost per frame after that
constexpr int kFollowUpFrom = 12;           // picture of the burst before that starts the next

// One sprite's switch, picture and timer.
struct Sprite {
  float& on;
  int32_t& picture;
  float& timer;
};

// How a sprite is drawn: the half size of its square, its scale, and its offset from where
// it stands.
struct SpriteShape {
  float half;
  float scale;
  float offset[3];
};

enum class Pictures { ByType, AlwaysSequenceA };

// The picture a sprite shows; the later binding wins, so "Explosion 2" beats "Explosion 1".
// With neither on, whatever texture is bound stays.
void bindPicture(const Effects& fx, int picture, Pictures pictures) {
  const int n = std::clamp(picture, 0, kExplosionPictures - 1);
  if (flagOn(fx.explosionType1)) bindPictureTexture(fx.explosionSequenceA[n]);
  if (flagOn(fx.explosionType2)) bindPictureTexture(fx.explosionSequenceB[n]);
  if (pictures == Pictures::AlwaysSequenceA && flagOn(fx.explosionType3))
    bindPictureTexture(fx.explosionSequenceA[n]);
}

// The timer counts drawings; at explosionSpeed / 6 the next picture shows, and after the
// fifteenth the sprite is over. Returns whether it just ended.
bool advanceSprite(const Effects& fx, Sprite sprite) {
  sprite.timer += 1.0f;
  if (sprite.timer >= fx.explosionSpeed / kTimerDivisor) {
    sprite.picture += 1;
    sprite.timer = 0.0f;
  }
  if (sprite.picture < 0 || sprite.picture >= kExplosionPictures) {
    sprite.picture = 0;
    sprite.on = kFlagOff;
    return true;
  }
  return false;
}

void drawSquare(float h) {
  glBegin(GL_QUADS);
  glNormal3f(0.0f, 0.0f, 1.0f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(-h, -h, h);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(h, -h, h);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(h, h, h);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(-h, h, h);
  glEnd();
}

// Draws the sprite at `at`, facing the viewer and added onto the picture, and (in the frame's
// last pass) moves its timer and the shared drift on. Returns whether the sprite just ended.
bool drawSprite(FrameContext& frame, Sprite sprite, const float at[3], const SpriteShape& shape,
                Pictures pictures) {
  SceneState& scene = frame.scene;
  Effects& fx = scene.effects;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  applyCamera(frame);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  bindPicture(fx, sprite.picture, pictures);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  blendAdditive();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  setSphereMapModes();
  glTranslatef(at[0] + fx.explosionOffset[0] + shape.offset[0],
               at[1] + fx.explosionOffset[1] + shape.offset[1],
               at[2] + fx.explosionOffset[2] + shape.offset[2]);
  glRotatef(scene.navigation.cameraFacing[0], 0.0f, 1.0f, 0.0f);
  glRotatef(scene.navigation.cameraFacing[1], 0.0f, 0.0f, 1.0f);
  bool ended = false;
  if (frame.lastPass()) {
    for (int axis = 0; axis < 3; ++axis)
      fx.explosionOffset[axis] += fx.explosionDrift[axis] * kDriftPerDrawing;
    ended = advanceSprite(fx, sprite);
  }
  glScalef(shape.scale, shape.scale, shape.scale);
  drawSquare(shape.half);
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
  return ended;
}

SpriteShape mainShape(const Effects& fx) {
  return {1.0f, fx.explosionSize + 2.0f, {0.0f, 0.0f, 0.0f}};
}

// The two follow-up bursts are shared by all slots: each slot that shows one moves it on.
void drawFollowUps(FrameContext& frame, int slot) {
  Effects& fx = frame.scene.effects;
  const float* at = frame.scene.slots[slot].position;
  if (frame.scene.slots[slot].explosionFrame >= kFollowUpFrom) fx.secondBurst = kFlagOn;
  if (flagOn(fx.secondBurst)) {
    const SpriteShape first{0.7f, fx.explosionSize + 1.0f, {-5.0f, 2.0f, 0.0f}};
    drawSprite(frame, {fx.secondBurst, fx.secondBurstFrame, fx.secondBurstTimer}, at, first,
               Pictures::AlwaysSequenceA);
  }
  if (fx.secondBurstFrame >= kFollowUpFrom) fx.thirdBurst = kFlagOn;
  if (flagOn(fx.thirdBurst)) {
    const SpriteShape second{0.5f, fx.explosionSize + 1.0f, {-4.0f, -3.0f, 4.0f}};
    drawSprite(frame, {fx.thirdBurst, fx.thirdBurstFrame, fx.thirdBurstTimer}, at, second,
               Pictures::ByType);
  }
}

// The pieces count their frames; from the 50th the model fades, unless the fade is held.
void advanceBreakUp(const Effects& fx, ModelSlot& s) {
  if (!flagOn(s.breakingUp)) return;
  s.breakUpCounter += 1.0f;
  if (s.breakUpCounter >= kFadeStartCounter && flagOff(fx.fadeHold)) s.fade -= kFadeStep;
}

bool validKeyFireIndex(int32_t index) {
  return index >= 0 && index < kKeyFireFrames;
}

// Writes this frame's burst into the table. A recording that has filled the table becomes its
// replay, as the space bar would make it.
void recordKeyFire(Effects& fx) {
  if (!validKeyFireIndex(fx.keyFireIndex)) {
    fx.keyFireRecording = kFlagOff;
    fx.keyFireReplaying = kFlagOn;
    fx.keyFireIndex = 0;
    return;
  }
  fx.keyFireTable[fx.keyFireIndex] = flagOn(fx.keyFireBurst) ? kFlagOn : kFlagOff;
  fx.keyFireIndex += 1;
}

// The replay loops over the whole table.
void replayKeyFire(Effects& fx) {
  if (!validKeyFireIndex(fx.keyFireIndex)) fx.keyFireIndex = 0;
  fx.keyFireBurst = static_cast<float>(fx.keyFireTable[fx.keyFireIndex]);
  fx.keyFireIndex += 1;
}

}  // namespace

bool explosionApplies(const FrameContext& frame, int slot) {
  return flagOn(frame.scene.effects.bulletsOn) && flagOn(frame.scene.slots[slot].slotShown);
}

void explodeSlot(FrameContext& frame, int slot) {
  if (slot < 0 || slot >= kModelSlotCount) return;
  Effects& fx = frame.scene.effects;
  ModelSlot& s = frame.scene.slots[slot];
  if (flagOn(fx.testExplosion)) {
    s.slotHit = kFlagOn;
    s.exploding = kFlagOn;
  }
  if (flagOn(s.slotHit)) {
    s.exploding = kFlagOn;
    s.slotHit = kFlagOff;
  }
  if (flagOn(s.exploding)) {
    drawSprite(frame, {s.exploding, s.explosionFrame, s.explosionTimer}, s.position, mainShape(fx),
               Pictures::ByType);
    if (flagOn(fx.breakUpOn)) s.breakingUp = kFlagOn;
  }
  if (!flagOn(fx.testExplosion) && frame.lastPass()) advanceBreakUp(fx, s);
  if (flagOn(fx.explosionType3)) drawFollowUps(frame, slot);
}

void drawKeyFire(FrameContext& frame) {
  Effects& fx = frame.scene.effects;
  ModelSlot& slot1 = frame.scene.slots[0];
  if (flagOn(fx.keyFireBurst)) {
    const bool ended =
        drawSprite(frame, {fx.keyFireBurst, slot1.explosionFrame, slot1.explosionTimer},
                   slot1.position, mainShape(fx), Pictures::ByType);
    if (ended) slot1.explosionTimer = 0.0f;
  }
  if (!frame.lastPass()) return;
  if (flagOn(fx.keyFireRecording)) recordKeyFire(fx);
  if (flagOn(fx.keyFireReplaying)) replayKeyFire(fx);
}

void drawKeyFireBanner(FrameContext& frame) {
  Effects& fx = frame.scene.effects;
  if (!flagOn(fx.keyFireRecording)) return;
  drawRecordingBanner(frame.scene.slotsShared.bannerTexture, BannerDepth::Tested);
  if (!frame.shell.keyDown(keys::kSpace)) return;
  fx.keyFireRecording = kFlagOff;
  fx.keyFireReplaying = kFlagOn;
  fx.keyFireIndex = 0;
}

// ---- the "Bullets" page's buttons ------------------------------------------------------------

void pressKeyFire(SceneState& scene) {
  Effects& fx = scene.effects;
  fx.keyFireClicks += 1.0f;
  fx.keyFireBurst = kFlagOn;
  if (fx.keyFireClicks <= 1.0f) {
    fx.keyFireRecording = kFlagOn;
    fx.keyFireIndex = 0;
  } else {
    scene.slots[0].explosionFrame = 0;
    scene.slots[0].explosionTimer = 0.0f;
  }
}

void pressResetKeyfire(SceneState& scene) {
  Effects& fx = scene.effects;
  fx.keyFireReplaying = kFlagOff;
  fx.keyFireRecording = kFlagOff;
  fx.keyFireIndex = 0;
  fx.keyFireClicks = 0.0f;
  scene.slots[0].explosionFrame = 0;
  scene.slots[0].explosionTimer = 0.0f;
  std::fill(std::begin(fx.keyFireTable), std::end(fx.keyFireTable), 0.0);
  fx.keyFireBurst = kFlagOff;
}

void pressTestExplosion(SceneState& scene) {
  Effects& fx = scene.effects;
  ModelSlot& slot1 = scene.slots[0];
  clickToggle(fx.testExplosion, fx.testExplosionClicks);
  if (flagOn(fx.testExplosion)) {
    slot1.slotHit = kFlagOn;
    slot1.exploding = kFlagOn;
  } else {
    fx.testExplosion = kFlagOff;
    slot1.slotHit = kFlagOff;
    slot1.exploding = kFlagOff;
  }
}

}  // namespace vantorix
