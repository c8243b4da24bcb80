// SceneState: the one record that holds the whole scene.
//
// Owned by the view for the whole run, allocated once with makeSceneState() and never
// resized. Pages, dialogs and commands write fields; the frame reads them. Switches are
// FloatFlags (see ValueConventions.h), choices are FloatSelectors (their codes by name in
// Selectors.h), counts and indices are 32-bit integers, recorded samples are doubles, angles
// are degrees. A "click counter" is the float beside a toggle's FloatFlag (clickToggle()). A
// "request" is a FloatFlag that a page raises and the frame clears when it serves it
// (takeRequest()).
//
// Every field is zero (names empty, references null) after makeSceneState() except the few
// construction values listed in SceneState.cpp. Start-up values are a separate operation.
//
// Kept beside this record, not in it: the model store with its material texture tables
// (assets/ModelData.h), the particle emitters and the fire particles, the collision shapes.
//
// Sections:
//   capacities and small types
//   keyframe table          KeyTrack, KeyframeTable
//   recorded tracks         MotionTrack, FlightPath
//   model slots             Bullet, BulletRing, ModelSlot, SlotsShared
//   static model sets       StaticModelSet, StaticSetsShared
//   add-on parts            AddOnPart, AddOnParts
//   environment             PathRecord, Environment (sky box, planets, terrain, tunnel)
//   effects                 ParticleSettings, Effects (particles, fire, explosions, bullets,
//                           collision, motion blur, radial blur)
//   lighting and fog        LightingFog
//   camera and navigation   Quaternion, SceneCamera, CameraNavigation (with camera recording)
//   export settings         ExportSettings
//   view and window         ViewWindow
//   the record              SceneState (with the timeline and sequence fields)
//   aliases                 motionScale(), turnScale(), cameraTrack()
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vantorix {

// ---- capacities and small types ---------------------------------------------------------

constexpr int kChannelCount = 313;      // keyed scene parameters
constexpr int kMaxFrames = 10000;       // frames per keyframe channel
constexpr int kMaxKeys = 10000;         // keys (plus entry 0 for frame 0)
constexpr int kMotionTrackCount = 9;    // slots 1..8, then the camera
constexpr int kCameraTrack = 8;         // index of the camera's own motion track
constexpr int kMotionSamples = 16550;   // samples per motion track
constexpr int kMotionChannels = 6;      // position x, y, z, rotation x, y, z
constexpr int kFlightPathCount = 8;     // one shot track per model slot
constexpr int kFlightEntries = 36550;   // entries per shot track
constexpr int kFlightChannels = 9;      // see FlightPath
constexpr int kShotTrackLimit = 25550;  // a shot recording ends the flight at this many entries
constexpr int kModelSlotCount = 8;
constexpr int kStaticSetCount = 2;
constexpr int kAddOnPartCount = 2;
constexpr int kPlanetCount = 6;   // Earth, Moon, Mars, Jupiter, Saturn, Venus
constexpr int kSkySetCount = 7;   // "Universe Of Stars" .. "Sky 5"
constexpr int kSkyFaceCount = 6;  // front, back, bottom, top, left, right
constexpr int kSkyStyleCount = 4;
constexpr int kHeightMapSize = 256 * 256;  // bytes of a RAW height map
constexpr int kParticleSystemCount = 3;
constexpr int kExplosionPictures = 15;
constexpr int kKeyFireFrames = 3000;
constexpr int kRingSize = 30;  // bullets per slot
constexpr int kDeckPageCount = 16;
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
  double samples[kMotionChannels][kMotionSamples];  // slots: position x, y, z, rotation x, y, z;
                                                    // camera: px, py, pz, heading, pitch, roll
  int32_t sampleIndex;   // recording: samples written; replaying: next sample
  int32_t replayLength;  // samples the replay loops over; set at the hand-over
};

// Bullet shots recorded while a slot is flown.
struct FlightPath {
  // Per entry: 0-2 muzzle x, y, z; 4 distance; 6, 7, 8 pitch, heading, bank; 3 and 5 unused.
  double channels[kFlightChannels][kFlightEntries];
  int32_t shotIndex;    // recording: entries written; replaying: next entry
  int32_t shotCount;    // entries the shot replay loops over; set when the flight ends
  float shotRecording;  // FloatFlag: set by "Fly Model" and a shot, cleared at flight end
  float shotPlaying;    // FloatFlag: shots replay; set by flight end, loads, restarts
  float shotTrackFull;  // FloatFlag: recording reached 25550 entries; blocks firing
};

// ---- model slots ------------------------------------------------------------------------

// One entry of a slot's bullet ring.
struct Bullet {
  int32_t distance;  // how far it has flown from the muzzle along its own axis
  float bank;        // degrees about z; set by the aiming step inside applyCamera
  float heading;     // degrees about y
  float pitch;       // degrees about x
};

// The bullets of one slot.
struct BulletRing {
  float shotCooldown;         // above 0 while the slot may not fire; 1.0 after a shot
  float cooldownCounter;      // frames since the last shot, counted from 2; back to 0 at 5
  float muzzle[3];            // where the bullets start: the flown slot's position
  int32_t fireDelay;          // 0 or 1: a shot needs one pass with the F key down first
  int32_t ringIndex;          // 0..30: entry of the last shot plus 1; wraps 30 to 0
  Bullet bullets[kRingSize];  // the ring
  float bulletsShown;         // FloatFlag: the slot has fired, its ring is drawn; in scene files
  float fireKeySeen;          // FloatFlag: F pressed while able to fire; ring in world space
  float shotsLoaded;          // FloatFlag: shots loaded from a scene file; move twice per pass
};

