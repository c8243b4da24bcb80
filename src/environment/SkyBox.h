// SkyBox: the textured cube drawn behind everything else, its seven built-in sets and the
// face pictures the user swaps in.
//
// The box stands in world space around the origin (shifted by +100 on every axis), turned with
// the terrain's rotation; the camera's position does not move it, so its sheer size (50
// million units by default) is what keeps it out of reach. Faces are indexed as in
// `skyBoxTextures` and `skyFaceRequest`: front (z low), back, bottom, top, left, right.
// "Plane Stars" and "Sky 2" show one texture, kept at face index 0, on every face.
//
// The drawing, the face loads and clearToBlack need a current GL context; the page's
// controls (chooseSkySet, requestSkyFace, toggleSkyBox, typeSkyBoxSize) only write fields.
#pragma once

#include <vector>

#include <cstdint>
#include <string>

namespace vantorix {

struct Environment;
struct FrameContext;
struct SceneState;

using TextureName = uint32_t;

enum SkyFace { kSkyFront, kSkyBack, kSkyBottom, kSkyTop, kSkyLeft, kSkyRight };

// Set index into `skyBoxTextures` for a `skyBoxType` value: 1 or less is "Universe Of Stars"
// (0), 2 "Plane Stars" (1), 3 to 7 "Sky 1" to "Sky 5" (2 to 6). Any other value names no set
// and -1 comes back: no box is drawn and face pictures have nowhere to go.
int skySetIndex(float skyBoxType);

// The texture a face of `set` shows (the shared one for the single-texture sets).
TextureName& skyFaceTexture(Environment& environment, int set, int face);

// Draws the box of the current set spanning centre +- size / 2 (+100) on each axis, one quad
// per face, each face's texture clamped to its edges. Turns texturing on and binds the face
// textures; sets no other state. A face wholly outside the view is neither drawn nor bound
// (see bindPictureTexture: a picture waiting for its first use stays waiting); the last
// face's texture is left bound either way.
void DrawSkyBox(const Environment& environment, float cx, float cy, float cz, float width,
                float height, float length);

// The textures the sky stage may bind for the environment as it stands, in drawing order;
// none while the box is off.
std::vector<TextureName> skyBoxPicturesShown(const Environment& environment);

// The sky stage of a frame: identity, no colour tracking, no lighting, the camera, then
// texturing on, texture generation off, blending and depth test on, white, the terrain's
// rotation, the box when `skyBoxOn`. Clears the fourth `skyStyle` switch. Leaves lighting on
// and blending off.
void runSkyStage(FrameContext& frame);

// Each raised face request, in the order front, back, left, right, top, bottom: clears it,
// asks for a picture and loads it (path taken as given) into that face of the current set.
// A cancelled or unreadable choice leaves the face as it was.
void serveSkyFaceRequests(FrameContext& frame);

// ---- Background page ----------------------------------------------------------------------

// What the "Input Size" box shows when the page is made: the page's own starting value, which
// is also the usual size, whatever the scene holds.
constexpr int32_t kSizeBoxStart = 50000000;

// The "Sky Box Selection" combo: item 0..6 picks the set, turns the box on (the "SkyBox On /
// Off" mark is left as it is) and records the style switches. Other items are ignored. The
// caller then makes the clear colour black with the view's context current (clearToBlack).
void chooseSkySet(SceneState& scene, int item);
void clearToBlack();

// "Front", "Back", "Top", "Bottom", "Left", "Right": the face's picture is chosen next frame.
void requestSkyFace(SceneState& scene, SkyFace face);

// "SkyBox On / Off": the click-counter toggle of skyBoxOn. Returns whether the box is ticked.
bool toggleSkyBox(SceneState& scene);

// "Input Size": a signed whole number that fits 32 bits becomes skyBoxSize (0 shows no box).
// Anything else (an empty box while typing, letters, too many digits) changes nothing and
// returns false.
bool typeSkyBoxSize(SceneState& scene, const std::string& text);

}  // namespace vantorix
