// The value conventions every subsystem uses on SceneState fields.
//
// FloatFlag: a switch in a float; on at >= 2.0, off at <= 1.0. A value strictly between is
// neither: code that tests for on and code that tests for off both skip it, so always test
// with flagOn()/flagOff(), never with !flagOn().
// FloatSelector: a small whole number in a float; choice k is tested as >= k and <= k.
#pragma once

namespace vantorix {

constexpr float kFlagOn = 2.0f;   // what code stores to switch a FloatFlag on
constexpr float kFlagOff = 0.0f;  // what code stores to switch it off

constexpr bool flagOn(float flag) {
  return flag >= 2.0f;
}
constexpr bool flagOff(float flag) {
  return flag <= 1.0f;
}

constexpr bool selectorIs(float selector, float choice) {
  return selector >= choice && selector <= choice;
}

// Wraps an angle into [-360, 360] by steps of 720 degrees: 400 -> -320, -400 -> 320,
// +-360 unchanged.
inline float wrapAngle(float degrees) {
  while (degrees < -360.0f) degrees += 720.0f;
  while (degrees > 360.0f) degrees -= 720.0f;
  return degrees;
}

// A toggle check box backed by a FloatFlag and its click counter: each click adds 1; at 1 the
// switch goes on, at 2 switch and counter return to 0.
inline void clickToggle(float& flag, float& clicks) {
  clicks += 1.0f;
  if (clicks <= 1.0f) {
    flag = kFlagOn;
  } else if (clicks >= 2.0f) {
    flag = kFlagOff;
    clicks = 0.0f;
  }
}

// Serves a request flag: true exactly once per raise, clearing the flag as it answers.
inline bool takeRequest(float& request) {
  if (!flagOn(request)) return false;
  request = kFlagOff;
  return true;
}

}  // namespace vantorix
