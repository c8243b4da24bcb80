#include "app/CommandLine.h"

namespace vantorix {

DesktopArguments parseDesktopArguments(const std::vector<std::string>& arguments) {
  DesktopArguments parsed;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      parsed.warnings.push_back("vantorix: unknown option \"" + argument + "\" ignored");
    } else if (argument.empty()) {
      continue;
    } else if (parsed.sceneFile.empty()) {
      parsed.sceneFile = argument;
    } else {
      parsed.warnings.push_back("vantorix: one scene file is opened at a time; \"" + argument +
                                "\" ignored");
    }
  }
  return parsed;
}

std::string usageText() {
  return "usage: vantorix [FILE.vtrx]       start the desktop program, opening FILE\n"
         "       vantorix info [--format text|tsv] FILE.3ds|FILE.vtrx ...\n"
         "       vantorix convert IN.vtrx OUT.vtrx\n"
         "       vantorix render SCENE.vtrx -o OUT.avi [--size WxH] [--fps N] [--frames N]\n"
         "                       [--codec NAME] [--quality Q] [--reader full|sequence|demo]\n"
         "       vantorix render --list-codecs\n"
         "       vantorix --help | --version\n"
         "A FILE whose name has no '/' and no '.' is taken for a command: write ./FILE.\n"
         "See vantorix(1).\n";
}

}  // namespace vantorix
