// Frame stage of the export subsystem: the "Video Clip Desk" request.
#pragma once

namespace vantorix {

struct FrameContext;

// Creates the desk when asked and keeps it hidden while an export records frames.
void serveVideoClipDeskRequest(FrameContext& frame);

}  // namespace vantorix