// One of the eight animated model slots. The slot's mesh (`model`) is model-store record k
// and its `materialTextures` are that record's texture table (assets/ModelData.h). Fields marked
// "slots 1-2" or "slot 1" exist in every slot but only those slots use them.
struct ModelSlot {
  // Asset names.
  std::string modelPath;      // loaded model file, as typed or chosen
  float modelPathLength;      // character count of modelPath (the scene file stores it)
  TextureName skinTexture;    // the slot's own texture
  std::string skinPath;       // skin picture path
  float skinPathLength;       // its character count
  TextureName shinyTexture;   // shiny overlay texture ("Load Shiny")
  TextureName lightsTexture;  // lights overlay texture ("Load Lights")
  float modelLoaded;          // FloatFlag: the store record holds this slot's model; the
                              // scene reader clears it before reloading

  // Render switches, with the click counters of their page toggles.
  float slotShown;                 // FloatFlag: the slot is drawn
  float materialTexturesOn;        // FloatFlag: objects bind material textures; set by a model
                                   // load, cleared by a skin load
  float userSkinLoaded;            // FloatFlag: a skin was loaded since the last model load
  float reflect;                   // FloatFlag: sphere-mapped coordinates for the main draw
  float reflectClicks;             // click counter of "Reflect"
  float glass;                     // FloatFlag: additive blending for the main draw
  float glassClicks;               // click counter of "Glass Off"
  float shiny;                     // FloatFlag: draw the shiny overlay
  float shinyClicks;               // click counter of "Shiny On/Off"
  float lightsOverlay;             // FloatFlag: draw the lights overlay ("Lights On/Off")
  float lightsOverlayClicks;       // click counter of "Lights On/Off"
  float internalColoursOff;        // FloatFlag: on = no colour tracking, nearest filtering
  float internalColoursClicks;     // click counter of "Internal Colors Off"
  float textureCoordinates;        // FloatFlag: untextured objects send their coordinates
  float textureCoordinatesClicks;  // click counter of "Texture Co-ordinats"
  float disableLighting;           // FloatFlag: the slot is drawn unlit
  float disableLightingClicks;     // click counter of "Disable Lighting"
  float closeFog;                  // FloatFlag: close fog instead of the scene fog (slot 1)
  float closeFogClicks;            // click counter of "Close Fog" (slot 1)
  float starMode;                  // FloatFlag: drawn as a star sprite; Fire page "Star k"
  float starModeClicks;            // click counter of "Star k"

  // Transform.
  float rotation[3];       // degrees, X, Y, Z slider values
  float position[3];       // scene units
  float scale[3];          // slider values s; factor per axis 1 + 0.1 s
  float fade;              // 0..255, opacity x 100; below 68 no material colours
  float flipFamily;        // 0: "Flip Model Right" last, 2: "Flip Model Up"
  float flipRightState;    // 0, 2, 4, 6: quarter turns added to Y
  float flipUpState;       // 0, 2, 4, 6: quarter turns taken from X
  float spindleRotate[3];  // per-object cumulative rotation, degrees (slots 1-2)
  float spindlePan[3];     // per-object cumulative translation (slots 1-2)
  float skipFirst;         // objects not drawn at the start of the list (slots 1-2)
  float skipLast;          // objects not drawn at the end of the list (slots 1-2)

  // Page state and requests of the model page.
  float sliderMode;                  // 0 rotation, 2 position, 4 scale, 6 radial blur, 8 fade,
                                     // 10 spindle rotation, 12 spindle pan, 14 colour, 16 ambient
  float rotateSelected[2];           // FloatFlags: both on while "Rotate X,Y,Z" is chosen
  int32_t selectedMaterial;          // line selected in the material list
  float loadModelRequest;            // request: "Load Model" chooser; served by the slot's stage
  float loadSkinRequest;             // request: "Load Texture" chooser
  float loadShinyRequest;            // request: "Load Shiny"; served at once by the page
  float loadLightsRequest;           // request: "Load Lights"; served at once by the page
  float loadMaterialTextureRequest;  // request: "Load Texture Material"; served at once
  float builtInModelRequest;         // 2 x catalogue item, 0 when none; served by the stage
  float addOnPartRequest;            // request: "Add On Model" opens "Add Model Part" (slot 1)

  // Lights (the Settings page and the model page).
  float ambientLight[3];     // ambient and diffuse of light 1, 0..255 ("Ambiant Light")
  float colourLight[3];      // specular of light 1, 0..255 ("Colour Light")
  float slotLightOffset[3];  // slot light offset in 1/30 slider steps ("Single Model Light")
  float modelLightOn;        // FloatFlag: light 2 shines on this slot
  float modelLightClicks;    // click counter of the slot's "Model Light Selector" box

  // Break-up and explosion.
  float breakUpCounter;    // frames since break-up started; 2 or more tumbles the pieces
  float breakUpAngle;      // tumble angle, degrees
  float breakingUp;        // FloatFlag: exploded with break-up on
  float slotHit;           // FloatFlag: hit by a bullet; consumed by the explosion step
  float exploding;         // FloatFlag: the main explosion sprite runs
  int32_t explosionFrame;  // picture 0..14 of the main sprite (slot 1: also key fire)
  float explosionTimer;    // counts drawings of the sprite up to explosionSpeed / 6

