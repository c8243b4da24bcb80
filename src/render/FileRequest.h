// FileRequest: how a stage serves a page's "choose a file" request inside the frame.
#pragma once

#include <functional>
#include <string>

namespace vantorix {

struct FrameContext;

// When `request` is on: clear it, hide the deck, ask for a file with the title "Choose Files"
// and `filter`, hand the chosen name to `load`, show the deck again. Model choosers (3DS)
// default to the extension "3ds". A cancelled chooser loads nothing, so nothing the user sees
// changes; a chosen file that does not load is reported by the loader, which keeps the old
// texture or model. Returns whether a request was served.
enum class ChooserKind { Picture, Model };
bool serveFileRequest(FrameContext& frame, float& request, const std::string& filter,
                      ChooserKind kind, const std::function<void(const std::string&)>& load);

}  // namespace vantorix
