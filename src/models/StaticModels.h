// Static model sets: two grids of N x N x N copies of one model each, drawn after the model
// slots, with the "Static Models" page's catalogue and file requests.
//
// Set 0 shows store record 9 and set 1 record 10, each with that record's texture table. Every
// copy is drawn separately in immediate mode with its full state set-up, so the cost grows
// with N^3. Drawing needs a current GL context; so do the loads (the texture uploads).
#pragma once

namespace vantorix {

// "Number of Models": copies per axis a set may have. The grid is N^3 copies, each drawn with
// its own state set-up, so the count is held to what still draws in reasonable time; typed
// values and values read from scene files alike.
constexpr float kMaxSetCount = 25.0f;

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
// off and lighting on. Draws nothing without a model store. Every copy applies the camera,
// but copies that cannot change a pixel are not drawn: those wholly outside the view, and
// unblended copies placed exactly where the copy drawn before them stood.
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

// ---- "Static Models" page (no GL) ----------------------------------------------------------
// Every handler works on the set selectedSet names (4 set 1, 2 set 2) and changes nothing
// while it names neither.

// The set (0..1) the page edits, or -1.
int selectedSetIndex(const SceneState& scene);

// Page creation: the selected set is shown; its "Shiny" box and the "Texture Co-ordinats"
// box count one click when their switch is on; the "Internal Colors" counters of set 1 and
// then set 2 are matched to their switches, so the button goes on showing set 2's state.
void openStaticModelsPage(SceneState& scene);

// The set combo: item 0 "Static Model 1", item 1 "Static Model 2" (which also shows set 2,
// even where the menu hid it). Either way the "Shiny" box's counter follows the set's switch.
void chooseStaticSet(SceneState& scene, int item);

// The catalogue combo, items 1 ("Blocks") to 7 ("Tubes"): asks for 2 x item. Set 2's combo
// offers items 1 to 6; item 7 there, item 0 "Select a Model" and anything else change nothing.
void chooseSetCatalogueItem(SceneState& scene, int item);

// "Load Models": the model chooser, and the set's loaded texture is no longer the user's.
void requestSetModel(SceneState& scene);
// "Load Texture": the texture chooser.
void requestSetSkin(SceneState& scene);

// The four radios: setSliderMode 0 rotation, 2 position, 3 spacing, 4 scale.
void chooseSetSliderMode(SceneState& scene, float mode);
// The three fields the sliders edit: the selected set's triple of setSliderMode; null when
// the page has no set or the mode names no triple.
float* setSliderFields(SceneState& scene);
// A whole number typed into the box of slider `axis` (0..2) becomes that field of the triple.
// Returns whether it was stored (the page then moves the slider).
bool typeSetSliderValue(SceneState& scene, int axis, int value);

// "Number of Models": the typed whole number, held to 0..kMaxSetCount, becomes the set's count.
void typeSetCount(SceneState& scene, int count);

// A "Number of Models" as a set may hold it: within 0..kMaxSetCount; a NaN is the start-up 1.
float heldSetCount(float count);

// The button toggles of the selected set. Each returns the caption the button shows now:
// "Internal Colors On" / "Internal Colors Off" (its counter runs the other way: the first
// click switches internalColoursOff off), "Textured" / "Reflect", "Glass On" / "Glass Off".
const char* clickSetInternalColours(SceneState& scene);
const char* clickSetReflect(SceneState& scene);
const char* clickSetGlass(SceneState& scene);

// The captions for switches as they stand (page creation and a reopened scene). The
// "Internal Colors" button shows set 2's switch whichever set is selected, as on creation;
// "Reflect" and "Glass" keep their own texts until their switch is on.
const char* internalColoursCaption(const SceneState& scene);
const char* reflectCaption(const SceneState& scene);
const char* glassCaption(const SceneState& scene);

}  // namespace vantorix
