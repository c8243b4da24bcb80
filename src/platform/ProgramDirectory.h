// The program's own directory: where the catalogue, tips.txt and the help documents live.
#pragma once

#include <string>

namespace vantorix {

// The folder of the running executable (no trailing '/'), or empty when it cannot be found.
std::string programDirectory();

// Makes the program directory current, so relative names of the catalogue resolve.
// Returns false (and leaves the current directory) when that is impossible.
bool enterProgramDirectory();

}  // namespace vantorix
