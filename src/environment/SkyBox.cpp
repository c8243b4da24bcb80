/*
 * Draws the background sky box and handles the page controls that choose its picture set, its face
 * pictures and its size. skySetIndex turns the stored skyBoxType into a set index. The set and a
 * face give a texture slot; single-texture sets use one slot for all six faces. DrawSkyBox builds
 * the six faces from the kFaceQuads table around a shifted centre, skipping any face whose
 * flattened box lies outside the view. Face picture requests set here are served later, in a fixed
 * order, by serveSkyFaceRequests.
 */
#include "environment/SkyBox.h"

#include <GL/gl.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

#include "assets/PictureTexture.h"
#include "render/Camera.h"
#include "render/FileRequest.h"
#include "render/FrameContext.h"
#include "render/ViewCulling.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

#ifndef GL_CLAMP_TO_EDGE
// The GL 1.2 constant, defined here for GL headers that lack it.
#define GL_CLAMP_TO_EDGE 0x812F
#endif

namespace vantorix {

namespace {

constexpr int kUniverseOfStars = 0;
constexpr int kPlaneStars = 1;
constexpr int kSky2 = 3;
// Example: size 1000 at centre 0 gives corners from -400 to 600 on each axis.
constexpr float kBoxShift = 100.0f;  // the box is off-centre by this much on every axis

const char* const kSkyFaceFilter = "SkyBox Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||";

// One quad of the box: the axis it is flat on and at which end, the two axes its corners run
// along, and per corner which end of each of those axes it sits at plus its (s, t).
struct FaceCorner {
  // 1 takes the high end of that axis and 0 the low end; s and t are the corner's texture
  // coordinates.
  int uHigh, vHigh;
  float s, t;
};
struct FaceQuad {
  int flatAxis;
  int flatHigh;
  int uAxis, vAxis;
  FaceCorner corners[4];
};

constexpr int kX = 0, kY = 1, kZ = 2;

// Indexed by SkyFace order. Example: the front's first corner (1, 0) lies at high x, low y, low z
// and takes texture coordinate (1, 0).
const FaceQuad kFaceQuads[kSkyFaceCount] = {
    {kZ, 0, kX, kY, {{1, 0, 1, 0}, {1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0, 0, 0}}},  // front
    {kZ, 1, kX, kY, {{0, 0, 1, 0}, {0, 1, 1, 1}, {1, 1, 0, 1}, {1, 0, 0, 0}}},  // back
    {kY, 0, kX, kZ, {{0, 0, 1, 0}, {0, 1, 1, 1}, {1, 1, 0, 1}, {1, 0, 0, 0}}},  // bottom
    {kY, 1, kX, kZ, {{1, 0, 0, 1}, {1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}}},  // top
    {kX, 0, kY, kZ, {{1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}}},  // left
    {kX, 1, kY, kZ, {{0, 0, 0, 0}, {0, 1, 1, 0}, {1, 1, 1, 1}, {1, 0, 0, 1}}},  // right
};

// Face requests are served in this order, not in face order.
constexpr int kRequestOrder[kSkyFaceCount] = {kSkyFront, kSkyBack, kSkyLeft,
                                              kSkyRight, kSkyTop,  kSkyBottom};

// These sets use one picture for every face.
bool isSingleTextureSet(int set) {
  return set == kPlaneStars || set == kSky2;
}

// Single-texture sets map every face to slot 0, so a picture loaded for any one face replaces all
// six.
int textureFace(int set, int face) {
  return isSingleTextureSet(set) ? 0 : face;
}

void drawFaceQuad(const FaceQuad& quad, const float low[3], const float high[3]) {
  glBegin(GL_QUADS);
  for (const FaceCorner& corner : quad.corners) {
    float at[3];
    // The flat axis is the same for all four corners; only the u and v axes vary per corner.
    at[quad.flatAxis] = quad.flatHigh ? high[quad.flatAxis] : low[quad.flatAxis];
    at[quad.uAxis] = corner.uHigh ? high[quad.uAxis] : low[quad.uAxis];
    at[quad.vAxis] = corner.vHigh ? high[quad.vAxis] : low[quad.vAxis];
    glTexCoord2f(corner.s, corner.t);
    glVertex3f(at[0], at[1], at[2]);
  }
  glEnd();
}

// Squashing the box onto the face's plane makes the view test judge that face alone, not the whole
// box.
MeshBox faceBox(const FaceQuad& quad, const float low[3], const float high[3]) {
  MeshBox box;
  for (int axis = 0; axis < 3; ++axis) {
    box.low[axis] = low[axis];
    box.high[axis] = high[axis];
  }
  const float flat = quad.flatHigh ? high[quad.flatAxis] : low[quad.flatAxis];
  box.low[quad.flatAxis] = flat;
  box.high[quad.flatAxis] = flat;
  box.empty = false;
  return box;
}

// Projection x model-view as the next draw takes them.
void currentClipFromModel(float clipFromModel[16]) {
  // Must be read after the camera and rotations are applied, so the cull test sees the same
  // transform as the draw.
  float projection[16], modelView[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  multiplyMatrices(projection, modelView, clipFromModel);
}

void loadSkyFacePicture(SceneState& scene, int face, const std::string& fileName) {
  const int set = skySetIndex(scene.environment.skyBoxType);
  // A skyBoxType that names no set loads nothing.
  if (set < 0) return;
  scene.view.pictureAbsolutePath = kFlagOn;
  LoadPictureTexture(fileName, skyFaceTexture(scene.environment, set, face), true);
}

}  // namespace

int skySetIndex(float skyBoxType) {
  // Every value up to 1, including 0 and negatives, means the universe-of-stars set; other values
  // must match a set's code, or give -1.
  if (skyBoxType <= 1.0f) return kUniverseOfStars;
  for (int set = kUniverseOfStars + 1; set < kSkySetCount; ++set) {
    if (selectorIs(skyBoxType, skyBoxTypes::kTypeOfSet[set])) return set;
  }
  return -1;
}

TextureName& skyFaceTexture(Environment& environment, int set, int face) {
  // Returns a reference into the environment, so a load through it replaces the slot's texture in
  // place.
  return environment.skyBoxTextures[set][textureFace(set, face)];
}

void DrawSkyBox(const Environment& environment, float cx, float cy, float cz, float width,
                float height, float length) {
  const int set = skySetIndex(environment.skyBoxType);
  if (set < 0) return;
  // The box is centred on (cx, cy, cz) moved by kBoxShift on every axis.
  const float low[3] = {cx - width / 2 + kBoxShift, cy - height / 2 + kBoxShift,
                        cz - length / 2 + kBoxShift};
  const float high[3] = {cx + width / 2 + kBoxShift, cy + height / 2 + kBoxShift,
                         cz + length / 2 + kBoxShift};
  float clipFromModel[16];
  currentClipFromModel(clipFromModel);
  glEnable(GL_TEXTURE_2D);
  // A face wholly outside the view is not drawn, so its picture is not bound either: a
  // picture read at its first use is read when its face first comes into view. A frame
  // shows one to three of the six, and each face is 16 MB of texels to make.
  bool lastFaceBound = false;
  for (int face = 0; face < kSkyFaceCount; ++face) {
    lastFaceBound = !boxOutsideView(faceBox(kFaceQuads[face], low, high), clipFromModel);
    if (!lastFaceBound) continue;
    bindPictureTexture(environment.skyBoxTextures[set][textureFace(set, face)]);
    // Clamping to the edge keeps the face borders from sampling texels from the opposite edge,
    // which would show as seams.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    drawFaceQuad(kFaceQuads[face], low, high);
  }
  // The box leaves the last face's texture bound, as it always has, whether it showed or not.
  if (!lastFaceBound) {
    // A plain glBindTexture, not bindPictureTexture, so the name is bound without passing through
    // the picture-binding path.
    glBindTexture(GL_TEXTURE_2D,
                  environment.skyBoxTextures[set][textureFace(set, kSkyFaceCount - 1)]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
}

std::vector<TextureName> skyBoxPicturesShown(const Environment& environment) {
  const int set = skySetIndex(environment.skyBoxType);
  // An empty list when the box is off or the type names no set; otherwise always six entries,
  // repeating one name for single-texture sets.
  if (!flagOn(environment.skyBoxOn) || set < 0) return {};
  std::vector<TextureName> names;
  for (int face = 0; face < kSkyFaceCount; ++face) {
    names.push_back(environment.skyBoxTextures[set][textureFace(set, face)]);
  }
  return names;
}

void runSkyStage(FrameContext& frame) {
  Environment& env = frame.scene.environment;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
  applyCamera(frame);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glEnable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glColor3f(1.0f, 1.0f, 1.0f);
  // The box turns with the terrain rotation, about X, then Y, then Z.
  glRotatef(env.terrainRotation[0], 1.0f, 0.0f, 0.0f);
  glRotatef(env.terrainRotation[1], 0.0f, 1.0f, 0.0f);
  glRotatef(env.terrainRotation[2], 0.0f, 0.0f, 1.0f);
  if (flagOn(env.skyBoxOn)) {
    const float size = static_cast<float>(env.skyBoxSize);
    DrawSkyBox(env, 0.0f, 0.0f, 0.0f, size, size, size);
  }
  // Style 3's flag is cleared on every frame this stage runs.
  env.skyStyle[3] = kFlagOff;
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
}

void serveSkyFaceRequests(FrameContext& frame) {
  SceneState& scene = frame.scene;
  // Each face's flag is handed to serveFileRequest; a chosen file name is loaded into the current
  // set's slot for that face.
  for (const int face : kRequestOrder) {
    serveFileRequest(
        frame, scene.environment.skyFaceRequest[face], kSkyFaceFilter, ChooserKind::Picture,
        [&scene, face](const std::string& fileName) { loadSkyFacePicture(scene, face, fileName); });
  }
}

void chooseSkySet(SceneState& scene, int item) {
  if (item < 0 || item >= kSkySetCount) return;
  Environment& env = scene.environment;
  env.skyBoxOn = kFlagOn;
  env.skyBoxType = skyBoxTypes::kTypeOfSet[item];
  // Items past the last style all light the last style.
  const int styleOn = item < kSkyStyleCount - 1 ? item : kSkyStyleCount - 1;
  for (int style = 0; style < kSkyStyleCount; ++style) {
    env.skyStyle[style] = style == styleOn ? kFlagOn : kFlagOff;
  }
}

void clearToBlack() {
  // Sets only the clear colour; nothing is cleared here.
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

void requestSkyFace(SceneState& scene, SkyFace face) {
  // Faces outside 0..kSkyFaceCount-1 are ignored.
  if (face < 0 || face >= kSkyFaceCount) return;
  scene.environment.skyFaceRequest[face] = kFlagOn;
}

bool toggleSkyBox(SceneState& scene) {
  Environment& env = scene.environment;
  clickToggle(env.skyBoxOn, env.skyBoxClicks);
  // Returns the state after the click.
  return flagOn(env.skyBoxOn);
}

bool typeSkyBoxSize(SceneState& scene, const std::string& text) {
  if (text.empty()) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  // strtoll skips leading white space, so " 12" is accepted.
  const long long value = std::strtoll(begin, &end, 10);
  // The whole text must be a number: "12a" is refused, and so is a value too large for long long.
  if (end == begin || *end != '\0' || errno == ERANGE) return false;
  // Values outside 32-bit int range, such as 3000000000, are refused and the size is left
  // unchanged.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return false;
  scene.environment.skyBoxSize = static_cast<int32_t>(value);
  return true;
}

}  // namespace vantorix
