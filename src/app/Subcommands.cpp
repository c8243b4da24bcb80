/*
 * Runs the command-line tools that `vantorix <command>` names without starting the desktop.
 * runSubcommand first decides whether argv[1] is a command name at all, looks it up in
 * kSubcommands and calls its handler with argv shifted by one, so each handler sees its own name
 * as argv[0]. Each handler answers --help or -h with its usage text and exit code 0, then parses
 * its own options, and reports usage mistakes on stderr with exit code 2. `info` sends scene files
 * (.vtrx) and 3DS model files down two separate paths and refuses a mix of both.
 */
#include "app/Subcommands.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Interrupts.h"
#include "app/RenderCommand.h"
#include "assets/ModelInfo.h"
#include "persistence/SceneCommands.h"

namespace vantorix {

namespace {

// Drops argv[0], the subcommand's own name, and copies the rest; with argc 1 the list is empty.
std::vector<std::string> argumentsAfterName(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

// The match ignores case, because each character is lowered before it is compared with the
// lowercase extension, so "A.VTRX" counts. A name shorter than the extension returns false before
// any indexing.
bool endsWithSceneExtension(const std::string& name) {
  const std::string extension = ".vtrx";
  if (name.size() < extension.size()) return false;
  for (size_t i = 0; i < extension.size(); ++i) {
    const char c = name[name.size() - extension.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != extension[i]) return false;
  }
  return true;
}

// Scans every argument, so a "-h" anywhere wins over everything else, even one given as the value
// of another option.
bool asksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

// --reader full|sequence|demo at `i`; false with a message for another value.
bool parseReader(const std::vector<std::string>& arguments, size_t& i, ToolReader& reader,
                 const char* tool) {
  // Advancing `i` here makes the caller's loop skip the value. A missing value becomes an empty
  // string, which falls through to the error branch.
  const std::string value = i + 1 < arguments.size() ? arguments[++i] : std::string();
  reader.given = true;
  if (value == "full") {
    reader.reader = SceneReader::Full;
  } else if (value == "sequence") {
    reader.reader = SceneReader::Sequence;
  } else if (value == "demo") {
    reader.reader = SceneReader::Demo;
  } else {
    std::cerr << "vantorix " << tool << ": --reader takes full, sequence or demo, not \"" << value
              << "\"\n";
    return false;
  }
  return true;
}

// `info` looks into 3DS model files or scene files, told apart by the extension.
int runInfo(int argc, char** argv) {
  if (asksForHelp(argc, argv)) {
    std::cout << commandUsage("info");
    return 0;
  }
  const std::vector<std::string> arguments = argumentsAfterName(argc, argv);
  std::vector<std::string> files;
  bool tsv = false;
  // The first pass only collects file names and the tsv switch. It skips the values of --format
  // and --reader so they are not taken as files. For example, "a.vtrx --format tsv" gives files
  // {a.vtrx} with tsv true.
  for (size_t i = 0; i < arguments.size(); ++i) {
    if ((arguments[i] == "--format" || arguments[i] == "--reader") && i + 1 < arguments.size()) {
      // --reader leaves tsv as it was, and a later --format overrides an earlier one.
      tsv = arguments[i] == "--format" ? arguments[i + 1] == "tsv" : tsv;
      ++i;
    } else if (arguments[i].rfind("--", 0) != 0) {
      files.push_back(arguments[i]);
    }
  }
  size_t scenes = 0;
  for (const std::string& file : files) scenes += endsWithSceneExtension(file) ? 1 : 0;
  // With no scene file, and also with no file at all, the whole argument list goes to the model
  // tool, which checks the options itself.
  if (scenes == 0) return runModelInfoCommand(arguments, std::cout, std::cerr);
  if (scenes != files.size()) {
    std::cerr << "vantorix info: give either 3DS files or scene files (.vtrx), not both\n";
    return 2;
  }
  ToolReader reader;
  // This second, strict pass runs only for scene files: it validates each option value and rejects
  // unknown options.
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--format") {
      ++i;
      if (i >= arguments.size() || (arguments[i] != "tsv" && arguments[i] != "text")) {
        std::cerr << "vantorix info: --format takes text or tsv\n";
        return 2;
      }
    } else if (a == "--reader") {
      if (!parseReader(arguments, i, reader, "info")) return 2;
    } else if (a.rfind("--", 0) == 0) {
      std::cerr << "vantorix info: unknown option \"" << a << "\"\n";
      return 2;
    }
  }
  return runSceneInfo(files, tsv, std::cout, std::cerr, reader);
}

int runConvert(int argc, char** argv) {
  if (asksForHelp(argc, argv)) {
    std::cout << commandUsage("convert");
    return 0;
  }
  const std::vector<std::string> arguments = argumentsAfterName(argc, argv);
  std::vector<std::string> files;
  ToolReader reader;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--reader") {
      if (!parseReader(arguments, i, reader, "convert")) return 2;
    } else if (arguments[i].size() > 1 && arguments[i][0] == '-') {
      std::cerr << "vantorix convert: unknown option \"" << arguments[i] << "\"\n"
                << commandUsage("convert");
      return 2;
    } else {
      files.push_back(arguments[i]);
    }
  }
  // Exactly two names are required, the input and then the output.
  if (files.size() != 2) {
    std::cerr << commandUsage("convert");
    return 2;
  }
  // The guard lives for the whole conversion, and runSceneConvert polls its flag. When the run was
  // interrupted, the guard's exit code replaces the conversion's status.
  InterruptGuard guard;
  const int status = runSceneConvert(files[0], files[1], std::cerr, reader, &guard.flag());
  return guard.stopped() ? guard.exitCode() : status;
}

