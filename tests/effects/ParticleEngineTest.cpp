// The particle engine without GL: how many particles an emitter holds after some steps, where
// they are, and their colour and alpha from birth to death.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "effects/EffectRandom.h"
#include "effects/Particles.h"
#include "scene/SceneState.h"

namespace vantorix {
namespace {

// NaN serves both as a step length and as a particle count, to check that neither produces
// particles or slots.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// An emitter that leaves every particle where it was born, fully opaque, white.
ParticleEmitter quietEmitter(int slots, int32_t rate, float lifetime) {
  // Each min/max range gets equal ends, so a birth's lifetime, speed, alpha, size and colour do
  // not depend on the random draws. Callers then change only the fields a test is about.
  ParticleEmitter e;
  // The slot count goes in as a float because the allocator clamps a raw slider value. See
  // `CountsAreHeldToThePageRange`.
  allocateParticles(e, static_cast<float>(slots));
  e.rate = rate;
  e.lifetime = {lifetime, lifetime};
  e.speed = {1.0f, 1.0f};
  e.alphaStart = e.alphaEnd = {1.0f, 1.0f};
  e.sizeStart = e.sizeEnd = {1.0f, 1.0f};
  for (int i = 0; i < 3; ++i) e.colourStartMin[i] = e.colourStartMax[i] = 1.0f;
  return e;
}

// ---- how many ---------------------------------------------------------------------------------

struct CountCase {
  const char* name;
  int slots;
  int32_t rate;
  // A spread on the per-step birth budget. With 1, a rate of 100 over a step of 1 may give
  // anywhere from 50 to 150 births.
  float variation;
  // When set, a particle that dies during an update can be reborn in the same update while the
  // budget lasts.
  bool continuous;
  float lifetime;
  // Births per step are rate × step, so 300 × 0.5 gives 150.
  float step;
  int steps;
  int fewest;  // live particles afterwards, at least
  int most;    // and at most
};

// clang-format off
const CountCase kCountCases[] = {
  // name                                          slots rate  var  cont   life    step   steps fewest most
  {"rate 300 at step 0.5 emits 150 a step",         300, 300, 0.0f, false, 1000,   0.5f,  1,    150,  150},
  {"the second step fills the slots",               300, 300, 0.0f, false, 1000,   0.5f,  2,    300,  300},
  {"full slots take no more",                       300, 300, 0.0f, false, 1000,   0.5f,  5,    300,  300},
  {"a budget beyond the slots fills them",          100, 300, 0.0f, false, 1000,   1.0f,  1,    100,  100},
  {"a negative step emits nothing",                 300, 300, 0.0f, false, 1000,  -0.5f,  3,      0,    0},
  {"a rate of 0 emits nothing",                     300,   0, 1.0f, true,  1000,   1.0f,  3,      0,    0},
  {"variation 1 emits half to one and a half",     1000, 100, 1.0f, false, 1000,   1.0f,  1,     50,  150},
  {"continuous rebirth keeps every slot alive",      50,  50, 0.0f, true,  0.2025f, 1.0f, 10,    50,   50},
  {"a huge step still ends the rebirth loop",        50,  50, 0.0f, true,  0.2025f, 1e9f,  3,    50,   50},
  {"lives of length 0 are never born",               50,  50, 0.0f, true,  0.0f,   1.0f,  3,      0,    0},
  {"a NaN step moves nothing on",                    50,  50, 0.0f, true,  1.0f,   kNaN,  3,      0,    0},
};
// clang-format on

TEST(ParticleEngine, LiveParticlesAfterSteps) {
  for (const CountCase& c : kCountCases) {
    SCOPED_TRACE(c.name);
    // The fixed seed makes the variation case give the same count on every run.
    EffectRandom random(7);
    ParticleEmitter e = quietEmitter(c.slots, c.rate, c.lifetime);
    e.rateVariation = c.variation;
    e.continuous = c.continuous;
    for (int i = 0; i < c.steps; ++i) updateEmitter(e, c.step, random);
    EXPECT_GE(liveParticles(e), c.fewest);
    EXPECT_LE(liveParticles(e), c.most);
    // Stepping never changes the number of slots, whatever happens to the live count.
    EXPECT_EQ(capacityOf(e), c.slots);
  }
}

// With a lifetime of 2 and steps of 1, the particles born in the first step are past their
// lifetime within three more steps. A rate of 0 means none of them comes back.
TEST(ParticleEngine, ShortLivesDieWithoutRebirthAndFreeTheirSlots) {
  EffectRandom random(3);
  ParticleEmitter e = quietEmitter(10, 10, 2.0f);  // 10 a step: all slots at once
  updateEmitter(e, 1.0f, random);
  EXPECT_EQ(liveParticles(e), 10);
  e.rate = 0;  // no more births: the ones there age out
  for (int i = 0; i < 3; ++i) updateEmitter(e, 1.0f, random);
  EXPECT_EQ(liveParticles(e), 0);
}

TEST(ParticleEngine, ParticleThatDiesIsRebornInTheSameUpdateWhileBudgetRemains) {
  EffectRandom random(5);
  ParticleEmitter e = quietEmitter(1, 1, 1.0f);
  // A reference into the vector filled by `quietEmitter`; the test tracks the single slot through
  // `updateEmitter`.
  Particle& only = e.particles[0];
  spawnParticle(e, only, random);
  // Age 0.99 against a lifetime of 1 makes the next step of 1 expire the particle. The step's
  // budget of 1 × 1 then respawns it, so its age is below 1 again.
  only.age = 0.99f;
  updateEmitter(e, 1.0f, random);  // it expires, and the budget of 1 brings it back
  EXPECT_TRUE(only.alive);
  EXPECT_LT(only.age, 1.0f);
}

// ---- where ------------------------------------------------------------------------------------

struct MotionCase {
  const char* name;
  float origin[3];
  float spread[3];
  float direction[3];
  float speed;
  float gravity[3];
  // Expected of every live particle, per axis: position = origin + velocity0 x age (+ the
  // gravity's share), velocity = direction x speed + gravity x age, within the spawn box.
};

// clang-format off
const MotionCase kMotionCases[] = {
  // name                               origin        spread       direction    speed gravity
  {"straight line along x",             {0, 0, 0},    {0, 0, 0},   {1, 0, 0},   2.0f, {0, 0, 0}},
  {"from the origin along -z",          {5, -3, 1},   {0, 0, 0},   {0, 0, -1},  3.0f, {0, 0, 0}},
  {"falling from rest",                 {0, 0, 0},    {0, 0, 0},   {0, 0, 0},   1.0f, {0, -1, 0}},
  {"spread within the spawn box",       {0, 0, 0},    {1, 2, 3},   {0, 0, 0},   1.0f, {0, 0, 0}},
};
// clang-format on

TEST(ParticleEngine, PositionsAndVelocitiesAfterSteps) {
  // 200 slots at rate 50 and step 0.5 give 25 births a step, so 4 steps give exactly 100 live
  // particles. A lifetime of 1000 means none die, and each particle has its own age.
  for (const MotionCase& c : kMotionCases) {
    SCOPED_TRACE(c.name);
    EffectRandom random(11);
    ParticleEmitter e = quietEmitter(200, 50, 1000.0f);
    e.useOrigin = true;
    e.speed = {c.speed, c.speed};
    // A gravity strength of exactly 1 makes the velocity change by gravity × age, which is what
    // the expectation below uses.
    e.gravityStrength = {1.0f, 1.0f};
    for (int i = 0; i < 3; ++i) {
      e.position[i] = c.origin[i];
      e.positionSpread[i] = c.spread[i];
      e.direction[i] = c.direction[i];
      e.gravity[i] = c.gravity[i];
    }
    for (int step = 0; step < 4; ++step) updateEmitter(e, 0.5f, random);
    ASSERT_EQ(liveParticles(e), 100);
    // The sentinels start beyond any reachable offset, so the first live particle sets both the
    // lowest and the highest offset.
    float lowest[3] = {1e9f, 1e9f, 1e9f};
    float highest[3] = {-1e9f, -1e9f, -1e9f};
    for (const Particle& p : e.particles) {
      if (!p.alive) continue;
      for (int i = 0; i < 3; ++i) {
        const float v0 = c.direction[i] * c.speed;
        EXPECT_NEAR(p.velocity[i], v0 + c.gravity[i] * p.age, 1e-4f);
        const float offset = p.position[i] - c.origin[i];
        // The exact position is checked only on axes with neither gravity nor a spawn spread,
        // where offset = v0 × age holds without a random or accelerated part.
        if (c.gravity[i] == 0.0f && c.spread[i] == 0.0f) {
          EXPECT_NEAR(offset, v0 * p.age, 1e-4f);
        }
        if (c.gravity[i] < 0.0f) {
          EXPECT_LT(offset, 0.0f);
        }
        lowest[i] = std::fmin(lowest[i], offset);
        highest[i] = std::fmax(highest[i], offset);
      }
    }
    // For the box case with spread (1, 2, 3): every offset on z must lie within ±3, and the
    // extremes must pass ±1.5.
    for (int i = 0; i < 3; ++i) {
      if (c.spread[i] == 0.0f) continue;
      EXPECT_GE(lowest[i], -c.spread[i]);
      EXPECT_LE(highest[i], c.spread[i]);
      // A hundred births cover most of the box.
      EXPECT_LT(lowest[i], -0.5f * c.spread[i]);
      EXPECT_GT(highest[i], 0.5f * c.spread[i]);
    }
  }
}

// The emitter's position of 40 is used only when `useOrigin` is set; otherwise a particle starts
// at local 0.
TEST(ParticleEngine, ParticlesStartAtTheLocalOriginWithoutUseOrigin) {
  EffectRandom random(2);
  ParticleEmitter e = quietEmitter(1, 1, 100.0f);
  e.position[0] = 40.0f;
  Particle p;
  ASSERT_TRUE(spawnParticle(e, p, random));
  EXPECT_EQ(p.position[0], 0.0f);
  e.useOrigin = true;
  ASSERT_TRUE(spawnParticle(e, p, random));
  EXPECT_EQ(p.position[0], 40.0f);
}

// ---- colour and alpha
// ----------------------------------------------------------------------------

TEST(ParticleEngine, ColourAlphaAndSizeMoveFromBirthToDeath) {
  // Colour goes from red to blue, alpha from 1 to 0, and size from 4 to 1 over a lifetime of 10.
  // At half the life the size is 4 - 3 × 0.5 = 2.5; at 0.99 it is 4 - 3 × 0.99 = 1.03.
  struct Stage {
    float lifeShare;  // of the lifetime lived
    float colour[3];
    float alpha;
    float size;
  };
  const Stage stages[] = {
      {0.0f, {1, 0, 0}, 1.0f, 4.0f},
      {0.5f, {0.5f, 0, 0.5f}, 0.5f, 2.5f},
      {0.99f, {0.01f, 0, 0.99f}, 0.01f, 1.03f},
  };
  EffectRandom random(13);
  ParticleEmitter e = quietEmitter(1, 1, 10.0f);
  for (int i = 0; i < 3; ++i) {
    e.colourStartMin[i] = e.colourStartMax[i] = i == 0 ? 1.0f : 0.0f;
    e.colourEndMin[i] = e.colourEndMax[i] = i == 2 ? 1.0f : 0.0f;
  }
  e.alphaStart = {1.0f, 1.0f};
  e.alphaEnd = {0.0f, 0.0f};
  e.sizeStart = {4.0f, 4.0f};
  e.sizeEnd = {1.0f, 1.0f};
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.lifeShare);
    Particle p;
    // Each stage spawns a new particle and advances it by that share of the 10-unit lifetime in
    // one call.
    ASSERT_TRUE(spawnParticle(e, p, random));
    if (s.lifeShare > 0.0f) advanceParticle(e, p, s.lifeShare * 10.0f, random);
    ASSERT_TRUE(p.alive);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p.colour[i], s.colour[i], 1e-4f);
    EXPECT_NEAR(p.alpha, s.alpha, 1e-4f);
    EXPECT_NEAR(p.size, s.size, 1e-4f);
  }
  // At the lifetime a particle of an emitter without rebirth is gone.
  Particle p;
  ASSERT_TRUE(spawnParticle(e, p, random));
  // Advancing by the whole lifetime kills the particle, because `quietEmitter` leaves rebirth off.
  advanceParticle(e, p, 10.0f, random);
  EXPECT_FALSE(p.alive);
}

