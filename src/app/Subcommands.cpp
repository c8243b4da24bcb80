#include "app/Subcommands.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/RenderCommand.h"
#include "assets/ModelInfo.h"
#include "persistence/SceneCommands.h"

namespace vantorix {

namespace {

std::vector<std::string> argumentsAfterName(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

bool endsWithSceneExtension(const std::string& name) {
  const std::string extension = ".vtrx";
  if (name.size() < extension.size()) return false;
  for (size_t i = 0; i < extension.size(); ++i) {
    const char c = name[name.size() - extension.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != extension[i]) return false;
  }
  return true;
}

// `info` looks into 3DS model files or scene files, told apart by the extension.
int runInfo(int argc, char** argv) {
  const std::vector<std::string> arguments = argumentsAfterName(argc, argv);
  std::vector<std::string> files;
  bool tsv = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--format" && i + 1 < arguments.size()) {
      tsv = arguments[++i] == "tsv";
    } else if (arguments[i].rfind("--", 0) != 0) {
      files.push_back(arguments[i]);
    }
  }
  size_t scenes = 0;
  for (const std::string& file : files) scenes += endsWithSceneExtension(file) ? 1 : 0;
  if (scenes == 0) return runModelInfoCommand(arguments, std::cout, std::cerr);
  if (scenes != files.size()) {
    std::cerr << "vantorix info: give either 3DS files or scene files (.vtrx), not both\n";
    return 2;
  }
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--format") {
      ++i;
      if (i >= arguments.size() || (arguments[i] != "tsv" && arguments[i] != "text")) {
        std::cerr << "vantorix info: --format takes text or tsv\n";
        return 2;
      }
    } else if (a.rfind("--", 0) == 0) {
      std::cerr << "vantorix info: unknown option \"" << a << "\"\n";
      return 2;
    }
  }
  return runSceneInfo(files, tsv, std::cout, std::cerr);
}

int runConvert(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vantorix convert IN.vtrx OUT.vtrx\n";
    return 2;
  }
  return runSceneConvert(argv[1], argv[2], std::cerr);
}

int runRenderTool(int argc, char** argv) {
  return runRenderCommand(argumentsAfterName(argc, argv), std::cout, std::cerr);
}

const Subcommand kSubcommands[] = {
    {"info", runInfo},
    {"render", runRenderTool},
    {"convert", runConvert},
};

const Subcommand* findSubcommand(const char* name) {
  for (const Subcommand& command : kSubcommands)
    if (command.name && std::strcmp(command.name, name) == 0) return &command;
  return nullptr;
}

}  // namespace

bool namesAFile(const char* argument) {
  return std::strchr(argument, '/') || std::strchr(argument, '.');
}

bool runSubcommand(int argc, char** argv, int& exitCode) {
  if (argc < 2 || argv[1][0] == '-' || argv[1][0] == '\0' || namesAFile(argv[1])) return false;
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
