/*
 * Runs two render-to-texture feedback effects and the controls of the Motion Blur page, all
 * reading and writing scene.effects and the model slots. On each frame captureMotionBlur may draw
 * the last trail texture with the chosen slots into the capture square and copy the result back
 * into trailTexture, and it then stretches that texture over the frame. setUpRadialBlur copies
 * slot 1 into radialBlurTexture as luminance and draws its zoomed copies; compositeBlur draws the
 * same copies again later from the texture already captured. Both render textures are made black
 * on first use by ensureTexture. trailCaptureRate and trailAlpha write corrected values back into
 * the settings they read.
 */
#include "effects/Blur.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/PictureTexture.h"
#include "effects/EffectsRuntime.h"
#include "render/FileRequest.h"
#include "render/FrameContext.h"
#include "render/FrameTarget.h"
#include "render/Lighting.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

const char* const kTrailPictureFilter =
    "Motion Blur Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||";

// 99 is the most trailRate may hold, so a trailRate of 100 or more from a file still gives 1
// capture per second; at trailRate 0 there are 100.
constexpr float kMostTrailRate = 99.0f;
constexpr float kCapturesAtRateZero = 100.0f;
// With trailFade 1, the lowest value used, the trail quad's alpha is 0.9 - 0.0025 = 0.8975; at the
// slider's end of 360 it falls to 0. Each capture fades the one under it by this alpha.
constexpr float kTrailOpacity = 0.9f;
constexpr float kFadePerStep = 0.0025f;
// A trailScroll of 100 shifts the trail's texture coordinates by 1.0, a whole texture height.
constexpr float kScrollScale = 0.01f;
// There are floor(passes + 5) copies, at most 365: passes 0 gives 5 copies, and passes -4.5 gives
// none.
constexpr float kLargestRadialPasses = 360.0f;
constexpr float kRadialPassOffset = 5.0f;
constexpr float kRadialAlphaPerStrength = 0.0025f;
constexpr float kRadialFirstAlpha = 0.2f;
constexpr float kRadialInsetPerZoom = 0.05f;
constexpr float kRadialInsetStep = 0.02f;
// The copies cover the frame through a fixed 640 x 480 box, whatever the frame's size.
constexpr float kRadialBoxWidth = 640.0f;
constexpr float kRadialBoxHeight = 480.0f;
// Without a chosen colour the copies are white: the colour saturates.
constexpr float kRadialPlainColour[3] = {1.0f, 3.0f, 3.0f};

constexpr EffectSliderRange kFadeRange{0, 360};
constexpr EffectSliderRange kRateRange{0, 360};
constexpr EffectSliderRange kTintRange{0, 9};

const char* const kItemTexts[kTrailItemCount] = {"Motion Blur Settings", "Colour Motion Blur"};

// A render target the start-up has not made yet (a scene of a test, say) is made black on
// first use; a texture without a picture would draw as if untextured, in the quad's colour.
void ensureTexture(TextureName& name) {
  // A name that already exists, made by the start-up or an earlier call, is kept, so the black
  // texture is made at most once per name.
  if (name != 0) return;
  const GLubyte black[4 * 4 * 3] = {};
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, black);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Copies the lower-left `side` square of the frame being drawn into `texture`. Multisampled
// draw buffers cannot be copied from, so the square is resolved first.
void copyCaptureSquare(const FrameTarget& target, TextureName texture, int side, GLenum format) {
  // Without a resolve framebuffer the copy reads straight from the read buffer bound at the time.
  if (target.resolveFramebuffer) {
    resolveFrameTargetArea(target, side, side);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.resolveFramebuffer);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glCopyTexImage2D(GL_TEXTURE_2D, 0, format, 0, 0, side, side, 0);
  // Binding GL_FRAMEBUFFER sets both the read and draw targets back to the draw framebuffer, which
  // undoes the read binding above.
  if (target.resolveFramebuffer) glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer);
}

// Draws into the capture square, then puts the viewport back.
class CaptureViewport {
 public:
  explicit CaptureViewport(int side) {
    glGetIntegerv(GL_VIEWPORT, saved_);
    glViewport(0, 0, side, side);
  }
  ~CaptureViewport() { glViewport(saved_[0], saved_[1], saved_[2], saved_[3]); }
  CaptureViewport(const CaptureViewport&) = delete;
  CaptureViewport& operator=(const CaptureViewport&) = delete;

 private:
  GLint saved_[4] = {};
};