// Each channel ranges over [0, 1]. Twenty births with all three channels equal show that one
// random factor is applied to every channel, not one draw per channel.
TEST(ParticleEngine, ColoursMixedFromTheirRangesWithOneDrawForAllChannels) {
  EffectRandom random(17);
  ParticleEmitter e = quietEmitter(1, 1, 10.0f);
  for (int i = 0; i < 3; ++i) {
    e.colourStartMin[i] = 0.0f;
    e.colourStartMax[i] = 1.0f;
  }
  for (int n = 0; n < 20; ++n) {
    Particle p;
    ASSERT_TRUE(spawnParticle(e, p, random));
    EXPECT_EQ(p.colour[0], p.colour[1]);  // grey: the channels move together
    EXPECT_EQ(p.colour[1], p.colour[2]);
  }
}

// ---- what the pass sets ----------------------------------------------------------------------

TEST(ParticleEngine, ConfigurationScalesTheSliderValues) {
  // The expected values trace the scaling. Gravity and direction values are divided by 100 (50
  // becomes 0.5, -100 becomes -1, 30 becomes 0.3). A spread of 10 becomes a position of 0.01 plus
  // a spread of 9.99. A size of 2 gives a start minimum of 10 and an end maximum of 0.12.
  ParticleSettings s{};
  s.spread[0] = 10.0f;
  s.gravityX = 50.0f;
  s.gravityMin = -100.0f;
  s.gravityMax = 200.0f;
  s.direction[1] = 30.0f;
  s.directionSpread[2] = 40.0f;
  s.colour[0] = 255.0f;
  s.colour[1] = 150.0f;
  s.ageA = 0.0f;  // at most 0.1: raised to 0.2
  s.ageB = 25.0f;
  s.size = 2.0f;
  ParticleEmitter e;
  // `configureEmitter` also writes back into the settings: the zero `ageA` is raised to 0.2. Each
  // lifetime end is its age plus 0.0025: 0.2025 and 25.0025.
  configureEmitter(e, s);
  EXPECT_FLOAT_EQ(e.position[0], 0.01f);
  EXPECT_FLOAT_EQ(e.positionSpread[0], 9.99f);
  EXPECT_FLOAT_EQ(e.gravity[0], 0.5f);
  EXPECT_FLOAT_EQ(e.gravityStrength.minimum, -1.0f);
  EXPECT_FLOAT_EQ(e.gravityStrength.maximum, 2.0f);
  EXPECT_FLOAT_EQ(e.direction[1], 0.3f);
  EXPECT_FLOAT_EQ(e.directionSpread[2], 0.4f);
  EXPECT_FLOAT_EQ(e.colourStartMin[0], 7.0f);
  EXPECT_FLOAT_EQ(e.colourStartMin[1], 0.0f);
  EXPECT_FLOAT_EQ(e.colourStartMin[2], -10.0f);
  EXPECT_EQ(s.ageA, 0.2f);
  EXPECT_FLOAT_EQ(e.lifetime.minimum, 0.2025f);
  EXPECT_FLOAT_EQ(e.lifetime.maximum, 25.0025f);
  EXPECT_FLOAT_EQ(e.sizeStart.minimum, 10.0f);
  EXPECT_FLOAT_EQ(e.sizeEnd.maximum, 0.12f);
  EXPECT_FLOAT_EQ(e.alphaStart.minimum, 100.0f);
}

