// vantorix: the desktop program, or one of its tools when a subcommand is named.
#include <cstdio>
#include <cstdlib>

#include "app/Subcommands.h"
#include "app/ZentorApp.h"

namespace {

bool displayAvailable() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  if (vantorix::runSubcommand(argc, argv, exitCode)) return exitCode;
  if (!displayAvailable()) {
    std::fprintf(stderr,
                 "vantorix: no display available (DISPLAY and WAYLAND_DISPLAY are unset); start "
                 "it from a desktop session or under xvfb-run\n");
    return 1;
  }
  CZentorApp app(argc, argv);
  if (!app.initInstance()) return 1;
  return app.exec();
}
