// WorkBounds: the values of a scene that size the work of a frame, held to what their pages
// allow.
//
// A scene file can hold any float in any field. Most fields only place or colour things, but
// a few decide how much a frame draws (the copies of a static set grow with the cube of its
// count). Those are held here to the range their page accepts when typed, after every read,
// so no file can make a frame run for ever or exhaust memory. Values inside the range, also
// fractional ones, stay as stored.
#pragma once

#include <string>
#include <vector>

namespace vantorix {

struct SceneState;

// Brings every work-sizing field of `scene` into its page's range: NaN becomes the field's
// start-up value, anything beyond an end becomes that end. Returns one line per field it
// changed, naming the field as its page does, the value found and the value kept; `file`
// names the scene in those lines.
std::vector<std::string> holdWorkToPageRanges(SceneState& scene, const std::string& file);

}  // namespace vantorix
