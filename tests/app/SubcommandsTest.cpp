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

// `vantorix help [COMMAND]` and `COMMAND --help` print the usage with the limits and end
// with 0; help for a command that does not exist is an error.
TEST(Subcommands, HelpNamesEachToolsLimits) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"vantorix", "help"}, 0, "vantorix help [COMMAND]"},
      {{"vantorix", "help", "render"}, 0, "--frames N       frames of the sequence, 1 to 1000000"},
      {{"vantorix", "render", "--help"}, 0, "130 (SIGINT) or 143 (SIGTERM)"},
      {{"vantorix", "help", "convert"}, 0, "keeps its permissions"},
      {{"vantorix", "convert", "-h"}, 0, "IN.vtrx OUT.vtrx"},
      {{"vantorix", "info", "--help"}, 0, "--reader R"},
      {{"vantorix", "help", "nonsense"}, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::vector<char*> argv;
    for (const std::string& arg : c.args) argv.push_back(const_cast<char*>(arg.c_str()));
    int exitCode = -1;
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(runSubcommand(int(argv.size()), argv.data(), exitCode));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_NE(printed.find(c.says), std::string::npos) << printed;
  }
}

}  // namespace
}  // namespace vantorix