  // Fire and motion-blur trail.
  float slotFireOn;        // FloatFlag: fire on this slot (Fire page "Model k")
  float slotFireClicks;    // its click counter
  float trailModelOn;      // FloatFlag: drawn into the motion-blur trail; keyed
  float trailModelClicks;  // its click counter

  // Bullets (the Bullets page's choices for this slot).
  float bulletChoiceRequest;      // 2, 4, 6, 8, 10: built-in bullet type to load; 0 none
  TextureName bulletTexture;      // bound while the slot's bullets are drawn
  std::string bulletModelPath;    // bullet mesh file, for the scene file
  float bulletModelPathLength;    // its character count
  std::string bulletTexturePath;  // bullet texture file, for the scene file
  float bulletTexturePathLength;  // its character count
  BulletRing bulletRing;          // the slot's 30 bullets

  // Flight recording.
  float flying;              // FloatFlag: the slot is being flown
  float flightPlaying;       // FloatFlag: the slot replays its MotionTrack
  float flightRecorded;      // FloatFlag: flown once; its replay restarts with other flights
  float flightHandedOver;    // FloatFlag: the sample count has become the replay length
  float flightStartHandled;  // FloatFlag: the first frame of the flight was handled
  float modelFlying;         // FloatFlag: the timeline leaves position and rotation alone
  float chaseShip;           // FloatFlag: the camera chases this slot
  float chaseShipClicks;     // click counter of "Chase Ship Off"
  float stopBanking;         // FloatFlag: no automatic banking while flown
  float stopBankingClicks;   // click counter of "Stop Model Banking"
};

// Values the eight slots share.
struct SlotsShared {
  float builtInModelChosen;         // FloatFlag: a catalogue model was picked; in scene files
  float manualYaw;                  // FloatFlag: "Manual Yaw Control" of "Model 1 "
  float manualYawClicks;            // its click counter
  TextureName starTexture;          // the star sprite of every slot in star mode
  TextureName whiteTexture;         // "Textures/white.jpg"
  TextureName flightWindowTexture;  // window in front of the eye while a slot is flown
  TextureName bannerTexture;        // "Textures/EndRecTemplate.jpg", the recording banner
  int32_t slot1ReplayLengthCopy;    // second copy of slot 1's replayLength kept by scene files
};

// ---- static model sets ------------------------------------------------------------------

// One grid of copies of a model. Its mesh is store record 9 or 10, with that record's
// material texture table.
struct StaticModelSet {
  std::string modelPath;        // loaded model file
  float modelPathLength;        // its character count
  TextureName skinTexture;      // the set's texture ("Load Texture" or the catalogue's)
  std::string skinPath;         // skin picture path
  float skinPathLength;         // its character count
  float setShown;               // FloatFlag: the set is drawn ("Hide Selection")
  float setCount;               // copies per axis ("Number of Models"); set 1's is also
                                // motionScale, set 2's turnScale (see below)
  float setRotation[3];         // degrees, slider values; keyed
  float setPosition[3];         // scene units; keyed
  float setSpacing[3];          // distance between copies / 3, per axis
  float setScale[3];            // slider values s; factor 1 + 0.1 s
  float reflect;                // FloatFlag: sphere-mapped coordinates
  float reflectClicks;          // its click counter
  float glass;                  // FloatFlag: additive main draw
  float glassClicks;            // its click counter
  float shiny;                  // FloatFlag: shiny overlay with slot 1's shinyTexture
  float shinyClicks;            // its click counter
  float internalColoursOff;     // FloatFlag: on = no colour tracking, nearest filtering
  float internalColoursClicks;  // its click counter
  float materialTexturesOn;     // FloatFlag: objects bind material textures
  float userSkinLoaded;         // FloatFlag: a texture was loaded for the set
  float builtInSetRequest;      // 2 x catalogue item; served by the stage at the first copy
  float loadSetModelRequest;    // request: "Load Models" chooser
  float loadSetSkinRequest;     // request: "Load Texture" chooser
};

// Values the two sets share (the "Static Models" page).
struct StaticSetsShared {
  float staticTextureCoordinates;        // FloatFlag: untextured objects send coordinates
  float staticTextureCoordinatesClicks;  // its click counter
  float selectedSet;                     // 4 = set 1, 2 = set 2
  float setSliderMode;                   // 0 rotation, 2 position, 3 spacing, 4 scale
};

// ---- add-on parts -----------------------------------------------------------------------

// A part drawn with slot 1's transform; its mesh (`partModel`) is store record 11 or 12.
struct AddOnPart {
  float partShown;          // FloatFlag: the part is drawn ("Set Visible")
  float partShownClicks;    // its click counter
  TextureName partTexture;  // the part's texture
  float partGlass;          // FloatFlag: additive draw ("Glass Off")
  float partGlassClicks;    // its click counter
  float partReflect;        // FloatFlag: sphere-mapped coordinates ("Reflect Off")
  float partReflectClicks;  // its click counter
  float partLoadRequest;    // request: "Load Model"; served at once by the dialog
  float partTextureTarget;  // FloatFlag: this part receives the next texture load
};

struct AddOnParts {
  AddOnPart parts[kAddOnPartCount];
  float selectedPart;        // 0 = part 1, 2 = part 2 ("Settings" radios)
  float partTextureRequest;  // request: "Load Texture"; served at once by the dialog
};

// ---- environment ------------------------------------------------------------------------

// A user file name kept for the scene file: the text and its character count as a float.
struct PathRecord {
  std::string path;  // as chosen
  float length;      // character count; the scene reader cuts the stored text to it
};