// ---- trail ----------------------------------------------------------------------------------

// The trail texture over the current viewport, the whole of it cleared first.
void drawTrail(SceneState& scene) {
  Effects& fx = scene.effects;
  // A client side of 0 is taken as 1, so the orthographic box never has a zero size.
  const float w = static_cast<float>(std::max(scene.view.clientWidth, 1));
  const float h = static_cast<float>(std::max(scene.view.clientHeight, 1));
  const float o = fx.trailScroll * kScrollScale;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Additive blending: the trail's texels, scaled by trailAlpha, are added to what the frame
  // already holds.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  bindPictureTexture(fx.trailTexture);
  glColor4f(fx.trailTint[0], fx.trailTint[1], fx.trailTint[2], trailAlpha(fx));
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Y runs downward in this box. The top vertices take t = o + 1 and the bottom ones t = o, so a
  // texture copied from the frame, bottom row first, appears upright and shifted by the scroll
  // offset o.
  glOrtho(0, w, h, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glBegin(GL_QUADS);
  glTexCoord2f(0, o + 1);
  glVertex2f(0, 0);
  glTexCoord2f(0, o);
  glVertex2f(0, h);
  glTexCoord2f(1, o);
  glVertex2f(w, h);
  glTexCoord2f(1, o + 1);
  glVertex2f(w, 0);
  glEnd();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

void drawTrailModels(FrameContext& frame, PlainSlotDraw drawSlot) {
  SceneState& scene = frame.scene;
  const Effects& fx = scene.effects;
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    if (!flagOn(scene.slots[slot].trailModelOn)) continue;
    // Once a chooser picture has loaded, it replaces the own skin of every slot in the trail.
    const TextureName skin =
        flagOn(fx.trailPictureLoaded) ? fx.trailPicture : scene.slots[slot].skinTexture;
    drawSlot(frame, slot, skin);
  }
}

void captureTrail(FrameContext& frame, PlainSlotDraw drawSlot) {
  const int side = captureSide(frame.target);
  {
    CaptureViewport square(side);
    // Each capture starts from the previous trail, faded by trailAlpha, draws the models over it
    // and copies the result back, so older positions grow fainter with every capture.
    drawTrail(frame.scene);
    drawTrailModels(frame, drawSlot);
    copyCaptureSquare(frame.target, frame.scene.effects.trailTexture, side, GL_RGB);
  }
}

// ---- radial blur ----------------------------------------------------------------------------

void setRadialLight() {
  const GLfloat ambient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  const GLfloat diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  const GLfloat position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // With w = 1 and an identity modelview, which both callers load just before this, the light sits
  // at the eye.
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT1, GL_POSITION, position);
  glEnable(GL_LIGHT1);
}

