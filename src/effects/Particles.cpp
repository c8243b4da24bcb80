/*
 * Runs the three particle systems on the CPU and draws them with fixed-function GL. Once a frame
 * drawParticleSystems goes through the systems that are on. For each one, drawParticleSystem sets
 * the GL state, and prepareEmitter picks the textured or simple emitter, starts it afresh when
 * asked and copies the slider settings into it through configureEmitter. The emitter is then
 * placed, advanced by updateEmitter and drawn by renderEmitter. Emitters and random numbers live
 * in the EffectsRuntime and settings in the SceneState; configureEmitter and the drift step write
 * back into the settings.
 */
#include "effects/Particles.h"

#include <GL/gl.h>

#include <cmath>
#include <new>

#include "assets/PictureTexture.h"
#include "assets/TgaTexture.h"
#include "effects/EffectRandom.h"
#include "effects/EffectsRuntime.h"
#include "effects/ParticleControls.h"
#include "platform/Shell.h"
#include "render/Camera.h"
#include "render/FileRequest.h"
#include "render/FrameContext.h"
#include "render/GlState.h"
#include "render/Lighting.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

const char* const kSpriteFilter = "TGA Files (*.tga)|*.*|All Files (*.*)|*.*||";

// A continuous emitter reborn this often within one step has a lifetime range it cannot
// leave (one that keeps drawing 0); the particle then dies instead of looping for ever.
constexpr int kMostRebirthsPerStep = 1000;

// Slider values become engine values through these factors.
constexpr float kOriginScale = 0.001f;
constexpr float kSpawnBoxMargin = 0.01f;
constexpr float kHundredth = 0.01f;
constexpr float kLifetimeFloor = 0.1f;   // a lifetime setting at or below it ...
constexpr float kLifetimeRaised = 0.2f;  // ... is raised to this
constexpr float kLifetimeOffset = 0.0025f;
constexpr float kColourDivisor = 15.0f;
constexpr float kColourOffset = 10.0f;
constexpr float kSizeScale = 5.0f;
constexpr float kSmallestEndSize = 0.12f;
constexpr float kStepScale = 0.02f;      // time step per unit of speed
constexpr float kPlacementScale = 0.2f;  // position slider units per scene unit
constexpr float kDriftScale = 0.02f;

// Particles stay fully opaque: GL clamps these alphas to 1.
constexpr FloatRange kAlphaStart{100.0f, 500.0f};
constexpr FloatRange kAlphaEnd{100.0f, 100.0f};

// Linear mix of the two ends by a draw in 0..1; it works with the ends either way round, so {1.3,
// 0.0} yields speeds between 0 and 1.3.
float between(const FloatRange& range, EffectRandom& random) {
  return range.minimum + random.unit() * (range.maximum - range.minimum);
}

// -1 .. 1.
float signedUnit(EffectRandom& random) {
  return 2.0f * random.unit() - 1.0f;
}

// ---- fixed values of the re-initialisation ----------------------------------------------

struct InitialEmitter {
  // Slot count handed to allocateParticles when the system starts afresh.
  int slots;
  int32_t rate;
  float rateVariation;
  bool continuous;
  FloatRange speed;
  float colourEndMin[3];
  float colourEndMax[3];
};

struct InitialSystem {
  InitialEmitter textured;
  InitialEmitter simple;
};

// System 1 differs: its textured emitter sprays once, slowly, fading from white to orange.
constexpr InitialEmitter kGreenBurst{300, 300, 1.0f, true, {1.3f, 0.0f}, {0, 1, 0}, {0, 0.3f, 0}};
// Indexed by system 0..2; systems 2 and 3 use the green burst for both emitters, while system 1's
// simple emitter has 800 slots and an emission rate of 800.
constexpr InitialSystem kInitialSystems[kParticleSystemCount] = {
    {{300, 300, 0.0f, false, {0.3f, 0.2f}, {1, 1, 1}, {1, 0.5f, 0}},
     {800, 800, 1.0f, true, {1.3f, 0.0f}, {0, 1, 0}, {0, 0.3f, 0}}},
    {kGreenBurst, kGreenBurst},
    {kGreenBurst, kGreenBurst},
};