struct Environment {
  // Sky box.
  float skyBoxOn;      // FloatFlag: sky box drawn; the background-colour command clears it
  float skyBoxClicks;  // click counter of "SkyBox On / Off"
  float skyBoxType;    // 0 "Universe Of Stars", 2 "Plane Stars", 3..7 "Sky 1".."Sky 5"
  int32_t skyBoxSize;  // side length in scene units ("Input Size")
  TextureName skyBoxTextures[kSkySetCount][kSkyFaceCount];  // per set: front, back, bottom,
                                                            // top, left, right; sets 2 and 4
                                                            // use face 0 only
  float skyFaceRequest[kSkyFaceCount];  // requests: a face picture to choose, same face order
  float skyStyle[kSkyStyleCount];       // FloatFlags written by the set choice; the fourth is
                                        // cleared by the sky stage every frame

  // Planets, in the order Earth, Moon, Mars, Jupiter, Saturn, Venus.
  float planetShown[kPlanetCount];           // FloatFlag per planet
  float planetRotation[kPlanetCount][3];     // degrees, running angles; grow by planetSpin
  float planetSpin[kPlanetCount][3];         // slider values added to the rotation, scaled
  float planetKeyRotation[kPlanetCount][3];  // fixed angles used while planetKeyRotate is on
  float planetPosition[kPlanetCount][3];     // added to the base offset; grows by velocity
  float planetVelocity[kPlanetCount][3];     // slider values; x 20 per frame
  float planetFade[kPlanetCount];            // 0..100, opacity x 100
  TextureName planetTexture[kPlanetCount];   // the sphere's picture
  float planetKeyRotate;                     // FloatFlag: every planet uses planetKeyRotation
  float planetColour[3];                     // slider units; planet light ambient = colour x 0.02
  float earthCloudsOn;                       // FloatFlag: clouds and glow around Earth
  float earthCloudAngle;                     // degrees; + 0.01 per drawn frame
  TextureName earthCloudTexture;             // "Textures/EarthCloud1.jpg"
  TextureName earthGlowTexture;              // "Textures/Corona.jpg"
  TextureName saturnRingTexture;             // "Textures/Detail.jpg"
  float earthDetailRequest;                  // 2 detailed Earth, 4 plain Earth, 0 nothing pending
  float planetDetailOn;                      // FloatFlag: "Set Planet detail " is ticked
  float planetDetailClicks;                  // its click counter
  float selectedPlanet;                      // 2 Earth, 4 Moon .. 12 Venus; 0 none (page state)
  float planetSliderMode;  // 0 rotate, 2 velocity, 4 fade, 6 colour, 8 fog, 10 fog colour

  // Terrain.
  uint8_t heightMap[kHeightMapSize];  // 256 rows (z) of 256 samples (x); zero = flat
  TextureName mapTexture;             // stretched once over the terrain
  TextureName detailTexture;          // repeated 16 times on the second texture unit
  float terrainShown;                 // FloatFlag: terrain drawn and its requests served
  float terrainChoice;                // pending built-in terrain 2..12; the stage resets it to 0
  float terrainSelection;             // last terrain picked, same codes; in scene files
  float terrainPosition[3];           // offset; grows by terrainVelocity per drawn frame; keyed
  float terrainVelocity[3];           // "Move Map" slider values, units per frame
  float terrainRotation[3];      // degrees; + terrainSpin / 30 per frame; turns the sky box; keyed
  float terrainSpin[3];          // "Rotate Map" slider values
  float terrainScale[3];         // "Scale Map" slider values
  float terrainPlacement;        // 0, 2 or 3: vertical offset, set by the terrain choice
  float terrainHeightOffset;     // 0 or -100, added to the vertical scale
  float mapTextureUserSet;       // FloatFlag: the map texture came from the user
  float detailTextureUserSet;    // FloatFlag: the detail texture came from the user
  float heightMapUserSet;        // FloatFlag: the height map came from the user
  PathRecord mapTexturePath;     // the user's map texture
  PathRecord detailTexturePath;  // the user's detail texture
  PathRecord heightMapPath;      // the user's RAW height map
  float loadMapTextureRequest;   // request: "Load MapTexture"
  float loadMapDetailRequest;    // request: "Load Map Detail"
  float loadHeightMapRequest;    // request: "Load RAW Map"
  float multitextureOn;          // FloatFlag: terrain multitexturing wanted
  float multitextureClicks;      // click counter of "Multi Textured"
  float wireframeOn;             // FloatFlag: polygon mode lines
  float wireframeClicks;         // click counter of "Wireframe On/Off"
  float scaleMapMode;            // FloatFlag: the page sliders drive terrainScale
  float moveMapMode;             // FloatFlag: they drive terrainVelocity
  float rotateMapMode;           // FloatFlag: they drive terrainSpin
  float terrainFogSliders;       // FloatFlag: they drive terrainFogFar and terrainFogNear

