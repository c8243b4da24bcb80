// The fire set's births and ageing, the trail and radial blur rules, and what the Particles,
// Fire and Motion Blur pages' controls do to the scene; no GL.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "effects/Blur.h"
#include "effects/EffectRandom.h"
#include "effects/Fire.h"
#include "effects/ParticleControls.h"
#include "effects/Particles.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

// NaN inputs check that each rule falls back to a fixed value instead of passing NaN on.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each test gets a fresh scene and fire set. The random source starts from seed 5; where births
// are random, the tests check bounds rather than exact values.
class EffectRules : public ::testing::Test {
 protected:
  std::unique_ptr<SceneState> scene = makeSceneState();
  std::unique_ptr<FireSystem> fire = std::make_unique<FireSystem>();
  EffectRandom random{5};
};

// ---- fire ---------------------------------------------------------------------------------------

TEST_F(EffectRules, FireTimeStepFollowsTheSpeed) {
  // Speed −49 gives a step of 0 and 360 gives 444. Out-of-range speeds stop at ±1000000, and NaN
  // gives 0.
  const struct {
    float speed;
    int32_t dt;
  } cases[] = {{0, 54}, {-49, 0}, {360, 444}, {1e30f, 1000000}, {-1e30f, -1000000}, {kNaN, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(fireTimeStep(c.speed), c.dt);
  }
}

TEST_F(EffectRules, FireBirthsPerUpdateAndLifetime) {
  // dt x 0.1 births an update; a particle lives until its age passes 2000.
  const struct {
    int32_t dt;
    int birthsPerUpdate;
    int updatesAlive;  // updates after its birth that a particle is still alive
  } cases[] = {{54, 6, 38}, {444, 45, 5}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    // A new fire set for each case, so births from one case are not counted in the next.
    fire = std::make_unique<FireSystem>();
    scene->slots[0].slotFireOn = kFlagOn;
    updateFire(*fire, *scene, 0, c.dt, random);
    EXPECT_EQ(liveFireParticles(*fire), c.birthsPerUpdate);
    // A step of 0 births nothing, so there is no particle to follow.
    if (c.birthsPerUpdate == 0) continue;
    // Follow the first particle born.
    const FireParticle& first = fire->particles[0];
    int updates = 0;
    // The cap of 100 makes a particle that never dies fail the count instead of looping forever.
    for (; updates < 100; ++updates) {
      updateFire(*fire, *scene, 0, c.dt, random);
      if (!first.alive) break;
    }
    EXPECT_EQ(updates, c.updatesAlive);
  }
}

TEST_F(EffectRules, FireIsBornAtItsSlotWithTheFireColour) {
  // slots[2] is the slot passed as 2 to respawnFire below.
  ModelSlot& slot3 = scene->slots[2];
  slot3.slotFireOn = kFlagOn;
  slot3.position[0] = 10.0f;
  slot3.position[1] = 20.0f;
  slot3.position[2] = -30.0f;
  Effects& fx = scene->effects;
  fx.firePosition[0] = 40.0f;  // one unit right
  fx.fireColour[0] = 255.0f;
  fx.fireColour[1] = 51.0f;
  fx.fireGravity[0] = 360.0f;
  respawnFire(*fire, *scene, 2, 0, random);
  const FireParticle& p = fire->particles[0];
  // The slot's X of 10 plus the one unit from firePosition[0] = 40.
  EXPECT_FLOAT_EQ(p.position[0], 11.0f);
  EXPECT_FLOAT_EQ(p.position[1], 20.0f);
  EXPECT_FLOAT_EQ(p.position[2], -39.0f);
  // Colours are divided by 255: 255 gives 1 and 51 gives 0.2.
  EXPECT_FLOAT_EQ(p.colour[0], 1.0f);
  EXPECT_FLOAT_EQ(p.colour[1], 0.2f);
  EXPECT_EQ(p.alive, 1);
  EXPECT_EQ(p.age, 0);
  // 0..999 thousandths of gravity / 15000, less a small drift along x and z.
  EXPECT_GE(p.velocity[0], -0.0005f);
  EXPECT_LE(p.velocity[0], 0.999f * 360.0f / 15000.0f - 0.0005f + 1e-6f);
  EXPECT_EQ(p.velocity[1], 0.0f);
  EXPECT_FLOAT_EQ(p.velocity[2], -0.0005f);

  // A slot whose fire is off gives no new place.
  FireParticle& q = fire->particles[1];
  q.position[0] = 77.0f;
  // Slot 4's fire is off, so particle 1 keeps its old position of 77.
  respawnFire(*fire, *scene, 4, 1, random);
  EXPECT_EQ(q.position[0], 77.0f);
}

// ---- blur rules
// -----------------------------------------------------------------------------------

TEST_F(EffectRules, TrailCaptureRateAndTiming) {
  Effects& fx = scene->effects;
  const struct {
    float rate;
    int perSecond;
    float stored;
  } cases[] = {{0, 100, 0},  {99, 1, 99},   {100, 1, 99},
               {360, 1, 99}, {kNaN, 1, 99}, {-50, 150, -50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    fx.trailRate = c.rate;
    EXPECT_EQ(trailCaptureRate(fx), c.perSecond);
    EXPECT_EQ(fx.trailRate, c.stored);
    EXPECT_EQ(fx.trailCaptureRate, c.perSecond);
  }
  // 100 a second means a 0.01 s spacing. 1.005 is too soon after 1.0, and 1.0101 is past it.
  fx.trailRate = 0.0f;  // 100 a second
  fx.trailLastCapture = 0.0;
  EXPECT_TRUE(takeTrailCapture(fx, 1.0));
  EXPECT_FALSE(takeTrailCapture(fx, 1.005));
  EXPECT_TRUE(takeTrailCapture(fx, 1.0101));
  // At once a second, 1.9 is 0.89 s after the capture at 1.0101 and is too soon; 2.02 is 1.0099 s
  // after and is taken.
  fx.trailRate = 99.0f;  // once a second
  EXPECT_FALSE(takeTrailCapture(fx, 1.9));
  EXPECT_TRUE(takeTrailCapture(fx, 2.02));
}

TEST_F(EffectRules, TrailAlphaAndRadialCopies) {
  Effects& fx = scene->effects;
  fx.trailFade = 0.0f;
  // A fade of 0 is stored back as 1 before the alpha is worked out.
  EXPECT_FLOAT_EQ(trailAlpha(fx), 0.8975f);
  EXPECT_EQ(fx.trailFade, 1.0f);
  fx.trailFade = 360.0f;
  EXPECT_NEAR(trailAlpha(fx), 0.0f, 1e-6f);

  const struct {
    float passes;
    int copies;
  } cases[] = {{0, 5},      {-5, 0},    {-4.5f, 0},  {-3.5f, 1},
               {10.9f, 15}, {360, 365}, {1e9f, 365}, {kNaN, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.passes);
    EXPECT_EQ(radialCopies(c.passes), c.copies);
  }
}

// ---- "Particles" page ---------------------------------------------------------------------------

TEST_F(EffectRules, ParticleItemsDriveTheirFieldsWithTheirRanges) {
  // particleSliders reads the edited system, so every field pointer must point into particles[1].
  scene->effects.particleControlled = particleSystems::kSystem2;
  ParticleSettings& p = scene->effects.particles[1];
  const struct {
    int item;
    int count;
    // Pointers rather than values, so the test checks which scene field each slider is bound to.
    float* fields[3];
    EffectSliderRange ranges[3];
  } cases[] = {
      {0,
       3,
       {&p.rotation[0], &p.rotation[1], &p.rotation[2]},
       {{-360, 360}, {-360, 360}, {-360, 360}}},
      {1, 3, {&p.drift[0], &p.drift[1], &p.drift[2]}, {{-360, 360}, {-360, 360}, {-360, 360}}},
      {2, 3, {&p.gravityMax, &p.gravityY, &p.gravityMin}, {{-360, 360}, {-360, 360}, {-360, 360}}},
      {3, 3, {&p.gravityX, &p.gravityZ, &p.gravityMin}, {{-360, 360}, {-360, 360}, {-360, 360}}},
      {4, 3, {&p.spread[0], &p.spread[1], &p.spread[2]}, {{0, 260}, {0, 260}, {0, 260}}},
      {5, 3, {&p.colour[0], &p.colour[1], &p.colour[2]}, {{0, 255}, {0, 255}, {0, 255}}},
      {6, 3, {&p.ageA, &p.ageB, &p.speed}, {{0, 200}, {0, 200}, {0, 360}}},
      {7,
       3,
       {&p.direction[0], &p.direction[1], &p.direction[2]},
       {{-360, 360}, {-360, 360}, {-360, 360}}},
      {8,
       3,
       {&p.directionSpread[0], &p.directionSpread[1], &p.directionSpread[2]},
       {{-360, 360}, {-360, 360}, {-360, 360}}},
      {9, 1, {&p.size, nullptr, nullptr}, {{0, 360}, {}, {}}},
      {10, 2, {&p.particleFogNear, &p.particleFogFar, nullptr}, {{-360, 360}, {-360, 360}, {}}},
      {11, 0, {nullptr, nullptr, nullptr}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // Only the first count entries are compared; unused slots are not checked.
    const EffectSliders s = particleSliders(*scene, c.item);
    ASSERT_EQ(s.count, c.count);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(s.field[i], c.fields[i]);
      EXPECT_EQ(s.range[i].minimum, c.ranges[i].minimum);
      EXPECT_EQ(s.range[i].maximum, c.ranges[i].maximum);
    }
  }
  // A code that names no system edits nothing.
  scene->effects.particleControlled = 3.0f;
  EXPECT_EQ(particleSliders(*scene, 0).count, 0);
}

TEST_F(EffectRules, ParticleSwitchButtonsAndTheSystemTheyHandTheScene) {
  Effects& fx = scene->effects;
  fx.particleControlled = particleSystems::kSystem3;
  // System 1 switched off gives the page back to system 1; 2 and 3 take it when switched on.
  EXPECT_TRUE(clickParticlesOn(*scene, 0));
  EXPECT_EQ(fx.particleControlled, particleSystems::kSystem3);
  EXPECT_STREQ(particlesOnCaption(*scene, 0), "Turn Particles Off");
  EXPECT_FALSE(clickParticlesOn(*scene, 0));
  EXPECT_EQ(fx.particleControlled, particleSystems::kSystem1);
  EXPECT_STREQ(particlesOnCaption(*scene, 0), "Turn Particles On");
  EXPECT_TRUE(clickParticlesOn(*scene, 1));
  EXPECT_EQ(fx.particleControlled, particleSystems::kSystem2);
  EXPECT_STREQ(particlesOnCaption(*scene, 1), "Turn Particles 2 Off");
  EXPECT_TRUE(clickParticlesOn(*scene, 2));
  EXPECT_EQ(fx.particleControlled, particleSystems::kSystem3);
  EXPECT_FALSE(clickParticlesOn(*scene, 2));
  EXPECT_STREQ(particlesOnCaption(*scene, 2), "Turn Particles 3 On");
  EXPECT_EQ(fx.particleControlled, particleSystems::kSystem3);

  // "Simple" and the fog act on the edited system; simple on starts the system afresh.
  ParticleSettings& p3 = fx.particles[2];
  // clickSimple returns the new state, and only switching Simple on raises the reset request.
  EXPECT_TRUE(clickSimple(*scene));
  EXPECT_EQ(p3.resetRequest, kFlagOn);
  p3.resetRequest = kFlagOff;
  EXPECT_FALSE(clickSimple(*scene));
  EXPECT_EQ(p3.resetRequest, kFlagOff);
  EXPECT_TRUE(clickParticleFog(*scene));
  EXPECT_EQ(p3.particleFogOn, kFlagOn);
  EXPECT_EQ(fx.particles[0].particleFogOn, kFlagOff);
}

TEST_F(EffectRules, ParticleCountTypedIsHeldToTheRangeAndAsksForAFreshStart) {
  const struct {
    int typed;
    float stored;
  } cases[] = {{500, 500}, {0, 0}, {-3, 0}, {20000, 10000}, {2147483647, 10000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    scene->effects.particles[0].resetRequest = kFlagOff;
    EXPECT_EQ(typeParticleCount(*scene, c.typed), c.stored);
    EXPECT_EQ(scene->effects.particles[0].count, c.stored);
    EXPECT_EQ(scene->effects.particles[0].resetRequest, kFlagOn);
  }
}

TEST_F(EffectRules, ClampBoxesAttachTheEditedSystemToOneModel) {
  ParticleSettings& p = scene->effects.particles[0];
  // clickClampBox takes the box index and whether it was ticked.
  clickClampBox(*scene, 4, true);
  EXPECT_EQ(p.clampOn, kFlagOn);
  EXPECT_EQ(p.clampModel, 10.0f);
  EXPECT_EQ(clampBoxTicked(*scene), 4);
  clickClampBox(*scene, 1, true);  // another box: only it stays ticked
  EXPECT_EQ(p.clampModel, 4.0f);
  EXPECT_EQ(clampBoxTicked(*scene), 1);
  clickClampBox(*scene, 1, false);
  EXPECT_EQ(p.clampOn, kFlagOff);
  EXPECT_EQ(p.clampModel, 0.0f);
  // −1 means no box is ticked.
  EXPECT_EQ(clampBoxTicked(*scene), -1);
}

TEST_F(EffectRules, ParticlesPageOpensSystemOneOnceAndResetRestoresTheDefaults) {
  Effects& fx = scene->effects;
  openParticlesPage(*scene);
  EXPECT_EQ(fx.particles[0].on, kFlagOn);
  // The click counter is set to 1 along with the switch.
  EXPECT_EQ(fx.particles[0].onClicks, 1.0f);
  EXPECT_EQ(fx.particles[0].resetRequest, kFlagOn);
  EXPECT_EQ(fx.particlesPageSeen, kFlagOn);
  fx.particles[0].on = kFlagOff;
  fx.particles[0].resetRequest = kFlagOff;
  openParticlesPage(*scene);  // seen: nothing switched on again
  EXPECT_EQ(fx.particles[0].on, kFlagOff);
  EXPECT_EQ(fx.particles[0].resetRequest, kFlagOff);

  // Non-default values in all three systems, so the test shows which of them Reset restores.
  for (ParticleSettings& p : fx.particles) {
    p.rotation[0] = 5;
    p.drift[1] = 6;
    p.colour[2] = 7;
    p.particleFogOn = kFlagOn;
    p.clampOn = kFlagOn;
    p.clampModel = 4;
    p.gravityMax = 9;
    p.on = kFlagOn;
  }
  fx.particleControlled = particleSystems::kSystem3;
  resetParticles(*scene);
  EXPECT_EQ(fx.particleControlled, particleSystems::kSystem1);
  // Per-system defaults, indexed by system.
  const float counts[] = {25, 800, 800};
  const float heights[] = {0, 100, -100};
  for (int s = 0; s < kParticleSystemCount; ++s) {
    SCOPED_TRACE(s);
    const ParticleSettings& p = fx.particles[s];
    EXPECT_EQ(p.count, counts[s]);
    EXPECT_EQ(p.position[1], heights[s]);
    EXPECT_EQ(p.position[2], -200.0f);
    EXPECT_EQ(p.drift[1], 0.0f);
    EXPECT_EQ(p.colour[1], 200.0f);
    EXPECT_EQ(p.colour[2], 0.0f);
    EXPECT_EQ(p.gravityMax, 2.0f);
    EXPECT_EQ(p.on, kFlagOn);  // switches stay
    // Rotation, fog and the clamp go back for system 1 only.
    const bool first = s == 0;
    EXPECT_EQ(p.rotation[0], first ? 0.0f : 5.0f);
    EXPECT_EQ(p.particleFogOn, first ? kFlagOff : kFlagOn);
    EXPECT_EQ(p.clampModel, first ? 0.0f : 4.0f);
  }
}

// ---- "Fire" page
// ----------------------------------------------------------------------------------

TEST_F(EffectRules, FirePageOpeningAndItsFireButton) {
  Effects& fx = scene->effects;
  openFirePage(*scene);
  EXPECT_EQ(fx.fireOn, kFlagOn);
  EXPECT_EQ(fx.firePageSeen, kFlagOn);
  EXPECT_EQ(scene->slots[0].slotFireOn, kFlagOn);
  // Slot 1's click counter follows its switch.
  EXPECT_EQ(scene->slots[0].slotFireClicks, 1.0f);
  EXPECT_STREQ(fireOnCaption(*scene), "Turn Fire Off");
  // Each click does what the caption says.
  EXPECT_FALSE(clickFireOn(*scene));
  EXPECT_STREQ(fireOnCaption(*scene), "Turn Fire On");
  EXPECT_TRUE(clickFireOn(*scene));
  EXPECT_FALSE(clickFireOn(*scene));
  // Opened again (seen), the fire stays as it was; slot 1's fire goes on every time.
  scene->slots[0].slotFireOn = kFlagOff;
  // On a second opening slots[0] is lit again, while fireOn keeps the off set by the last click.
  openFirePage(*scene);
  EXPECT_EQ(fx.fireOn, kFlagOff);
  EXPECT_EQ(scene->slots[0].slotFireOn, kFlagOn);
  EXPECT_TRUE(clickFireOn(*scene));
}

TEST_F(EffectRules, FireItemsAndReset) {
  Effects& fx = scene->effects;
  const EffectSliders speed = fireSliders(*scene, 1);
  ASSERT_EQ(speed.count, 2);
  EXPECT_EQ(speed.field[0], &fx.fireSpeed);
  EXPECT_EQ(speed.range[0].minimum, -49);
  EXPECT_EQ(speed.field[1], &fx.fireSize);
  // The unused third slot's range is 0..0, which is what the Fire page shows for item 1.
  EXPECT_EQ(speed.range[2].maximum, 0);
  EXPECT_EQ(fireSliders(*scene, 3).field[2], &fx.fireColour[2]);
  EXPECT_EQ(fireSliders(*scene, 3).range[2].maximum, 255);
  // The fog item's fields live in the scene's lighting, not in its effects.
  EXPECT_EQ(fireSliders(*scene, 4).field[0], &scene->lighting.fireFogNear);
  EXPECT_EQ(fireSliders(*scene, 5).count, 0);

  // Every slot's fire is on before Reset, so the checks below show all slots cleared.
  for (ModelSlot& s : scene->slots) {
    s.slotFireOn = kFlagOn;
    s.slotFireClicks = 1;
  }
  fx.fireSize = 3;
  fx.fireSpeed = 40;
  scene->lighting.fireFogOn = kFlagOn;
  scene->lighting.fireFogNear = -5;
  scene->lighting.fireFogFar = 7;
  resetFire(*scene);
  EXPECT_EQ(fx.fireSize, 75.0f);
  EXPECT_EQ(fx.fireSpeed, 0.0f);
  EXPECT_EQ(fx.firePosition[1], -195.0f);
  EXPECT_EQ(fx.fireColour[1], 150.0f);
  EXPECT_EQ(scene->lighting.fireFogOn, kFlagOff);
  EXPECT_EQ(scene->lighting.fireFogFar, 33.0f);
  EXPECT_EQ(scene->lighting.fireFogNear, -5.0f);  // the start stays
  for (const ModelSlot& s : scene->slots) {
    EXPECT_EQ(s.slotFireOn, kFlagOff);
    EXPECT_EQ(s.slotFireClicks, 0.0f);
  }
}

// ---- "Motion Blur" page
// ---------------------------------------------------------------------------

TEST_F(EffectRules, MotionBlurItemsAndReset) {
  Effects& fx = scene->effects;
  openMotionBlurPage(*scene);
  EXPECT_EQ(fx.motionTrailOn, kFlagOn);

  fx.trailTint[0] = 2.7f;
  fx.trailTint[1] = 12.0f;
  fx.trailTint[2] = -1.0f;
  // The colour item holds each tint to a whole number within 0..9: 2.7 becomes 2, 12 becomes 9,
  // and −1 becomes 0.
  chooseTrailItem(*scene, 1);
  EXPECT_EQ(fx.trailMode, trailModes::kColour);
  EXPECT_EQ(fx.trailTint[0], 2.0f);  // as the 0..9 sliders hold them
  EXPECT_EQ(fx.trailTint[1], 9.0f);
  EXPECT_EQ(fx.trailTint[2], 0.0f);
  EXPECT_EQ(trailSliders(*scene).field[1], &fx.trailTint[1]);
  EXPECT_EQ(trailSliders(*scene).range[1].maximum, 9);

  chooseTrailItem(*scene, 0);
  const EffectSliders settings = trailSliders(*scene);
  EXPECT_EQ(settings.field[0], &fx.trailFade);
  EXPECT_EQ(settings.field[1], &fx.trailRate);
  EXPECT_EQ(settings.field[2], &fx.trailScroll);
  EXPECT_EQ(settings.range[2].minimum, -360);
  // A mode that matches neither item gives no sliders.
  fx.trailMode = 3.0f;  // names nothing
  EXPECT_EQ(trailSliders(*scene).count, 0);

  // The click returns the slot's new state, on. Reset then clears both the switch and its counter.
  EXPECT_TRUE(clickTrailModel(*scene, 5));
  fx.trailFade = 40;
  fx.trailPictureRequest = kFlagOn;
  resetMotionBlur(*scene);
  EXPECT_EQ(scene->slots[5].trailModelOn, kFlagOff);
  EXPECT_EQ(scene->slots[5].trailModelClicks, 0.0f);
  EXPECT_EQ(fx.trailFade, 0.0f);
  EXPECT_EQ(fx.trailTint[1], 2.0f);
  EXPECT_EQ(fx.trailMode, trailModes::kSettings);
  EXPECT_EQ(fx.trailPictureRequest, kFlagOff);
}

}  // namespace
}  // namespace vantorix