// The sprite and the textured flag survive, so a loaded texture outlives a reset. Every other
// field goes back to its default, so the per-frame values stay zero until configureEmitter sets
// them. The slots are replaced by dead ones.
void reinitialiseEmitter(ParticleEmitter& emitter, const InitialEmitter& initial) {
  const TextureName texture = emitter.texture;
  const bool textured = emitter.textured;
  emitter = ParticleEmitter{};
  emitter.texture = texture;
  emitter.textured = textured;
  emitter.billboardMode = kBillboardFacing;
  emitter.useOrigin = true;
  emitter.rate = initial.rate;
  emitter.rateVariation = initial.rateVariation;
  emitter.continuous = initial.continuous;
  emitter.speed = initial.speed;
  for (int i = 0; i < 3; ++i) {
    emitter.colourEndMin[i] = initial.colourEndMin[i];
    emitter.colourEndMax[i] = initial.colourEndMax[i];
  }
  allocateParticles(emitter, static_cast<float>(initial.slots));
}

// ---- drawing ----------------------------------------------------------------------------

void setBillboardAxes(ParticleEmitter& emitter) {
  // GL matrices are column-major, so m[0], m[4], m[8] is the first row of the model-view matrix
  // (the camera's right axis in the emitter's frame) and m[1], m[5], m[9] its up axis. The matrix
  // must already hold the camera and placement transforms.
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  const float flatRight[3] = {1, 0, 0};
  const float flatUp[3] = {0, 1, 0};
  for (int i = 0; i < 3; ++i) {
    const float viewRight = m[i * 4];
    const float viewUp = m[i * 4 + 1];
    switch (emitter.billboardMode) {
      case kBillboardFlat:
        emitter.right[i] = flatRight[i];
        emitter.up[i] = flatUp[i];
        break;
      case kBillboardUpright:
        emitter.right[i] = viewRight;
        emitter.up[i] = flatUp[i];
        break;
      default:
        emitter.right[i] = viewRight;
        emitter.up[i] = viewUp;
        break;
    }
  }
}

void sendCorner(const float c[3], float s, float t) {
  glTexCoord2f(s, t);
  glVertex3fv(c);
}

// The texture is bound before glBegin because GL accepts no binding between glBegin and glEnd.
// Each square has edge p.size and is centred on the particle. For example, size 2 at the origin
// with right (1,0,0) and up (0,1,0) gives corners (-1,-1), (-1,1), (1,1), (1,-1), mapped to the
// whole sprite.
void renderSquares(ParticleEmitter& emitter) {
  bindPictureTexture(emitter.texture);
  setBillboardAxes(emitter);
  const float* right = emitter.right;
  const float* up = emitter.up;
  glBegin(GL_QUADS);
  for (const Particle& p : emitter.particles) {
    if (!p.alive) continue;
    glColor4f(p.colour[0], p.colour[1], p.colour[2], p.alpha);
    const float half = p.size / 2.0f;
    float c0[3], c1[3], c2[3], c3[3];
    for (int i = 0; i < 3; ++i) {
      c0[i] = p.position[i] - right[i] * half - up[i] * half;
      c1[i] = c0[i] + up[i] * p.size;
      c2[i] = c1[i] + right[i] * p.size;
      c3[i] = c2[i] - up[i] * p.size;
    }
    sendCorner(c0, 0, 0);
    sendCorner(c1, 0, 1);
    sendCorner(c2, 1, 1);
    sendCorner(c3, 1, 0);
  }
  glEnd();
}

