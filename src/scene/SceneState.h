// SceneState: the one record that holds the whole scene.
//
// Owned by the view for the whole run, allocated once with makeSceneState() and never
// resized. Pages, dialogs and commands write fields; the frame reads them. Switches are
// FloatFlags (see ValueConventions.h), choices are FloatSelectors, counts and indices are
// 32-bit integers, recorded samples are doubles, angles are degrees.
//
// Sections:
//   capacities
//   keyframe table          KeyTrack, KeyframeTable
//   recorded tracks         MotionTrack, FlightPath
//   model slots             ModelSlot
//   static model sets       StaticModelSet
//   add-on parts            AddOnParts
//   environment             Environment
//   effects                 Effects
//   lighting and fog        LightingFog
//   camera and navigation   SceneCamera, CameraNavigation
//   export settings         ExportSettings
//   view and window         ViewWindow
//   the record              SceneState
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vantorix {

// ---- capacities -------------------------------------------------------------------------

constexpr int kChannelCount = 313;     // keyed scene parameters
constexpr int kMaxFrames = 10000;      // frames per keyframe channel
constexpr int kMaxKeys = 10000;        // keys (plus entry 0 for frame 0)
constexpr int kMotionTrackCount = 9;   // slots 1..8, then the camera
constexpr int kMotionSamples = 16550;  // samples per motion track
constexpr int kMotionChannels = 6;     // position x, y, z, rotation x, y, z
constexpr int kFlightPathCount = 8;    // one shot track per model slot
constexpr int kFlightEntries = 36550;  // entries per shot track
constexpr int kFlightChannels = 9;     // see FlightPath
constexpr int kModelSlotCount = 8;
constexpr int kStaticSetCount = 2;
constexpr int kPlanetCount = 6;
constexpr int kJitterEntries = 32;

using TextureName = uint32_t;  // GL texture object name, 0 = none
using WindowRef = void*;       // an open modeless window, owned by the window system

// ---- keyframe table ---------------------------------------------------------------------

// One animated parameter.
struct KeyTrack {
  float keyValue[kMaxFrames];    // value recorded by "+ Add Key" at frame f, at index f
  float frameValue[kMaxFrames];  // interpolated value at frame f; index 0 holds the frame-0 key
  float running;                 // running value of the interpolator
  float initial;                 // value recorded by a key at frame 0
  float previousTarget;          // value the previous segment moved to
  float target;                  // value the segment being built moves to
};

struct KeyframeTable {
  int32_t keyFrames[kMaxKeys + 1];  // frame of key i; entry 0 stands for frame 0 and stays 0
  int32_t keyCount;                 // keys added at frames above 0
  int32_t builtSegments;            // segments (key i to i+1) already interpolated
  int32_t builtLength;              // total length of the built segments, frames
  int32_t currentFrame;             // frame that playback shows next
  KeyTrack tracks[kChannelCount];   // the channels in channel-table order
};

// ---- recorded tracks --------------------------------------------------------------------

// Poses recorded per frame while a slot (or the camera, track 9) is flown.
struct MotionTrack {
  double samples[kMotionChannels][kMotionSamples];  // position x, y, z, rotation x, y, z
  int32_t sampleIndex;   // recording: samples written; replaying: next sample
  int32_t replayLength;  // samples the replay loops over
};

// Bullet shots recorded while a slot is flown.
struct FlightPath {
  double channels[kFlightChannels][kFlightEntries];  // 0-2 muzzle, 4 distance, 6-8 pitch/heading/bank
  int32_t shotIndex;  // recording: entries written; replaying: next entry
};

// ---- model slots ------------------------------------------------------------------------

struct ModelSlot {
  std::string modelPath;        // loaded model file, as typed or chosen
  float modelPathLength;        // character count of modelPath (the scene file stores it)
  TextureName skinTexture;      // the slot's own texture
  std::string skinPath;         // skin picture path
  float skinPathLength;         // its character count
  TextureName shinyTexture;     // shiny overlay texture ("Load Shiny")
  TextureName lightsTexture;    // lights overlay texture ("Load Lights")
  float slotShown;              // FloatFlag: the slot is drawn
  float internalColoursOff;     // FloatFlag: on = no colour tracking, nearest filtering
  float glass;                  // FloatFlag: additive blending for the main draw
  float flying;                 // FloatFlag: the slot is being flown
  float flightPlaying;          // FloatFlag: the slot replays its MotionTrack
  float rotation[3];            // degrees, X, Y, Z slider values
  float position[3];            // scene units
  float scale[3];               // slider values s; factor per axis 1 + 0.1 s
  float flipFamily;             // 0: "Flip Model Right" last, 2: "Flip Model Up"
  float flipRightState;         // 0, 2, 4, 6: quarter turns added to Y
  float flipUpState;            // 0, 2, 4, 6: quarter turns taken from X
};

// ---- static model sets ------------------------------------------------------------------

struct StaticModelSet {
  float setShown;  // FloatFlag: the set is drawn ("Hide Selection")
};

// ---- add-on parts -----------------------------------------------------------------------

struct AddOnParts {};

// ---- environment ------------------------------------------------------------------------

struct Environment {
  float skyBoxOn;                  // FloatFlag: sky box drawn; the background-colour command clears it
  float planetShown[kPlanetCount]; // FloatFlag per planet
  float terrainShown;              // FloatFlag: terrain drawn
  float wireframeOn;               // FloatFlag: polygon mode lines
  float multitextureOn;            // FloatFlag: terrain multitexturing wanted
};

// ---- effects ----------------------------------------------------------------------------

struct Effects {
  float bulletsOn;  // FloatFlag: the bullet pass runs
};

// ---- lighting and fog -------------------------------------------------------------------

struct LightingFog {};

// ---- camera and navigation --------------------------------------------------------------

struct SceneCamera {};

struct CameraNavigation {};

// ---- export settings --------------------------------------------------------------------

struct ExportSettings {
  float videoFrameRate = 50;  // frames per second; the start-up scene sets 25
};

// ---- view and window --------------------------------------------------------------------

struct ViewWindow {
  void* renderContext;           // the view's GL context; null before creation and after destruction
  int32_t clientWidth;           // last client size from a size message, pixels
  int32_t clientHeight;
  float reprojectRequest;        // FloatFlag: next frame applies viewport and projection again
  float nearPlaneRequest;        // FloatFlag: the same, raised by the settings dialog
  float nearPlaneClose;          // FloatFlag: off near 11.0, on near 1.0
  float antiAliasOn;             // FloatFlag: accumulation anti-aliasing on
  float antiAliasClicks;         // click counter of "Set Anti-Aliasing"
  int32_t antiAliasMode;         // 2 while the user has anti-aliasing on, else 0
  int32_t antiAliasSamples;      // passes chosen on the Background page: 4, 8, 16, 32
  int32_t antiAliasPasses;       // passes of the current frame
  uint32_t backgroundColor;      // last chosen background colour, 0x00BBGGRR
  float backgroundRed;           // the same as 0..1, also a fog colour
  float backgroundGreen;
  float backgroundBlue;
  float keyframesDialogCreated;  // FloatFlag: the keyframes dialog was created at the first frame
  float multitextureReady;       // FloatFlag: multitexturing in force this frame
  float startupFrameCounter;     // 1, 2, 3 in the first frames, then holds 6
  WindowRef controlDeck;         // the open "Control Deck", or null
  WindowRef keyframesDialog;     // the open "Keyframes" dialog, or null
  WindowRef cameraControlDialog; // the open "Camera Control" dialog, or null
  WindowRef videoClipDesk;       // the open "Video Clip Desk", or null
};

// ---- the record -------------------------------------------------------------------------

struct SceneState {
  KeyframeTable keyframes;
  bool timelinePlaying;  // the timeline plays; the frame draws through the timeline frame
  float sequencesBlocked;  // FloatFlag: built-in sequence requests are not served

  MotionTrack motionTracks[kMotionTrackCount];  // slots 1..8, then the camera
  FlightPath flightPaths[kFlightPathCount];     // one per slot

  ModelSlot slots[kModelSlotCount];
  StaticModelSet staticSets[kStaticSetCount];
  AddOnParts addOnParts;
  Environment environment;
  Effects effects;
  LightingFog lighting;
  SceneCamera camera;
  CameraNavigation navigation;
  ExportSettings exportSettings;
  ViewWindow view;
};

// Allocates the record zero-filled with the construction values in place.
std::unique_ptr<SceneState> makeSceneState();

}  // namespace vantorix
