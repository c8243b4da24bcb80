// Composer: the vocabulary the ready-made scenes are described in.
//
// A description starts from the default composition with every slot parked out of sight, casts
// catalogue models into slots, sets up the environment, and then animates: `animate` calls the
// description's pose function at frame 0 and every `step` frames up to the end, and adds a key
// there, so the timeline moves every keyed value (models, camera, planets, particles, fire) in
// straight steps between those frames. Positions are world units with y up; the camera looks from
// an eye point at a target.
#pragma once

#include <functional>
#include <string>

#include "persistence/SceneFile.h"

namespace vantorix {
struct SceneState;
}

namespace sequences {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, double s);
Vec3 mix(Vec3 a, Vec3 b, double t);  // a at 0, b at 1
double length(Vec3 v);
double smooth(double t);  // 0..1 eased at both ends

constexpr int kFramesPerSecond = 50;
constexpr double kPi = 3.14159265358979;

class Composer {
 public:
  explicit Composer(vantorix::SceneState& scene);
  vantorix::SceneState& scene;

  // Slot 1..8 shows `model` with `skin` (catalogue names), opaque and unscaled.
  void cast(int slot, const std::string& model, const std::string& skin);
  // The slot's nose points along `direction`, banked `bank` degrees; at `position`.
  void fly(int slot, Vec3 position, Vec3 direction, double bank = 0);
  // The slot at `position` with raw rotation values (degrees).
  void place(int slot, Vec3 position, Vec3 rotation);
  void scale(int slot, double factor);  // the same factor on every axis (1 = as built)
  void fade(int slot, double opacity);  // 0..1

  // The camera at `eye`, looking at `target`.
  void camera(Vec3 eye, Vec3 target);

  // Environment.
  void sky(float skyBoxType);
  void noSky();
  void terrain(float choice, bool multitexture);
  // Planet 0..5 (Earth, Moon, Mars, Jupiter, Saturn, Venus) shown at `position`, spinning.
  void planet(int planet, Vec3 position, double spin);
  void earthClouds();
  // Planet 0..5 turned to these angles (degrees about x, y, z); keyed, so a description that
  // changes them over its frames spins the planet.
  void turnPlanet(int planet, Vec3 degrees);
  void tunnel(double speed);
  // Static set 1 or 2 as a grid of `count` copies per axis of `model`.
  void staticSet(int set, const std::string& model, const std::string& skin, Vec3 position,
                 Vec3 spacing, int count, double scale);
  void fireOnSlot1(Vec3 offset, double size, Vec3 colour);
  void particles(int system, Vec3 position, Vec3 colour, int count);
  void motionTrail(int slot);
  void radialBlur(double strength);

  // Keys at 0, step, 2 step .. frames (the last one at `frames` whatever the step), each after
  // `pose(frame)` has set the live values.
  void animate(int frames, int step, const std::function<void(int frame)>& pose);

 private:
  double lastHeading_ = 0;
};

// One ready-made scene: its file name in the program directory, the reader it is written
// for, and its description.
struct SceneDescription {
  const char* file;
  vantorix::SceneReader reader;
  void (*compose)(Composer&);
};

}  // namespace sequences