void renderPoints(ParticleEmitter& emitter) {
  // The base size is read once, before any point changes it, so each point is base x its own size.
  // For example, a base of 2 and a particle size of 3 give 6.
  glGetFloatv(GL_POINT_SIZE, &emitter.pointSize);
  for (const Particle& p : emitter.particles) {
    if (!p.alive) continue;
    glColor4f(p.colour[0], p.colour[1], p.colour[2], p.alpha);
    // GL refuses sizes of 0 and below and keeps the last size; so does this, without the error.
    const float size = emitter.pointSize * p.size;
    if (size > 0.0f) glPointSize(size);
    // One glBegin per point, since glPointSize may not be called between glBegin and glEnd.
    glBegin(GL_POINTS);
    glVertex3fv(p.position);
    glEnd();
  }
}

// ---- the system pass --------------------------------------------------------------------

// The model slot (0..7) a system is attached to, or -1. A clampModel that names no model
// leaves the system where its own position puts it.
int attachedSlot(const ParticleSettings& s) {
  if (!flagOn(s.clampOn)) return -1;
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    // The clampModel value 2 x (slot + 1) selects the slot, so 2 picks Model 1 (slot 0) and 16
    // picks Model 8 (slot 7).
    if (selectorIs(s.clampModel, 2.0f * static_cast<float>(slot + 1))) return slot;
  }
  return -1;
}

void placeSystem(const SceneState& scene, const ParticleSettings& s) {
  float at[3];
  // The position slider is scaled down, so a setting of 50 moves the system 10 scene units; when
  // attached, this is an offset from the model's position.
  for (int i = 0; i < 3; ++i) at[i] = s.position[i] * kPlacementScale;
  const int slot = attachedSlot(s);
  if (slot < 0) {
    glTranslatef(at[0], at[1], at[2]);
    return;
  }
  const ModelSlot& model = scene.slots[slot];
  glTranslatef(model.position[0] + at[0], model.position[1] + at[1], model.position[2] + at[2]);
  // Only Model 1 takes its system round with it as it turns.
  if (slot == 0) {
    glRotatef(model.rotation[1], 0, 1, 0);
    glRotatef(model.rotation[2], 0, 0, 1);
    glRotatef(-model.rotation[0], 1, 0, 0);
  }
}

// A re-initialisation empties both emitters, then the active one takes the system's count,
// which is held to what the page allows.
void reinitialiseWithCount(ParticleSystemEmitters& emitters, int system, ParticleSettings& s,
                           ParticleEmitter& active) {
  // reinitialiseSystem gives both emitters their fixed slot counts, and the active one is then
  // reallocated to the page's count. The clamped count is written back, so a stored 20000 becomes
  // 10000.
  reinitialiseSystem(emitters, system);
  s.count = static_cast<float>(clampParticleCount(s.count));
  allocateParticles(active, s.count);
}

void prepareEmitter(SceneState& scene, ParticleSystemEmitters& emitters, int system) {
  ParticleSettings& s = scene.effects.particles[system];
  if (flagOn(s.simple)) {
    bindPictureTexture(scene.effects.particlePointTexture);
    // Only a reset request starts the simple emitter afresh; a pending sprite choice is not looked
    // at here.
    if (takeRequest(s.resetRequest)) reinitialiseWithCount(emitters, system, s, emitters.simple);
    configureEmitter(emitters.simple, s);
    return;
  }
  if (takeRequest(s.resetRequest)) reinitialiseWithCount(emitters, system, s, emitters.textured);
  // A pending sprite choice starts the textured systems afresh; the request waits for the
  // chooser after the three systems.
  if (flagOn(scene.effects.particleTextureRequest))
    reinitialiseWithCount(emitters, system, s, emitters.textured);
  configureEmitter(emitters.textured, s);
}

