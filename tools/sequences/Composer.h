// Composer: the vocabulary the ready-made scenes are described in.
//
// A description starts from the default composition with every slot parked out of sight, casts
// catalogue models into slots, sets up the environment, and then animates: `animate` calls the
// description's pose function at frame 0 and every `step` frames up to the end, and adds a key
// there, so the timeline moves every keyed value (models, camera, planets, particles, fire) in
// straight steps between those frames. Positions are world units with y up; the camera looks from
// an eye point at a target.
//
// A recorded description keys nothing: `record` calls the pose function once per frame and
// writes what the program holds after a user has flown the slots and recorded the camera: each
// flown slot's motion track, the shots of its fire key in its flight path, and the camera
// path. Loaded, the camera path keeps time: the flights, their shots and the hits they make
// replay from the frame pipeline itself, and each loop of the path starts them all again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "scene/SceneState.h"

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
  // The chase camera on `slot`: it keeps `offset` (world axes) from the slot wherever the slot
  // flies, looking at `target`. Recorded, it is the camera path of a chase.
  void chase(int slot, Vec3 offset, Vec3 target);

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

  // ---- recorded descriptions ----
  // The slot's poses are recorded as a flight.
  void flown(int slot);
  // Bullets on; a shot flies `speed` + 1 units a frame.
  void bullets(double speed);
  // The flown slot shoots `mesh` with `skin` (catalogue names) while its fire key is held.
  void gun(int slot, const std::string& mesh, const std::string& skin);
  // Called from a recording's pose function: the slot's fire key is held in this frame.
  void fire(int slot);
  // Frames 0 .. frames - 1, one `pose(frame)` each, recorded as flights, shots and camera
  // path of `frames` samples; the live values are left at frame 0's. A shot recording ends a
  // flight at kShotTrackLimit entries, so with a gun the recording is at most that long.
  void record(int frames, const std::function<void(int frame)>& pose);
  static constexpr int kLongestGunnedRecording = vantorix::kShotTrackLimit / vantorix::kRingSize;

 private:
  // A gun as the bullet pass of a flown slot works it: the ring, the cool-down and the
  // fire key's delay.
  struct Gun {
    bool armed = false;
    bool held = false;  // the fire key, this frame
    vantorix::Bullet ring[vantorix::kRingSize] = {};
    int32_t ringIndex = 0;
    int32_t fireDelay = 0;
    float cooldown = 0;
    float cooldownCounter = 0;
    bool fired = false;
  };
  void shootFrame(int slot, int frame);
  void recordCameraSample(int sample);

  double lastHeading_ = 0;
  bool flown_[vantorix::kModelSlotCount] = {};
  Gun guns_[vantorix::kModelSlotCount];
};

// One ready-made scene: its file name in the program directory, the reader it is written
// for, and its description.
struct SceneDescription {
  const char* file;
  vantorix::SceneReader reader;
  void (*compose)(Composer&);
};

}  // namespace sequences
