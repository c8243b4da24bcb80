#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace vantorix {
namespace {

TEST(DesktopArguments, FirstNameIsTheSceneFileTheRestIsWarnedAbout) {
  struct Case {
    std::vector<std::string> arguments;
    std::string sceneFile;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {{}, "", {}},
      {{"/home/me/Scenes/Orbit one.vtrx"}, "/home/me/Scenes/Orbit one.vtrx", {}},
      {{"a.vtrx", "b.vtrx"},
       "a.vtrx",
       {"vantorix: one scene file is opened at a time; \"b.vtrx\" ignored"}},
      {{"--fullscreen", "a.vtrx"}, "a.vtrx", {"vantorix: unknown option \"--fullscreen\" ignored"}},
      // After "--" a leading '-' is part of a name, and "--" itself is no file.
      {{"--", "-odd.vtrx"}, "-odd.vtrx", {}},
      {{"--", "--"}, "--", {}},
      // A lone "-" is a name (no stdin reading is implied: it is opened as a file).
      {{"-"}, "-", {}},
      {{"", "a.vtrx"}, "a.vtrx", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const DesktopArguments parsed = parseDesktopArguments(c.arguments);
    EXPECT_EQ(parsed.sceneFile, c.sceneFile);
    EXPECT_EQ(parsed.warnings, c.warnings);
  }
}

}  // namespace
}  // namespace vantorix