void drawParticleSystem(FrameContext& frame, EffectsRuntime& runtime, int system) {
  SceneState& scene = frame.scene;
  ParticleSettings& s = scene.effects.particles[system];
  ParticleSystemEmitters& emitters = runtime.particles[system];
  const bool simple = flagOn(s.simple);

  // Fog and emitter preparation come before applyCamera, and the transforms come before
  // renderEmitter because the billboard axes are read from the final model-view matrix.
  resetStageState();
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  // Textured systems draw additively with depth testing off during preparation.
  if (!simple) {
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    blendAdditive();
  }
  if (flagOn(s.particleFogOn)) applyParticleFog(scene, system);
  prepareEmitter(scene, emitters, system);

  applyCamera(frame);
  placeSystem(scene, s);
  // Drift accumulates in the settings after placement, so each frame's move shows from the next
  // frame on.
  for (int i = 0; i < 3; ++i) s.position[i] += s.drift[i] * kDriftScale;
  glRotatef(s.rotation[0], 1, 0, 0);
  glRotatef(s.rotation[1], 0, 1, 0);
  glRotatef(s.rotation[2], 0, 0, 1);

  ParticleEmitter& active = simple ? emitters.simple : emitters.textured;
  updateEmitter(active, s.speed * kStepScale, runtime.random);

  if (!simple) {
    // Seen behind the scene's surfaces, but never hiding each other.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
  }
  // For example, a size setting of 50 gives a GL point size of about 8.07; simple emitters
  // multiply this by each particle's size.
  const float pointSize = s.size / std::sqrt(50.0f) + 1.0f;
  if (pointSize > 0.0f) glPointSize(pointSize);
  glEnable(GL_TEXTURE_2D);
  renderEmitter(active);

  // Depth writes, fog, point smoothing and point size are put back for the passes that follow.
  glDepthMask(GL_TRUE);
  glFlush();
  glDisable(GL_FOG);
  glDisable(GL_POINT_SMOOTH);
  glPointSize(1.0f);
}

}  // namespace

// ---- engine -----------------------------------------------------------------------------

int clampParticleCount(float count) {
  // The negated comparison also sends NaN to the minimum. Other values are truncated, so 12.9
  // gives 12.
  if (!(count >= static_cast<float>(kMinParticleCount))) return kMinParticleCount;
  if (count >= static_cast<float>(kMaxParticleCount)) return kMaxParticleCount;
  return static_cast<int>(count);
}

bool allocateParticles(ParticleEmitter& emitter, float count) {
  const int slots = clampParticleCount(count);
  try {
    // Swapping with a freshly built vector frees the old slots as well as resizing. If the
    // allocation throws, the emitter keeps no slots, so its capacity is 0 and updateEmitter plans
    // no births.
    std::vector<Particle>(static_cast<size_t>(slots)).swap(emitter.particles);
  } catch (const std::bad_alloc&) {
    std::vector<Particle>().swap(emitter.particles);
    return false;
  }
  return true;
}

int capacityOf(const ParticleEmitter& emitter) {
  return static_cast<int>(emitter.particles.size());
}

int liveParticles(const ParticleEmitter& emitter) {
  int live = 0;
  for (const Particle& p : emitter.particles) live += p.alive ? 1 : 0;
  return live;
}

bool spawnParticle(const ParticleEmitter& e, Particle& p, EffectRandom& random) {
  const float lifetime = between(e.lifetime, random);
  // Checked before anything is written, because every delta below divides by the lifetime.
  if (lifetime == 0.0f) return false;
  p.lifetime = lifetime;
  p.age = 0.0f;
  for (int i = 0; i < 3; ++i) {
    p.position[i] = (e.useOrigin ? e.position[i] : 0.0f) + signedUnit(random) * e.positionSpread[i];
  }
  for (int i = 0; i < 3; ++i)
    p.velocity[i] = e.direction[i] + signedUnit(random) * e.directionSpread[i];
  const float speed = between(e.speed, random);
  for (float& v : p.velocity) v *= speed;
  const float strength = between(e.gravityStrength, random);
  for (int i = 0; i < 3; ++i) p.acceleration[i] = e.gravity[i] * strength;

  const float startMix = random.unit();
  const float endMix = random.unit();
  for (int i = 0; i < 3; ++i) {
    p.colour[i] = e.colourStartMin[i] + startMix * (e.colourStartMax[i] - e.colourStartMin[i]);
    const float end = e.colourEndMin[i] + endMix * (e.colourEndMax[i] - e.colourEndMin[i]);
    p.colourDelta[i] = (end - p.colour[i]) / lifetime;
  }
  p.alpha = between(e.alphaStart, random);
  p.alphaDelta = (between(e.alphaEnd, random) - p.alpha) / lifetime;
  p.size = between(e.sizeStart, random);
  p.sizeDelta = (between(e.sizeEnd, random) - p.size) / lifetime;
  p.alive = true;
  return true;
}

