// Particles: the CPU particle engine and the pass that draws the three particle systems.
//
// Each system is a pair of emitters: a textured one that draws camera-facing squares and a
// simple one that draws points; the system's "Simple" switch picks which of the two is updated
// and drawn. An emitter holds a fixed number of particle slots; every frame the pass configures
// the active emitter from the system's ParticleSettings, advances it by one time step and
// draws it with additive blending.
//
// The emitters live beside the scene in the EffectsRuntime (effects/EffectsRuntime.h), which
// also owns the random numbers they draw. The engine (allocate, spawn, advance, update) needs
// no GL; rendering, texture loading and the pass need a current GL context.
//
// Sections:
//   records            Particle, ParticleEmitter, ParticleSystemEmitters
//   engine (no GL)     allocation, spawn, advance, update, re-initialisation, configuration
//   drawing            renderEmitter, loadEmitterTexture
//   frame              drawParticleSystems, serveParticleTextureRequest
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantorix {

class EffectRandom;
struct FrameContext;
struct ParticleSettings;
struct EffectsRuntime;

using TextureName = uint32_t;

// The "Number of Particles" the page accepts. Counts from a scene file or typed beyond it are
// clamped into it, so an emitter never holds more slots than this.
constexpr int kMinParticleCount = 0;
constexpr int kMaxParticleCount = 10000;

// The sprite every textured emitter starts with, relative to the program folder.
constexpr const char* kParticleSprite = "Particles/particle.tga";

// ---- records ----------------------------------------------------------------------------

// A minimum and a maximum; each particle draws a value uniformly between them.
struct FloatRange {
  float minimum = 0.0f;
  float maximum = 0.0f;
};

// One slot of an emitter. Rates are per time unit; the position is in the emitter's frame.
struct Particle {
  float position[3] = {};
  float velocity[3] = {};
  float acceleration[3] = {};  // added to the velocity per time unit
  float alpha = 0.0f;
  float alphaDelta = 0.0f;
  float colour[3] = {};  // red, green, blue
  float colourDelta[3] = {};
  float size = 0.0f;  // edge length of a square, or point size factor
  float sizeDelta = 0.0f;
  float lifetime = 0.0f;  // age at which the particle expires
  float age = 0.0f;
  bool alive = false;
};

// Billboard modes: how a textured emitter turns its squares.
enum BillboardMode : int32_t {
  kBillboardFlat = 0,     // in the XY plane
  kBillboardFacing = 1,   // facing the camera
  kBillboardUpright = 2,  // turning about the vertical axis only
};

struct ParticleEmitter {
  float position[3] = {};         // origin particles start from (with useOrigin)
  float positionSpread[3] = {};   // half-width of the spawn box per axis
  float direction[3] = {};        // base velocity
  float directionSpread[3] = {};  // random deviation added per component
  FloatRange speed;               // factor on the velocity
  float gravity[3] = {};          // acceleration direction
  FloatRange gravityStrength;     // factor on the gravity direction
  FloatRange alphaStart, alphaEnd;
  FloatRange sizeStart, sizeEnd;
  float colourStartMin[3] = {};
  float colourStartMax[3] = {};
  float colourEndMin[3] = {};
  float colourEndMax[3] = {};
  FloatRange lifetime;
  bool continuous = false;  // an expiring particle is reborn at once
  int32_t billboardMode = kBillboardFacing;
  TextureName texture = 0;
  bool textured = false;            // a sprite was loaded: squares; otherwise points
  bool useOrigin = false;           // particles start at `position` rather than at (0, 0, 0)
  std::vector<Particle> particles;  // the slots; their number is the emitter's capacity
  int32_t rate = 0;                 // particles emitted per time unit
  float rateVariation = 0.0f;       // relative random variation of the emission per step
  float pointSize = 1.0f;           // GL point size read before the points are drawn
  float right[3] = {};              // billboard axes of the frame being drawn
  float up[3] = {};
};

// The two emitters of one system.
struct ParticleSystemEmitters {
  ParticleEmitter textured;
  ParticleEmitter simple;
};

// ---- engine (no GL) ---------------------------------------------------------------------

// A count as the emitters take it: whole, within kMinParticleCount..kMaxParticleCount; a NaN
// counts as 0.
int clampParticleCount(float count);

// Replaces the slots by `count` dead ones (clamped as above). False, with no slots, when the
// memory cannot be had.
bool allocateParticles(ParticleEmitter& emitter, float count);

int capacityOf(const ParticleEmitter& emitter);
int liveParticles(const ParticleEmitter& emitter);

// Gives `particle` a new life from the emitter's ranges. A lifetime drawn as exactly 0 leaves
// the slot as it was and returns false.
bool spawnParticle(const ParticleEmitter& emitter, Particle& particle, EffectRandom& random);

// Ages and moves one particle by `step`. An expired particle dies, or is reborn at once in a
// continuous emitter, carrying a random part of the step into its new life.
void advanceParticle(const ParticleEmitter& emitter, Particle& particle, float step,
                     EffectRandom& random);

// One time step of the whole emitter: live particles advance, and dead slots take new births
// up to the step's budget of rate x step (varied by rateVariation), each advanced by a random
// part of the step.
void updateEmitter(ParticleEmitter& emitter, float step, EffectRandom& random);

// The emitters' fixed values for system 0..2 (slots, rate, variation, rebirth, speed, end
// colours), with every value the pass sets each frame back to zero. Both emitters lose their
// particles; their sprites stay.
void reinitialiseSystem(ParticleSystemEmitters& emitters, int system);

// What the pass sets on the active emitter each frame from the system's settings (raw slider
// values, scaled here). Lifetime settings of 0.1 or less are first raised to 0.2 in `settings`.
void configureEmitter(ParticleEmitter& emitter, ParticleSettings& settings);

// ---- drawing ----------------------------------------------------------------------------

// Draws the live particles: squares with the emitter's sprite along the billboard axes, or
// points sized by the GL point size x each particle's size. Uses the current model-view matrix.
void renderEmitter(ParticleEmitter& emitter);

// Builds the sprite from a TGA file (linear filtering) and makes the emitter textured. On
// failure the emitter keeps its sprite and `failure` says why.
bool loadEmitterTexture(ParticleEmitter& emitter, const std::string& path, std::string& failure);

// The built-in sprite into the three textured emitters, once at start-up.
void loadParticleSprites(EffectsRuntime& runtime);

// ---- frame ------------------------------------------------------------------------------

// The particle pass: systems 1, 2 and 3 in order, each while it is on. Runs once a frame,
// after the anti-aliasing passes (or after the timeline frame's), so particles age once a
// frame. Needs the frame's EffectsRuntime; without one nothing is drawn.
void drawParticleSystems(FrameContext& frame);

// "Load Texture" of the page: a TGA chooser, then the sprite of the system the page edits.
void serveParticleTextureRequest(FrameContext& frame);

}  // namespace vantorix
