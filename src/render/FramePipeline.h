// renderFrame: the one operation that turns the scene into a picture.
//
// Order of one frame:
//   prologue   re-projection, pacing, first-frame dialog, multitexture check, start-up
//              warm-up, sequence request, video desk request, multisampling, pass count
//   pass loop  once per anti-aliasing pass: clear, jittered projection, the drawing stages
//              and their file requests in fixed order, accumulation
//   epilogue   motion-track replay, bullets, timeline frame or particles, keyboard
//              navigation, recording controls, camera-path replay
// While timelinePlaying is set the pass loop draws nothing: it still serves the sky-box
// face requests, slot 1's requests and the key-fire banner; renderTimelineFrame draws.
#pragma once

#include <functional>
#include <string>

namespace vantorix {

struct FrameContext;

void renderFrame(FrameContext& frame);

// Runs `body` once per anti-aliasing pass with the pass handling around it (clear, jittered
// projection, accumulation), then returns the accumulated image and flushes. Shared with
// the timeline frame.
void runPassLoop(FrameContext& frame, void (*body)(FrameContext&));

// The file-request pattern of every stage with a file chooser: when `request` is on, clear
// it, hide the deck, ask for a file with the title "Choose Files" and `filter`, hand the
// name to `load`, show the deck again. `modelChooser` choosers (3DS) load only on OK and
// default to the extension "3ds"; the others pass the name on even when cancelled, and the
// loader reports its own failure. Returns whether a request was served.
enum class ChooserKind { Picture, Model };
bool serveFileRequest(FrameContext& frame, float& request, const std::string& filter,
                      ChooserKind kind, const std::function<void(const std::string&)>& load);

}  // namespace vantorix