int runRenderTool(int argc, char** argv) {
  if (asksForHelp(argc, argv)) {
    std::cout << commandUsage("render");
    return 0;
  }
  return runRenderCommand(argumentsAfterName(argc, argv), std::cout, std::cerr);
}

int runHelp(int argc, char** argv) {
  // A bare "help" prints the general usage text.
  if (argc < 2) {
    std::cout << usageText();
    return 0;
  }
  const std::string usage = commandUsage(argv[1]);
  // An empty usage text is how commandUsage marks a name that is no command.
  if (usage.empty()) {
    std::cerr << "vantorix help: there is no command \"" << argv[1] << "\"\n" << usageText();
    return 2;
  }
  std::cout << usage;
  return 0;
}

// findSubcommand searches this table in order, so if two entries shared a name, the first would
// win.
const Subcommand kSubcommands[] = {
    {"info", runInfo},
    {"render", runRenderTool},
    {"convert", runConvert},
    {"help", runHelp},
};

const Subcommand* findSubcommand(const char* name) {
  for (const Subcommand& command : kSubcommands)
    if (command.name && std::strcmp(command.name, name) == 0) return &command;
  return nullptr;
}

}  // namespace

bool namesAFile(const char* argument) {
  // Any '/' or '.' counts, so "scene.vtrx", "./x" and "notes.txt" are all taken as files.
  return std::strchr(argument, '/') || std::strchr(argument, '.');
}

bool namesASubcommand(int argc, char** argv) {
  // An empty first argument, or one starting with '-', is left to the desktop program.
  return argc >= 2 && argv[1][0] != '-' && argv[1][0] != '\0' && !namesAFile(argv[1]);
}

bool runSubcommand(int argc, char** argv, int& exitCode) {
  if (!namesASubcommand(argc, argv)) return false;
  const Subcommand* command = findSubcommand(argv[1]);
  if (!command) {
    std::fprintf(stderr, "vantorix: unknown command \"%s\"\n", argv[1]);
    exitCode = 2;
    return true;
  }
  // The handler gets argc - 1 arguments starting at argv[1], so its argv[0] is the command name.
  exitCode = command->run(argc - 1, argv + 1);
  return true;
}

}  // namespace vantorix
