// Blur: the motion-blur trail and the radial blur of slot 1, both render-to-texture feedback.
//
// The trail: a few times a second the chosen slots are drawn into a small square at the lower
// left of the frame, on top of a faded copy of the previous capture, and the square is copied
// into trailTexture; every frame that texture is stretched over the whole frame behind the
// scene, so moving models leave fading trails. The radial blur: slot 1 is drawn into the same
// square and copied into radialBlurTexture, which is drawn as a stack of zoomed, fading,
// additive copies before and after the models.
//
// Captures read the frame target being drawn (its draw buffers, resolved where they are
// multisampled), so the window and headless rendering capture the same picture. The square is
// 256 pixels, or the frame's smaller side where the frame is smaller than that.
//
// Stages need a current GL context; the page rules at the end touch none.
//
// Sections:
//   rules (no GL)       rate, fade, copies, capture square
//   frame               the four stages
//   "Motion Blur" page  its items and controls (no GL)
#pragma once

#include <cstdint>

#include "effects/EffectSliders.h"

namespace vantorix {

struct Effects;
struct FrameContext;
struct FrameTarget;
struct SceneState;

constexpr int kCaptureSide = 256;  // pixels of the capture square

// ---- rules (no GL) ------------------------------------------------------------------------

// Captures per second: 100 - trailRate, with trailRate first held below 100 (99 when it is 100
// or more, or not a number), and stored as trailCaptureRate.
int trailCaptureRate(Effects& fx);

// Whether a capture is due at `now` (seconds): more than 1 / rate since the last one, which it
// then becomes.
bool takeTrailCapture(Effects& fx, double now);

// The trail quad's alpha, 0.9 - trailFade x 0.0025, with a trailFade of 0 or less first
// replaced by 1.
float trailAlpha(Effects& fx);

// The radial copies: the whole part of radialBlurPasses + 5, none below 1, at most what the
// slider's end (360) gives.
int radialCopies(float radialBlurPasses);

// The side of the capture square in `target`.
int captureSide(const FrameTarget& target);

// ---- frame --------------------------------------------------------------------------------

// How a capture draws model slot `slot` (0..7): its mesh where the model stage puts it, with
// `skin` bound, and nothing else. The frame hands it in, as the model slots are drawn by the
// models subsystem.
using PlainSlotDraw = void (*)(FrameContext& frame, int slot, uint32_t skin);

// Stage "motionBlurCapture", while motionTrailOn: the capture when one is due (in the frame's
// first anti-aliasing pass only, as each capture fades the one before), then the trail over
// the whole frame.
void captureMotionBlur(FrameContext& frame, PlainSlotDraw drawSlot);

// Stage "motionBlurRequest", while motionTrailOn: the page's "Load Texture" chooser; the picture
// replaces the skins of the slots drawn into the trail.
void serveMotionBlurTextureRequest(FrameContext& frame);

// Stage "radialBlur", while radialBlurOn: the capture of slot 1 with a fixed light, then the
// copies. The frame is cleared after the capture, before anything else is drawn.
void setUpRadialBlur(FrameContext& frame, PlainSlotDraw drawSlot);

// Stage "blurComposite", while radialBlurOn: the copies again, over the models.
void compositeBlur(FrameContext& frame);

// ---- "Motion Blur" page (no GL) -------------------------------------------------------------

constexpr int kTrailItemCount = 2;
const char* trailItemText(int item);

// Page initialisation: the trail goes on; the model boxes' counters follow their switches.
void openMotionBlurPage(SceneState& scene);

// The list: item 0 "Motion Blur Settings" (fade, rate, scroll), item 1 "Colour Motion Blur"
// (the tint, whose values the 0..9 sliders hold to whole numbers within their range at once).
void chooseTrailItem(SceneState& scene, int item);

// The fields and ranges the sliders drive in the current trailMode (2 or less the settings,
// 4 the tint); nothing in any other mode.
EffectSliders trailSliders(SceneState& scene);

// "Model 1 On / Off" .. "Model 8 On / Off" (slot 0..7). Returns whether the slot is now drawn
// into the trail.
bool clickTrailModel(SceneState& scene, int slot);

// "Reset": the green tint, the settings at 0, no slot in the trail, no pending picture.
void resetMotionBlur(SceneState& scene);

}  // namespace vantorix