  // Tunnel.
  float tunnelOn;              // FloatFlag: the tunnel is drawn; the page's creation sets it
  float tunnelClicks;          // click counter of "Tunnel On"
  float tunnelSpeed;           // phase step x 0.0002 per frame; keyed
  float tunnelTwist;           // shifts and swirls the texture; keyed
  float tunnelRotate;          // texture stretch; -30 or less selects the warp mapping; keyed
  float tunnelPosition[3];     // offset in hundreds of units; keyed
  float tunnelScale[3];        // scale of the tube; keyed
  float tunnelWrap[2];         // ring turn per row; 200 closes the ring; keyed
  float tunnelRadius[2];       // radius x 100 at the mouth; set by "Reset" and scene files
  float tunnelColour[3];       // drawing colour 0..1 (255 from "Reset" clamps to white)
  uint32_t tunnelColourRef;    // last colour picked in the colour dialog, 0x00BBGGRR
  float tunnelWarpMode;        // FloatFlag: warp mapping; derived from tunnelRotate each frame
  TextureName tunnelTexture;   // the tube's picture
  float tunnelTextureRequest;  // request: "Load Texture"
  float tunnelTypeRequest;     // 2 "Starfield 1", 4 "Warp"; 0 none
  float tunnelSliderMode;      // combo 1058: 0 speed/twist/rotate, 1 position, 2 scale, 3 wrap
  float tunnelPhase;           // running texture phase; never reset
};

// ---- effects ----------------------------------------------------------------------------

// The "Particles" page settings of one system: raw slider positions, scaled by the frame pass.
// The slider fields are keyed parameters of the timeline.
struct ParticleSettings {
  float on;                  // FloatFlag: the system is drawn ("Turn Particles k On")
  float onClicks;            // its click counter
  float simple;              // FloatFlag: point emitter instead of the textured one
  float simpleClicks;        // its click counter
  float particleFogOn;       // FloatFlag: particle fog ("Activate Fog")
  float particleFogClicks;   // its click counter
  float resetRequest;        // request: re-initialise the emitters at the next frame
  float count;               // slots of the active emitter ("Number of Particles"); a whole
                             // number, held as float for all three systems
  float rotation[3];         // degrees about X, Y, Z
  float drift[3];            // added to position x 0.02 each frame
  float position[3];         // placement x 0.2
  float spread[3];           // emitter origin x 0.001, spawn box - 0.01
  float gravityMax;          // gravity range maximum x 0.01
  float gravityY;            // gravity direction y x 0.01
  float gravityMin;          // gravity range minimum x 0.01
  float gravityX;            // gravity direction x x 0.01
  float gravityZ;            // gravity direction z x 0.01
  float colour[3];           // 0..255; colour start minimum = colour / 15 - 10
  float ageA;                // lifetime range start (0..200)
  float ageB;                // lifetime range end (0..200)
  float speed;               // time step = speed x 0.02
  float direction[3];        // x 0.01
  float directionSpread[3];  // x 0.01
  float size;                // particle size and point size
  float particleFogNear;     // fog start before scaling ("Particle Fog Start")
  float particleFogFar;      // fog end before scaling ("Particle Fog End")
  float clampOn;             // FloatFlag: attached to a model ("Clamp to Model k")
  float clampModel;          // 2 x model number (2 .. 16)
};

struct Effects {
  // Particle systems (the emitters themselves live outside the record).
  ParticleSettings particles[kParticleSystemCount];
  float particleControlled;          // 0, 2, 4: the system the "Particles" page edits
  float particleTextureRequest;      // request: "Load Texture" of the page
  TextureName particlePointTexture;  // "Textures/white.jpg", bound for the point emitters
  float particlesPageSeen;           // FloatFlag: the page has been shown once
  float particleResetValues[2][3];   // two vectors only "Reset" sets; keyed (channels 269-274)
  float particleResetExtras[9];      // nine system-1 values only "Reset", File New and start-up
                                     // set; stored in scene files, read by nothing else

  // Fire (the particle set itself lives outside the record).
  float fireOn;              // FloatFlag: master switch of the fire stage
  float fireClicks;          // click counter of "Turn Fire Off"
  float firePageSeen;        // FloatFlag: the Fire page has been opened once
  float firePosition[3];     // birth offset from the slot, 1/40 units; keyed
  float fireSpeed;           // time step control, -49..360; keyed
  float fireSize;            // billboard size control, 0..360; keyed
  float fireGravity[3];      // spread of the birth velocity per axis; keyed
  float fireColour[3];       // 0..255; keyed
  TextureName fireTexture;   // billboard picture
  float fireTextureRequest;  // request: "Load Texture"; served at once by the page

  // Explosions and break-up (settings on the "Bullets" page).
  float explosionSize;         // main sprite scale - 2, follow-ups - 1
  float explosionSpeed;        // a sprite steps at explosionSpeed / 6 drawings
  float breakUpOn;             // FloatFlag: an explosion makes the slot break up
  float breakUpClicks;         // its click counter
  float breakUpSpeed;          // tumble speed of the pieces ("Break Up Speed")
  float explosionType1;        // FloatFlag: sprites use explosionSequenceA
  float explosionType1Clicks;  // its click counter
  float explosionType2;        // FloatFlag: sprites use explosionSequenceB; wins over 1
  float explosionType2Clicks;  // its click counter
  float explosionType3;        // FloatFlag: follow-up bursts
  float explosionType3Clicks;  // its click counter
  float explosionDrift[3];     // "Explosion Position" sliders, -360..360
  float explosionOffset[3];    // added to every sprite; grows by drift x 0.02; never reset
  float testExplosion;         // FloatFlag: every shown slot explodes, nothing breaks up
  float testExplosionClicks;   // its click counter
  float fadeHold;              // FloatFlag: broken-up slots do not fade ("Enable Fade" off)
  float fadeHoldClicks;        // its click counter
  TextureName explosionSequenceA[kExplosionPictures];  // "Textures/Explode1..15.jpg"
  TextureName explosionSequenceB[kExplosionPictures];  // "Explosions/Exp1..15.jpg"

