#include "render/FileRequest.h"

#include "platform/Shell.h"
#include "render/FrameContext.h"
#include "scene/ValueConventions.h"

namespace vantorix {

bool serveFileRequest(FrameContext& frame, float& request, const std::string& filter,
                      ChooserKind kind, const std::function<void(const std::string&)>& load) {
  if (!takeRequest(request)) return false;
  Shell& shell = frame.shell;
  if (shell.controlDeckOpen()) shell.hideControlDeck();
  FileChooserRequest chooser;
  chooser.filter = filter;
  if (kind == ChooserKind::Model) chooser.defaultExtension = "3ds";
  const FileChooserAnswer answer = shell.chooseFile(chooser);
  // A cancelled chooser changes nothing: no load, and none of the switches a load sets.
  if (answer.accepted) load(answer.fileName);
  if (shell.controlDeckOpen()) shell.showControlDeck();
  return true;
}

}  // namespace vantorix