void advanceParticle(const ParticleEmitter& e, Particle& p, float step, EffectRandom& random) {
  p.age += step;
  int rebirths = 0;
  // For example, lifetime 1, age 0.9 and step 0.2 give age 1.1. A continuous emitter respawns the
  // particle and draws a carried step such as 0.05, which becomes both the new age and the step
  // applied below. A non-continuous emitter kills it.
  while (p.age >= p.lifetime) {
    if (!e.continuous || ++rebirths > kMostRebirthsPerStep) {
      p.age = 0.0f;
      p.alive = false;
      return;
    }
    // A birth that draws no lifetime leaves the slot expired, so the loop draws again.
    spawnParticle(e, p, random);
    step = random.unit() * step;
    p.age += step;
  }
  // Explicit Euler: velocity is updated before position, so the new velocity moves the particle in
  // this same step.
  p.alpha += step * p.alphaDelta;
  p.size += step * p.sizeDelta;
  for (int i = 0; i < 3; ++i) {
    p.colour[i] += step * p.colourDelta[i];
    p.velocity[i] += step * p.acceleration[i];
    p.position[i] += step * p.velocity[i];
  }
}

void updateEmitter(ParticleEmitter& e, float step, EffectRandom& random) {
  // The factor is 1 ± rateVariation / 2. For example, rate 300 with a step of 0.02 plans 6 births,
  // or 3 to 9 with a variation of 1. A plan below 1 gives no birth, and the fraction is not
  // carried to the next step.
  const double variation = (static_cast<double>(random.unit()) - 0.5) * e.rateVariation + 1.0;
  const double planned = variation * e.rate * step;
  // Only births into free slots count, so a budget beyond the slots changes nothing.
  int budget = planned >= 1.0 ? static_cast<int>(std::fmin(planned, capacityOf(e))) : 0;
  // Slots are visited in order, so births fill the lowest free slots first, including slots that
  // died in this same step.
  for (Particle& p : e.particles) {
    if (p.alive) advanceParticle(e, p, step, random);
    if (budget > 0 && !p.alive) {
      spawnParticle(e, p, random);
      advanceParticle(e, p, random.unit() * step, random);
      --budget;
    }
  }
}

void reinitialiseSystem(ParticleSystemEmitters& emitters, int system) {
  // Any other system number leaves the emitters untouched.
  if (system < 0 || system >= kParticleSystemCount) return;
  reinitialiseEmitter(emitters.textured, kInitialSystems[system].textured);
  reinitialiseEmitter(emitters.simple, kInitialSystems[system].simple);
}