  float secondBurst;                    // FloatFlag: first follow-up burst runs
  int32_t secondBurstFrame;             // its picture 0..14
  float secondBurstTimer;               // its drawing counter
  float thirdBurst;                     // FloatFlag: second follow-up burst runs
  int32_t thirdBurstFrame;              // its picture 0..14
  float thirdBurstTimer;                // its drawing counter
  float keyFireBurst;                   // FloatFlag: a key-fire burst runs at slot 1
  float keyFireClicks;                  // "Key Fire" clicks since the last reset
  float keyFireRecording;               // FloatFlag: keyFireTable is being written
  float keyFireReplaying;               // FloatFlag: keyFireTable is being read
  int32_t keyFireIndex;                 // next table position; must stay below kKeyFireFrames
  double keyFireTable[kKeyFireFrames];  // keyFireBurst (0.0 or 2.0) per recorded frame

  // Bullets (the "Bullets" page; per-slot state is in ModelSlot).
  float bulletsOn;             // FloatFlag: the bullet pass runs
  float bulletsClicks;         // click counter of "Bullets Off"
  float bulletTarget;          // slot the page's choices apply to: <= 1 slot 1, 2..8
  float bulletModelRequest;    // request: "Load model"; served at once by the page
  float bulletTextureRequest;  // request: "Load Texture"; served at once by the page
  float bulletSpeed;           // added to a flying bullet per pass, plus 1
  float bulletSpeedCopy;       // second copy written with it; in scene files
  float hitTestMode;           // hit testing runs only at exactly 2.0

  // Collision (slotShape and bulletShape themselves live in the collision module).
  float collisionOn;    // FloatFlag: the collision switch; set at start-up
  float collisionSize;  // half size s of the eight slot shapes

  // Motion-blur trail ("Motion Blur" page).
  float motionTrailOn;        // FloatFlag: the trail runs; the page's creation sets it
  float trailMode;            // 2 "Motion Blur Settings", 4 "Colour Motion Blur"
  float trailFade;            // 0..360: quad alpha 0.9 - trailFade x 0.0025; <= 0 becomes 1
  float trailScroll;          // -360..360: texture offset x 0.01 along t
  float trailRate;            // 0..360: captures per second 100 - trailRate; >= 100 becomes 99
  int32_t trailCaptureRate;   // last captures-per-second value
  float trailTint[3];         // red, green, blue of the trail quad, 0..9
  TextureName trailTexture;   // the captured trail
  TextureName trailPicture;   // picture that replaces the trail models' skins
  float trailPictureLoaded;   // FloatFlag: trailPicture was chosen
  float trailPictureRequest;  // request: "Load Texture" of the page
  double trailLastCapture;    // seconds (tick count x 0.001) of the last capture

  // Radial blur of slot 1 (the model page's blur controls).
  float radialBlurOn;             // FloatFlag: the radial blur runs ("Blur On / Off")
  float radialBlurClicks;         // click counter of "Blur On / Off"
  float radialBlurPasses;         // copies = whole part of (passes + 5); keyed
  float radialBlurZoom;           // first inset = zoom x 0.05; keyed
  float radialBlurStrength;       // first alpha = strength x 0.0025 + 0.2; keyed
  float radialBlurColourOn;       // FloatFlag: radialBlurColour used, else (1, 3, 3)
  float radialBlurColour[3];      // 0..1 from "Color Blur"
  uint32_t radialBlurColourRef;   // last colour chosen with "Color Blur", 0x00BBGGRR
  TextureName radialBlurTexture;  // 256 x 256 capture of slot 1
};

// ---- lighting and fog -------------------------------------------------------------------

struct LightingFog {
  // Lights (the "Settings" page).
  float lightMode;                    // what the sliders edit: 2 environment, 4 spot, 6 model,
                                      // 8 single model, 10 separate earth light
  float environmentLightPosition[3];  // common offset of every slot light
  float spotLightOn;                  // FloatFlag: the spot light (light 0) shines
  float spotLightClicks;              // click counter of the hidden "SpotLights" box
  float spotFromBelow;                // 2 along +z ("Spot Light Top"), 4 along -z ("Bottom")
  float spotTarget;                   // 2, 4 .. 16: the slot the spot light belongs to
  float spotPosition[3];              // spot light position
  float modelLightChosen;       // FloatFlag: set with the model light toggles; scene files only
  float modelLightPosition[3];  // light 2 position, used doubled
  float singleModelLight;       // FloatFlag: the sliders edit one slot's light offset
  float lightOffsetSlot;        // 2, 4 .. 16: slot whose offset the sliders edit
  int32_t lightSlotIndex;       // 2, 4 .. 16: slot last picked in the model light selector
  float earthLightPosition[3];  // "Seperate Easrth Light" position; keyed

  // Fog. The particle fogs are in ParticleSettings, the close fog per slot.
  float terrainFogOn;        // FloatFlag: terrain and model fog ("Fog Off" button)
  float terrainFogClicks;    // its click counter
  float terrainFogNear;      // start / 500
  float terrainFogFar;       // (end - 10000) / 500
  float planetFogOn;         // FloatFlag: fog on the planets ("Planet Fog")
  float planetFogColour[3];  // 0..255
  float planetFogNear;       // start / (cameraDepth x 5000)
  float planetFogFar;        // end, scaled the same way plus 10000
  float fireFogOn;           // FloatFlag: the fire stage's own fog
  float fireFogClicks;       // click counter of the Fire page's "Activate Fog"
  float fireFogNear;         // scaled by cameraDepth x 5000
  float fireFogFar;          // scaled by cameraDepth x 5000, plus 10000
  float tunnelFogOn;         // FloatFlag: fog in the tunnel ("Fog On / Off")
  float tunnelFogClicks;     // its click counter
  float tunnelFogFar;        // end x 500 + 10000; slider 1014 of the Tunnel page
};

