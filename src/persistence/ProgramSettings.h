// ProgramSettings: the rules of the "Settings" dialog, apart from its window.
//
// "Demo On" is kept in the settings store ("ShowDemo"/"Value": 0 or 1 the demo plays at the
// next start, 2 it does not) and takes effect at the next start. "Set Display Near/Far"
// switches the near plane between 11.0 and 1.0 at the next frame. The frame count box is a
// read-out: what is typed there reaches nothing.
#pragma once

namespace vantorix {

struct SceneState;
class Shell;

// What the dialog's controls show when it opens.
struct SettingsDialogState {
  int frameCount;    // "Number of frames in sequence"
  bool demoOn;       // "Demo On" ticked
  bool nearPlaneOn;  // "Set Display Near/Far" ticked
};

// Opening: the frames of the last camera recording when there is one (settingsFrameCount 2
// or more), otherwise the frame of the last key (0 without keys). Sets the click counters of
// the two boxes to match their ticks.
SettingsDialogState openSettingsDialog(SceneState& scene);

// "Demo On" clicked: unticked writes 2, ticked again writes 0. Returns whether it is ticked.
bool clickDemoOn(SceneState& scene, Shell& shell);

// "Set Display Near/Far" clicked: the close near plane on or off, applied at the next frame.
// Returns whether it is ticked.
bool clickNearPlane(SceneState& scene);

}  // namespace vantorix
