// What the controls of the eight model pages do to the scene, as plain functions over the
// SceneState and the slot (0..7) the page edits. The pages (ModelPage.h) only turn clicks into
// these calls and show what they return; every change here appears in the next frame.
//
// Sections:
//   slider modes     the nine triples the three sliders drive, slider moves, typed values
//   switches         toggle check boxes and the labelled push buttons, with their counters
//   buttons          flips, object range, loads, catalogue, material list, flight, camera, blur
//   page creation    what creating a page does to its slot
#pragma once

namespace vantorix {

struct SceneState;
class Shell;

constexpr int kPageSliderCount = 3;

// ---- slider modes -----------------------------------------------------------------------

// What one slider and its edit box show.
struct PageSliderShown {
  int minimum;  // slider range
  int maximum;
  int position;   // the field truncated toward zero, clamped to the range
  bool drives;    // moving the slider writes a field in this mode
  bool hasValue;  // the edit box shows `value`; otherwise it is empty
  int value;      // the field truncated toward zero, not clamped
  bool typable;   // a whole number typed into the box is stored
};

struct PageSlidersShown {
  PageSliderShown slider[kPageSliderCount];
};

// A slider-mode radio button: stores sliderMode; "Rotate X,Y,Z" (0) switches rotateSelected
// on, every other mode switches it off; the blur mode (6) also switches the radial blur on,
// with its "Blur On / Off" counter, as that box then shows its mark.
void chooseSliderMode(SceneState& scene, int slot, float mode);

// Whether the radio button of `mode` shows its mark: it is the slot's sliderMode (and, for
// the rotation, rotateSelected is on; before any choice no radio button is marked).
bool sliderModeChosen(const SceneState& scene, int slot, float mode);

// The sliders and edit boxes for the slot's current sliderMode. Fade (8) drives slider 1 only,
// on 0..255; every other mode drives all three on -360..360. The rotation shows but is not
// written while rotateSelected is off. A sliderMode no radio button stores drives nothing.
PageSlidersShown showPageSliders(const SceneState& scene, int slot);

// The user moved a slider: the positions of all three become the current mode's fields (as
// floats; the blur mode takes slider 1 as passes, 2 as strength, 3 as zoom).
PageSlidersShown movePageSliders(SceneState& scene, int slot, const int positions[3]);

// A whole number typed into edit box `axis` (0..2) becomes that field of the current mode,
// unclamped. The fade and blur modes take no typed values. Returns whether it was stored.
bool typePageSliderValue(SceneState& scene, int slot, int axis, int value);

// ---- switches ---------------------------------------------------------------------------

// Every switch a model page toggles. The last four are push buttons whose text names the
// state; the others are check boxes.
enum class PageSwitch {
  Shiny,               // "Shiny On/Off": the slot's shiny overlay
  TextureCoordinates,  // "Texture Co-ordinats"
  LightsOverlay,       // "Lights On/Off"
  DisableLighting,     // "Disable Lighting"
  CloseFog,            // "Close Fog" (slot 1)
  StopBanking,         // "Stop Model Banking": the slot's flight does not bank
  ManualYaw,           // "Manual Yaw Control": shared by every flight
  SpotLights,          // "SpotLights": the spot light of the Settings page
  RadialBlur,          // "Blur On / Off": the radial blur of slot 1
  InternalColours,     // "Internal Colors Off" / "Internal Colors On"
  Reflect,             // "Reflect" / "Textured"
  Glass,               // "Glass Off" / "Glass On"
  ChaseShip,           // "Chase Ship Off" / "Chase Ship On": the camera chases the slot
};

// A press: the click counter goes up by 1; at 1 the switch goes to its pressed state, at 2
// switch and counter return to rest. "Blur On / Off" switched on also chooses the blur mode.
void pressSwitch(SceneState& scene, int slot, PageSwitch which);

// Whether the switch is in its pressed state (a check box shows its mark). For every switch
// but one that is its FloatFlag on; "Internal Colors Off" is pressed while internal colours
// are on, the flag off.
bool switchPressed(const SceneState& scene, int slot, PageSwitch which);

// Page initialisation and scene refresh: the counter follows the switch (1 while pressed,
// 0 at rest), so the next press always changes it.
void syncSwitchCounter(SceneState& scene, int slot, PageSwitch which);

// The texts of a labelled push button: at rest (as the page first shows it) and pressed.
struct LabelledTexts {
  const char* rest;
  const char* pressed;
};
// Null texts for the check boxes.
LabelledTexts labelledTexts(PageSwitch which);

// ---- buttons ----------------------------------------------------------------------------

// "Flip Model Right": flipFamily right; flipRightState steps 2, 4, 6, 0.
void pressFlipRight(SceneState& scene, int slot);
// "Flip Model Up": flipFamily up; flipUpState steps 2, 4, 6, 0.
void pressFlipUp(SceneState& scene, int slot);

// The object range of slots 1 and 2. The frame brings a negative count back to 0.
void pressRemoveObjectUp(SceneState& scene, int slot);     // skipLast + 1
void pressReplaceObjectUp(SceneState& scene, int slot);    // skipLast - 1
void pressRemoveObjectDown(SceneState& scene, int slot);   // skipFirst + 1
void pressReplaceObjectDown(SceneState& scene, int slot);  // skipFirst - 1

// The material list: selectedMaterial follows the selected line. No line (-1) changes nothing.
void selectMaterial(SceneState& scene, int slot, int line);

// The model combo: item i >= 1 asks for catalogue item i (builtInModelRequest 2 x i); Model
// 1's combo also marks builtInModelChosen. Item 0 ("Select a Model") asks for nothing.
void chooseCatalogueItem(SceneState& scene, int slot, int item);

// The file buttons raise their request and hide the Control Deck (when there is a shell);
// the frame (or, for shiny, lights and material texture, the page at once) serves them.
void pressLoadModel(SceneState& scene, int slot, Shell* shell);  // also: userSkinLoaded off
void pressLoadTexture(SceneState& scene, int slot, Shell* shell);
void pressLoadShiny(SceneState& scene, int slot, Shell* shell);
void pressLoadLights(SceneState& scene, int slot, Shell* shell);
void pressLoadTextureMaterial(SceneState& scene, int slot, Shell* shell);
// "Add On Model": the "Add Model Part" request, which belongs to slot 1 whichever page asks.
void pressAddOnModel(SceneState& scene, int slot, Shell* shell);

// Flights of the slot: start recording, replay what was recorded, stop the replay.
void flyModel(SceneState& scene, int slot);
void playModel(SceneState& scene, int slot);
void stopModel(SceneState& scene, int slot);

// "Color Blur": the deck hides while the colour chooser runs, which starts from the last
// colour chosen with it; the colour kept (new on OK, the last one on cancel) becomes the
// radial blur colour, which is switched on. Nothing happens without a shell.
void pressColourBlur(SceneState& scene, int slot, Shell* shell);

// ---- page creation ----------------------------------------------------------------------

// Creating a slot's page shows the slot.
void applyPageCreation(SceneState& scene, int slot);

}  // namespace vantorix