// ---- camera and navigation --------------------------------------------------------------

struct Quaternion {
  float w, x, y, z;
};

// The one camera.
struct SceneCamera {
  float maxPitchStep;      // largest pitch change per changePitch call
  float maxHeadingStep;    // largest heading change per changeHeading call
  float headingDegrees;    // rotation about y
  float rollDegrees;       // rotation about z, driven by the yaw keys
  float pitchDegrees;      // rotation about x
  float velocity;          // distance moved along the direction per applyCamera
  Quaternion headingQuat;  // rebuilt from the angles by every applyCamera
  Quaternion rollQuat;
  Quaternion pitchQuat;
  float position[3];   // px, py, pz; keyed (channels 98-100)
  float direction[3];  // dx, dy, dz: unit direction x velocity, per applyCamera
};

// Navigation state. slot1Position and slot1Rotation, which the mouse pans and spins, are
// slots[0].position and slots[0].rotation.
struct CameraNavigation {
  // Keyboard.
  float forwardSpeed;      // set by W, S and the up and down arrows
  float strafeSpeed;       // set by A and D
  float strafeMode;        // FloatFlag: the last movement key was A or D
  float yawRate;           // roll change per frame, set by Z and X
  float rollResetRequest;  // request: changeRoll sets the roll to 0
  float movementSpeed;     // Settings page "Movement Speed", 0..100
  float yawSpeed;          // Settings page "Yaw Speed", 0..100
  float rollQuadrant;      // 0, 2 .. 7: quarter of a turn the roll is in

  // Mouse.
  float mouseHeadingInput;  // turn per frame accumulated by a left drag
  float mousePitchInput;
  float freeTurning;  // FloatFlag: keys, mouse and flights steer heading and pitch;
                      // off: the Camera Control sliders set them
  float spinX;        // last mouse motion mapped to spin
  float spinY;
  uint8_t dragging;         // 1 while a button drag runs
  uint8_t rightButtonDown;  // 1 while the right button is down
  int32_t lastMouseX;       // client pixels
  int32_t lastMouseY;

  // Requests and derived values of applyCamera.
  float cameraResetRequest;  // request: position, heading and pitch to 0
  float cameraDepthRequest;  // request: pz to -50
  float cameraDepthServed;   // FloatFlag: the Background page's mark that it was served
  float savePoseRequest;     // request: copy the pose into flightStartPose
  float restorePoseRequest;  // request: restore it and stop forward motion
  float flightStartPose[5];  // px, py, pz, heading, pitch
  float cameraDepth;         // dz + velocity - pz, refreshed by every applyCamera
  float cameraOffset[3];     // ox, oy, oz added to the final translation; Camera Control
  float cameraFacing[2];     // negated heading and pitch, refreshed by every applyCamera
  float skyBoxFollows;       // FloatFlag: the sky box turns with the camera
  float skyBoxTurn[2];       // sky box rotation, degrees
  float skyBoxTurnBase[2];   // camera angles the turn is measured from

  // Camera recording and the "Camera Control" dialog. The path is cameraTrack() below.
  float cameraRecording;       // FloatFlag: the camera path is being recorded
  float cameraPlaying;         // FloatFlag: the camera path replays
  float cameraHandedOver;      // FloatFlag: the sample count has become replayLength
  float manualCameraActive;    // FloatFlag: a camera recording started in this scene
  float playModelsWithCamera;  // FloatFlag: recordings restart the flown slots' replays
  float playModelsClicks;      // click counter of the hidden "Play Models" box
  float slidersMoved;          // FloatFlag: a slider moved since the last recording
  float rewindTimelineOnLoop;  // FloatFlag: each camera loop rewinds the timeline; never cleared
  float cameraSliderHeading;   // "Move Camera left/right", degrees; keyed
  float cameraSliderPitch;     // "Move Camera Up/Down", degrees; keyed
};

// ---- export settings --------------------------------------------------------------------

struct ExportSettings {
  int32_t videoFrameRate;    // frames per second handed to the writer
  int32_t videoPresetIndex;  // resolution preset 0..10 of the desk
  int32_t videoManualSize;   // 2 after the desk's width or height was edited, else 0
  int32_t videoManualWidth;  // pixels typed on the desk
  int32_t videoManualHeight;
  int32_t videoManualFps;        // frame rate typed on the desk; only with a manual size
  float videoFrameCountOn;       // FloatFlag: the desk's "Number of Frames" was edited
  float videoFrameCount;         // the number typed there
  float videoDisplayOff;         // FloatFlag: render without painting while writing
  float videoDisplayToggle;      // click counter of "Turn On/Off Display"
  float videoDeskRequest;        // request: create the "Video Clip Desk" next frame
  float videoDeskOpen;           // FloatFlag: the desk exists and is in use
  float videoExporting;          // FloatFlag: frames are being recorded; the desk stays hidden
  float settingsFrameCount;      // frames of the last camera recording ("Number of frames
                                 // in sequence")
  float settingsFrameCountCopy;  // copy taken by each export
  int32_t bitmapPixelsPerMetre;  // resolution written into exported bitmap headers
};