void configureEmitter(ParticleEmitter& e, ParticleSettings& s) {
  for (int i = 0; i < 3; ++i) {
    e.position[i] = s.spread[i] * kOriginScale;
    e.positionSpread[i] = s.spread[i] - kSpawnBoxMargin;
    e.direction[i] = s.direction[i] * kHundredth;
    e.directionSpread[i] = s.directionSpread[i] * kHundredth;
    e.colourStartMin[i] = s.colour[i] / kColourDivisor - kColourOffset;
    e.colourStartMax[i] = 0.0f;
  }
  e.gravity[0] = s.gravityX * kHundredth;
  e.gravity[1] = s.gravityY * kHundredth;
  e.gravity[2] = s.gravityZ * kHundredth;
  e.gravityStrength = {s.gravityMin * kHundredth, s.gravityMax * kHundredth};
  // Once raised, both settings are above 0.1 for finite values, so the drawn lifetime exceeds 0.1
  // and spawnParticle's zero case does not come from these settings. For example, ageA 0.05
  // becomes 0.2, so the lifetime minimum is 0.2025.
  if (s.ageA <= kLifetimeFloor) s.ageA = kLifetimeRaised;
  if (s.ageB <= kLifetimeFloor) s.ageB = kLifetimeRaised;
  e.lifetime = {s.ageA + kLifetimeOffset, s.ageB + kLifetimeOffset};
  e.alphaStart = kAlphaStart;
  e.alphaEnd = kAlphaEnd;
  // Particles start at size x 5 and end anywhere between that and 0.12. For example, size 10
  // starts at 50 and ends between 0.12 and 50.
  e.sizeStart = {s.size * kSizeScale, s.size * kSizeScale};
  e.sizeEnd = {s.size * kSizeScale, kSmallestEndSize};
}

// ---- drawing ----------------------------------------------------------------------------

void renderEmitter(ParticleEmitter& emitter) {
  // The textured flag is set only by a successful loadEmitterTexture, so an emitter without a
  // sprite draws points.
  if (emitter.textured) {
    renderSquares(emitter);
  } else {
    renderPoints(emitter);
  }
}

bool loadEmitterTexture(ParticleEmitter& emitter, const std::string& path, std::string& failure) {
  // The sprite is built into a local, so the emitter's texture changes only on success; the linear
  // filters are set on the new texture while it is bound.
  TgaTexture sprite;
  if (!BuildTgaTexture(sprite, path.c_str(), nullptr, true)) {
    failure = sprite.failure;
    return false;
  }
  bindPictureTexture(sprite.texture);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  emitter.texture = sprite.texture;
  emitter.textured = true;
  return true;
}

void loadParticleSprites(EffectsRuntime& runtime) {
  // A missing sprite leaves the systems drawing points, which is all the program can do.
  std::string ignored;
  // Each textured emitter gets its own texture built from the same file.
  for (ParticleSystemEmitters& emitters : runtime.particles)
    loadEmitterTexture(emitters.textured, kParticleSprite, ignored);
}

// ---- frame ------------------------------------------------------------------------------

void drawParticleSystems(FrameContext& frame) {
  traceStage(frame, "particles");
  EffectsRuntime* runtime = frame.effectsRuntime;
  if (!runtime) return;
  for (int system = 0; system < kParticleSystemCount; ++system) {
    // Systems 1, 2 and 3 are drawn in that order, each only while its on switch is on.
    if (flagOn(frame.scene.effects.particles[system].on))
      drawParticleSystem(frame, *runtime, system);
  }
  // Stage state is reset once more after the last system, so later passes do not start from
  // particle settings.
  resetStageState();
}

void serveParticleTextureRequest(FrameContext& frame) {
  traceStage(frame, "particleRequest");
  EffectsRuntime* runtime = frame.effectsRuntime;
  if (!runtime) return;
  // The edited system is fixed before the chooser opens; with none (-1), a chosen file is ignored.
  const int system = controlledParticleSystem(frame.scene);
  Shell& shell = frame.shell;
  serveFileRequest(
      frame, frame.scene.effects.particleTextureRequest, kSpriteFilter, ChooserKind::Picture,
      [&](const std::string& fileName) {
        if (system < 0) return;
        std::string failure;
        if (!loadEmitterTexture(runtime->particles[system].textured, fileName, failure)) {
          // A failed load keeps the old sprite and shows the loader's reason in a warning box.
          showMessage(shell, failure, "Error", MessageIcon::Warning);
        }
      });
}

}  // namespace vantorix