// Slot 1 as the model stage shows it, lit by the fixed light, in its own fog.
void captureRadial(FrameContext& frame, PlainSlotDraw drawSlot) {
  SceneState& scene = frame.scene;
  const ModelSlot& slot1 = scene.slots[0];
  const int side = captureSide(frame.target);
  {
    CaptureViewport square(side);
    if (flagOn(slot1.slotShown)) {
      glEnable(GL_TEXTURE_2D);
      // Lighting goes on unless the slot disables it, and is switched off again after the draw
      // either way.
      if (flagOff(slot1.disableLighting)) glEnable(GL_LIGHTING);
      // applySlotFog reports whether it turned fog on; only then is fog turned off again.
      const bool fog = applySlotFog(scene, 0);
      drawSlot(frame, 0, slot1.skinTexture);
      if (fog) glDisable(GL_FOG);
      glDisable(GL_LIGHTING);
    }
    // The square is copied even when slot 1 is hidden, and then holds whatever the frame already
    // had there. Only brightness is kept, and colour comes back solely through the tint in
    // drawRadial.
    copyCaptureSquare(frame.target, scene.effects.radialBlurTexture, side, GL_LUMINANCE);
  }
  // The frame is cleared after the square's viewport is restored, so the slot drawn for the
  // capture does not stay in the frame's corner.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void drawRadial(const SceneState& scene) {
  const Effects& fx = scene.effects;
  const int copies = radialCopies(fx.radialBlurPasses);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  bindPictureTexture(fx.radialBlurTexture);
  // With no copies the function returns after the bind, leaving blending on and depth testing off
  // as set above.
  if (copies <= 0) return;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, kRadialBoxWidth, kRadialBoxHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  const float* colour = flagOn(fx.radialBlurColourOn) ? fx.radialBlurColour : kRadialPlainColour;
  // At strength 0 with 5 copies, alpha runs 0.2, 0.16, 0.12, 0.08 and 0.04, each step taking alpha
  // / copies off, so the last copy is the faintest and alpha stays above 0 inside the loop.
  float alpha = fx.radialBlurStrength * kRadialAlphaPerStrength + kRadialFirstAlpha;
  const float fading = alpha / static_cast<float>(copies);
  float e = fx.radialBlurZoom * kRadialInsetPerZoom;
  glBegin(GL_QUADS);
  for (int i = 0; i < copies; ++i) {
    glColor4f(colour[0], colour[1], colour[2], alpha);
    glTexCoord2f(e, 1 - e);
    glVertex2f(0, 0);
    glTexCoord2f(e, e);
    glVertex2f(0, kRadialBoxHeight);
    glTexCoord2f(1 - e, e);
    glVertex2f(kRadialBoxWidth, kRadialBoxHeight);
    glTexCoord2f(1 - e, 1 - e);
    glVertex2f(kRadialBoxWidth, 0);
    e += kRadialInsetStep;
    alpha -= fading;
  }
  glEnd();

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void set3(float v[3], float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

}  // namespace

// ---- rules ------------------------------------------------------------------------------------

int trailCaptureRate(Effects& fx) {
  // The negated test also catches NaN, so 100, 250 and NaN all become 99.
  if (!(fx.trailRate < kCapturesAtRateZero)) fx.trailRate = kMostTrailRate;
  // A rate far below 0 from a file still gives a whole number of captures.
  const float rate = std::min(kCapturesAtRateZero - fx.trailRate, 1.0e9f);
  // A trailRate of 90 gives 10 captures per second; 99.5 gives 0.5, truncated to 0, which
  // takeTrailCapture treats as no captures at all.
  fx.trailCaptureRate = static_cast<int32_t>(rate);
  return fx.trailCaptureRate;
}

bool takeTrailCapture(Effects& fx, double now) {
  const int rate = trailCaptureRate(fx);
  if (rate <= 0) return false;
  // Rate 10 needs more than 0.1 s: with the last capture at 2.0, now = 2.05 takes none and 2.11
  // takes one and becomes the last.
  if (!(now - fx.trailLastCapture > 1.0 / rate)) return false;
  fx.trailLastCapture = now;
  return true;
}

float trailAlpha(Effects& fx) {
  // A fade of 0 or less is written back as 1, so the reset value 0 works as fade 1.
  if (fx.trailFade <= 0.0f) fx.trailFade = 1.0f;
  return kTrailOpacity - fx.trailFade * kFadePerStep;
}

int radialCopies(float radialBlurPasses) {
  const float copies = std::floor(radialBlurPasses + kRadialPassOffset);
  // The negated test also turns NaN into 0 copies.
  if (!(copies >= 1.0f)) return 0;
  return static_cast<int>(std::min(copies, kLargestRadialPasses + kRadialPassOffset));
}

int captureSide(const FrameTarget& target) {
  // A 1024 x 768 target gives 256 and a 200 x 150 one gives 150, while a target with a zero side
  // still gives 1.
  return std::max(1, std::min({kCaptureSide, target.width, target.height}));
}

// ---- frame ------------------------------------------------------------------------------------

void captureMotionBlur(FrameContext& frame, PlainSlotDraw drawSlot) {
  Effects& fx = frame.scene.effects;
  if (!flagOn(fx.motionTrailOn)) return;
  ensureTexture(fx.trailTexture);
  glDisable(GL_COLOR_MATERIAL);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_LIGHTING);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  // Only the first anti-aliasing pass may capture; the other passes of the same frame redraw the
  // trail from the texture as it stands.
  if (frame.pass == 0) {
    TrailClock wallClock;
    // Without an effects runtime, a local clock made fresh on every call stands in.
    TrailClock& clock = frame.effectsRuntime ? frame.effectsRuntime->trailClock : wallClock;
    if (takeTrailCapture(fx, tickTrailClock(clock))) captureTrail(frame, drawSlot);
  }
  drawTrail(frame.scene);
  glEnable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
}

