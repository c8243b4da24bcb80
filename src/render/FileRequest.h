// FileRequest: how a stage serves a page's "choose a file" request inside the frame.
#pragma once

#include <functional>
#include <string>

namespace vantorix {

struct FrameContext;

// When `request` is on: clear it, hide the deck, ask for a file with the title "Choose Files"
// and `filter`, hand the name to `load`, show the deck again. Model choosers (3DS) load only
// on OK and default to the extension "3ds"; picture choosers pass the name on even when
// cancelled, and the loader reports its own failure. Returns whether a request was served.
enum class ChooserKind { Picture, Model };
bool serveFileRequest(FrameContext& frame, float& request, const std::string& filter,
                      ChooserKind kind, const std::function<void(const std::string&)>& load);

}  // namespace vantorix
