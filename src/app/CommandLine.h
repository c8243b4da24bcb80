// What the desktop program takes from its command line: `vantorix [FILE.vtrx]`, as a shell or
// a file manager's "Open With" (the desktop entry's `%f`) calls it. Qt removes its own
// options (-platform, -style ...) before these rules see the rest.
#pragma once

#include <string>
#include <vector>

namespace vantorix {

struct DesktopArguments {
  std::string sceneFile;              // opened instead of the demo; empty: none named
  std::vector<std::string> warnings;  // one line each for stderr: arguments left unused
};

// `arguments` come after the program's name. The first name that is not an option is the
// scene file; "--" ends the options, so a file whose name starts with '-' can be named.
// Options nobody knows and further files are left unused with a warning: a desktop start
// should not fail over them.
DesktopArguments parseDesktopArguments(const std::vector<std::string>& arguments);

// A whole number from `low` to `high` written out in full ("12"; not "12x", not empty).
bool parseWholeNumber(const std::string& text, int low, int high, int& value);

// "WxH" (or "WXH"), each side a whole number from `low` to `high`.
bool parseSize(const std::string& text, int low, int high, int& width, int& height);

// `vantorix --help` and `vantorix help`.
std::string usageText();

// `vantorix help COMMAND` and `vantorix COMMAND --help`: the command's options with their
// limits; empty for a name that is no command.
std::string commandUsage(const std::string& command);

}  // namespace vantorix
