// What the controls of the "Bullets" page do to the scene, as plain functions over the
// SceneState. The page (BulletPage.h) turns clicks and slider moves into these calls and
// shows what they return; every change appears in the next frame.
//
// Sections:
//   switches   "Bullets Off" and the toggle check boxes with their click counters
//   choices    the slot the page's choices apply to, the bullet type, the hidden sizes
//   sliders    the five trackbars and the three "Explosion Position" ones
//   choosers   "Load model" and "Load Texture", served at once
#pragma once

namespace vantorix {

struct SceneState;
struct ModelStore;
class Shell;

// ---- switches ---------------------------------------------------------------------------

// "Bullets Off": toggles bullet mode. The caption names the state: "Bullets On" while on,
// "Bullets Off" while off.
void pressBulletsButton(SceneState& scene);
const char* bulletsButtonCaption(const SceneState& scene);

// The page's toggle check boxes. Each click runs the toggle rule on the switch and its
// counter; "Test Explosion" also starts or stops slot 1's explosion, and "Enable Fade" is
// ticked while the fade is not held.
enum class BulletSwitch {
  BreakUp,        // "Activate Break Up Model"
  Explosion1,     // "Explosion 1"
  Explosion2,     // "Explosion 2"
  Explosion3,     // "Explosion 3"
  TestExplosion,  // "Test Explosion"
  EnableFade,     // "Enable Fade": fadeHold, ticked while off
};
void pressBulletSwitch(SceneState& scene, BulletSwitch which);
bool bulletSwitchTicked(const SceneState& scene, BulletSwitch which);

// Page initialisation and scene refresh: every counter follows its switch (1 while on, 0
// while off), so the next click always changes it; the "Bullets Off" counter too.
void syncBulletCounters(SceneState& scene);

// ---- choices ----------------------------------------------------------------------------

// "Model 1 Bullet" .. "Model 8 Bullet" (model 1..8): bulletTarget 0 for model 1, else the
// model's number.
void chooseBulletTarget(SceneState& scene, int model);
// The slot (0..7) bulletTarget names, or -1 for a value no radio button stores.
int bulletTargetSlot(const SceneState& scene);

// The bullet type list, item 0..4 ("Bullet 1", "Bullet 2", "Bullet 3", "Lasers", "Photons"):
// asks for that type in the target slot (2, 4 .. 10), loaded by the frame while bullets are
// on. Another item asks for nothing.
void chooseBulletType(SceneState& scene, int item);

// The hidden size radio buttons "Very Small" .. "XX-Large" (size 0..6): hitTestMode 0, 2 .. 12.
// Only "Small" (2) leaves hit testing on.
void chooseHitTestSize(SceneState& scene, int size);

// ---- sliders ----------------------------------------------------------------------------

constexpr int kBulletSliderMaximum = 100;  // "Bullet Speed" and the three explosion trackbars
constexpr int kDriftSliderRange = 360;     // "Explosion Position": -360 .. 360

struct BulletSliderPositions {
  int bulletSpeed;
  int explosionSize;
  int explosionSpeed;
  int breakUpSpeed;
  int drift[3];  // "Explosion Position" x, y, z
};

// A slider moved: all positions become their fields at once (the bullet speed also in its
// copy).
void moveBulletSliders(SceneState& scene, const BulletSliderPositions& positions);

// Where the sliders stand for the scene's values: each field truncated toward zero and kept
// within its slider's range.
BulletSliderPositions bulletSliderPositions(const SceneState& scene);

// What the three read-only boxes beside "Explosion Position" show: the drift values as signed
// whole numbers, truncated toward zero.
int driftShown(const SceneState& scene, int axis);

// ---- choosers ---------------------------------------------------------------------------

// "Load model": the request goes up and the deck hides, then the model chooser opens at once
// (the request is taken when it opens). A confirmed file replaces the target slot's bullet
// mesh when it loads (see loadUserBulletModel). The deck shows again afterwards. Needs the
// rendering context current.
void pressLoadBulletModel(SceneState& scene, Shell* shell);
void serveBulletModelChooser(SceneState& scene, ModelStore& store, Shell& shell);

// "Load Texture": the same with the texture chooser; a confirmed picture replaces the target
// slot's bullet texture when it loads.
void pressLoadBulletTexture(SceneState& scene, Shell* shell);
void serveBulletTextureChooser(SceneState& scene, Shell& shell);

}  // namespace vantorix
