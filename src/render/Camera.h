// SceneCamera: the quaternion camera every drawing stage applies first.
//
// The camera lives in SceneState (camera and navigation). Heading turns about y, pitch about
// x, roll about z, all in degrees; the orientation is (roll x pitch) x heading. The camera
// moves along its direction by `velocity` on every application in the frame's last pass, so
// the distance covered in a frame grows with the number of stages that apply it, but not with
// the anti-aliasing passes: the passes before the last draw from where the frame started.
#pragma once

#include "scene/SceneState.h"

namespace vantorix {

class Shell;
struct FrameContext;

// ---- quaternions --------------------------------------------------------------------------

// Rotation by `degrees` about the axis (x, y, z); the axis is used as given (not normalised).
Quaternion quaternionFromAxisAngle(float x, float y, float z, float degrees);

// Hamilton product a x b.
Quaternion quaternionProduct(const Quaternion& a, const Quaternion& b);

// The rotation matrix in GL's column order.
void quaternionToMatrix(const Quaternion& q, float m[16]);

// ---- steering -----------------------------------------------------------------------------

// Turns by `delta` degrees, at most maxHeadingStep per call; reversed while upside down
// (pitch in (90, 270) or (-270, -90)). Wrapped by one turn beyond +-360.
void changeHeading(SceneCamera& camera, float delta);

// Pitches by `delta` degrees, at most maxPitchStep per call; wrapped by one turn beyond +-360.
void changePitch(SceneCamera& camera, float delta);

// The yaw keys, once a frame: Z and X steer yawRate, the roll follows it, C stops it. Serves
// rollResetRequest. The roll is wrapped by applyCamera, not here.
void changeRoll(SceneState& scene, const Shell& shell);

void setVelocity(SceneCamera& camera, float velocity);

// ---- application --------------------------------------------------------------------------

// What applyCamera multiplies onto the model-view matrix: the orientation, then a
// translation.
struct CameraTransform {
  float orientation[16];  // column order
  float translation[3];   // (ox - px, oy - py, oz + pz) after this application's movement
};

// Whether an application moves things on: the camera along its direction, the banking of
// flown slots and their aimed bullets, the camera path's recording or replay. Only the last
// anti-aliasing pass of a frame moves; the others hold.
enum class CameraTime { Moves, Holds };

// Every side effect of one camera application without touching GL: rebuilds the
// quaternions, moves the camera, refreshes cameraDepth, cameraFacing and the sky box turn,
// serves the camera requests, couples flown and chased slots, mirrors the position into the
// timeline and steps the camera path. Returns the transform to apply.
CameraTransform stepCamera(SceneState& scene, CameraTime time = CameraTime::Moves);

// Rotates the world by the camera's orientation, moves the camera along its direction by its
// velocity and translates the world by the camera position, on the current model-view
// matrix.
void applyCamera(SceneState& scene, CameraTime time = CameraTime::Moves);

// The application of a drawing stage: moves only in the frame's last pass. Every drawing
// stage loads the identity and calls this first.
void applyCamera(FrameContext& frame);

// ---- camera path ---------------------------------------------------------------------------

// Records the pose into the camera track while recording, or replays it (looping with
// cameraPathLoop) while playing. Runs inside every camera application.
void cameraPathStep(SceneState& scene);

// A replayed camera path starts over: flights, shots, key fire and the timeline restart with
// it, and the next built-in sequence is asked for when nothing else chains.
void cameraPathLoop(SceneState& scene);

// The W, S, A, D and banking divisors as they divide. NOTE: the Static Models page lets the
// user type 0 copies, and those counts double as these divisors; 0 divides as 1 so that the
// camera is not sent to infinity.
float motionDivisor(SceneState& scene);
float bankingDivisor(SceneState& scene);

}  // namespace vantorix
