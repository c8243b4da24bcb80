#include "app/Subcommands.h"

#include <gtest/gtest.h>

namespace vantorix {
namespace {

TEST(Subcommands, OnlyANameInFirstPlaceIsASubcommand) {
  struct Case {
    std::vector<std::string> args;
    bool handled;
    int exitCode;
  };
  const Case cases[] = {
      {{"vantorix"}, false, 0},
      {{"vantorix", "-platform", "offscreen"}, false, 0},  // options belong to the desktop
      {{"vantorix", "no-such-tool"}, true, 2},
      {{"vantorix", ""}, false, 0},
      // Files are for the desktop to open, whether the shell or a file manager names them.
      {{"vantorix", "scene.vtrx"}, false, 0},
      {{"vantorix", "/home/user/Scenes/My Scene"}, false, 0},
      {{"vantorix", "./info"}, false, 0},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const std::string& arg : c.args) argv.push_back(const_cast<char*>(arg.c_str()));
    int exitCode = 0;
    EXPECT_EQ(runSubcommand(int(argv.size()), argv.data(), exitCode), c.handled);
    EXPECT_EQ(exitCode, c.exitCode);
  }
}

}  // namespace
}  // namespace vantorix