TEST(ParticleEngine, ReinitialisationGivesEachSystemItsFixedEmitters) {
  struct Expected {
    int slots;
    int32_t rate;
    float variation;
    bool continuous;
    float endRedMax;
  };
  // Only system 0 differs: its textured emitter emits a single 300-particle batch that ends on
  // full red, and its simple emitter holds 800 slots with rebirth. Systems 1 and 2 use 300-slot,
  // continuous emitters with variation 1 for both.
  const Expected expected[kParticleSystemCount][2] = {
      {{300, 300, 0.0f, false, 1.0f}, {800, 800, 1.0f, true, 0.0f}},
      {{300, 300, 1.0f, true, 0.0f}, {300, 300, 1.0f, true, 0.0f}},
      {{300, 300, 1.0f, true, 0.0f}, {300, 300, 1.0f, true, 0.0f}},
  };
  for (int system = 0; system < kParticleSystemCount; ++system) {
    SCOPED_TRACE(system);
    ParticleSystemEmitters emitters;
    // The texture name and textured flag are set beforehand, to show that reinitialising keeps the
    // sprite while it resets every other expected field.
    emitters.textured.texture = 42;  // the sprite survives
    emitters.textured.textured = true;
    reinitialiseSystem(emitters, system);
    const ParticleEmitter* pair[2] = {&emitters.textured, &emitters.simple};
    for (int k = 0; k < 2; ++k) {
      const Expected& want = expected[system][k];
      EXPECT_EQ(capacityOf(*pair[k]), want.slots);
      EXPECT_EQ(liveParticles(*pair[k]), 0);
      EXPECT_EQ(pair[k]->rate, want.rate);
      EXPECT_EQ(pair[k]->rateVariation, want.variation);
      EXPECT_EQ(pair[k]->continuous, want.continuous);
      EXPECT_EQ(pair[k]->colourEndMax[0], want.endRedMax);
      EXPECT_EQ(pair[k]->billboardMode, kBillboardFacing);
      EXPECT_TRUE(pair[k]->useOrigin);
    }
    EXPECT_EQ(emitters.textured.texture, 42u);
    EXPECT_TRUE(emitters.textured.textured);
  }
}

