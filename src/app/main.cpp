// vantorix: the desktop program, or one of its tools when a subcommand is named.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/CommandLine.h"
#include "app/Subcommands.h"
#include "app/ZentorApp.h"
#include "platform/HugePages.h"
#include "scene/SceneState.h"

namespace {

bool displayAvailable() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

// Answered before anything needs a display or the catalogue.
bool answerInformationRequest(int argc, char** argv) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fputs(vantorix::usageText().c_str(), stdout);
    return true;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("vantorix %s\n", VANTORIX_VERSION);
    return true;
  }
  return false;
}

// The desktop and `render` allocate the large blocks huge pages are for; the other tools are
// over before a relaunch would pay for itself.
bool drawsFrames(int argc, char** argv) {
  return !vantorix::namesASubcommand(argc, argv) || std::strcmp(argv[1], "render") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (answerInformationRequest(argc, argv)) return 0;
  if (drawsFrames(argc, argv)) vantorix::relaunchForHugePages(argv);
  int exitCode = 0;
  if (vantorix::runSubcommand(argc, argv, exitCode)) return exitCode;
  if (!displayAvailable()) {
    std::fprintf(stderr,
                 "vantorix: no display available (DISPLAY and WAYLAND_DISPLAY are unset); start "
                 "it from a desktop session or under xvfb-run\n");
    return 1;
  }
  // The view's record and the scratch record of the start-up's scene file or demo are made
  // on the other core while Qt sets up the windows.
  vantorix::prepareSceneStates(2);
  CZentorApp app(argc, argv);
  if (!app.initInstance()) return 1;
  if (app.terminateRequested()) return 0;
  return app.exec();
}
