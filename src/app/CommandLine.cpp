/*
 * Reads the desktop program's arguments into one scene file plus warning lines, builds the usage
 * texts of the program and of each command, and parses the whole numbers and sizes that option
 * values are made of. parseDesktopArguments never fails: each argument is taken as the scene file,
 * skipped, or turned into a warning. parseSize is built on parseWholeNumber, so both sides of a
 * size obey the same range.
 */
#include "app/CommandLine.h"

#include <cstdlib>

namespace vantorix {

DesktopArguments parseDesktopArguments(const std::vector<std::string>& arguments) {
  DesktopArguments parsed;
  // Once "--" is seen, every later argument, including a second "--" or "-x", counts as a file
  // name.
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
         "       vantorix info [--format text|tsv] [--reader R] FILE.3ds|FILE.vtrx ...\n"
         "       vantorix convert [--reader R] IN.vtrx OUT.vtrx\n"
         "       vantorix render SCENE.vtrx -o OUT.avi|OUT.mp4|OUT.mkv [options]\n"
         "       vantorix render --list-codecs\n"
         "       vantorix help [COMMAND]     what a command takes, with its limits\n"
         "       vantorix --help | --version\n"
         "A FILE whose name has no '/' and no '.' is taken for a command: write ./FILE.\n"
         "See vantorix(1).\n";
}

std::string commandUsage(const std::string& command) {
  // The --reader lines are shared by all three commands and spliced into each text before its exit
  // statuses.
  const char* reader =
      "  --reader R       full, sequence or demo: the shape the file was written in; without\n"
      "                   it, the reader that reads the file exactly to its end is used\n";
  if (command == "info") {
    return std::string(
               "usage: vantorix info [--format text|tsv] [--reader R] FILE.3ds|FILE.vtrx ...\n"
               "Shows what 3DS models or scene files hold (not both kinds at once).\n"
               "  --format F       text (the default) or tsv, one item per line\n") +
           reader +
           "Exit status: 0, 1 when a file could not be read completely, 2 for wrong "
           "arguments.\n";
  }
  if (command == "convert") {
    return std::string(
               "usage: vantorix convert [--reader R] IN.vtrx OUT.vtrx\n"
               "Reads a scene file of any version (1 to 13) and writes it as version 13.\n"
               "OUT is replaced only once it is written whole; it keeps its permissions.\n") +
           reader +
           "Exit status: 0, 1 when IN cannot be read or OUT written, 2 for wrong arguments,\n"
           "130 or 143 when interrupted (OUT is then left as it was).\n";
  }
  if (command == "render") {
    return std::string(
               "usage: vantorix render SCENE.vtrx -o OUT.avi|OUT.mp4|OUT.mkv [options]\n"
               "       vantorix render --list-codecs\n"
               "Plays the scene off-screen and writes it as a video.\n"
               "  --size WxH       frame size, each side 4 to 8192 (cut to multiples of 4); "
               "640x480\n"
               "  --fps N          frames per second, 1 to 1000; 25\n"
               "  --frames N       frames of the sequence, 1 to 1000000; from the scene\n"
               "  --start N        first frame written, 0 to 999999 (frames count from 0)\n"
               "  --end M          last frame written, 0 to 999999\n"
               "  --codec NAME     an encoder of --list-codecs; rawvideo for AVI, libx264\n"
               "                   (else mpeg4) for MP4 and Matroska\n"
               "  --quality Q      0 to 100; 75\n"
               "  --seed N         of the particles' random numbers, 0 to 2147483647; 1\n") +
           reader +
           "OUT is replaced only by a complete video. Ctrl+C or SIGTERM ends the video at the\n"
           "frame reached; it stays playable.\n"
           "Exit status: 0, 1 when the scene cannot be read or the video written, 2 for wrong\n"
           "arguments, 130 (SIGINT) or 143 (SIGTERM) when interrupted.\n";
  }
  // Any other name, "help" itself included, gives an empty text.
  return std::string();
}

bool parseWholeNumber(const std::string& text, int low, int high, int& value) {
  // strtol reads nothing from an empty text yet leaves end on its terminator, so empty text must
  // be rejected first or it would pass as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  // end must reach the terminator, so "12x" fails at 'x'; a value beyond long's range comes back
  // clamped by strtol and fails the range test.
  if (*end != '\0' || parsed < low || parsed > high) return false;
  // value is written only on success, so callers keep their own default otherwise.
  value = static_cast<int>(parsed);
  return true;
}

bool parseSize(const std::string& text, int low, int high, int& width, int& height) {
  // The first 'x' or 'X' splits the text: "640x480" gives 640 and 480, while "640x480x2" fails
  // because "480x2" is not a whole number.
  const size_t x = text.find_first_of("xX");
  return x != std::string::npos && parseWholeNumber(text.substr(0, x), low, high, width) &&
         parseWholeNumber(text.substr(x + 1), low, high, height);
}

}  // namespace vantorix