TEST(ParticleEngine, CountsAreHeldToThePageRange) {
  // Counts are truncated (800.7 gives 800). Negative and NaN counts give 0 slots. Anything above
  // 10000, infinity included, gives 10000. Allocation reports success in every case.
  const struct {
    float count;
    int slots;
  } cases[] = {
      {800.0f, 800}, {800.7f, 800},     {0.0f, 0}, {-5.0f, 0},
      {1e9f, 10000}, {10000.0f, 10000}, {kNaN, 0}, {std::numeric_limits<float>::infinity(), 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(clampParticleCount(c.count), c.slots);
    ParticleEmitter e;
    EXPECT_TRUE(allocateParticles(e, c.count));
    EXPECT_EQ(capacityOf(e), c.slots);
  }
}

TEST(ParticleEngine, SameSeedSameParticles) {
  ParticleEmitter a = quietEmitter(100, 60, 3.0f);
  a.positionSpread[0] = 5.0f;
  a.continuous = true;
  // `b` is copied before any update, so both emitters start identical. With equal seeds, every
  // alive flag and x position must match after 10 steps.
  ParticleEmitter b = a;
  EffectRandom ra(99);
  EffectRandom rb(99);
  for (int i = 0; i < 10; ++i) {
    updateEmitter(a, 0.5f, ra);
    updateEmitter(b, 0.5f, rb);
  }
  for (size_t i = 0; i < a.particles.size(); ++i) {
    EXPECT_EQ(a.particles[i].alive, b.particles[i].alive);
    EXPECT_EQ(a.particles[i].position[0], b.particles[i].position[0]);
  }
}

}  // namespace
}  // namespace vantorix