void serveMotionBlurTextureRequest(FrameContext& frame) {
  SceneState& scene = frame.scene;
  if (!flagOn(scene.effects.motionTrailOn)) return;
  serveFileRequest(frame, scene.effects.trailPictureRequest, kTrailPictureFilter,
                   ChooserKind::Picture, [&scene](const std::string& fileName) {
                     // The switch is set on before the load and stays on whatever the load's
                     // result.
                     scene.view.pictureAbsolutePath = kFlagOn;
                     // A picture that does not load leaves the trail models their own skins.
                     if (LoadPictureTexture(fileName, scene.effects.trailPicture, true).ok)
                       scene.effects.trailPictureLoaded = kFlagOn;
                   });
}

void setUpRadialBlur(FrameContext& frame, PlainSlotDraw drawSlot) {
  SceneState& scene = frame.scene;
  if (!flagOn(scene.effects.radialBlurOn)) return;
  ensureTexture(scene.effects.radialBlurTexture);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_BLEND);
  setRadialLight();
  captureRadial(frame, drawSlot);
  drawRadial(scene);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_BLEND);
}

// Draws the copies from the texture that setUpRadialBlur captured earlier, without capturing
// again; with depth testing off they land over the models.
void compositeBlur(FrameContext& frame) {
  SceneState& scene = frame.scene;
  if (!flagOn(scene.effects.radialBlurOn)) return;
  ensureTexture(scene.effects.radialBlurTexture);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_BLEND);
  setRadialLight();
  drawRadial(scene);
  glEnable(GL_LIGHTING);
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_BLEND);
}

// ---- "Motion Blur" page -----------------------------------------------------------------------

const char* trailItemText(int item) {
  // Any item outside 0..1 gives an empty string.
  return item >= 0 && item < kTrailItemCount ? kItemTexts[item] : "";
}

void openMotionBlurPage(SceneState& scene) {
  scene.effects.motionTrailOn = kFlagOn;
  for (ModelSlot& s : scene.slots) {
    // Only slots already in the trail get their counter set to 1; the others keep theirs.
    if (flagOn(s.trailModelOn)) s.trailModelClicks = 1.0f;
  }
}

void chooseTrailItem(SceneState& scene, int item) {
  Effects& fx = scene.effects;
  // Items other than 0 and 1 change nothing.
  if (item == 0) {
    fx.trailMode = trailModes::kSettings;
  } else if (item == 1) {
    for (float& tint : fx.trailTint) {
      // Each tint is clamped to 0..9 through its box value before the colour sliders show it.
      tint = static_cast<float>(
          std::clamp(effectBoxValue(tint), kTintRange.minimum, kTintRange.maximum));
    }
    fx.trailMode = trailModes::kColour;
  }
}

EffectSliders trailSliders(SceneState& scene) {
  Effects& fx = scene.effects;
  EffectSliders s;
  // Every mode at or below kSettings shows the settings, and only a mode matching kColour shows
  // the tint; any other mode leaves count 0.
  if (fx.trailMode <= trailModes::kSettings) {
    s.count = 3;
    s.field[0] = &fx.trailFade;
    s.field[1] = &fx.trailRate;
    s.field[2] = &fx.trailScroll;
    s.range[0] = kFadeRange;
    s.range[1] = kRateRange;
    s.range[2] = kEffectAngleRange;
  } else if (selectorIs(fx.trailMode, trailModes::kColour)) {
    s.count = 3;
    for (int i = 0; i < 3; ++i) {
      s.field[i] = &fx.trailTint[i];
      s.range[i] = kTintRange;
    }
  }
  return s;
}

bool clickTrailModel(SceneState& scene, int slot) {
  // A slot outside 0..7 changes nothing and reports false.
  if (slot < 0 || slot >= kModelSlotCount) return false;
  ModelSlot& s = scene.slots[slot];
  clickToggle(s.trailModelOn, s.trailModelClicks);
  return flagOn(s.trailModelOn);
}

void resetMotionBlur(SceneState& scene) {
  Effects& fx = scene.effects;
  set3(fx.trailTint, 0, 2, 0);
  fx.trailFade = 0.0f;
  // trailRate 0 means 100 captures per second, and trailAlpha reads trailFade 0 as 1.
  fx.trailRate = 0.0f;
  fx.trailScroll = 0.0f;
  fx.trailMode = trailModes::kSettings;
  for (ModelSlot& s : scene.slots) {
    s.trailModelOn = kFlagOff;
    s.trailModelClicks = 0.0f;
  }
  // trailPictureLoaded is left as it is, so a picture already chosen keeps replacing the skins.
  fx.trailPictureRequest = kFlagOff;
}

}  // namespace vantorix