// ---- view and window --------------------------------------------------------------------

struct ViewWindow {
  void* renderContext;  // the view's GL context; null before creation and after destruction
  int32_t clientWidth;  // last client size from a size message, pixels
  int32_t clientHeight;
  float reprojectRequest;    // FloatFlag: next frame applies viewport and projection again
  float nearPlaneRequest;    // FloatFlag: the same, raised by the settings dialog
  float nearPlaneClose;      // FloatFlag: off near 11.0, on near 1.0
  float nearPlaneClicks;     // click counter of "Set Display Near/Far"
  float antiAliasOn;         // FloatFlag: accumulation anti-aliasing on
  float antiAliasClicks;     // click counter of "Set Anti-Aliasing"
  int32_t antiAliasMode;     // 2 while the user has anti-aliasing on, else 0
  int32_t antiAliasSamples;  // passes chosen on the Background page: 4, 8, 16, 32
  int32_t antiAliasPasses;   // passes of the current frame
  // multisampleAvailable and multisampleFormat are process-wide: render/FrameTarget.h.
  uint32_t backgroundColor;  // last chosen background colour, 0x00BBGGRR
  float backgroundRed;       // the same as 0..1, also a fog colour
  float backgroundGreen;
  float backgroundBlue;
  float keyframesDialogCreated;  // FloatFlag: the keyframes dialog was created at the first frame
  float multitextureReady;       // FloatFlag: multitexturing in force this frame
  float startupFrameCounter;     // 1, 2, 3 in the first frames, then holds 6

  // Asset loading switches, set by each loading site right before it loads.
  float pictureAbsolutePath;      // FloatFlag: the picture loader takes the path unchanged
  float chooserUsed;              // FloatFlag: a file chooser has been shown
  int32_t textureSideExtraPower;  // added to floor(log2(size)) for picture texture sides

  // Open modeless windows, null while closed.
  WindowRef splashWindow;               // the splash of the start-up
  WindowRef controlDeck;                // the open "Control Deck", or null
  WindowRef deckPages[kDeckPageCount];  // its pages, in tab order
  WindowRef keyframesDialog;            // the open "Keyframes" dialog, or null
  WindowRef cameraControlDialog;        // the open "Camera Control" dialog, or null
  WindowRef videoClipDesk;              // the open "Video Clip Desk" (videoDesk), or null
  WindowRef addModelPartDialog;         // the newest "Add Model Part" dialog, or null
};

// ---- the record -------------------------------------------------------------------------

struct SceneState {
  KeyframeTable keyframes;

  // Timeline, built-in sequences and scene files.
  bool timelinePlaying;           // the timeline plays; the frame draws through the timeline frame
  float timelineDrivesCamera;     // FloatFlag: the keyed camera position overrides the camera
  float chainingOff;              // FloatFlag: the timeline end and camera loop raise no requests
  float demoOff;                  // FloatFlag: sequence chaining off for the rest of the run
  float nextSequenceRequest;      // request: load numbered sequence sequenceNumber next frame
  float sequenceNumber;           // numbered sequence to load next; the requester adds 1
  int32_t sequencesBlocked;       // 2 after an instant camera recording; requests dropped
  float listedSequenceSelection;  // item picked in "Select Sequences", 1..13
  float listedSequencesStarted;   // FloatFlag: a listed sequence was loaded in this run
  float showDemo;                 // registry "ShowDemo"; <= 1 the demo plays at start-up
  float showDemoClicks;           // click counter of the Settings dialog's "Demo On"
  float loadCounter;              // decides after a scene read whether the timeline plays
  float sceneVersion;             // format version of the last scene read; 13 on saving

  MotionTrack motionTracks[kMotionTrackCount];  // slots 1..8, then the camera
  FlightPath flightPaths[kFlightPathCount];     // one per slot

  ModelSlot slots[kModelSlotCount];
  SlotsShared slotsShared;
  StaticModelSet staticSets[kStaticSetCount];
  StaticSetsShared staticSetsShared;
  AddOnParts addOnParts;
  Environment environment;
  Effects effects;
  LightingFog lighting;
  SceneCamera camera;
  CameraNavigation navigation;
  ExportSettings exportSettings;
  ViewWindow view;
};

// ---- aliases ----------------------------------------------------------------------------

// The W, S, A, D and banking divisors are the static sets' "Number of Models": typing a count
// for set 1 also changes how far the camera moves. One field, two names.
inline float& motionScale(SceneState& scene) {
  return scene.staticSets[0].setCount;
}
inline float& turnScale(SceneState& scene) {
  return scene.staticSets[1].setCount;
}

// The camera path is the last motion track, after the eight slots' tracks.
inline MotionTrack& cameraTrack(SceneState& scene) {
  return scene.motionTracks[kCameraTrack];
}

// Allocates the record zero-filled with the construction values in place. Takes one made
// ahead by prepareSceneStates when there is one (waiting for it if it is still being made).
std::unique_ptr<SceneState> makeSceneState();

// Makes `count` records on a second thread, for the next calls of makeSceneState. Filling
// the record's pages costs tens of milliseconds; the desktop's start-up needs two records
// (the view's and a scene open's scratch) and meanwhile spends as long in its windows.
void prepareSceneStates(int count);

// Lets go of the records made ahead that nobody took, once the start-up is over.
void dropPreparedSceneStates();

}  // namespace vantorix
