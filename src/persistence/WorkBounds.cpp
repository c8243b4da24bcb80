/*
 * Walks a fixed table of scene fields that size a frame's work, passes each current value through
 * that row's holding rule, writes the held value back when it differs, and returns one note per
 * change. Each row pairs the label its page uses, an accessor that returns a reference into the
 * SceneState, and the rule to apply. holdWorkToPageRanges is the only entry point and needs no
 * call order.
 */
#include "persistence/WorkBounds.h"

#include <cmath>
#include <sstream>

#include "effects/Particles.h"
#include "models/StaticModels.h"
#include "scene/SceneState.h"

namespace vantorix {

namespace {

struct WorkField {
  const char* name;  // as the page names it
  float& (*field)(SceneState& scene);
  float (*held)(float value);  // the page's own rule for a typed value
};

float heldParticleCount(float count) {
  return static_cast<float>(clampParticleCount(count));
}

// Particle counts are whole numbers on the page; a fraction inside the range stays, as the
// emitters cut it themselves.
float heldParticleCountKeepingFractions(float count) {
  const float held = heldParticleCount(count);
  // The clamped value wins unless it equals the whole part of a finite count. For example, if 12.7
  // clamps to 12, then 12 == trunc(12.7) and 12.7 is kept. A non-finite count always takes the
  // clamp.
  return std::isfinite(count) && held == std::trunc(count) ? count : held;
}

const WorkField kWorkFields[] = {
    {"Static Model 1: \"Number of Models\"",
     [](SceneState& s) -> float& { return s.staticSets[0].setCount; }, heldSetCount},
    {"Static Model 2: \"Number of Models\"",
     [](SceneState& s) -> float& { return s.staticSets[1].setCount; }, heldSetCount},
    {"Particle system 1: \"Number of Particles\"",
     [](SceneState& s) -> float& { return s.effects.particles[0].count; },
     heldParticleCountKeepingFractions},
    {"Particle system 2: \"Number of Particles\"",
     [](SceneState& s) -> float& { return s.effects.particles[1].count; },
     heldParticleCountKeepingFractions},
    {"Particle system 3: \"Number of Particles\"",
     [](SceneState& s) -> float& { return s.effects.particles[2].count; },
     heldParticleCountKeepingFractions},
};

std::string shown(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

bool sameValue(float a, float b) {
  // NaN never compares equal with ==, so without the isnan clause a NaN field whose rule also
  // gives NaN would be noted and rewritten on every call.
  return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

std::vector<std::string> holdWorkToPageRanges(SceneState& scene, const std::string& file) {
  std::vector<std::string> notes;
  for (const WorkField& row : kWorkFields) {
    float& value = row.field(scene);
    const float held = row.held(value);
    // An unchanged value gets neither a note nor a write.
    if (sameValue(held, value)) continue;
    notes.push_back(file + ": " + row.name + " was " + shown(value) + "; held to " + shown(held) +
                    ", as the page allows");
    // The write comes after the note is built, so the note still shows the value as found.
    value = held;
  }
  return notes;
}

}  // namespace vantorix
