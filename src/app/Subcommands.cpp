#include "app/Subcommands.h"

#include <cstdio>
#include <cstring>

namespace vantorix {

namespace {

// Tools register here as they arrive ("info", "render", "convert").
const Subcommand kSubcommands[] = {
    {nullptr, nullptr},
};

const Subcommand* findSubcommand(const char* name) {
  for (const Subcommand& command : kSubcommands)
    if (command.name && std::strcmp(command.name, name) == 0) return &command;
  return nullptr;
}

}  // namespace

bool runSubcommand(int argc, char** argv, int& exitCode) {
  if (argc < 2 || argv[1][0] == '-' || argv[1][0] == '\0') return false;
  const Subcommand* command = findSubcommand(argv[1]);
  if (!command) {
    std::fprintf(stderr, "vantorix: unknown command \"%s\"\n", argv[1]);
    exitCode = 2;
    return true;
  }
  exitCode = command->run(argc - 1, argv + 1);
  return true;
}

}  // namespace vantorix
