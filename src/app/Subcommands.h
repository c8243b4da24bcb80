// The program's subcommands: `vantorix <command> ...` runs a tool without the desktop.
#pragma once

namespace vantorix {

struct Subcommand {
  const char* name;
  int (*run)(int argc, char** argv);  // argv[0] is the subcommand's name
};

// Runs the subcommand named by argv[1] and stores its exit code; an unknown name prints
// "vantorix: unknown command" and gives 2. Returns false when argv[1] names no subcommand
// (nothing, an option, or a file for the desktop to open), so the desktop program should start.
bool runSubcommand(int argc, char** argv, int& exitCode);

// Whether argv[1] is taken as a subcommand's name, known or not (runSubcommand runs it).
bool namesASubcommand(int argc, char** argv);

// A first argument with a '/' or a '.' names a file (`vantorix scene.vtrx`, a file manager's
// full path); command names have neither.
bool namesAFile(const char* argument);

}  // namespace vantorix
