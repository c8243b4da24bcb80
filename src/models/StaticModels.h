// Static model sets: two grids of N x N x N copies of one model each, drawn after the model
// slots, with the "Static Models" page's catalogue and file requests.
//
// Set 0 shows store record 9 and set 1 record 10, each with that record's texture table. Every
// copy is drawn separately in immediate mode with its full state set-up, so the cost grows
// with N^3. Drawing needs a current GL context; so do the loads (the texture uploads).
#pragma once

namespace vantorix {

struct SceneState;
struct ModelStore;
struct FrameContext;
class Shell;

// The grid of set `set` (0..1): nothing while setShown is off or setCount is not above 0.
// Copy (i, j, k) is turned by setRotation, moved by (i, j, k) x setSpacing x 3 + setPosition
// (less 200 on x, plus 600 on y) and scaled by 1 + 0.1 setScale; the skin is bound, the glass
// and shiny modes and the fog follow the set's switches. The catalogue request is served at
// the first copy (from the program's folder), so it waits until the set is shown with a
// count of at least 1. Starts and ends with texture generation off; leaves fog and blending
// off and lighting on. Draws nothing without a model store.
void DrawStaticSet(FrameContext& frame, int set);

// The model of set `set` as the grid draws one copy: every object; textured objects enable
// texturing and, when `bindMaterialTextures` and the set's materialTexturesOn are both on,
// bind their material's texture; untextured objects take their material colour and, while
// staticTextureCoordinates and the set's userSkinLoaded are on, their own coordinates.
void DrawStaticSetMesh(const SceneState& scene, const ModelStore& store, int set,
                       bool bindMaterialTextures);

// Whether the catalogue code (2 x item) is one that set `set` offers: set 0 offers 2..14,
// set 1 2..10. Any other code stays in builtInSetRequest for good.
bool staticSetOffersCode(int set, float code);

// Serves builtInSetRequest of set `set` when it holds a code the set offers: clears it, sets
// the row's switches, loads the row's model (and its texture, where the row names one) by the
// catalogue's relative names from the current directory. Material textures are not built.
// Returns whether a request was served.
bool ServeBuiltInSetRequest(SceneState& scene, ModelStore& store, Shell& shell, int set);

// The two choosers of set `set`, served whether or not it is shown: "Load Models" (3DS, only
// on OK; binds the material textures) and "Load Texture" (the skin). Ends with texture
// generation off.
void ServeStaticSetFileRequests(FrameContext& frame, int set);

}  // namespace vantorix
