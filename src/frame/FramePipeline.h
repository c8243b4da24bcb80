// renderFrame: the one operation that turns the scene into a picture.
//
// Order of one frame:
//   prologue   re-projection, pacing, first-frame dialog, multitexture check, start-up
//              warm-up, sequence request, video desk request, multisampling, pass count
//   pass loop  once per anti-aliasing pass: clear, jittered projection, the stages of
//              frame/FrameStages in table order, accumulation
//   epilogue   motion-track replay, bullets, timeline frame or particles, keyboard
//              navigation, recording controls, camera-path replay
// While timelinePlaying is set the pass loop draws nothing: it keeps only the stages the
// table marks as running while the timeline plays; renderTimelineFrame draws the picture.
#pragma once

namespace vantorix {

struct FrameContext;

void renderFrame(FrameContext& frame);

// The timeline's frame: applies the interpolated values of the current frame, draws the whole
// scene through the timeline pass of the stage table, runs the reduced bullet pass and the
// particles, and advances the timeline by one frame.
void renderTimelineFrame(FrameContext& frame);

}  // namespace vantorix
