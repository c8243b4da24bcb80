// The recording banner: a strip at the bottom of the picture, in front of the eye, that says
// a flight, a camera path or the fire key is being recorded (the picture tells the user that
// the space bar ends it).
#pragma once

#include <cstdint>

namespace vantorix {

using TextureName = uint32_t;

enum class BannerDepth { Tested, Untested };

// Draws the banner in eye coordinates (the camera is not applied), lighting off and white,
// textured with `texture`. With BannerDepth::Untested it lies on top of everything drawn
// before. Leaves the model-view matrix as identity, blending off and lighting off.
void drawRecordingBanner(TextureName texture, BannerDepth depth);

}  // namespace vantorix
